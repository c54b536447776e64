#pragma once
// A registry of callable script functions by name, ordered byte-wise. It
// does not own the function objects.

#include <map>
#include <string>

class DMScriptFunctionInterface;

class DMScriptFunctionContainer {
public:
    DMScriptFunctionContainer();
    virtual ~DMScriptFunctionContainer();

    // False, and no change, when the name is taken.
    virtual bool registerFunction(const std::string& name, DMScriptFunctionInterface* function);
    // False when the name is not registered; the function is not deleted.
    virtual bool unregisterFunction(const std::string& name);
    virtual DMScriptFunctionInterface* getFunc(const std::string& name) const;
    virtual void clear();

    std::size_t size() const { return m_functions.size(); }

private:
    std::map<std::string, DMScriptFunctionInterface*> m_functions;
};
