#pragma once
// The names of the script variables a layout run defines from the values of
// the form document, and the two debug switches of the run. One object for
// the whole process: only one layout runs at a time.

#include <string>

class RunTimeDmiVars {
public:
    RunTimeDmiVars();
    ~RunTimeDmiVars();
    RunTimeDmiVars(const RunTimeDmiVars&) = delete;
    RunTimeDmiVars& operator=(const RunTimeDmiVars&) = delete;

    const std::string page = "page";
    const std::string formnum = "formnum";
    const std::string wmfprint = "wmfprint";
    const std::string person = "person";
    const std::string boldFontInForm = "boldFontInForm";
    const std::string rasterDruck = "rasterDruck";
    const std::string contextNodeName = "contextNodeName";
    const std::string mann = "Mann";
    const std::string frau = "Frau";

    bool debugFlag = false;
    // Grid cells show the digits 1234567890... instead of their value.
    bool digitRuler = false;

    // Live objects of the class.
    static int instanceCount() { return s_instances; }

private:
    static int s_instances;
};
