#pragma once
// A program installation in a temporary folder on the demo content: the
// global ini with the user's folders below it ("User/", the home data
// folder "Home/"), the mode "normal" on the demo schema with the autosave
// extension ".w$$", and the "AutoSave" settings the test asks for. The
// process-wide settings, the gateway's schema and the program's file,
// password and message questions are bound to the fixture for the test;
// the application object's own current document steps aside meanwhile, so
// only the test's documents autosave and publish markers.
//
// The temporary folder of the process (and with it the keys of system-wide
// blocks) is the fixture's own, and so are HOME and the XDG folders, which
// the peer program inherits.

#include "ApplicationTestSupport.h"
#include "ScriptedChoosers.h"
#include "app/Core/DataManagement.h"
#include "app/Main/RecentDocuments.h"
#include "app/Main/TaxDocument.h"
#include "base/ApplicationInfo.h"
#include "base/FolderManager.h"
#include "base/IniFile.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/DataManager.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "testkit/Environment.h"
#include "testkit/RecordingResponder.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContentNames.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace doctest {

using maintest::ScriptedFiles;
using maintest::ScriptedPasswords;

// The demo content installed beside the test programs.
inline std::string demoContent(const std::string& name) {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    return std::string(binaries ? binaries : ".") + "/ddf/" + name;
}

// Runs the check where file permissions hold: directly for an ordinary
// user, for root in a child that gave root up (its changes to the files
// stay, those to the program's memory go with it). The check's answer.
template <class Check>
bool unprivileged(Check check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RecordingRecentDocuments : public RecentDocumentsSink {
public:
    RecordingRecentDocuments() : m_previous(RecentDocumentsSink::install(this)) {}
    ~RecordingRecentDocuments() override { RecentDocumentsSink::install(m_previous); }
    void noteNewRecentDocument(const std::string& path) override { noted.push_back(path); }
    std::vector<std::string> noted;

private:
    RecentDocumentsSink* m_previous;
};

class DocumentFixture : public testing::Test {
protected:
    // What the installation's global ini says.
    struct InstallSettings {
        // "AutoSave".
        int saveOn = 0;
        int saveTime = 5;
        // "Settings": the user's folders, relative to the installation.
        std::string userSettings = "User";
        std::string homeDataDir = "Home/";
        // "DEBUG": whether the event loop runs inside the crash handlers.
        int exceptionHandling = 3;
    };

    void SetUp() override {
        m_applicationDocument = maintest::application().setCurrentTaxDoc(nullptr);
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(app.path());
        DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
        m_oldBaseDir = environment.m_baseDir.compose();
        m_oldSymbols = environment.m_symbols;
        environment.setBaseDir(app.path());
        install(InstallSettings{});
    }

    // Writes the installation anew and binds the settings and the schema.
    void install(const InstallSettings& installed) {
        writeIni("JVXKonf.ini", {{"Settings", "UserSettings", installed.userSettings},
                                 {"Settings", "HomeDataDir", installed.homeDataDir},
                                 {"Modus", "normal", "normal.ini"},
                                 {"Modes", "ValidModes", "normal"},
                                 {"AutoSave", "SaveOn", std::to_string(installed.saveOn)},
                                 {"AutoSave", "SaveTime", std::to_string(installed.saveTime)},
                                 {"DEBUG", "Exceptionhandling", std::to_string(installed.exceptionHandling)}});
        writeIni("normal.ini", {{"ModusEinstellungen", "Schema", demoContent(democontent::kSchemaFile)},
                                {"ModusEinstellungen", "AUTOSAVE_SUFFIX", ".w$$"}});
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        settings.setModus("");
        ASSERT_TRUE(settings.setGlobalIniName(cszWzqWinIniName));
        settings.setModus("normal");
        cDataManagement::theInstance()->InitForMode();
        dataManager().newFile();
    }

    void TearDown() override {
        dataManager().newFile();
        maintest::application().setCurrentTaxDoc(std::move(m_applicationDocument));
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
        DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
        environment.setBaseDir(m_oldBaseDir);
        environment.m_symbols = m_oldSymbols;
    }

    static DataManager& dataManager() { return cDataManagement::theInstance()->GetDataManager(); }
    static cDataManagement& gateway() { return *cDataManagement::theInstance(); }

    std::unique_ptr<TaxDocument> document(const std::string& fileName = "") {
        return std::make_unique<TaxDocument>(dataManager(), fileName);
    }

    // A case of the current year with a name, written by the data model.
    std::string writeCase(const std::string& name, const std::string& person = "Erika Mustermann") {
        dataManager().newFile();
        EXPECT_TRUE(gateway().Set(NDX("/.Person.Name"), person));
        const std::string file = cases.file(name);
        EXPECT_TRUE(dataManager().writeDataFile(DMFileName(file)));
        dataManager().newFile();
        return file;
    }
    // An autosave file as a crashed run leaves it in the user folder: a
    // complete copy nobody owns.
    std::string leaveAutosaveFile(const std::string& name) {
        const std::string file = userFolder() + name;
        dataManager().newFile();
        EXPECT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Verloren")));
        EXPECT_TRUE(dataManager().autoSave(DMFileName(file)));
        dataManager().newFile();
        return file;
    }
    static std::string personName() {
        std::string name;
        gateway().Get(NDX("/.Person.Name"), name);
        return name;
    }

    std::string userFolder() const { return app.path() + "/User/"; }
    std::string homeFolder() const { return app.path() + "/Home/"; }

    testkit::IsolatedHome home;
    testkit::TempDir app;
    testkit::TempDir cases;
    testkit::TempDir tmp;
    testkit::ScopedEnvVar tmpDirVar{"TMPDIR", tmp.path()};
    testkit::RecordingResponder responder;
    ScriptedFiles files;
    ScriptedPasswords passwords;
    RecordingRecentDocuments recent;

private:
    struct IniEntry {
        const char* section;
        const char* key;
        std::string value;
    };
    void writeIni(const std::string& name, const std::vector<IniEntry>& entries) {
        std::filesystem::remove(app.file(name));
        cIniFile ini(app.file(name), true, false);
        for (const IniEntry& entry : entries) ini.WriteString(entry.section, entry.key, entry.value.c_str());
    }

    std::unique_ptr<TaxDocument> m_applicationDocument;
    std::string m_oldAppDir;
    std::string m_oldBaseDir;
    std::map<std::string, std::string> m_oldSymbols;
};

}  // namespace doctest
