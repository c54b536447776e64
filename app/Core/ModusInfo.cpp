#include "app/Core/ModusInfo.h"

#include "base/IniFile.h"

ModusInfo::ModusInfo(cIniFile& ini, const std::string& id) : m_id(id) {
    if (id.empty()) {
        m_name = "Standardmodus";
        return;
    }
    m_name = ini.GetString("ModeNames", id.c_str(), "");
    // A mode without a name is the standard mode and says nothing of itself.
    if (m_name.empty()) {
        m_name = "Standardmodus";
        return;
    }
    m_description = ini.GetString("ModeHints", id.c_str(), "");
}
