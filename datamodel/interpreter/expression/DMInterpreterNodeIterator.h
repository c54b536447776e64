#pragma once
// Lists the node references of an expression text without evaluating it,
// each reduced to its leading names (a row number and what follows it are
// cut off). Inside a call of a built-in that takes its dependency from its
// first node reference only (the table functions), the further arguments
// are passed over. References in branches that an evaluation would skip
// are listed like all others; one path may be listed several times.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/NDX.h"

class DMInterpreterNodeIterator {
public:
    explicit DMInterpreterNodeIterator(const char* text);
    DMInterpreterNodeIterator(const DMInterpreterNodeIterator&) = delete;
    DMInterpreterNodeIterator& operator=(const DMInterpreterNodeIterator&) = delete;

    // The next reference, or null at the end.
    NDX* operator()();
    NDX* current() { return &m_current; }
    void reset();

private:
    const char* m_text;
    DMInterpreter m_interpreter;
    NDX m_current;
};
