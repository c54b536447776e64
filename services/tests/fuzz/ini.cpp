// An ini file read through the platform layer's profile calls: every
// section, every entry and every key's value, then one key written back.

#include "services/CrossPlatformApi.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

bool readIni(const std::uint8_t* data, std::size_t size) {
    const std::string path = testkit::fuzz::scratchFile("fuzz.ini", data, size);
    const std::vector<std::string> sections = CrossPlatformApi::getIniSections(path.c_str());
    for (const std::string& section : sections) {
        for (const std::string& entry : CrossPlatformApi::getIniSectionEntries(section.c_str(), path.c_str())) {
            const std::string key = entry.substr(0, entry.find('='));
            CrossPlatformApi::getIniString(section.c_str(), key.c_str(), "", path.c_str());
            CrossPlatformApi::getIniInt(section.c_str(), key.c_str(), 0, path.c_str());
        }
    }
    CrossPlatformApi::writeIniString("Neu", "Schluessel", "Wert", path.c_str());
    return !sections.empty();
}

std::vector<std::string> iniFiles() {
    return {"[Settings]\nHomeDataDir=<SYS_DOCUMENTS>/Steuer\nJahr=2026\n\n[Modus]\nAktiv = 1 \n; Kommentar\n",
            "[A]\r\nx=1\r\n[B]\r\ny=\r\n"};
}

}  // namespace

JVX_FUZZ_TARGET(ini, readIni, iniFiles)
