/*
 * Keeps a byte-ordered map from names to function pointers that it does not own. Registering never
 * overwrites an entry, an unknown name looks up as null, and removing or clearing drops entries
 * without deleting the functions.
 */
#include "datamodel/interpreter/script/DMScriptFunctionContainer.h"

DMScriptFunctionContainer::DMScriptFunctionContainer() = default;

DMScriptFunctionContainer::~DMScriptFunctionContainer() = default;

bool DMScriptFunctionContainer::registerFunction(const std::string& name, DMScriptFunctionInterface* function) {
    // emplace keeps the pointer already stored under a taken name, and .second reports whether the
    // new pair went in.
    return m_functions.emplace(name, function).second;
}

bool DMScriptFunctionContainer::unregisterFunction(const std::string& name) { return m_functions.erase(name) > 0; }

DMScriptFunctionInterface* DMScriptFunctionContainer::getFunc(const std::string& name) const {
    const auto found = m_functions.find(name);
    return found == m_functions.end() ? nullptr : found->second;
}

void DMScriptFunctionContainer::clear() { m_functions.clear(); }
