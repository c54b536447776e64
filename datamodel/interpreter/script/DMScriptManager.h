#pragma once
// The base of the dialect managers that load and run compiled scripts: the
// registry of host functions, the root element and the file and run
// contexts. The dialect manager reads the file, creates the root (a block)
// and deletes file context and root itself.

#include "datamodel/interpreter/script/DMScriptFunctionContainer.h"

#include <string>

class DataType;
class DMScriptContext;
class DMScriptElement;
class DMScriptFileContext;
class DMScriptFunctionInterface;

class DMScriptManager {
public:
    DMScriptManager();
    DMScriptManager(const DMScriptManager&) = delete;
    DMScriptManager& operator=(const DMScriptManager&) = delete;
    // Empties the registry only.
    virtual ~DMScriptManager();

    virtual bool registerFunction(const std::string& name, DMScriptFunctionInterface* function);
    // Defines or replaces "param" in the root's local table, which lasts
    // until the root block has run; false without a root.
    virtual bool setScriptParameters(const DataType& value);
    // Both setters answer the previous pointer.
    virtual DMScriptFileContext* setFileContext(DMScriptFileContext* fileContext);
    virtual DMScriptFileContext* getFileContext() const;
    virtual DMScriptContext* setScriptContext(DMScriptContext* context);
    virtual DMScriptContext* getScriptContext() const;

    DMScriptFunctionContainer& getFunctionRegistry() { return m_functions; }
    DMScriptElement* getRootElement() const { return m_pRoot; }
    void setRootElement(DMScriptElement* root) { m_pRoot = root; }

protected:
    DMScriptFunctionContainer m_functions;
    DMScriptElement* m_pRoot = nullptr;
    DMScriptFileContext* m_pFileContext = nullptr;
    DMScriptContext* m_pScriptContext = nullptr;
};
