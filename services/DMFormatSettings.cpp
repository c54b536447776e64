/*
 * Reads the format's cipher settings from the INI file shipped in the application folder;
 * installedValue joins installedFile and value and reports an empty result on the debug output.
 */
#include "services/DMFormatSettings.h"

#include "services/CrossPlatformApi.h"

namespace DMFormatSettings {

std::string installedFile() {
    return CrossPlatformApi::getApplicationfolder() + "/" + FILE_NAME;
}

std::string value(const std::string& file, const char* key, const std::string& fallback) {
    return CrossPlatformApi::getIniString(SECTION, key, fallback.c_str(), file.c_str());
}

std::string installedValue(const char* key) {
    const std::string text = value(installedFile(), key, "");
    // A key that is present but empty is reported the same way as a missing one, since the
    // fallback is also empty.
    if (text.empty()) {
        const std::string note = std::string("Formateinstellungen: ") + key + " fehlt in " + FILE_NAME + "\n";
        CrossPlatformApi::outputDebugString(note.c_str());
    }
    return text;
}

}  // namespace DMFormatSettings
