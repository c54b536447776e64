#pragma once
// The arguments the main program was started with, and those added later
// (a file the desktop asks it to open, the mode chosen in the start center
// inside the program). An argument that begins with "-" is a switch and
// carries its value directly after the option ("-mnormal": option "-m",
// value "normal"); any other is a value (a file name). Options are found as
// prefixes without regard to case, and the first switch that matches wins,
// so an argument added later never overrides one given before.
//
// Arguments are kept as the process received them (file names in the file
// system's encoding, UTF-8); empty arguments are never stored. The list
// only grows.

#include <string>
#include <vector>

class CommandLineParams {
public:
    CommandLineParams() = default;
    // Adds every argument after the program name.
    CommandLineParams(int& argc, char** argv);
    CommandLineParams(const CommandLineParams&) = default;
    CommandLineParams& operator=(const CommandLineParams&) = default;
    virtual ~CommandLineParams();

    // Ignores an empty argument; files "-..." under the switches, anything
    // else under the values.
    void setValue(const std::string& value);
    // The first switch that begins with the name (any case), whole; empty
    // when none does.
    std::string findParam(const std::string& name) const;
    // What the matching switch holds after the name; empty when none
    // matches or it holds nothing more.
    std::string getValue(const std::string& name) const;
    bool isSet(const std::string& name) const;
    int getNoSwitchCount() const;
    // Empty for an index outside the values.
    std::string getNoSwitchValue(int index) const;

private:
    std::vector<std::string> m_switches;
    std::vector<std::string> m_values;
};
