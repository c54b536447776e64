/*
 * Reads compiled functions and runs them as a small word machine. Each step splits the word at
 * m_position into an opcode (low byte) and a type (high byte), reads its operand words and then
 * acts on the interpreter, a stack of owned variable scopes and a stack of current nodes. Operands
 * are text ids resolved through the schema context. execute repeats step until an end or return
 * opcode, a failing step, the step limit or the nesting limit.
 */
#include "datamodel/interpreter/expression/DMFunctionContext.h"

#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "services/BinaryStream.h"

#include <istream>
#include <string>

bool DMFunctionContext::FunctionCode::read(std::istream& in) {
    m_code.clear();
    if (!readU16(in, m_length) || !readU16(in, m_name)) return false;
    std::string bytes;
    // Code words are stored low byte first: the bytes 05 01 give the word 0x0105, which is opcode
    // 5 with type 1.
    if (!readBytes(in, std::size_t(m_length) * 2, bytes)) return false;
    m_code.resize(m_length);
    for (std::size_t i = 0; i < m_length; ++i)
        m_code[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    for (std::uint16_t& word : m_words)
        if (!readU16(in, word)) return false;
    if (!readU8(in, m_debug)) return false;
    // The debug copy of the code is read only to skip past it; its bytes overwrite the buffer and
    // are not kept.
    if (m_debug && !readBytes(in, std::size_t(m_length) * 2, bytes)) return false;
    return !in.fail() && !in.bad();
}

DMFunctionContext::DMFunctionContext(const FunctionCode* function, DMIVariable* baseVariables, DMInterpreter* caller,
                                     Node* baseNode, DMSchemaContext* context)
    : m_codeStart(function && !function->m_code.empty() ? function->m_code.data() : nullptr),
      m_baseVariables(baseVariables),
      m_baseNode(baseNode),
      m_caller(caller),
      m_pContext(context),
      m_interpreter(context, baseVariables),
      m_pFunction(function) {
    reset();
}

DMFunctionContext::~DMFunctionContext() { clear_var_stack(); }

void DMFunctionContext::reset() {
    // Frees the owned scopes and points the interpreter back at the base variables, so the
    // function runs again from its first word with no node and a false condition.
    clear_var_stack();
    m_interpreter.setVar(m_baseVariables);
    m_nodeDepth = 0;
    m_position = 0;
    m_condition = false;
}

// Scopes are created by OP_OPEN_SCOPE and owned here; both the destructor and reset free any that
// are still open.
void DMFunctionContext::clear_var_stack() {
    while (m_scopeDepth > 0) {
        delete m_scopes[--m_scopeDepth];
        m_scopes[m_scopeDepth] = nullptr;
    }
}

DMIVariable* DMFunctionContext::currentVariables() const {
    return m_scopeDepth ? m_scopes[m_scopeDepth - 1] : m_baseVariables;
}

Node* DMFunctionContext::currentNode() const { return m_nodeDepth ? m_nodes[m_nodeDepth - 1] : nullptr; }

const char* DMFunctionContext::text(std::uint16_t id) const {
    return m_pContext ? m_pContext->getResString(id) : nullptr;
}

bool DMFunctionContext::pushNode(Node* node) {
    if (!node || m_nodeDepth >= kMaxNodes) return false;
    m_nodes[m_nodeDepth++] = node;
    return true;
}

namespace {
// Runs that are under way: a function that calls itself through its own
// expressions, without end, must fail instead of running out of stack.
int g_runningFunctions = 0;
constexpr int kMaxNestedFunctions = 64;

struct RunningFunction {
    RunningFunction() { ++g_runningFunctions; }
    ~RunningFunction() { --g_runningFunctions; }
    RunningFunction(const RunningFunction&) = delete;
    RunningFunction& operator=(const RunningFunction&) = delete;
};
}  // namespace

bool DMFunctionContext::execute() {
    if (!m_pFunction || !m_codeStart) return false;
    // The counter is shared by all runs, so nested runs of any function count toward the limit;
    // the guard object lowers it again on each return after it is made.
    if (g_runningFunctions >= kMaxNestedFunctions) return false;
    const RunningFunction running;
    // Bounding the steps makes a function that loops through jumps forever fail instead of
    // hanging; reaching kMaxSteps without an end counts as failure.
    for (std::uint64_t steps = 0; steps < kMaxSteps; ++steps) {
        bool done = false;
        if (!step(done)) return false;
        if (done) return true;
    }
    return false;
}

bool DMFunctionContext::step(bool& done) {
    const std::size_t length = m_pFunction->m_code.size();
    // A jump target past the code is not checked when jumping, but it fails here on the next step.
    if (m_position >= length) return false;
    const std::uint16_t word = m_codeStart[m_position];
    const std::uint8_t op = static_cast<std::uint8_t>(word & 0xFF);
    const std::uint8_t kind = static_cast<std::uint8_t>(word >> 8);
    // Operand words beyond the code would be read from outside the function.
    static const std::uint8_t kWords[] = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 1, 1, 2};
    if (op > OP_REFERENCE_PARAM) return false;
    // The table gives each opcode's size in words, opcode word included, so the operand reads
    // below stay inside the code.
    const std::size_t words = kWords[op];
    if (m_position + words > length) return false;
    const std::uint16_t w1 = words > 1 ? m_codeStart[m_position + 1] : 0;
    const std::uint16_t w2 = words > 2 ? m_codeStart[m_position + 2] : 0;
    DMIVariable* variables = currentVariables();
    // Without any variable table there is nowhere to define a variable.
    static const bool kNeedsTable[] = {false, false, false, false, false, false, false, false, true, true, true,
                                       true,  false, true,  true,  false, false, false, false, false, true};
    if (kNeedsTable[op] && !variables) return false;
    const auto name = [this](std::uint16_t id) {
        const char* t = text(id);
        return std::string(t ? t : "");
    };
    // Each opcode that breaks moves to next; only the jump opcodes change next, and OP_END and
    // OP_RETURN return without moving.
    std::size_t next = m_position + words;

    switch (op) {
    case OP_END:
        done = true;
        return true;
    case OP_OPEN_SCOPE:
        // The stack holds twelve scopes; a deeper nesting is a broken
        // function, not something to grow for.
        if (m_scopeDepth >= kMaxScopes) return false;
        // The new scope is built on the current table and becomes the interpreter's, so later
        // expressions see its variables.
        m_scopes[m_scopeDepth++] = new DMIVariable(variables);
        m_interpreter.setVar(currentVariables());
        break;
    case OP_CLOSE_SCOPE:
        // Closing with no scope open does nothing except reset the interpreter to the current
        // table.
        if (m_scopeDepth > 0) {
            delete m_scopes[--m_scopeDepth];
            m_scopes[m_scopeDepth] = nullptr;
        }
        m_interpreter.setVar(currentVariables());
        break;
    case OP_TEST: {
        DataType value;
        m_interpreter.interpret(value, text(w1), currentNode());
        // Only a boolean sets the condition that the conditional jumps read; any other type fails
        // the run.
        if (value.getType() != DataType::BOOL) return false;
        m_condition = value.getBool();
        break;
    }
    case OP_JUMP:
        next = w1;
        break;
    case OP_JUMP_IF_TRUE:
        if (m_condition) next = w1;
        break;
    case OP_JUMP_IF_FALSE:
        if (!m_condition) next = w1;
        break;
    case OP_RETURN:
        m_interpreter.interpret(m_result, text(w1), currentNode());
        // A nonzero type asks for the result in that type; a failed conversion fails the run.
        if (kind && !m_result.convertDefault(kind)) return false;
        done = true;
        return true;
    case OP_VALUE_PARAM:
        if (!m_caller) return false;
        m_workValue = m_caller->getFuncArg();
        if (kind && !m_workValue.convertDefault(kind)) return false;
        if (!variables->defineValue(name(w1), m_workValue)) return false;
        break;
    case OP_NODE_PARAM: {
        if (!m_caller) return false;
        Node* node = m_caller->getFuncArgAsNode();
        const std::string variable = name(w1);
        if (!variables->defineValue(variable, DataType(node))) return false;
        // The node is stored first and its type checked afterwards, so a mismatch fails after the
        // variable already exists.
        if (kind && variables->get(variable).getType() != kind) return false;
        break;
    }
    case OP_DECLARE:
        variables->define(name(w1), kind);
        break;
    case OP_DEFINE:
        m_interpreter.interpret(m_workValue, text(w2), currentNode());
        if (kind && !m_workValue.convertDefault(kind)) return false;
        variables->defineValue(name(w1), m_workValue);
        break;
    case OP_ASSIGN:
        if (!m_interpreter.assign(text(w1), currentNode())) return false;
        break;
    case OP_INCREMENT:
        variables->increment(name(w1));
        break;
    case OP_DECREMENT:
        variables->decrement(name(w1));
        break;
    case OP_NOP:
        break;
    case OP_PUSH_NODE:
        if (!pushNode(m_interpreter.interpretAsNode(text(w1), currentNode()))) return false;
        break;
    case OP_PUSH_ROW: {
        Node* current = currentNode();
        if (!current) break;
        DataType value;
        m_interpreter.interpret(value, text(w1), current);
        const int row = value.getInt();
        // The range keeps the row within the uint16_t cast: a row of 0 or 30001 fails the run.
        if (row < 1 || row > 30000) return false;
        if (!pushNode(current->getNodeNum(static_cast<std::uint16_t>(row)))) return false;
        break;
    }
    case OP_POP_NODE:
        if (m_nodeDepth > 0) m_nodes[--m_nodeDepth] = nullptr;
        break;
    case OP_PUSH_BASE_NODE:
        // Unlike OP_PUSH_NODE, a missing base node or a full node stack skips the push without
        // failing.
        if (m_baseNode && m_nodeDepth < kMaxNodes) m_nodes[m_nodeDepth++] = m_baseNode;
        break;
    case OP_REFERENCE_PARAM: {
        if (!m_caller) return false;
        const std::string target = m_caller->getFuncArgAsIdent();
        // An argument that names no identifier fails; the reference is defined against the
        // caller's variable table.
        if (target.empty()) return false;
        if (!variables->defineReference(name(w1), target, m_caller->getVar())) return false;
        break;
    }
    default:
        return false;
    }
    m_position = next;
    return true;
}
