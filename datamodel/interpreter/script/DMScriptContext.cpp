/*
 * Holds the state that script statements share during one run: the in and out streams, the schema
 * context with its root node, a stack of selected nodes that falls back to the root, the stop flag
 * and the error counters, and an interpreter built on first use. Function lookup, resource strings
 * and the error text go to the optional file context and function registry. Without a file context
 * these give null or an empty string, but errors are still counted and still set the stop flag.
 */
#include "datamodel/interpreter/script/DMScriptContext.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/script/DMScriptDebugHandler.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFunctionContainer.h"
#include "datamodel/model/DMSchemaContext.h"

#include <istream>
#include <ostream>

namespace {
// A function-local static is built on first call, so the handler exists when sm_scriptDebugHandler
// is set from it during static initialisation.
DMScriptDebugHandler& defaultDebugHandler() {
    static DMScriptDebugHandler handler;
    return handler;
}
}  // namespace

DMScriptDebugHandler* DMScriptContext::sm_scriptDebugHandler = &defaultDebugHandler();

DMScriptContext::DMScriptContext(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext,
                                 DMScriptFileContext* fileContext, DMScriptFunctionContainer* functions)
    : m_pFileContext(fileContext), m_in(in), m_out(out), m_schemaContext(schemaContext), m_pFunctions(functions) {}

DMScriptContext::~DMScriptContext() = default;

std::istream& DMScriptContext::getInStream() const { return m_in; }

std::ostream& DMScriptContext::getOutStream() const { return m_out; }

// A script-defined function hides a registry function of the same name. A null from the file
// context falls through to the registry, and with neither source the result is null.
DMScriptFunctionInterface* DMScriptContext::getScriptFunction(const std::string& name) {
    if (m_pFileContext) {
        if (DMScriptFunctionInterface* function = m_pFileContext->getScriptDefinedFunction(name)) return function;
    }
    return m_pFunctions ? m_pFunctions->getFunc(name) : nullptr;
}

bool DMScriptContext::stop() const { return m_stop; }

// Built with no variable table on the first request and kept for the life of the context, so later
// calls return the same object.
DMInterpreter* DMScriptContext::idleInterpreter() {
    if (!m_pInterpreter) m_pInterpreter = std::make_unique<DMInterpreter>(&m_schemaContext, nullptr);
    return m_pInterpreter->isBusy() ? nullptr : m_pInterpreter.get();
}

const char* DMScriptContext::getResString(unsigned short id) const {
    return m_pFileContext ? m_pFileContext->getResString(id) : nullptr;
}

Node* DMScriptContext::selNode() const {
    return m_selectedNodes.empty() ? rootNode() : m_selectedNodes.back();
}

Node* DMScriptContext::rootNode() const { return m_schemaContext.m_root; }

Node* DMScriptContext::popNode() {
    if (m_selectedNodes.empty()) return rootNode();
    Node* node = m_selectedNodes.back();
    m_selectedNodes.pop_back();
    return node;
}

// The stop flag and the count change even without a file context, where only the text is dropped.
// TRY compares the count before and after its body to learn how many errors it handled.
void DMScriptContext::setScriptErrorMsg(const std::string& text) {
    m_stop = true;
    ++m_errorCount;
    if (m_pFileContext) m_pFileContext->appendErrorMsg(text + "\r\n");
}

std::string DMScriptContext::scriptErrorMsg() const {
    return m_pFileContext ? m_pFileContext->errorMsg() : std::string();
}

void DMScriptContext::clearScriptErrorMsg() {
    if (m_pFileContext) m_pFileContext->errorMsg().clear();
}

bool DMScriptContext::handleScriptDebug(DMScriptContext& context, DMScriptElement* element,
                                        DMScriptElement* second) {
    // A null handler means no debugger, and the statement goes on as if the debugger had let it.
    if (!sm_scriptDebugHandler) return true;
    return sm_scriptDebugHandler->handleScriptDebugForDMScript(context, element, second);
}
