#pragma once
// Reads a compiled convert script with the convert factory and collects
// the progress lines of its run (separate from the error text).

#include "datamodel/interpreter/script/DMScriptFileContext.h"

#include <iosfwd>
#include <string>

class DMConvertScriptFileContext : public DMScriptFileContext {
public:
    // The log stream is where the progress lines may go; it is not written.
    DMConvertScriptFileContext(const std::string& path, std::ostream& log);

    // Appends the text and a line feed.
    void addConvertMessage(const std::string& text);
    const std::string& getConvertMessages() const { return m_convertMessages; }

private:
    std::string m_convertMessages;
};
