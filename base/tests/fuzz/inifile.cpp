// An ini file read by the base library's ini class, as the layered
// settings read the installed and the user's ini files.

#include "base/IniFile.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

bool readIniFile(const std::uint8_t* data, std::size_t size) {
    cIniFile ini(testkit::fuzz::scratchFile("fuzz.ini", data, size));
    const std::vector<std::string> sections = ini.GetSections();
    for (const std::string& section : sections) {
        const cIniFile::KeyMap* keys = ini.FindSection(section);
        if (!keys) continue;
        for (const auto& key : *keys) {
            ini.GetString(section.c_str(), key.first.c_str(), "");
            ini.GetInt(section.c_str(), key.first.c_str(), 0);
            ini.GetUnsignedInt(section.c_str(), key.first.c_str(), 0);
        }
    }
    return !sections.empty();
}

std::vector<std::string> iniFiles() {
    return {"[DirectorySymbols]\nCOMMONSETTINGS=<SYS_APPDATA>/Steuer\n\n[Modes]\nESt=1\n; Kommentar\n",
            "[A]\r\nx = 1 ; Rest\r\n[B]\r\ny=\r\n"};
}

}  // namespace

JVX_FUZZ_TARGET(inifile, readIniFile, iniFiles)
