/*
 * Checks FolderManager, the process-wide instance that defines path symbols in the global
 * DMFileEnvironment, and how DMFileName expands those symbols. The fixture gives each test an
 * isolated home folder, a temporary folder and a RecordingResponder that captures message box
 * requests. TearDown erases every symbol the tests define so no test sees another's symbols.
 * Creating the manager is checked in a child process, because the system symbols depend on the
 * first creation.
 */
#include "base/FolderManager.h"

#include "testkit/Environment.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "testkit/RecordingResponder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every symbol check reads the shared environment, and TearDown erases from it, directly through
// m_symbols.
DMFileEnvironment& environment() { return DMFileName::getGlobalFileEnvironment(); }

class FolderManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Only the listed names are erased; SYS_* symbols defined when the manager was made stay
        // in place.
        for (const char* name : {"JVXT_A", "Alpha", "Zeta", "Beta", "JVXT_LOOP", "JVXT_DIR"})
            environment().m_symbols.erase(name);
    }

    testkit::IsolatedHome home;
    testkit::TempDir dir;
    testkit::RecordingResponder responder;
};

// Checked in a fresh process: the manager is created once per process, and
// only then are the system folders read.
bool createdManagerDefinesSystemSymbols() {
    testkit::IsolatedHome home;
    // In the child, HOME points at a temporary folder, which is why SYS_PROFILE must equal
    // home.path().
    FolderManager& manager = FolderManager::theInstance();
    bool ok = !manager.getBaseFolder().empty() && environment().getSymbol("SYS_BASEDIR") == manager.getBaseFolder();
    const std::pair<const char*, CrossPlatformApi::SysFolder> symbols[] = {
        {"SYS_TEMP", CrossPlatformApi::SF_TEMP},
        {"SYS_LOCAL_APPDATA", CrossPlatformApi::SF_LOCAL_APPDATA},
        {"SYS_COMMON_APPDATA", CrossPlatformApi::SF_COMMON_APPDATA},
        {"SYS_MYDOCUMENTS", CrossPlatformApi::SF_MYDOCUMENTS},
        {"SYS_PROFILE", CrossPlatformApi::SF_PROFILE}};
    for (const auto& s : symbols) {
        const std::string value = environment().getSymbol(s.first);
        // Each symbol must be non-empty and equal to CrossPlatformApi's answer. `ok` accumulates
        // with &&, so one mismatch fails the whole check.
        ok = ok && !value.empty() && value == CrossPlatformApi::getSystemFolder(s.second);
    }
    return ok && environment().getSymbol("SYS_PROFILE") == home.path();
}

TEST(FolderManagerCreation, SetsBaseFolderAndSystemSymbols) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style re-executes the test binary and runs only this test in the child.
    // theInstance there is the first creation even if other tests already made the manager in the
    // parent. The previous style is restored right after.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 means every check held; the empty pattern accepts any output on stderr.
    EXPECT_EXIT(std::exit(createdManagerDefinesSystemSymbols() ? 0 : 1), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(FolderManagerTest, SetSymbolReplacesAnExistingValue) {
    FolderManager& manager = FolderManager::theInstance();
    manager.setSymbol("JVXT_A", "/x/one");
    EXPECT_EQ(DMFileName("<JVXT_A>/f.txt").compose(), "/x/one/f.txt");
    // Setting the same name again replaces the value, and the next compose uses the new one.
    manager.setSymbol("JVXT_A", "/x/two");
    EXPECT_EQ(DMFileName("<JVXT_A>/f.txt").compose(), "/x/two/f.txt");
}

TEST_F(FolderManagerTest, ParseSectionDefinesItsKeysAsWrittenAndCaseSensitive) {
    const std::string ini = dir.write("JVXKonf.ini",
                                      "[DirectoryDefs]\r\nZeta=<Alpha>/z\r\nAlpha=/root/a\r\nBeta=/b ; note\r\n"
                                      "[Other]\r\nJVXT_A=/other\r\n");
    FolderManager& manager = FolderManager::theInstance();
    manager.parseSection(ini, "directorydefs");  // the section name must match exactly
    // Neither the wrongly cased section name nor the missing file defines anything, as the two
    // counts below confirm.
    manager.parseSection(dir.file("missing.ini"), "DirectoryDefs");
    EXPECT_EQ(environment().m_symbols.count("Alpha"), 0u);
    // JVXT_A appears only under [Other], so parsing a different section must not pick it up.
    EXPECT_EQ(environment().m_symbols.count("JVXT_A"), 0u);

    manager.parseSection(ini, "DirectoryDefs");
    EXPECT_EQ(environment().getSymbol("Zeta"), "<Alpha>/z");  // expanded only when used
    EXPECT_EQ(environment().getSymbol("Alpha"), "/root/a");
    // The "; note" comment and the blank before it are stripped from the value.
    EXPECT_EQ(environment().getSymbol("Beta"), "/b");
    EXPECT_EQ(environment().m_symbols.count("alpha"), 0u);
    // Expansion goes through two levels at compose time: "<Zeta>/f" becomes "<Alpha>/z/f", which
    // becomes "/root/a/z/f".
    EXPECT_EQ(DMFileName("<Zeta>/f").compose(), "/root/a/z/f");
    // Symbols are case sensitive, and an undefined one composes to nothing, leaving "/f".
    EXPECT_EQ(DMFileName("<alpha>/f").compose(), "/f");
}

TEST_F(FolderManagerTest, EnsureFolderExists) {
    FolderManager& manager = FolderManager::theInstance();
    const std::string blocker = dir.write("file", "x");
    manager.setSymbol("JVXT_DIR", dir.path());
    // JVXT_LOOP refers to itself, and the expected result treats it as undefined instead of
    // expanding it forever.
    manager.setSymbol("JVXT_LOOP", "<JVXT_LOOP>");
    fs::create_directory(dir.file("there"));

    const struct {
        std::string path;
        bool result;
        std::string message;  // empty: no box
    } cases[] = {
        {"<JVXT_UNDEFINED>", false, "Verzeichnissymbol nicht definiert: <JVXT_UNDEFINED>"},
        {"<JVXT_LOOP>", false, "Verzeichnissymbol nicht definiert: <JVXT_LOOP>"},
        {"<JVXT_DIR>/there", true, ""},
        {"<JVXT_DIR>/new/deeper", true, ""},
        {"<JVXT_DIR>/file/below", false,
         "Verzeichnis konnte nicht angelegt werden:\n" + dir.path() + "/file/below/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The request count taken before each call lets each case check that the call added
        // exactly one box, or none.
        const std::size_t before = responder.requests().size();
        EXPECT_EQ(manager.ensureFolderExists(c.path), c.result);
        if (c.message.empty()) {
            EXPECT_EQ(responder.requests().size(), before);
        } else {
            ASSERT_EQ(responder.requests().size(), before + 1);
            const MessageBoxRequest& box = responder.requests().back();
            EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(box.caption, "Verzeichnis-Fehler");
            EXPECT_FALSE(box.critical);
            EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        }
    }
    // The nested folder and its missing parent were both created by the single ensureFolderExists
    // call.
    EXPECT_TRUE(fs::is_directory(dir.file("new/deeper")));
}

}  // namespace
