#pragma once
// The value of a named variable that a loop steps on every turn. It is
// found by name once and again only after some variable table gained, lost
// or replaced an entry, so a turn does not search the tables.

#include "datamodel/values/DMIVariable.h"

#include <cstdint>
#include <string>
#include <utility>

class DMScriptVariableSlot {
public:
    // A null table has no variables.
    DMScriptVariableSlot(DMIVariable* variables, std::string name)
        : m_variables(variables), m_name(std::move(name)) {}

    // The stored value the name gives (as DMIVariable::lookup); null when
    // no table of the chain defines it.
    DataType* get() {
        if (!m_found || m_layout != DMIVariable::layoutGeneration()) {
            m_value = m_variables ? m_variables->lookup(m_name) : nullptr;
            m_layout = DMIVariable::layoutGeneration();
            m_found = true;
        }
        return m_value;
    }

private:
    DMIVariable* m_variables;
    std::string m_name;
    DataType* m_value = nullptr;
    std::uint64_t m_layout = 0;
    bool m_found = false;
};
