/*
 * Holds the host-function registry and non-owning pointers to the root element, the file context
 * and the run context. setScriptParameters works only once a root is set: it asks the root for its
 * local table, made with the current file context, and stores the value there under "param". Each
 * setter swaps in the new pointer and hands back the old one, so a caller can put it back after a
 * nested load or run.
 */
#include "datamodel/interpreter/script/DMScriptManager.h"

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/values/DMIVariable.h"

DMScriptManager::DMScriptManager() = default;

DMScriptManager::~DMScriptManager() { m_functions.clear(); }

bool DMScriptManager::registerFunction(const std::string& name, DMScriptFunctionInterface* function) {
    return m_functions.registerFunction(name, function);
}

bool DMScriptManager::setScriptParameters(const DataType& value) {
    if (!m_pRoot) return false;
    // The table is taken with whatever file context is set now, so the file context should be set
    // before the parameters; a null table also answers false.
    DMIVariable* variables = m_pRoot->defLocalVar(m_pFileContext);
    return variables && variables->redefineValue("param", value);
}

DMScriptFileContext* DMScriptManager::setFileContext(DMScriptFileContext* fileContext) {
    DMScriptFileContext* previous = m_pFileContext;
    m_pFileContext = fileContext;
    return previous;
}

DMScriptFileContext* DMScriptManager::getFileContext() const { return m_pFileContext; }

DMScriptContext* DMScriptManager::setScriptContext(DMScriptContext* context) {
    DMScriptContext* previous = m_pScriptContext;
    m_pScriptContext = context;
    return previous;
}

DMScriptContext* DMScriptManager::getScriptContext() const { return m_pScriptContext; }
