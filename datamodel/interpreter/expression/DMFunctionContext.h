#pragma once
// Runs one compiled node function of the schema: word-sized instructions
// whose operands are string ids of expression texts and variable names. A
// run keeps a stack of variable scopes, a stack of nodes the expressions are
// evaluated against, a condition flag and a result value; it reads its
// parameters from the calling expression's interpreter.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DataType.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

class DMIVariable;
class DMSchemaContext;
class Node;

class DMFunctionContext {
public:
    // One function as the schema file stores it.
    struct FunctionCode {
        std::uint16_t m_length = 0;
        // String id of the function's name.
        std::uint16_t m_name = 0;
        std::vector<std::uint16_t> m_code;
        // Kept as read; nothing runs on them.
        std::array<std::uint16_t, 3> m_words{};
        std::uint8_t m_debug = 0;

        // Length, name, code, the three words, the debug flag and, when
        // that is set, as many debug words as code words (skipped). A
        // length longer than the stream can hold fails before anything is
        // allocated. True while the stream is good.
        bool read(std::istream& in);
    };

    enum OpCode : std::uint8_t {
        OP_END = 0,
        OP_OPEN_SCOPE = 1,
        OP_CLOSE_SCOPE = 2,
        OP_TEST = 3,
        OP_JUMP = 4,
        OP_JUMP_IF_TRUE = 5,
        OP_JUMP_IF_FALSE = 6,
        OP_RETURN = 7,
        OP_VALUE_PARAM = 8,
        OP_NODE_PARAM = 9,
        OP_DECLARE = 10,
        OP_DEFINE = 11,
        OP_ASSIGN = 12,
        OP_INCREMENT = 13,
        OP_DECREMENT = 14,
        OP_NOP = 15,
        OP_PUSH_NODE = 16,
        OP_PUSH_ROW = 17,
        OP_POP_NODE = 18,
        OP_PUSH_BASE_NODE = 19,
        OP_REFERENCE_PARAM = 20
    };

    static constexpr std::size_t kMaxScopes = 12;
    static constexpr std::size_t kMaxNodes = 12;
    // A function whose loop never ends would hang the whole program; a run
    // this long is taken for such a loop and fails.
    static constexpr std::uint64_t kMaxSteps = 10000000;

    // `baseVariables` is the outermost variable table (the global variables
    // for a call from an expression, the module's table for a module);
    // `caller` the interpreter whose arguments the parameter instructions
    // read (null for a module); `baseNode` the node the push-base-node
    // instruction pushes.
    DMFunctionContext(const FunctionCode* function, DMIVariable* baseVariables, DMInterpreter* caller,
                      Node* baseNode, DMSchemaContext* context);
    DMFunctionContext(const DMFunctionContext&) = delete;
    DMFunctionContext& operator=(const DMFunctionContext&) = delete;
    ~DMFunctionContext();

    // Back to the start: no scopes, no nodes, condition false.
    void reset();
    // Deletes the open scopes from the top down.
    void clear_var_stack();
    // Runs until an end or return instruction (true) or a failing one
    // (false). A DMException of an argument, of the row number of a push
    // row or of a node push leaves this function; the calling expression
    // catches it. No function, code that runs past its end, a jump outside
    // the code and an unknown operation fail.
    bool execute();
    // INVALID until a return instruction sets it.
    const DataType& result() const { return m_result; }

private:
    DMIVariable* currentVariables() const;
    Node* currentNode() const;
    // The text of a string id; null without a context or for an unknown id.
    const char* text(std::uint16_t id) const;
    bool pushNode(Node* node);
    // One instruction at the position; false when it ends the function
    // with failure. Sets `done` for end and return.
    bool step(bool& done);

    DataType m_result;
    const std::uint16_t* m_codeStart = nullptr;
    DMIVariable* m_baseVariables;
    Node* m_baseNode;
    DMInterpreter* m_caller;
    DMSchemaContext* m_pContext;
    std::array<DMIVariable*, kMaxScopes> m_scopes{};
    std::uint16_t m_scopeDepth = 0;
    std::array<Node*, kMaxNodes> m_nodes{};
    std::uint16_t m_nodeDepth = 0;
    DataType m_workValue;
    DMInterpreter m_interpreter;
    // Word index of the instruction being executed.
    std::size_t m_position = 0;
    bool m_condition = false;
    const FunctionCode* m_pFunction;
};
