#include "app/Main/CommandLineParams.h"

#include "base/StringFunctions.h"

CommandLineParams::CommandLineParams(int& argc, char** argv) {
    if (!argv) return;
    // Index 0, the program name, is skipped, as are null entries.
    for (int i = 1; i < argc; ++i)
        if (argv[i]) setValue(argv[i]);
}

CommandLineParams::~CommandLineParams() = default;

void CommandLineParams::setValue(const std::string& value) {
    if (value.empty()) return;
    (value.front() == '-' ? m_switches : m_values).push_back(value);
}

std::string CommandLineParams::findParam(const std::string& name) const {
    for (const std::string& entry : m_switches)
        if (StringFunctions::findNoCase(entry, name, 0) == 0) return entry;
    return std::string();
}

std::string CommandLineParams::getValue(const std::string& name) const {
    const std::string found = findParam(name);
    // For "-mnormal" and the name "-m" the result is "normal"; a switch that equals the name gives
    // empty text.
    return found.size() > name.size() ? found.substr(name.size()) : std::string();
}

// Stored switches are never empty, so a match is never the empty text.
bool CommandLineParams::isSet(const std::string& name) const { return !findParam(name).empty(); }

int CommandLineParams::getNoSwitchCount() const { return static_cast<int>(m_values.size()); }

std::string CommandLineParams::getNoSwitchValue(int index) const {
    if (index < 0 || index >= getNoSwitchCount()) return std::string();
    return m_values[static_cast<std::size_t>(index)];
}
