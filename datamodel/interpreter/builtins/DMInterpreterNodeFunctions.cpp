// Node, variable, meta, file and environment built-ins. Each handler is
// called behind the call's "(", reads its own arguments and leaves the
// closing ")" as the current token. A conversion that throws DMException
// (getString of a value that is no STRING, ...) makes the whole call
// INVALID through the call dispatch, which then skips to the call's ")".

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMInterpreterLookups.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/DMTime.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Puts the interpreter's variable table back however the scope is left.
class LocalTableScope {
public:
    LocalTableScope(DMInterpreter& interpreter, DMIVariable* table)
        : m_interpreter(interpreter), m_previous(interpreter.getVar()) {
        interpreter.setVar(table);
    }
    ~LocalTableScope() { m_interpreter.setVar(m_previous); }
    LocalTableScope(const LocalTableScope&) = delete;
    LocalTableScope& operator=(const LocalTableScope&) = delete;

private:
    DMInterpreter& m_interpreter;
    DMIVariable* m_previous;
};

// Evaluates one argument into the value; true when it is a STRING naming a
// valid file name with a name part and, when asked, an existing file.
bool h_getFileName(DMInterpreter& interpreter, DataType& value, bool mustExist, DMFileName& file) {
    interpreter.bexpr(value);
    if (value.getType() != DataType::STRING) return false;
    file = DMFileName(value.getString());
    if (!file.isValid() || file.m_fileName.empty()) return false;
    return !mustExist || file.exists();
}

// Evaluates one argument into the value and gives the modification time
// of the file it names; the empty time when it names none or the time
// cannot be read.
DMTime h_getFileTime(DMInterpreter& interpreter, DataType& value) {
    DMFileName file;
    if (h_getFileName(interpreter, value, false, file)) return file.getFileTime();
    DMTime none;
    none.set_time_t(-1);
    return none;
}

// Reads an argument that must be a node-reference token and finds its node
// below the base node (row selectors are not applied). False when the
// argument is no such token: the text is then abandoned.
bool matchNodeReference(DMInterpreter& interpreter, Node*& found) {
    found = nullptr;
    if (interpreter.token() != DMInterpreter::TK_NODE) {
        interpreter.match(DMInterpreter::TK_NODE);
        return false;
    }
    const NDX path(interpreter.tokenText());
    interpreter.match(DMInterpreter::TK_NODE);
    if (Node* base = interpreter.getBaseNode()) found = base->getNode(path);
    return true;
}

bool isEmptyWithin(const DataType& value, const std::string& characters) {
    if (!characters.empty() && value.getType() == DataType::STRING)
        return value.getString().find_first_not_of(characters) == std::string::npos;
    return value.isDefaultValue();
}

// The decimal digits of the text as a number; -1 when they do not fit an
// int, which no code of the lookup tables does.
int codeFromDigits(const std::string& text) {
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        number = number * 10 + (c - '0');
        if (number > INT_MAX) return -1;
    }
    return static_cast<int>(number);
}

}  // namespace

// ---- values and variables ---------------------------------------------------

void DMInterpreter::f_default(DataType& result) { bexpr(result); }

void DMInterpreter::f_valid(DataType& result) {
    bool allValid = true;
    for (;;) {
        if (allValid) {
            bexpr(result);
            allValid = result.valid();
        } else {
            skip_expr();
        }
        if (m_token != ',') break;
        match(',');
    }
    result = allValid;
}

void DMInterpreter::f_isDefault(DataType& result) {
    bexpr(result);
    result = result.isDefaultValue();
}

void DMInterpreter::f_substNull(DataType& result) {
    bexpr(result);
    const bool useAlternative = !result.valid() || result.isDefaultValue();
    if (m_token != ',') {
        if (useAlternative) result = std::string();
        return;
    }
    match(',');
    if (useAlternative)
        bexpr(result);
    else
        skip_expr();
}

void DMInterpreter::f_empty(DataType& result) {
    std::string characters;
    bool allEmpty = true;
    if (m_token == TK_STRING) {
        // A leading string literal is the set of characters that count as
        // blank in the texts that follow; it is empty itself.
        factor(result);
        if (result.getType() == DataType::STRING) characters = result.getString();
    } else {
        bexpr(result);
        allEmpty = result.isDefaultValue();
    }
    while (m_token == ',') {
        match(',');
        if (allEmpty) {
            bexpr(result);
            allEmpty = isEmptyWithin(result, characters);
        } else {
            skip_expr();
        }
    }
    result = allEmpty;
}

void DMInterpreter::f_localVar(DataType& result) {
    result.del_ptr();
    const std::string name = getFuncArgAsIdent();
    if (name.empty()) {
        // No identifier: the argument is not read and the call stays open.
        match(TK_IDENT);
        return;
    }
    DataType initial;
    bexpr(initial);
    // Just behind the comma: where the expression is read again to find its
    // end when its evaluation ends in an exception.
    const char* expressionText = m_pos;
    match(',');
    DMIVariable local(m_pVariables);
    if (!local.defineValue(name, initial)) {
        skip_expr();
        return;
    }
    try {
        LocalTableScope scope(*this, &local);
        bexpr(result);
    } catch (...) {
        // Whatever went wrong, the expression has no value; the rest of the
        // text goes on behind it.
        result.del_ptr();
        m_pos = expressionText;
        m_token = scan();
        skip_expr();
    }
}

// ---- nodes and meta data ------------------------------------------------------

void DMInterpreter::f_node(DataType& result) {
    Node* found = m_token == ')' ? m_pBaseNode : getFuncArgAsNode();
    if (found)
        result = found;
    else
        result.del_ptr();
}

void DMInterpreter::f_exist(DataType& result) {
    Node* found = nullptr;
    if (matchNodeReference(*this, found) && m_pBaseNode)
        result = found != nullptr;
    else
        result.del_ptr();
}

void DMInterpreter::f_vqName(DataType& result) {
    Node* found = m_token == ')' ? m_pBaseNode : getFuncArgAsNode();
    if (found)
        result = found->getVQName().asString();
    else
        result.del_ptr();
}

void DMInterpreter::f_getNodeValue(DataType& result) {
    bexpr(result);
    if (result.getType() != DataType::STRING) {
        result.del_ptr();
        return;
    }
    // The text is tax data: it is read as a node path only and never
    // evaluated, so a value that closes the brackets cannot run anything.
    Node* found = m_pBaseNode ? m_pBaseNode->getNode(NDX(result.getString())) : nullptr;
    if (found)
        result = found->get();
    else
        result.del_ptr();
}

void DMInterpreter::f_getMeta(DataType& result) {
    result.del_ptr();
    Node* found = nullptr;
    if (!matchNodeReference(*this, found) || !found) return;
    if (m_token != ',') {
        result = found->hasMeta();
        return;
    }
    match(',');
    DataType name;
    bexpr(name);
    result = found->getMeta(name.getType() == DataType::STRING ? name.getString() : std::string());
}

void DMInterpreter::f_setMeta(DataType& result) {
    Node* found = nullptr;
    if (!matchNodeReference(*this, found)) {
        result.del_ptr();
        return;
    }
    result = false;
    if (!found) return;
    if (m_token != ',') {
        found->clearMeta();
        result = true;
        return;
    }
    match(',');
    DataType nameValue;
    bexpr(nameValue);
    const std::string name = nameValue.getType() == DataType::STRING ? nameValue.getString() : std::string();
    DataType value;
    if (m_token == ',') {
        match(',');
        bexpr(value);
    }
    result = value.valid() ? found->setMeta(name, value) : found->clearMeta(name);
}

// ---- files, folders, ini files and environment --------------------------------

void DMInterpreter::f_fileExists(DataType& result) {
    DMFileName file;
    const bool exists = h_getFileName(*this, result, true, file);
    if (result.getType() == DataType::STRING)
        result = exists;
    else
        result.del_ptr();
}

void DMInterpreter::f_fileDate(DataType& result) {
    const DMTime time = h_getFileTime(*this, result);
    if (time.Hash() == 0)
        result.del_ptr();
    else
        result = DMDate(time);
}

void DMInterpreter::f_fileTime(DataType& result) {
    const DMTime time = h_getFileTime(*this, result);
    bool withFormat = false;
    DataType format;
    if (m_token == ',') {
        match(',');
        aexpr(format);
        withFormat = true;
    }
    if (time.Hash() == 0) {
        result.del_ptr();
    } else if (!withFormat) {
        result = time.asFormatString("%d.%m.%Y %H:%M:%S");
    } else if (format.getType() == DataType::STRING && !format.getString().empty()) {
        result = time.asFormatString(format.getString());
    } else {
        result = static_cast<long>(time.get_time_t());
    }
}

void DMInterpreter::f_expandPath(DataType& result) {
    if (m_token == ')') {
        result = DMFileName::getGlobalFileEnvironment().symbolsAsString();
        return;
    }
    aexpr(result);
    result = DMFileName(result.getString()).compose();
}

void DMInterpreter::f_makeAbsPath(DataType& result) {
    aexpr(result);
    DMFileName absolute(result.getString());
    if (m_token == ',') {
        match(',');
        if (absolute.isAbsPath()) {
            skip_expr();
        } else {
            aexpr(result);
            DMFileName folder;
            folder.setFullPath(result.getString());
            if (!folder.compose().empty()) absolute = DMFileName(folder.getFullPath() + absolute.compose());
        }
    }
    if (!absolute.isAbsPath()) {
        DataType applicationFolder;
        f_getApplicationDir(applicationFolder);
        absolute = DMFileName(applicationFolder.getString() + absolute.compose());
    }
    result = absolute.compose();
}

// The schema context's folders as full paths with their trailing
// separator; empty without a schema context.

void DMInterpreter::f_getApplicationDir(DataType& result) {
    result = m_pContext ? m_pContext->m_appDir.getFullPath() : std::string();
}

void DMInterpreter::f_getCommonDir(DataType& result) {
    result = m_pContext ? m_pContext->m_commonSettingsDir.getFullPath() : std::string();
}

void DMInterpreter::f_getUserSettingsDir(DataType& result) {
    result = m_pContext ? m_pContext->m_userSettingsDir.getFullPath() : std::string();
}

void DMInterpreter::f_getUserDir(DataType& result) {
    result = m_pContext ? m_pContext->m_homeDataDir.getFullPath() : std::string();
}

void DMInterpreter::f_getIniString(DataType& result) {
    // Every argument is read before any is judged, so a wrong kind never
    // leaves later arguments unread.
    DataType arguments[4];
    int count = 0;
    while (count < 4) {
        aexpr(arguments[count++]);
        if (count == 4 || m_token != ',') break;
        match(',');
    }
    if (count < 3) {
        result.del_ptr();
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (arguments[i].getType() != DataType::STRING) {
            result.del_ptr();
            return;
        }
    }
    const std::string file = DMFileName(arguments[0].getString()).compose();
    const std::string section = arguments[1].getString();
    const std::string key = arguments[2].getString();
    const std::string defaultText = count == 4 ? arguments[3].getString() : std::string();
    result = CrossPlatformApi::getIniString(section.c_str(), key.c_str(), defaultText.c_str(), file.c_str());
}

void DMInterpreter::f_getEnvironment(DataType& result) {
    if (m_token == ')') {
        result.del_ptr();
        return;
    }
    aexpr(result);
    const char* value = std::getenv(CrossPlatformApi::fileSystemEncoding(result.getString()).c_str());
    result = value ? CrossPlatformApi::internalEncoding(value) : std::string();
}

// ---- platform and lookups ---------------------------------------------------------

void DMInterpreter::f_getSysInfo(DataType& result) {
    // Content branches on these answers; they stay those of the platform the
    // content was written for.
    factor(result);
    const int question = result.getType() == DataType::INT ? result.getInt() : 0;
    switch (question) {
    case 1: result = 32; break;
    case 2:
    case 3: result = 0; break;
    case 4: result = "Mac"; break;
    default: result.del_ptr(); break;
    }
}

void DMInterpreter::f_getRunTimeInfo(DataType& result) {
    DataType kind;
    factor(kind);
    match(',');
    aexpr(result);
    if (kind.getType() != DataType::STRING || result.getType() != DataType::STRING) {
        result.del_ptr();
        return;
    }
    const std::string question = kind.getString();
    const int code = codeFromDigits(result.getString());
    CodeLookups& lookups = CodeLookups::theInstance();
    if (question == "BANK")
        result = code < 0 ? std::string() : lookups.getBankName(code);
    else if (question == "ORT")
        result = code < 0 ? std::string() : lookups.getCityName(code);
    else if (question == "BLAND")
        result = code < 0 ? 0 : lookups.getBundesLand(code);
    else
        result.del_ptr();
}
