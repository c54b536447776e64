#pragma once
// The program's own version for the about box: 17.0.17065.0, the build
// text "Build-17065" and the notice line. Texts are Windows-1252.

#include <string>

class JVXVersionInfo {
public:
    // Always true.
    bool getFileVersion(int& major, int& minor, int& build, int& revision) const;
    // "17.0.17065.0".
    std::string getFileVersionAsString() const;
    // "Build-17065".
    std::string getProductVersion() const;
    std::string getCopyright() const;
};
