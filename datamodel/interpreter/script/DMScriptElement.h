#pragma once
// The base of every statement of a compiled script. A loaded script is a
// tree of elements; each element owns its children and runs against one
// DMScriptContext. Statements report errors as values: a message goes into
// the file context's error text and sets the run's stop flag, which makes
// every enclosing block and loop end. execute answers one of the result
// codes below.

#include "datamodel/values/DataType.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DMIVariable;
class DMScriptContext;
class DMScriptElementBlock;
class DMScriptFileContext;

class DMScriptElement {
public:
    // Results of execute.
    enum ExecResult : int {
        EXEC_DONE = 0,
        // A RETURN unwinds up to the user-defined function that runs it.
        EXEC_RETURN = 2,
        // An ERROR statement, a failed call or a failed stream.
        EXEC_ABORT = 3
    };

    // Guards a stretch of a run: clears the stop flag on construction and sets
    // it again on destruction when it was set before, so an error inside the
    // guarded code stays visible after it and an earlier error is never lost.
    class ErrorState {
    public:
        explicit ErrorState(DMScriptContext& context);
        ~ErrorState();
        ErrorState(const ErrorState&) = delete;
        ErrorState& operator=(const ErrorState&) = delete;

    private:
        DMScriptContext& m_context;
        bool m_wasStopped;
    };

    // The parent is null for the root and for function bodies.
    explicit DMScriptElement(DMScriptElement* parent);
    DMScriptElement(const DMScriptElement&) = delete;
    DMScriptElement& operator=(const DMScriptElement&) = delete;
    virtual ~DMScriptElement();

    // The element's type byte of the file; 0 for the base.
    virtual int type() const;
    virtual const char* typeName() const;
    // Skips the 4-byte debug field of files with debug information; true
    // while the stream is good. Every element's read calls this first.
    virtual bool read(DMScriptFileContext& fileContext);
    // The table in which the element's expressions look up names: the
    // nearest one up the parent chain; null without any.
    virtual DMIVariable* getVar() const;
    // The table into which the element defines names: the local table of
    // the nearest enclosing block (created on first use); null without one.
    virtual DMIVariable* defLocalVar(DMScriptFileContext* fileContext);
    virtual int execute(DMScriptContext& context) = 0;
    virtual DMScriptElementBlock* getParentBlock();

    DMScriptElement* getParent() const { return m_pParent; }

    // Source position for a debugger; compiled files carry none.
    const char* getDbgSource() const { return nullptr; }
    int getDbgLine() const { return 0; }
    // Prefix of the element's messages (empty while no source positions
    // are known).
    std::string dbgStr(const DMScriptFileContext& fileContext) const;
    std::string dbgStr(const DMScriptContext& context) const;

    // A run-time error: sets the stop flag, counts the error and appends
    // the text and CR LF to the error text.
    void setScriptErrorMsg(DMScriptContext& context, const std::string& text) const;
    // A read-time error: the text and CR LF appended to the error text; the
    // stop flag is not touched.
    void setScriptErrorMsg(DMScriptFileContext& fileContext, const std::string& text) const;

protected:
    // Reads a child with this element as its parent. A missing child (type
    // byte 0 or a type this dialect does not know) gives null; for a
    // required child that is also reported.
    DMScriptElement* readChild(DMScriptFileContext& fileContext, bool required);
    // The text of a string id at run time; empty for 0 and unknown ids.
    static std::string resText(const DMScriptContext& context, std::uint16_t id);
    // The value of the expression of a string id over the selected node and
    // the given table (getVar() when null is not wanted, see evaluate).
    static DataType evaluateWith(DMScriptContext& context, std::uint16_t id, Node* baseNode,
                                 DMIVariable* variables);
    // The value over the selected node and getVar().
    DataType evaluate(DMScriptContext& context, std::uint16_t id) const;
    // 3 when the context's input or output stream has failed, else 0.
    static int streamCheck(const DMScriptContext& context);

private:
    DMScriptElement* m_pParent;
};

// Lets every unit that includes the element check at start-up that it sees
// the class with the library's layout; a mismatch goes to the debug output.
struct AssertTypeSize_DMScriptElement {
    static void assertTypeSize(std::size_t sizeSeenByCaller);
};
