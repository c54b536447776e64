#pragma once
// The state of one run of a compiled script: the streams the data
// statements use, the data model and its selected-node stack, the error
// counters and the stop flag that every reported error sets. Texts, the
// script's own functions and the error text live in the file context.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class DMInterpreter;
class DMSchemaContext;
class DMScriptDebugHandler;
class DMScriptElement;
class DMScriptFileContext;
class DMScriptFunctionContainer;
class DMScriptFunctionInterface;
class Node;

class DMScriptContext {
public:
    // Neither the file context nor the registry is owned; both may be null.
    DMScriptContext(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext,
                    DMScriptFileContext* fileContext, DMScriptFunctionContainer* functions);
    DMScriptContext(const DMScriptContext&) = delete;
    DMScriptContext& operator=(const DMScriptContext&) = delete;
    virtual ~DMScriptContext();

    virtual std::istream& getInStream() const;
    virtual std::ostream& getOutStream() const;
    // The script's own function of that name first, then the registry's.
    virtual DMScriptFunctionInterface* getScriptFunction(const std::string& name);
    virtual bool stop() const;

    // The text of a string id of the script file; null without file
    // context and for unknown ids.
    const char* getResString(unsigned short id) const;

    // The last selected node; the root when none is selected.
    Node* selNode() const;
    Node* rootNode() const;
    void pushNode(Node* node) { m_selectedNodes.push_back(node); }
    // Removes and returns the last selected node; the root, removing
    // nothing, when none is selected.
    Node* popNode();

    // Sets the stop flag, counts the error and appends the text and CR LF
    // to the error text.
    void setScriptErrorMsg(const std::string& text);
    std::string scriptErrorMsg() const;
    void clearScriptErrorMsg();

    void setStop(bool stop) { m_stop = stop; }
    int errorCount() const { return m_errorCount; }
    int handledErrorCount() const { return m_handledErrorCount; }
    void addHandledErrors(int count) { m_handledErrorCount += count; }

    // The interpreter the statements of the run share, so that no
    // statement builds one of its own: it has no variable table and the
    // schema context of the run. Null while it is evaluating (a statement
    // runs inside the evaluation of another); the statement then makes one.
    DMInterpreter* idleInterpreter();

    DMSchemaContext& getSchemaContext() const { return m_schemaContext; }
    DMScriptFileContext* getFileContext() const { return m_pFileContext; }
    DMScriptFunctionContainer* getFunctionRegistry() const { return m_pFunctions; }

    // Hands a halted statement to the debugger in use; true without one.
    static bool handleScriptDebug(DMScriptContext& context, DMScriptElement* element, DMScriptElement* second);
    // The debugger in use; at start a handler that does nothing.
    static DMScriptDebugHandler* sm_scriptDebugHandler;

private:
    DMScriptFileContext* m_pFileContext;
    std::istream& m_in;
    std::ostream& m_out;
    int m_errorCount = 0;
    int m_handledErrorCount = 0;
    bool m_stop = false;
    DMSchemaContext& m_schemaContext;
    std::vector<Node*> m_selectedNodes;
    DMScriptFunctionContainer* m_pFunctions;
    std::unique_ptr<DMInterpreter> m_pInterpreter;
};
