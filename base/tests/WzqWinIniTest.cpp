/*
 * Tests the layered settings: a global ini, the user's copy of it, a mode ini and the user's copy
 * of that. Reads take the highest non-empty layer, writes go to the user's copies, and a cache may
 * hold the values read. In SetUp each test points the application folder and the file
 * environment's base directory at a fresh temp folder, so paths named in the global ini resolve
 * inside it; TearDown restores both. setGlobalIniName must bind the global ini before setModus
 * picks a mode ini from its [Modus] section. An unknown mode ends the program from setModus and
 * throws a fatal exception from removeUserModusIniFiles.
 */
#include "base/WzqWinIni.h"

#include "base/ApplicationInfo.h"
#include "base/FolderManager.h"
#include "base/IniFile.h"
#include "base/WzqException.h"
#include "testkit/Environment.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/UserInteraction.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A settings object of its own per test.
class TestSettings : public cWzqWinIni {};

// Uses CRLF line ends, while the tests' user files use plain LF, so both kinds are read. User and
// Home/ are relative to the application folder; est names a mode ini beside the global ini and
// other names one in a subfolder. [Sec] is the lowest layer for the keys a to d.
const char* const kGlobalIni =
    "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Home/\r\n"
    "[Modus]\r\nest=est.ini\r\nother=Modes/other.ini\r\n"
    "[Modes]\r\nValidModes=est,other\r\n"
    "[Sec]\r\na=1\r\nb=1\r\nc=1\r\nd=1\r\nletters=abc\r\n";

class WzqWinIniTest : public ::testing::Test {
protected:
    // Saves the application folder, the base directory and its SYS_BASEDIR symbol before swapping
    // them. FolderManager's instance is requested only after the application folder points at the
    // temp folder.
    void SetUp() override {
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(app.path());
        FolderManager::theInstance();
        DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
        m_oldBaseDir = environment.m_baseDir.compose();
        m_oldBaseSymbol = environment.getSymbol("SYS_BASEDIR");
        environment.setBaseDir(app.path());
    }
    // Restores in the reverse order, and also drops HomeDataDir, which binding a global ini puts
    // into the global environment's symbols.
    void TearDown() override {
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
        DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
        environment.setBaseDir(m_oldBaseDir);
        environment.m_symbols["SYS_BASEDIR"] = m_oldBaseSymbol;
        environment.m_symbols.erase("HomeDataDir");
    }

    std::string appFile(const std::string& name) const { return app.path() + "/" + name; }
    // User/ matches UserSettings=User in kGlobalIni.
    std::string userFile(const std::string& name) const { return app.path() + "/User/" + name; }
    // Makes a file look changed to the ini readers, which go by whole seconds.
    void rewriteLater(const std::string& name, const std::string& content) const {
        app.write(name, content);
        fs::last_write_time(appFile(name), fs::last_write_time(appFile(name)) + std::chrono::seconds(10));
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so a test using it goes on after
    // a failed bind.
    void startIn(TestSettings& s, const char* modus) {
        ASSERT_TRUE(s.setGlobalIniName("JVXKonf.ini"));
        s.setModus(modus);
    }

    // Members are built in declaration order: the isolated home, the app and tmp folders, then
    // TMPDIR pointed at tmp, and the settings last, which are therefore destroyed first.
    testkit::IsolatedHome home;
    testkit::TempDir app;
    testkit::TempDir tmp;
    testkit::ScopedEnvVar tmpDirVar{"TMPDIR", tmp.path()};
    TestSettings settings;

private:
    std::string m_oldAppDir, m_oldBaseDir, m_oldBaseSymbol;
};

// Traced per key: a is blank in the user global copy, so the global 1 shows; b=2 in the user
// global copy beats the global 1; c is blank in the user mode copy and falls to the mode ini's 3;
// d and e come from the user mode copy, the top layer.
TEST_F(WzqWinIniTest, TheHighestNonEmptyLayerWins) {
    app.write("JVXKonf.ini", kGlobalIni);
    app.write("User/JVXKonf.user.ini", "[Sec]\na=\nb=2\n");
    app.write("est.ini", "[Sec]\nc=3\ne=3\n");
    app.write("User/est.user.ini", "[Sec]\nd=4\nc=\ne=5\n");
    ASSERT_TRUE(settings.setGlobalIniName("JVXKonf.ini"));
    // setModus returns the mode in force before it, which is empty on the first call.
    EXPECT_EQ(settings.setModus("est"), "");

    // UserSettings=User resolves against the application folder and gets a trailing '/'.
    EXPECT_EQ(settings.getUserSettingsPath(), app.path() + "/User/");
    EXPECT_EQ(settings.getGlobalIniPath(), appFile("JVXKonf.ini"));
    EXPECT_EQ(settings.getUserGlobalIniPath(), userFile("JVXKonf.user.ini"));
    EXPECT_EQ(settings.getModusIniPath(), appFile("est.ini"));
    EXPECT_EQ(settings.getUserModusIniPath(), userFile("est.user.ini"));

    const struct {
        const char* key;
        const char* expected;
    } cases[] = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"A", "1"}, {"missing", "dflt"}};
    // Each key is read twice, so with the cache on the second read comes from the cache.
    for (bool cache : {true, false}) {
        settings.enableCache(cache);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (cache ? " cached" : " uncached"));
            EXPECT_EQ(settings.GetString("Sec", c.key, "dflt"), c.expected);
            EXPECT_EQ(settings.GetString("Sec", c.key, "dflt"), c.expected);
        }
    }
}

TEST_F(WzqWinIniTest, WritesLandInTheUsersCopies) {
    app.write("JVXKonf.ini", kGlobalIni);
    app.write("est.ini", "[Sec]\nc=3\n");
    startIn(settings, "est");

    EXPECT_TRUE(settings.WriteString("Sec", "a", "g"));  // only the global ini holds it
    EXPECT_TRUE(settings.WriteString("Sec", "c", "m"));  // the mode ini holds it
    EXPECT_TRUE(settings.WriteInt("New", "n", -3));      // no ini holds it
    // a goes to the user global copy because only the global layer has it; c and the new key go to
    // the user mode copy.
    EXPECT_EQ(cIniFile(userFile("JVXKonf.user.ini")).GetString("Sec", "a", ""), "g");
    EXPECT_EQ(cIniFile(userFile("est.user.ini")).GetString("Sec", "c", ""), "m");
    EXPECT_EQ(cIniFile(userFile("est.user.ini")).GetString("New", "n", ""), "-3");
    // Each write lands in one user copy only.
    EXPECT_FALSE(settings.IsInUserModusIni("Sec", "a"));
    EXPECT_FALSE(settings.IsInUserGlobalIni("Sec", "c"));
    EXPECT_EQ(cIniFile(appFile("JVXKonf.ini")).GetString("Sec", "a", ""), "1");  // installed files stay

    // The first pass reads what the writes left in the cache; the second rereads the files after
    // clearCache.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from the cache" : "from the files");
        EXPECT_EQ(settings.GetString("Sec", "a", ""), "g");
        EXPECT_EQ(settings.GetString("Sec", "c", ""), "m");
        EXPECT_EQ(settings.GetInt("New", "n", 0), -3);
        settings.clearCache();
    }
}

// With no mode there is no user mode copy, so the written key is held in memory only. It survives
// clearCache, so it is kept apart from the read cache.
TEST_F(WzqWinIniTest, BeforeAModeIsSetWritesStayInMemory) {
    app.write("JVXKonf.ini", kGlobalIni);
    ASSERT_TRUE(settings.setGlobalIniName("JVXKonf.ini"));
    EXPECT_TRUE(settings.WriteString("New", "n", "v"));
    EXPECT_EQ(settings.getUserModusIniPath(), "");
    EXPECT_EQ(settings.GetString("New", "n", ""), "v");
    settings.clearCache();
    EXPECT_EQ(settings.GetString("New", "n", ""), "v");
}

TEST_F(WzqWinIniTest, CacheHoldsWhatTheFilesHoldNeverTheCallersDefault) {
    app.write("JVXKonf.ini", kGlobalIni);
    startIn(settings, "est");
    for (bool cache : {true, false}) {
        SCOPED_TRACE(cache ? "cached" : "uncached");
        settings.enableCache(cache);
        // Two defaults for the same missing key must each come back, so the cache stores only what
        // the files held and not the first default given.
        EXPECT_EQ(settings.GetString("Sec", "missing", "x"), "x");
        EXPECT_EQ(settings.GetString("Sec", "missing", "y"), "y");
        EXPECT_EQ(settings.GetInt("Sec", "missing", 5), 5);
        EXPECT_EQ(settings.GetInt("Sec", "missing", 7), 7);
        // letters=abc is present, so GetInt parses it and gives 0 rather than the default, while
        // getGlobalIniInt falls back to 9 for the non-numeric value.
        EXPECT_EQ(settings.GetInt("Sec", "letters", 9), 0);
        EXPECT_EQ(settings.getGlobalIniInt("Sec", "letters", 9), 9);
        // An empty value in a higher layer lets the lower one show.
        EXPECT_EQ(settings.GetString("Sec", "b", ""), "1");
        // Writing an empty value still reports success.
        EXPECT_TRUE(settings.WriteString("Sec", "b", ""));
        EXPECT_EQ(settings.GetString("Sec", "b", "dflt"), "1");
    }

    // A cached entry is not compared with the disk until the cache is emptied.
    settings.enableCache(true);
    EXPECT_EQ(settings.GetString("Sec", "d", ""), "1");
    // The rewritten file carries a second [Sec] section with d=9; once the cache is cleared, that
    // later value wins over d=1.
    rewriteLater("JVXKonf.ini", std::string(kGlobalIni) + "[Sec]\r\nd=9\r\n");
    EXPECT_EQ(settings.GetString("Sec", "d", ""), "1");
    settings.clearCache();
    EXPECT_EQ(settings.GetString("Sec", "d", ""), "9");
}

// A read in upper case and a write in lower case use the same names as mixed case, in the cache
// and for GetInt too.
TEST_F(WzqWinIniTest, NamesInAnyCaseShareOneCacheEntry) {
    app.write("JVXKonf.ini", kGlobalIni);
    startIn(settings, "est");
    EXPECT_EQ(settings.GetString("Sec", "a", ""), "1");
    EXPECT_EQ(settings.GetString("SEC", "A", ""), "1");
    EXPECT_TRUE(settings.WriteString("sec", "a", "2"));
    EXPECT_EQ(settings.GetString("Sec", "a", ""), "2");
    EXPECT_EQ(settings.GetInt("SEC", "A", 0), 2);
}

// A variable that refers to itself, one that doubles itself and an unset one all fail to resolve,
// and like an empty setting they fall back to the application folder. A setting below a plain
// file, where no folder can be created, falls back to TMPDIR.
TEST_F(WzqWinIniTest, FolderSettingsResolve) {
    testkit::ScopedEnvVar loop("JVXT_LOOP", std::string("%JVXT_LOOP%"));
    testkit::ScopedEnvVar doubling("JVXT_DOUBLE", std::string("%JVXT_DOUBLE%%JVXT_DOUBLE%"));
    testkit::ScopedEnvVar unset("JVXT_UNSET", std::nullopt);
    app.write("blocker", "a file, so nothing can be created below it");
    const std::string appDir = app.path() + "/", homeDir = home.path() + "/";

    // For example, "Rel/Last" as UserSettings gives appDir + "Rel/Last/" because it is taken as a
    // folder. As HomeDataDir it gives appDir + "Rel/", with the last part read as a file name;
    // "%HOME%/Settings" likewise gives homeDir for home data.
    const struct {
        std::string setting;
        std::string userSettings;  // expected for "UserSettings"
        std::string homeData;      // expected for "HomeDataDir"
    } cases[] = {
        {"%HOME%/Settings", homeDir + "Settings/", homeDir},
        {"%HOME%/Settings/", homeDir + "Settings/", homeDir + "Settings/"},
        {"%JVXT_UNSET%/Settings/", appDir, appDir},
        {"%JVXT_LOOP%/x/", appDir, appDir},
        {"%JVXT_DOUBLE%/x/", appDir, appDir},
        {"", appDir, appDir},
        {"Rel/Last", appDir + "Rel/Last/", appDir + "Rel/"},
        {"Rel/Dir/", appDir + "Rel/Dir/", appDir + "Rel/Dir/"},
        {appDir + "blocker/below/", tmp.path() + "/", tmp.path() + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The home data folder first: a last part without '/' names a file
        // only while no such folder exists.
        for (bool forUser : {false, true}) {
            // Only one of the two settings is filled per pass, and the other is left empty.
            app.write("JVXKonf.ini", std::string("[Settings]\nUserSettings=") + (forUser ? c.setting : "") +
                                         "\nHomeDataDir=" + (forUser ? "" : c.setting) + "\n");
            // A fresh object per pass, so nothing bound from the previous global ini carries over.
            TestSettings fresh;
            ASSERT_TRUE(fresh.setGlobalIniName("JVXKonf.ini"));
            if (forUser) {
                EXPECT_EQ(fresh.getUserSettingsPath(), c.userSettings);
                EXPECT_EQ(fresh.getUserGlobalIniPath(), c.userSettings + "JVXKonf.user.ini");
            } else {
                EXPECT_EQ(fresh.getHomeDataPath(), c.homeData);
                // The setting itself, unexpanded, is stored as the HomeDataDir symbol.
                EXPECT_EQ(DMFileName::getGlobalFileEnvironment().getSymbol("HomeDataDir"), c.setting);
            }
        }
    }
    // Resolving %HOME%/Settings as user settings created that folder.
    EXPECT_TRUE(fs::is_directory(home.path() + "/Settings"));
}

// Without the file the name is still kept, but no path is bound and reads give the default.
TEST_F(WzqWinIniTest, MissingGlobalIniBindsNothing) {
    EXPECT_FALSE(settings.setGlobalIniName("JVXKonf.ini"));
    EXPECT_EQ(settings.getGlobalIniName(), "JVXKonf.ini");
    EXPECT_EQ(settings.getGlobalIniPath(), "");
    EXPECT_EQ(settings.getUserSettingsPath(), "");
    EXPECT_EQ(settings.GetString("Sec", "a", "dflt"), "dflt");
}

TEST_F(WzqWinIniTest, SwitchingModes) {
    app.write("JVXKonf.ini", kGlobalIni);
    app.write("est.ini", "[Sec]\nc=3\n");
    app.write("Modes/other.ini", "[Sec]\nc=4\n");
    startIn(settings, "est");
    EXPECT_EQ(settings.GetString("Sec", "c", ""), "3");

    // The current mode again changes nothing, not even the cache.
    rewriteLater("est.ini", "[Sec]\nc=30\n");
    // Asking for the current mode returns it and keeps the cached c=3, even though est.ini changed
    // on disk.
    EXPECT_EQ(settings.setModus("est"), "est");
    EXPECT_EQ(settings.GetString("Sec", "c", ""), "3");

    EXPECT_EQ(settings.setModus("other"), "est");
    EXPECT_EQ(settings.getModus(), "other");
    EXPECT_EQ(settings.getModusIniPath(), appFile("Modes/other.ini"));
    // The user copy is named after the mode, not after the mode ini's file name, and lies in the
    // user folder.
    EXPECT_EQ(settings.getUserModusIniPath(), userFile("other.user.ini"));
    EXPECT_EQ(settings.GetString("Sec", "c", ""), "4");
}

// Tells on standard error what the box would have shown.
class StderrResponder : public MessageResponder {
public:
    // Prints caption, critical flag, button count and text as one bracketed line, which the death
    // test's pattern matches.
    int answer(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "[%s|%s|%zu|%s]\n", request.caption.c_str(), request.critical ? "critical" : "plain",
                     request.buttons.size(), request.text.c_str());
        return 0;
    }
};

void switchToUnknownMode(TestSettings& settings) {
    StderrResponder responder;
    // The responder lives on this frame, so it is removed again before returning.
    UserInteraction::setResponder(&responder);
    settings.setModus("xyz");
    UserInteraction::setResponder(nullptr);
}

TEST_F(WzqWinIniTest, UnknownModeIsFatal) {
    app.write("JVXKonf.ini", kGlobalIni);
    ASSERT_TRUE(settings.setGlobalIniName("JVXKonf.ini"));
    // The death test runs the switch in a child process. The child must show one critical box with
    // one button and the caption Fehler, then exit with code 1.
    EXPECT_EXIT(switchToUnknownMode(settings), ::testing::ExitedWithCode(1),
                "\\[Fehler\\|critical\\|1\\|Programmmodus <xyz> unbekannt\\.\\]");
}

// SetDefaultSettings=1 in the user global copy marks default.ini to be applied at the next
// setModus, and that switch applies it and clears the mark.
TEST_F(WzqWinIniTest, DefaultSettingsAreAppliedAtTheNextModeSwitch) {
    app.write("JVXKonf.ini", kGlobalIni);
    app.write("User/JVXKonf.user.ini", "[Settings]\nSetDefaultSettings=1\n");
    app.write("default.ini", "[Sec]\na=7\nx=5\n[Links]\nurl=a,b \"c\" %1\n");
    ASSERT_TRUE(settings.setGlobalIniName("JVXKonf.ini"));
    EXPECT_TRUE(settings.defaultSettingsEnabled());

    settings.setModus("est");
    EXPECT_FALSE(settings.defaultSettingsEnabled());
    EXPECT_EQ(settings.GetString("Sec", "x", ""), "5");
    EXPECT_EQ(settings.GetString("Sec", "a", ""), "7");
    // Commas, quotes and %1 pass through unchanged.
    EXPECT_EQ(settings.GetString("Links", "url", ""), "a,b \"c\" %1");
    // Through the layered write: a key of the global ini goes to the user's
    // global copy, the rest and the switch to the user's mode copy.
    EXPECT_EQ(cIniFile(userFile("JVXKonf.user.ini")).GetString("Sec", "a", ""), "7");
    cIniFile userModus(userFile("est.user.ini"));
    EXPECT_EQ(userModus.GetString("Sec", "x", ""), "5");
    EXPECT_EQ(userModus.GetString("Settings", "SetDefaultSettings", ""), "0");

    fs::remove(appFile("default.ini"));
    settings.enableDefaultSettings(true);
    EXPECT_TRUE(settings.defaultSettingsEnabled());
    // With default.ini gone, setDefaultSettings fails and leaves the mark set.
    EXPECT_FALSE(settings.setDefaultSettings());
    EXPECT_TRUE(settings.defaultSettingsEnabled());
    EXPECT_FALSE(settings.applyIniSettings(appFile("default.ini")));
}

// Deletes the user copy of every mode listed in ValidModes and also the user global copy.
TEST_F(WzqWinIniTest, RemovingTheUsersCopies) {
    app.write("JVXKonf.ini", kGlobalIni);
    startIn(settings, "est");
    const char* const copies[] = {"est.user.ini", "other.user.ini", "JVXKonf.user.ini"};
    for (const char* copy : copies) app.write(std::string("User/") + copy, "[Sec]\na=2\n");
    EXPECT_TRUE(settings.removeUserModusIniFiles());
    for (const char* copy : copies) EXPECT_FALSE(fs::exists(userFile(copy))) << copy;
    EXPECT_TRUE(settings.removeUserModusIniFiles());  // nothing left to delete is no failure

    // Names are used as listed: " other" is no mode.
    app.write("JVXKonf.ini", std::string(kGlobalIni) + "[Modes]\r\nValidModes=est, other\r\n");
    try {
        settings.removeUserModusIniFiles();
        ADD_FAILURE() << "no exception";
    } catch (const xWzqFatalExc& e) {
        // Here an unknown mode throws xWzqFatalExc instead of ending the program.
        EXPECT_STREQ(e.what(), "Programmmodus < other> unbekannt.");
    }

    app.write("JVXKonf.ini", "[Modes]\r\nValidModes=\r\n");
    // With no modes listed, removal reports failure.
    EXPECT_FALSE(settings.removeUserModusIniFiles());
}

}  // namespace
