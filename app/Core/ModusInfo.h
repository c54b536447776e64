#pragma once
// The display name and the hint of a program mode, as the installation's
// ini file gives them in the sections "ModeNames" and "ModeHints". The
// mode without an id or a name is the "Standardmodus", without a hint.
// Texts are Windows-1252.

#include <string>

class cIniFile;

class ModusInfo {
public:
    // Id, name and hint empty.
    ModusInfo() = default;
    // A missing hint gives an empty one.
    ModusInfo(cIniFile& ini, const std::string& id);

    std::string getId() const { return m_id; }
    std::string getName() const { return m_name; }
    std::string getDescription() const { return m_description; }

private:
    std::string m_id;
    std::string m_name;
    std::string m_description;
};
