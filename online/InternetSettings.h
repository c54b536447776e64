#pragma once
// The settings of "InternetSettings.ini" (in "<COMPANYSETTINGS>"), section
// "InternetSettings": the go-online message, the alternative download and
// launch switches, the proxy and a test value. Every object reads the file
// anew; its users read and write the public fields.
//
// The proxy password is stored as upper-case hexadecimal text of the
// passphrase encryptor with MAC (salted DES-EDE2 with HMAC-SHA1). The
// passphrase is the file's own "ProxyPwdPassphrase" when present, else
// [Internet] "ProxyPwdPassphrase" of the installed global ini. Without a
// passphrase no password is written. A stored value that does not decipher
// is taken as the password itself (typed in by hand). Texts are
// Windows-1252.

#include "base/FilePath.h"

#include <cstdint>
#include <string>

extern const char* const cszSecInternetSettings;
extern const char* const cszValShowOnlineMessage;
extern const char* const cszAlternativeDownload;
extern const char* const cszAlternativeLaunch;
extern const char* const cszValUseProxy;
extern const char* const cszValProxyServer;
extern const char* const cszValProxyPort;
extern const char* const cszValProxyUser;
extern const char* const cszValProxyPwd;
extern const char* const cszValTest;

class InternetSettings {
public:
    // The key of the passphrase, in this file's section and in section
    // "Internet" of the installed global ini.
    static constexpr const char* kPassphraseKey = "ProxyPwdPassphrase";
    static constexpr const char* kInstalledPassphraseSection = "Internet";

    explicit InternetSettings(const std::string& path);
    virtual ~InternetSettings();

    void setPath(const std::string& path) { m_path = path; }
    bool exists() const { return m_path.exists(); }
    void loadSettings();
    // Writes every field but the test value; other keys of the file stay.
    void saveSettings();

    // Under the passphrase of the file (see above); empty for an empty
    // password or when there is no passphrase.
    std::string encryptString(const std::string& password) const;
    std::string decryptString(const std::string& stored) const;

    FilePath m_path;
    bool m_bShowGoOnlineMsg = false;
    bool m_bAlternativeDownload = false;
    std::int32_t m_nAlternativeLaunch = 0;
    bool m_bUseProxy = false;
    std::string m_strProxyServer;
    std::int32_t m_nProxyPort = 0;
    std::string m_strProxyUser;
    std::string m_strProxyPwd;
    std::string m_strTest;

private:
    std::string passphrase() const;
};
