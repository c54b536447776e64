#pragma once
// The script file's own functions and the statement that calls them.
//
// A function's parameters and locals live in the local table of its body
// block, which the block deletes when it ends. A function may call itself,
// directly or through others: every nesting level runs its own copy of the
// body, read again from the script file when that level is first reached,
// so a nested call never shares or deletes the tables and loop state of
// the calls it is nested in. Nesting is bounded so that a recursion
// without end is reported instead of exhausting the stack.

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/interpreter/script/DMScriptFunctionContainer.h"
#include "datamodel/interpreter/script/DMScriptFunctionInterface.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class DMIVariable;
class DMScriptFileContext;

// The named parameters of a function and whether surplus arguments are
// passed as the list "varArgs".
class DMScriptDefinedFunctionParams {
public:
    struct Param {
        std::uint16_t m_nameId = 0;
        // Read and kept; not interpreted.
        std::uint8_t m_attribute = 0;
    };

    virtual ~DMScriptDefinedFunctionParams();
    // u16 count, count pairs of u16 name id and u8 attribute, then the u8
    // variable-arguments flag; a flag above 1 leaves no parameters and
    // fails.
    virtual bool read(DMScriptFileContext& fileContext);

    std::uint16_t count() const { return static_cast<std::uint16_t>(m_params.size()); }
    const Param& param(std::uint16_t index) const { return m_params[index]; }
    bool hasVarArgs() const { return m_varArgs; }

private:
    std::vector<Param> m_params;
    bool m_varArgs = false;
};

class DMScriptDefinedFunction : public DMScriptFunctionInterface {
public:
    // Calls of script functions nested deeper than this fail.
    static constexpr int kMaxCallDepth = 100;

    explicit DMScriptDefinedFunction(std::string name = std::string());
    ~DMScriptDefinedFunction() override;
    DMScriptDefinedFunction(const DMScriptDefinedFunction&) = delete;
    DMScriptDefinedFunction& operator=(const DMScriptDefinedFunction&) = delete;

    // The reserved byte, the parameters and the body (which may be absent);
    // the file context must outlive the function.
    bool read(DMScriptFileContext& fileContext);

    // Binds the arguments to the parameters in a table of the body's own
    // and runs the body; the caller's variables are not visible inside.
    // The variables argument is not used.
    bool execute(DMScriptContext& context, DMIVariable& variables, const DataType& arguments) override;
    std::string getErrorMsg() const override { return m_errorMsg; }
    // The value of the RETURN that ran last.
    DataType getReturnValue() const override;
    const FunctionInfo* getFunctionInfo() const override { return &m_info; }

    const std::string& name() const { return m_name; }
    const DMScriptDefinedFunctionParams& params() const { return m_params; }
    DMScriptElement* body() const { return m_pBody.get(); }

private:
    // The body that a call at this nesting level of the function runs; null
    // when its copy cannot be read.
    DMScriptElement* bodyForLevel(std::size_t level);
    void bindArguments(DMScriptContext& context, DMIVariable& table, const DataType& arguments);

    std::uint8_t m_reserved = 0;
    DMScriptDefinedFunctionParams m_params;
    std::unique_ptr<DMScriptElement> m_pBody;
    FunctionInfo m_info;
    std::string m_errorMsg;
    std::string m_name;

    // Where the body's record starts, for the copies of nested levels.
    DMScriptFileContext* m_pFileContext = nullptr;
    std::int64_t m_bodyOffset = -1;
    std::vector<std::unique_ptr<DMScriptElement>> m_nestedBodies;
    // Calls of this function now running.
    std::size_t m_running = 0;
    // Calls of any script function now running.
    static int sm_callDepth;
};

// The script file's functions, in file order, registered by name.
class DMScriptDefinedFunctionContainer : public DMScriptFunctionContainer {
public:
    DMScriptDefinedFunctionContainer();
    ~DMScriptDefinedFunctionContainer() override;

    // A u16 count and that many function records. Stops at the first
    // function that repeats a name, cannot be read or registered, with a
    // message in the file context's error text; the functions read before
    // stay registered.
    bool read(DMScriptFileContext& fileContext);

    std::uint16_t functionCount() const { return static_cast<std::uint16_t>(m_functions.size()); }
    DMScriptDefinedFunction* function(std::uint16_t index) const { return m_functions[index].get(); }

private:
    std::vector<std::unique_ptr<DMScriptDefinedFunction>> m_functions;
};

// CALL_FUNCTION (type 13): calls a function of the script or of the
// registry with evaluated arguments. Without a block the result goes into
// "FuncResult" of the enclosing block; with a block, the block runs after
// the function and sees the function's call table.
class DMScriptElementCallFunction : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    ~DMScriptElementCallFunction() override;

    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    // The call table while a call with a block runs, else the parent's.
    DMIVariable* getVar() const override;
    int execute(DMScriptContext& context) override;

private:
    DataType evaluateArguments(DMScriptContext& context, DMIVariable* variables) const;

    std::uint16_t m_nameId = 0;
    std::vector<std::uint16_t> m_argumentIds;
    std::unique_ptr<DMScriptElement> m_pBlock;
    std::unique_ptr<DMIVariable> m_pCallVars;
};
