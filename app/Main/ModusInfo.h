#pragma once
// The display name and the hint of a program mode, as the installation's
// ini file gives them in the sections "ModeNames" and "ModeHints". The
// mode without an id is the "Standardmodus". Texts are Windows-1252.

#include <string>

class cIniFile;

class ModusInfo {
public:
    // Id, name and hint empty.
    ModusInfo() = default;
    // Missing keys give an empty name or hint.
    ModusInfo(cIniFile& ini, const std::string& id);

    std::string getId() const { return m_id; }
    std::string getName() const { return m_name; }
    std::string getDescription() const { return m_description; }

private:
    std::string m_id;
    std::string m_name;
    std::string m_description;
};
