#pragma once
// Writes the demo installation into a program folder: the installation
// configuration "JVXKonf.ini" with two modes, their ini files, the colour
// definitions, the demo tax content below "ddf/", the pictures below
// "media/" with "Fonts.ini", the handbook's start page and the start
// jingle, and last the checksum file "jvx.csf" over the settings and the
// content.

#include <string>

namespace democontent {

// Below the program folder; the modes' schema lies in it.
constexpr const char* kInstalledContentFolder = "ddf";

// `folder` as the system names it (local 8-bit); false with a German
// reason in `error` when a file cannot be written.
bool writeDemoInstallation(const std::string& folder, std::string& error);

}  // namespace democontent
