#pragma once
// The header that starts every content file of the data model: the magic
// text with its zero byte, the base version (u16), the version (u16) and the
// debug flag (u8). Each file kind derives its own header with its magic and
// its version check.

#include <cstdint>
#include <iosfwd>
#include <string>

class DMFileHeader {
public:
    DMFileHeader(std::uint16_t baseVersion, std::uint16_t version, std::uint8_t debugInfo);
    virtual ~DMFileHeader();

    // Reads and checks the magic, then the three numbers. On a wrong magic
    // the error text becomes "Falscher Dateityp." and nothing more is read;
    // a stream that ends within the numbers appends "Zerstörte Datei.".
    virtual bool read(std::istream& in);
    virtual bool write(std::ostream& out) const;
    // Length of the magic + 6.
    virtual unsigned getBinaryStoreSize() const;
    virtual const char* getMagic() const = 0;
    // True when the numbers read are accepted; a refusal sets the error text
    // through setWrongVersionErrorMsg.
    virtual bool checkHeader() const = 0;

    // "<prefix>Erwartete Version:5.10  aktuelle Version:1.00"
    void setWrongVersionErrorMsg(const char* prefix, std::uint16_t expected, std::uint16_t found) const;
    std::string getErrorMsg() const;
    // The flag byte: nonzero when the file carries debugging information.
    std::uint8_t getDebugInfo() const { return m_debugInfo; }

protected:
    std::uint16_t m_baseVersion;
    std::uint16_t m_version;
    std::uint8_t m_debugInfo;
    // Never stored; version checks are const and still report.
    mutable std::string m_errorMsg;
};
