// How the rest of the system starts an evaluation: values, nodes,
// assignments, parameter lists, the display form of a text and the shared
// tables of constants and global variables.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/expression/DMInterpreterVarIterator.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "datamodel/model/Node.h"
#include "services/BinaryStream.h"

#include <istream>

namespace {

// Marks the interpreter busy for the length of one entry point.
class BusyScope {
public:
    // Restores the previous flag rather than clearing it, so a nested entry point leaves the
    // interpreter busy when it returns.
    explicit BusyScope(bool& busy) : m_busy(busy), m_previous(busy) { m_busy = true; }
    ~BusyScope() { m_busy = m_previous; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
    bool m_previous;
};

// Puts the interpreter's variable table back when the scope ends.
class VariableScope {
public:
    // A null replacement keeps the current table unless alsoNull is set; the destructor always
    // restores the table that was current at construction.
    VariableScope(DMInterpreter& interpreter, DMIVariable* replacement, bool alsoNull)
        : m_interpreter(interpreter), m_previous(interpreter.getVar()) {
        if (replacement || alsoNull) interpreter.setVar(replacement);
    }
    ~VariableScope() { m_interpreter.setVar(m_previous); }
    VariableScope(const VariableScope&) = delete;
    VariableScope& operator=(const VariableScope&) = delete;

private:
    DMInterpreter& m_interpreter;
    DMIVariable* m_previous;
};

}  // namespace

DataType* DMInterpreter::interpret(DataType& value, const char* text, Node* baseNode) {
    // Cleared first, so null or empty text returns a pointer to an empty value, while a failed
    // evaluation returns null.
    value.del_ptr();
    if (!text || !*text) return &value;
    BusyScope busy(m_busy);
    try {
        setExpression(text, baseNode);
        bexpr(value);
    } catch (...) {
        // The language reports no errors: whatever went wrong, the text has
        // no value. Nothing may escape into the caller's event handling.
        value.del_ptr();
        // Moves to the end of the text with TK_END as lookahead, so nothing resumes inside it.
        abandonText();
        return nullptr;
    }
    return &value;
}

DataType* DMInterpreter::interpret(DataType& value, const char* text, Node* baseNode, DMIVariable* variables) {
    VariableScope scope(*this, variables, false);
    return interpret(value, text, baseNode);
}

DataType DMInterpreter::interpret(const char* text, Node* baseNode, DMIVariable* variables) {
    DataType value;
    interpret(value, text, baseNode, variables);
    return value;
}

DataType DMInterpreter::interpret(const char* text, Node* baseNode) {
    DataType value;
    interpret(value, text, baseNode);
    return value;
}

// A leading node reference is resolved against baseNode without reading what follows it. Unlike
// interpret, no busy flag is set and no exception is caught.
Node* DMInterpreter::interpretAsNode(const char* text, Node* baseNode) {
    setExpression(text, baseNode);
    if (m_token == TK_NODE) return baseNode ? baseNode->getNode(pathOfReference(m_tokenText)) : nullptr;
    DataType value;
    bexpr(value);
    return nodeFromValue(value);
}

// Any exception counts as failure: the text is abandoned and false is returned.
bool DMInterpreter::assign(const char* text, Node* baseNode) {
    BusyScope busy(m_busy);
    try {
        setExpression(text, baseNode);
        return assignStatement();
    } catch (...) {
        abandonText();
        return false;
    }
}

bool DMInterpreter::assign(const char* text, Node* baseNode, DMIVariable* variables) {
    VariableScope scope(*this, variables, false);
    return assign(text, baseNode);
}

DataType DMInterpreter::containerFromParamList(const char* text, Node* baseNode, DMIVariable* variables,
                                               bool single) {
    // An argument that throws is added as an empty value, so later arguments keep their positions.
    auto* elements = new DMContainerList();
    DMContainerType list(elements);
    // Null text continues from the interpreter's current scanning position.
    if (!text) text = m_pos;
    if (text && *text) {
        BusyScope busy(m_busy);
        // With alsoNull set, null variables clear the table while the list is read.
        VariableScope scope(*this, variables, true);
        setExpression(text, baseNode);
        if (m_token != TK_END && m_token != ')') {
            for (;;) {
                DataType element;
                try {
                    bexpr(element);
                } catch (...) {
                    element.del_ptr();
                }
                *elements += element;
                if (m_token != ',') break;
                match(',');
            }
        }
    }
    // With single set, no arguments give an empty value, one argument gives itself (index 1 is the
    // first), and more give the list: "7" yields 7.
    if (!single) return DataType(list);
    if (list.size() == 0) return DataType();
    if (list.size() == 1) return list.getConstRef(1);
    return DataType(list);
}

// Resets the depth and reads the first token, the lookahead the parsing methods expect.
int DMInterpreter::setExpression(const char* text, Node* baseNode) {
    setText(text);
    m_pBaseNode = baseNode;
    m_depth = 0;
    m_token = scan();
    return m_token;
}

// Depth starts at 1 as if inside an argument list; scanning stops at a top-level ',' or an
// unmatched ')', and end trails the last token: for "f(a,b), c" it points just after "f(a,b)".
const char* DMInterpreter::scanToEndOfExpression(const char* text) {
    setText(text);
    const char* end = m_pos;
    int depth = 1;
    for (m_token = scan(); m_token != TK_END; m_token = scan()) {
        if (m_token == '(') {
            ++depth;
        } else if (m_token == ')') {
            if (depth == 1) break;
            --depth;
        } else if (m_token == ',' && depth == 1) {
            break;
        }
        end = m_pos;
    }
    return end;
}

// Literals are requoted from their scanned value, node references are written as [path], and a
// space goes after '(' and ',' and before ')': "f(x,y)" becomes "f( x, y )".
std::string DMInterpreter::formatExpression(const char* text) {
    std::string out;
    setText(text);
    while (*m_pos) {
        const char c = *m_pos;
        if (c == '"') {
            if (scanString() != TK_STRING) {
                break;  // an unterminated literal ends the display
            }
            out += '"';
            out += m_literal.asString(false, 2);
            out += '"';
        } else if (c == '[' || c == '@') {
            scanNode();
            out += '[';
            out += pathOfReference(m_tokenText).asString();
            out += ']';
        } else {
            ++m_pos;
            if (c == '(' || c == ',') {
                out += c;
                out += ' ';
            } else if (c == ')') {
                out += ' ';
                out += c;
            } else {
                out += c;
            }
        }
    }
    m_token = TK_END;
    return out;
}

bool DMInterpreter::getVarSnapshot(const char* text, DMIVariable& target, DMIVariable* variables) {
    if (!variables && !m_pVariables) return false;
    VariableScope scope(*this, variables, false);
    // Each name found in text is copied from the effective table into target; variables that are
    // given replace m_pVariables during the scope.
    DMInterpreterVarIterator names(text);
    while (const std::string* name = names()) target.defineValue(*name, m_pVariables->get(*name));
    return true;
}

bool DMInterpreter::readConstants(std::istream& in) {
    // Cleared first, so after a broken entry the table holds only the entries read before it.
    sm_constants.undefineAll();
    std::uint16_t count = 0;
    // A 16-bit count comes before the entries, each a name followed by a stored value.
    if (!readU16(in, count)) return false;
    // A broken entry ends the table; the stream state tells the loader.
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string name;
        DataType value;
        if (!readString(name, in)) {
            in.setstate(std::ios::failbit);
            break;
        }
        if (value.readStored(in) == DataType::READ_FAILED) {
            in.setstate(std::ios::failbit);
            break;
        }
        sm_constants.defineValue(name, value);
    }
    return !in.fail() && !in.bad();
}

void DMInterpreter::cleanUp() {
    sm_constants.undefineAll();
    sm_globalVars.undefineAll();
}
