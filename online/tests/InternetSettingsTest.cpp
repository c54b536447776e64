/*
 * Tests how InternetSettings loads and saves its ini file and how it enciphers the proxy password,
 * all inside a temporary installation folder. SetUp points the shared cApplicationInfo instance at
 * that folder and writes JVXKonf.ini with a proxy password passphrase under [Internet]. TearDown
 * restores the earlier application folder because the instance is process-wide. stored() reads one
 * key back with cIniFile, and savedPassword() saves a password through a fresh InternetSettings
 * and returns the text written for ProxyPwd.
 */
#include "online/InternetSettings.h"

#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

const char* const kPassphrase = "pQzr41mTNobe";

// Accepts only digits and upper-case A to F; an empty string also passes.
bool isUpperHex(const std::string& text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
    return true;
}

// An installation whose global ini holds the passphrase, and a settings
// file beside it.
class InternetSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(installation.path());
        installation.write("JVXKonf.ini", std::string("[Internet]\nProxyPwdPassphrase=") + kPassphrase + "\n");
        path = installation.file("InternetSettings.ini");
    }
    void TearDown() override { cApplicationInfo::theInstance().setAppDir(m_previousAppDir); }

    std::string stored(const char* key) {
        cIniFile ini(path);
        return ini.GetString("InternetSettings", key, "");
    }
    std::string savedPassword(const std::string& password) {
        InternetSettings settings(path);
        settings.m_strProxyPwd = password;
        settings.saveSettings();
        return stored("ProxyPwd");
    }

    testkit::TempDir installation;
    std::string path;

private:
    std::string m_previousAppDir;
};

TEST_F(InternetSettingsTest, AMissingFileGivesTheDefaults) {
    InternetSettings settings(path);
    // exists() reports whether the settings file is on disk; loading a missing file keeps every
    // field at its default.
    EXPECT_FALSE(settings.exists());
    settings.loadSettings();
    EXPECT_FALSE(settings.m_bShowGoOnlineMsg);
    EXPECT_FALSE(settings.m_bAlternativeDownload);
    EXPECT_EQ(settings.m_nAlternativeLaunch, 0);
    EXPECT_FALSE(settings.m_bUseProxy);
    EXPECT_EQ(settings.m_strProxyServer, "");
    EXPECT_EQ(settings.m_nProxyPort, 0);
    EXPECT_EQ(settings.m_strProxyUser, "");
    EXPECT_EQ(settings.m_strProxyPwd, "");
    EXPECT_EQ(settings.m_strTest, "");
}

TEST_F(InternetSettingsTest, AllNineKeysAreReadAndEightWrittenBack) {
    // The flags hold 1, 3 and 2, AlternativeLaunch holds 7, Test carries a trailing comment and
    // Other is a key the class does not know.
    installation.write("InternetSettings.ini",
                       "[InternetSettings]\nShowGoOnlineMsg=1\nAlternativeDownload=3\nAlternativeLaunch=7\n"
                       "UseProxy=2\nProxyServer=proxy.example\nProxyPort=3128\nProxyUser=nutzer\n"
                       "ProxyPwd=klartext\nTest=Wert ; Kommentar\nOther=bleibt\n");
    InternetSettings settings(path);
    settings.loadSettings();
    EXPECT_TRUE(settings.m_bShowGoOnlineMsg);
    // Any nonzero flag reads as true, and AlternativeLaunch 7 reads as 1.
    EXPECT_TRUE(settings.m_bAlternativeDownload);
    EXPECT_EQ(settings.m_nAlternativeLaunch, 1);
    EXPECT_TRUE(settings.m_bUseProxy);
    EXPECT_EQ(settings.m_strProxyServer, "proxy.example");
    EXPECT_EQ(settings.m_nProxyPort, 3128);
    EXPECT_EQ(settings.m_strProxyUser, "nutzer");
    // Typed in by hand: taken as it stands, and enciphered when saved.
    EXPECT_EQ(settings.m_strProxyPwd, "klartext");
    // The text after the semicolon is dropped as a comment, leaving "Wert".
    EXPECT_EQ(settings.m_strTest, "Wert");

    // Test is read but not saved, so this change must not reach the file.
    settings.m_strTest = "not written";
    settings.saveSettings();
    EXPECT_EQ(stored("UseProxy"), "1");
    EXPECT_EQ(stored("AlternativeDownload"), "1");
    EXPECT_EQ(stored("AlternativeLaunch"), "1");
    EXPECT_EQ(stored("Test"), "Wert");
    // Keys the class does not handle survive a save.
    EXPECT_EQ(stored("Other"), "bleibt");
    EXPECT_NE(stored("ProxyPwd"), "klartext");

    InternetSettings again(path);
    again.loadSettings();
    EXPECT_EQ(again.m_strProxyPwd, "klartext");
    EXPECT_EQ(again.m_strProxyServer, "proxy.example");
    EXPECT_EQ(again.m_nProxyPort, 3128);
}

TEST_F(InternetSettingsTest, StoredPasswordsHaveTheLengthsOfTheFormatAndNewSaltsEachTime) {
    const struct {
        const char* password;
        std::size_t length;
    } cases[] = {{"a", 80}, {"abc", 80}, {"abcd", 96}, {"abcdefghijk", 96}, {"abcdefghijkl", 112}};
    for (const auto& c : cases) {
        const std::string text = savedPassword(c.password);
        EXPECT_EQ(text.size(), c.length) << c.password;
        EXPECT_TRUE(isUpperHex(text)) << text;
    }
    const std::string first = savedPassword("geheim");
    const std::string second = savedPassword("geheim");
    // Two saves of the same password give different texts, yet both decipher to it.
    EXPECT_NE(first, second);
    for (const std::string& text : {first, second}) {
        InternetSettings settings(path);
        EXPECT_EQ(settings.decryptString(text), "geheim");
    }
    // An empty password is stored as an empty value.
    EXPECT_EQ(savedPassword(""), "");
}

TEST_F(InternetSettingsTest, TheFilesOwnPassphraseWinsAndAForeignOneReadsLiterally) {
    const std::string underInstalled = savedPassword("geheim");
    installation.write("InternetSettings.ini", "[InternetSettings]\nProxyPwdPassphrase=eigenes\n");
    InternetSettings own(path);
    // A passphrase in the settings file overrides the installed one. Text enciphered under the
    // installed passphrase does not decipher and comes back unchanged.
    EXPECT_EQ(own.decryptString(underInstalled), underInstalled);
    own.m_strProxyPwd = "geheim";
    own.saveSettings();
    // Saving keeps the file's own passphrase key.
    EXPECT_EQ(stored("ProxyPwdPassphrase"), "eigenes");
    InternetSettings reader(path);
    reader.loadSettings();
    EXPECT_EQ(reader.m_strProxyPwd, "geheim");
    EXPECT_EQ(reader.decryptString(underInstalled), underInstalled);
    // Lower-case hex and stray characters are still read.
    std::string lower = stored("ProxyPwd");
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Lower-case digits, plus a blank and a newline inserted after the tenth digit, still
    // decipher.
    EXPECT_EQ(reader.decryptString(lower.substr(0, 10) + " \n" + lower.substr(10)), "geheim");
}

TEST_F(InternetSettingsTest, WithoutAPassphraseNoPasswordIsWritten) {
    installation.write("JVXKonf.ini", "[Internet]\n");
    // Without any passphrase the password is not written, and encryptString returns an empty
    // string.
    EXPECT_EQ(savedPassword("geheim"), "");
    InternetSettings settings(path);
    EXPECT_EQ(settings.encryptString("geheim"), "");
}

}  // namespace
