#pragma once
// Lists the identifiers of an expression text in order, without evaluating
// it: variables, constants, struct member and meta names and assignment
// targets; function names are not listed.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include <string>

class DMInterpreterVarIterator {
public:
    explicit DMInterpreterVarIterator(const char* text);
    DMInterpreterVarIterator(const DMInterpreterVarIterator&) = delete;
    DMInterpreterVarIterator& operator=(const DMInterpreterVarIterator&) = delete;

    // The next name, or null at the end.
    const std::string* operator()();
    const std::string* current() const { return &m_current; }
    void reset();

private:
    const char* m_text;
    DMInterpreter m_interpreter;
    std::string m_current;
};
