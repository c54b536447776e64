// Node, variable, meta, file and environment built-ins. Each handler is
// called behind the call's "(", reads its own arguments and leaves the
// closing ")" as the current token. A conversion that throws DMException
// (getString of a value that is no STRING, ...) makes the whole call
// INVALID through the call dispatch, which then skips to the call's ")".

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "datamodel/interpreter/builtins/DMInterpreterLookups.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/DMTime.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// The file a STRING value names, when it is a valid file name with a name
// part.
std::optional<DMFileName> fileNamed(const DataType& value) {
    if (!isKind(value, DataType::STRING)) return std::nullopt;
    DMFileName file(value.getString());
    if (!file.isValid() || file.m_fileName.empty()) return std::nullopt;
    return file;
}

// The modification time of the file a value names; the empty time when it
// names none or the time cannot be read.
DMTime modificationTime(const DataType& value) {
    if (const std::optional<DMFileName> file = fileNamed(value)) return file->getFileTime();
    DMTime none;
    none.set_time_t(-1);
    return none;
}

// The node a reference names below the base node, row selectors not
// applied; null without a base node.
Node* nodeBelowBase(const DMInterpreter& interpreter, const std::string& reference) {
    Node* base = interpreter.getBaseNode();
    return base ? base->getNode(NDX(reference.c_str())) : nullptr;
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
    DMBuiltinArgs args(*this);
    const Node* found = nodeBelowBase(*this, args.nodeReference());
    args.check(m_pBaseNode != nullptr);
    result = found != nullptr;
}

void DMInterpreter::f_vqName(DataType& result) {
    Node* found = m_token == ')' ? m_pBaseNode : getFuncArgAsNode();
    if (found)
        result = found->getVQName().asString();
    else
        result.del_ptr();
}

void DMInterpreter::f_getNodeValue(DataType& result) {
    DMBuiltinArgs args(*this);
    // The text is tax data: it is read as a node path only and never
    // evaluated, so a value that closes the brackets cannot run anything.
    const std::string path = args.text();
    Node* found = m_pBaseNode ? m_pBaseNode->getNode(NDX(path)) : nullptr;
    args.check(found != nullptr);
    result = found->get();
}

void DMInterpreter::f_getMeta(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = nodeBelowBase(*this, args.nodeReference());
    args.check(found != nullptr);
    if (!args.more()) {
        result = found->hasMeta();
        return;
    }
    const DataType name = args.value();
    result = found->getMeta(isKind(name, DataType::STRING) ? name.getString() : std::string());
}

void DMInterpreter::f_setMeta(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = nodeBelowBase(*this, args.nodeReference());
    result = false;
    if (!found) return;
    if (!args.more()) {
        found->clearMeta();
        result = true;
        return;
    }
    const DataType nameValue = args.value();
    const std::string name = isKind(nameValue, DataType::STRING) ? nameValue.getString() : std::string();
    const DataType value = args.optValue().value_or(DataType());
    result = value.valid() ? found->setMeta(name, value) : found->clearMeta(name);
}

// ---- files, folders, ini files and environment --------------------------------

void DMInterpreter::f_fileExists(DataType& result) {
    const std::optional<DMFileName> file = fileNamed(DMBuiltinArgs(*this).ofKind(DataType::STRING));
    result = file && file->exists();
}

void DMInterpreter::f_fileDate(DataType& result) {
    DMBuiltinArgs args(*this);
    const DMTime time = modificationTime(args.value());
    args.check(time.Hash() != 0);
    result = DMDate(time);
}

void DMInterpreter::f_fileTime(DataType& result) {
    DMBuiltinArgs args(*this);
    const DMTime time = modificationTime(args.value());
    const bool withFormat = args.more();
    const DataType format = withFormat ? args.value(DMBuiltinArgs::SUM) : DataType();
    args.check(time.Hash() != 0);
    if (!withFormat)
        result = time.asFormatString("%d.%m.%Y %H:%M:%S");
    else if (isKind(format, DataType::STRING) && !format.getString().empty())
        result = time.asFormatString(format.getString());
    else
        result = static_cast<long>(time.get_time_t());
}

void DMInterpreter::f_expandPath(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = args.more() ? DataType(DMFileName(args.value().getString()).compose())
                         : DataType(DMFileName::getGlobalFileEnvironment().symbolsAsString());
}

void DMInterpreter::f_makeAbsPath(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    DMFileName absolute(args.value().getString());
    if (args.more()) {
        if (absolute.isAbsPath()) {
            args.skip();
        } else {
            DMFileName folder;
            folder.setFullPath(args.value().getString());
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
    // File, section, key and an optional default text, all STRINGs. Every
    // argument is read before any is judged, so a wrong kind never leaves
    // later arguments unread.
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    std::vector<DataType> arguments;
    do {
        arguments.push_back(args.value());
    } while (arguments.size() < 4 && args.more());
    args.check(arguments.size() >= 3);
    for (const DataType& argument : arguments) args.check(isKind(argument, DataType::STRING));
    const std::string file = DMFileName(arguments[0].getString()).compose();
    const std::string section = arguments[1].getString();
    const std::string key = arguments[2].getString();
    const std::string defaultText = arguments.size() == 4 ? arguments[3].getString() : std::string();
    result = CrossPlatformApi::getIniString(section.c_str(), key.c_str(), defaultText.c_str(), file.c_str());
}

void DMInterpreter::f_getEnvironment(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    args.check(args.more());
    const char* value = std::getenv(CrossPlatformApi::fileSystemEncoding(args.value().getString()).c_str());
    result = value ? CrossPlatformApi::internalEncoding(value) : std::string();
}

// ---- platform and lookups ---------------------------------------------------------

void DMInterpreter::f_getSysInfo(DataType& result) {
    // Content branches on these answers; they stay those of the platform the
    // content was written for.
    DMBuiltinArgs args(*this, DMBuiltinArgs::OPERAND);
    const DataType question = args.value();
    switch (isKind(question, DataType::INT) ? question.getInt() : 0) {
    case 1: result = 32; break;
    case 2:
    case 3: result = 0; break;
    case 4: result = "Mac"; break;
    default: args.fail();
    }
}

void DMInterpreter::f_getRunTimeInfo(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::OPERAND);
    const DataType kind = args.value();
    const DataType digits = args.value(DMBuiltinArgs::SUM);
    args.check(isKind(kind, DataType::STRING) && isKind(digits, DataType::STRING));
    const std::string question = kind.getString();
    const int code = codeFromDigits(digits.getString());
    CodeLookups& lookups = CodeLookups::theInstance();
    if (question == "BANK")
        result = code < 0 ? std::string() : lookups.getBankName(code);
    else if (question == "ORT")
        result = code < 0 ? std::string() : lookups.getCityName(code);
    else if (question == "BLAND")
        result = code < 0 ? 0 : lookups.getBundesLand(code);
    else
        args.fail();
}
