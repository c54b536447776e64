/*
 * Reads and writes the settings of one ini file and keeps the proxy password there only in
 * encrypted form. loadSettings fills the public fields and deciphers the password; saveSettings
 * writes the fields back and enciphers it. Each of the two looks the passphrase up afresh through
 * passphrase().
 */
#include "online/InternetSettings.h"

#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "base/WzqWinIni.h"
#include "services/SecureWipe.h"

#include <cryptopp/default.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>

const char* const cszSecInternetSettings = "InternetSettings";
const char* const cszValShowOnlineMessage = "ShowGoOnlineMsg";
const char* const cszAlternativeDownload = "AlternativeDownload";
const char* const cszAlternativeLaunch = "AlternativeLaunch";
const char* const cszValUseProxy = "UseProxy";
const char* const cszValProxyServer = "ProxyServer";
const char* const cszValProxyPort = "ProxyPort";
const char* const cszValProxyUser = "ProxyUser";
const char* const cszValProxyPwd = "ProxyPwd";
const char* const cszValTest = "Test";

InternetSettings::InternetSettings(const std::string& path) : m_path(path) {}

InternetSettings::~InternetSettings() { secureWipe(m_strProxyPwd); }

std::string InternetSettings::passphrase() const {
    // The file's own passphrase comes first. Only an empty or absent one falls back to the
    // installed global ini in the application directory, so a passphrase set in the file overrides
    // the global one.
    cIniFile own(m_path.asString());
    std::string phrase = own.GetString(cszSecInternetSettings, kPassphraseKey, "");
    if (phrase.empty()) {
        cIniFile installed(cApplicationInfo::theInstance().getFilenameInAppDir(cszWzqWinIniName));
        phrase = installed.GetString(kInstalledPassphraseSection, kPassphraseKey, "");
    }
    return phrase;
}

void InternetSettings::loadSettings() {
    cIniFile ini(m_path.asString());
    const char* section = cszSecInternetSettings;
    m_bShowGoOnlineMsg = ini.GetInt(section, cszValShowOnlineMessage, 0) != 0;
    m_bAlternativeDownload = ini.GetInt(section, cszAlternativeDownload, 0) != 0;
    // Any non-zero stored value is brought to 1, so a stored 5 loads as 1 and is saved back as 1.
    m_nAlternativeLaunch = ini.GetInt(section, cszAlternativeLaunch, 0) != 0 ? 1 : 0;
    m_bUseProxy = ini.GetInt(section, cszValUseProxy, 0) != 0;
    m_strProxyServer = ini.GetString(section, cszValProxyServer, "");
    m_nProxyPort = ini.GetInt(section, cszValProxyPort, 0);
    m_strProxyUser = ini.GetString(section, cszValProxyUser, "");
    const std::string stored = ini.GetString(section, cszValProxyPwd, "");
    m_strTest = ini.GetString(section, cszValTest, "");
    // The previous password is wiped before it is replaced.
    secureWipe(m_strProxyPwd);
    m_strProxyPwd = decryptString(stored);
}

void InternetSettings::saveSettings() {
    cIniFile ini(m_path.asString());
    const char* section = cszSecInternetSettings;
    ini.WriteInt(section, cszValShowOnlineMessage, m_bShowGoOnlineMsg ? 1 : 0);
    ini.WriteInt(section, cszAlternativeDownload, m_bAlternativeDownload ? 1 : 0);
    ini.WriteInt(section, cszAlternativeLaunch, m_nAlternativeLaunch != 0 ? 1 : 0);
    ini.WriteInt(section, cszValUseProxy, m_bUseProxy ? 1 : 0);
    ini.WriteString(section, cszValProxyServer, m_strProxyServer.c_str());
    ini.WriteInt(section, cszValProxyPort, m_nProxyPort);
    ini.WriteString(section, cszValProxyUser, m_strProxyUser.c_str());
    // With no passphrase, encryptString yields an empty text, so the key is written empty and any
    // password stored earlier is gone from the file.
    ini.WriteString(section, cszValProxyPwd, encryptString(m_strProxyPwd).c_str());
}

std::string InternetSettings::encryptString(const std::string& password) const {
    std::string stored;
    const std::string phrase = passphrase();
    if (password.empty() || phrase.empty()) return stored;
    // The whole password is pumped (the true argument) through the encryptor, then the upper-case
    // hex encoder, into stored. Each filter made with new is owned by the one it is attached to.
    CryptoPP::StringSource source(
        password, true,
        new CryptoPP::LegacyEncryptorWithMAC(phrase.c_str(),
                                             new CryptoPP::HexEncoder(new CryptoPP::StringSink(stored), true)));
    return stored;
}

std::string InternetSettings::decryptString(const std::string& stored) const {
    const std::string phrase = passphrase();
    // An empty value stays empty. Without a passphrase, the stored text is returned unchanged as
    // the password.
    if (stored.empty() || phrase.empty()) return stored;
    std::string password;
    try {
        // Hex decoding runs before decryption, the reverse of encryptString. The true argument
        // makes a failed MAC check throw.
        CryptoPP::StringSource source(
            stored, true,
            new CryptoPP::HexDecoder(new CryptoPP::LegacyDecryptorWithMAC(
                phrase.c_str(), new CryptoPP::StringSink(password), true)));
    } catch (const CryptoPP::Exception&) {
        // The partly deciphered output is wiped, and the stored text itself becomes the password.
        secureWipe(password);
        return stored;
    }
    return password;
}
