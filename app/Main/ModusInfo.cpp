/*
 * Reads a mode's name and hint from the ini file by its id; the empty id reads nothing.
 */
#include "app/Main/ModusInfo.h"

#include "base/IniFile.h"

ModusInfo::ModusInfo(cIniFile& ini, const std::string& id) : m_id(id) {
    if (id.empty()) {
        m_name = "Standardmodus";
        return;
    }
    m_name = ini.GetString("ModeNames", id.c_str(), "");
    m_description = ini.GetString("ModeHints", id.c_str(), "");
}
