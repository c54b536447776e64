#pragma once
// A checksum file: an ini file that holds, in one section, the CRC of its
// own text and the CRC of every listed file, so a damaged or half-updated
// installation is noticed. The listed files are named by their paths
// relative to the checksum file's folder, with "/".
//
//   [checksum]
//   UpdateInfo=<CRC of this file's text, without the UpdateInfo lines>
//   ddf/demo.ddb=<CRC of that file>
//
// An installation passes when CheckIniCRC and then VerifyChecksums hold.
// The section is found whatever the case of its header; the writers put it
// in lower case. Paths are Windows-1252.

#include "app/Core/CRC.h"
#include "base/IniFile.h"

#include <cstdint>
#include <string>
#include <string_view>

// The checksum files of the installation, in the program folder, and the
// names they use.
constexpr const char* cszInstallationChecksumFile = "jvx.csf";
constexpr const char* cszElsterChecksumFile = "elster.csf";
constexpr const char* cszChecksumSection = "Checksum";
constexpr const char* cszChecksumKey = "UpdateInfo";

class CIniFileCRC : public CCRC {
public:
    CIniFileCRC();
    CIniFileCRC(const char* path, const char* section, const char* key);
    ~CIniFileCRC() override;

    // Each argument that is given replaces the path, section or key.
    void ChangeIniFile(const char* path, const char* section, const char* key);

    // The CRC of the checksum file's text: every line ended by "\n" (its
    // "\r" included) that does not begin with the key, up to the first line
    // longer than 4095 bytes. A last line without line break is not summed.
    // 0 when the file cannot be read.
    std::uint32_t CalcIniCRC() const;
    void CalcIniLineCRC(std::uint32_t& crc, std::string_view line) const;
    // The stored CRC of the checksum file; 0 when there is none or it is no
    // number.
    std::uint32_t ReadIniCRC();
    // The file exists, its stored CRC is not 0 and matches its text.
    bool CheckIniCRC();
    // Stores the CRC of the checksum file's text in it (adding the key
    // first when it is missing); false when the file cannot be written.
    bool WriteIniCRC();

    // The key of a file in the checksum file: its path relative to the
    // checksum file's folder; empty for a path outside that folder.
    virtual std::string GetValueName(const std::string& path) const;
    // 0 when the file is not listed.
    std::uint32_t ReadFileCRC(const std::string& path);
    // The file is listed, readable, and its content matches.
    bool CheckFileCRC(const std::string& path);
    // False for a path outside the checksum file's folder, a file that
    // cannot be read, or a failed write.
    bool WriteFileCRC(const std::string& path);
    // Every listed file matches; a listed name that leaves the folder
    // fails. True when nothing is listed.
    bool VerifyChecksums();

private:
    // The section's name as the file writes it.
    std::string sectionInFile() const;
    // The checksum file's folder, with its trailing "/".
    std::string folder() const;

    cIniFile m_iniFile;
    std::string m_section;
    std::string m_key;
};
