// Feature switches of the content, the file types of the file dialogs and
// the folders the program remembers.

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/FilesAndPaths.h"

#include "GatewayFixture.h"
#include "app/Core/Configuration.h"
#include "base/FilePath.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class FilesAndPathsTest : public GatewayFixture {
protected:
    // A file type is a record node named after its operation, holding children such as Filter,
    // DefaultExt, Type, Caption and LastPath.
    static N fileType(const std::string& name, const std::vector<N>& children) { return N::record(name, children); }

    // The mode's settings with the given "Files" lines.
    void installFiles(const std::string& files, const std::string& globalIni = kGlobalIni) {
        // Passing another global ini lets a test also redirect HomeDataDir or the mode list in the
        // same install.
        install(globalIni, "", "[Files]\r\n" + files, "");
    }
    // Reads the stored text with an empty default, so "" means nothing was written under that key.
    std::string setting(const char* key) { return cConfiguration::theInstance()->GetString("Files", key, ""); }
    std::string makeFolder(const std::string& path) {
        std::filesystem::create_directories(path);
        return path;
    }
    // The current working folder with a trailing "/", which the folder getters are expected to
    // fall back to.
    static std::string currentFolder() { return FilePath::getCWD() + "/"; }
};

TEST_F(FilesAndPathsTest, OnlyABoolTrueSwitchesAFeatureOn) {
    // "~T" and "~F" are the bool literals of these node values. Only StatuszeileEnabled, as a BOOL
    // holding true, is expected to be on.
    loadProgram({N::record("AppModules", {N::boolean("StatuszeileEnabled", "~T"), N::boolean("FlipEnabled", "~F"),
                                          N::integer("SearchBarEnabled", "1"), N::string("SuFiEnabled", "\"1\""),
                                          N::boolean("Statuszeile", "~T")})});
    const ApplicationFeatures& features = *ApplicationFeatures::theInstance();
    EXPECT_TRUE(features.featureEnabled("StatuszeileEnabled"));
    EXPECT_FALSE(features.featureEnabled("FlipEnabled"));
    EXPECT_FALSE(features.featureEnabled("SearchBarEnabled")) << "an INT 1 is off";
    EXPECT_FALSE(features.featureEnabled("SuFiEnabled"));
    EXPECT_FALSE(features.featureEnabled("ELSTEREnabled")) << "missing";
    // The name is looked up whole. Splitting it at the space would find the bool-true node
    // "Statuszeile".
    EXPECT_FALSE(features.featureEnabled("Statuszeile Enabled")) << "read as \"Statuszeile\" it would be on";
    EXPECT_FALSE(features.featureEnabled(""));

    // Nothing is kept: the next schema decides.
    loadProgram({N::record("AppModules", {N::boolean("StatuszeileEnabled", "~F")})});
    EXPECT_FALSE(features.featureEnabled("StatuszeileEnabled"));
}

TEST_F(FilesAndPathsTest, FileTypesGiveFiltersSuffixesCaptionsAndKinds) {
    loadProgram({N::record("AppConfig", {N::string("ProgramName", "\"Steuer-Demo\"")}),
                 N::record("FileTypes", {fileType("Open", {N::string("Filter", "\"Steuerfall (*.stf)|*.stf\""),
                                                           N::string("DefaultExt", "\"stf\""), N::integer("Type", "0"),
                                                           N::string("Caption", "\"Fall öffnen\""),
                                                           N::string("LastPath", "\"/a/\"")}),
                                         fileType("Save", {N::integer("Filter", "1"), N::integer("Type", "1")}),
                                         fileType("Convert", {N::string("Type", "\"1\"")})})});
    using F = JVX_FilesAndPaths;
    const std::string open = "/.System.Program.FileTypes.Open";
    // While ExternalFileDlg keeps its default of 1, "||" is appended to the filter. After
    // ExternalFileDlg=0 is installed below, the same filters come back without it.
    EXPECT_EQ(F::getFileFilter(open), "Steuerfall (*.stf)|*.stf||") << "\"ExternalFileDlg\" is 1 by default";
    EXPECT_EQ(F::getFileFilter(F::Open), "Steuerfall (*.stf)|*.stf||");
    // Save's Filter is an INT, so it counts as missing and the fallback text is used, still with
    // "||" appended.
    EXPECT_EQ(F::getFileFilter(F::Save), "No DM-Filter found!||");
    // An operation number outside the known ones yields the fallback text without "||", even while
    // ExternalFileDlg is 1.
    EXPECT_EQ(F::getFileFilter(static_cast<F::eFileOperation>(7)), "No DM-Filter found!");
    EXPECT_EQ(F::getFileFilter("kein Pfad"), "No DM-Filter found!||");
    EXPECT_EQ(F::getDefaultSuffix(F::Open), "stf");
    EXPECT_EQ(F::getDefaultSuffix(F::Save), "No DM-DefaultExt found!");
    EXPECT_EQ(F::getDefaultSuffix(static_cast<F::eFileOperation>(-1)), "No DM-DefaultExt found!");
    EXPECT_FALSE(F::getType(open));
    EXPECT_TRUE(F::getType("/.System.Program.FileTypes.Save"));
    // Type is read only as an INT. Convert's text "1" gives false, just like Open's INT 0.
    EXPECT_FALSE(F::getType("/.System.Program.FileTypes.Convert")) << "a text is no INT";
    EXPECT_EQ(F::getCaption(open), "Fall öffnen");
    // Save has no Caption child, so AppConfig's ProgramName is used in its place.
    EXPECT_EQ(F::getCaption("/.System.Program.FileTypes.Save"), "Steuer-Demo") << "the program's name";
    EXPECT_EQ(F::getLastPath(open), "/a/");
    EXPECT_EQ(F::getLastPath("/.System.Program.FileTypes.Save"), "");

    // Only the settings change here; the schema is not reloaded. The next filter reads still see
    // ExternalFileDlg=0.
    install(kGlobalIni, "", "[Compatibility]\r\nExternalFileDlg=0\r\n", "");
    EXPECT_EQ(F::getFileFilter(F::Open), "Steuerfall (*.stf)|*.stf");
    EXPECT_EQ(F::getFileFilter(F::Save), "No DM-Filter found!");
}

TEST_F(FilesAndPathsTest, FilePathsAreTextsOfTheContent) {
    // An Open LastPath node with no value, so setLastPath below has a text node to write into.
    loadProgram({N::record("FileTypes", {fileType("Open", {N::string("LastPath")})}), N::string("Pfad", "\"/x/\"")});
    using F = JVX_FilesAndPaths;
    EXPECT_EQ(F::getFilePath("/.System.Program.Pfad"), "/x/");
    EXPECT_TRUE(F::setFilePath("/.System.Program.Pfad", "/y/"));
    EXPECT_EQ(F::getFilePath("/.System.Program.Pfad"), "/y/");
    // Writing a node that does not exist returns false and creates nothing, so the read that
    // follows still gives "".
    EXPECT_FALSE(F::setFilePath("/.System.Program.Gibtsnicht", "/y/"));
    EXPECT_EQ(F::getFilePath("/.System.Program.Gibtsnicht"), "");
    EXPECT_EQ(F::getFilePath("kein Pfad"), "");

    // setLastPath is given a file and keeps only its folder with a trailing "/": "Faelle/fall.stf"
    // under app becomes appDir()+"Faelle/".
    EXPECT_TRUE(F::setLastPath("/.System.Program.FileTypes.Open", app.file("Faelle/fall.stf")));
    EXPECT_EQ(F::getLastPath("/.System.Program.FileTypes.Open"), appDir() + "Faelle/");
}

TEST_F(FilesAndPathsTest, FilterTextsBecomeDialogEntries) {
    const struct {
        const char* filter;
        QStringList entries;
    } cases[] = {
        {"Steuerfall (*.stf)|*.stf|Alle (*)|*", {"Steuerfall (*.stf)", "Alle (*)"}},
        {"Steuerfall (*.stf)|*.stf|Alle (*)", {"Steuerfall (*.stf)", "Alle (*)"}},
        {"Text/Tabellen (*.txt *.csv)|*.txt;*.csv", {"Text Tabellen (*.txt *.csv)"}},
        {"Alles (*)", {"Alles (*)"}},
        {"|", {""}},
        {"||", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(JVX_FilesAndPaths::convertToQtFileFilter(c.filter), c.entries);
    }
    // The input is Windows-1252 text, and the entry is expected as the same words in Unicode.
    EXPECT_EQ(JVX_FilesAndPaths::convertToQtFileFilter(w1252("Steuerfälle (*.stf)|*.stf")),
              QStringList{QString::fromUtf8("Steuerfälle (*.stf)")});
}

TEST_F(FilesAndPathsTest, EnsureBackslashEndAppendsOneSeparator) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {{"", ""}, {"/a/", "/a/"}, {"C:\\a\\", "C:\\a\\"}, {"/a", "/a\\"}, {"a", "a\\"}};
    for (const auto& c : cases) {
        std::string text = c.text;
        JVX_FilesAndPaths::ensureBackslashEnd(text);
        EXPECT_EQ(text, c.result);
    }
}

TEST_F(FilesAndPathsTest, FoldersAreRememberedOnlyWhileSavePathIsOne) {
    // With this installation's settings the home data folder is appDir()+"Home/"; with nothing
    // remembered, both folder getters answer it.
    const std::string home = appDir() + "Home/";
    EXPECT_EQ(JVX_FilesAndPaths::getHomeDir(), home);
    makeFolder(home + "Kunden");
    EXPECT_EQ(JVX_FilesAndPaths::getLastWorkDir(), home);
    EXPECT_EQ(JVX_FilesAndPaths::getConvertPath(), home);

    // Missing, 0, a word, and 2 all leave both keys unwritten, so only SavePath=1 makes the
    // setters store anything.
    for (const char* files : {"", "SavePath=0\r\n", "SavePath=ja\r\n", "SavePath=2\r\n"}) {
        SCOPED_TRACE(files);
        installFiles(files);
        JVX_FilesAndPaths::setLastWorkDir(home + "Kunden/fall.stf");
        JVX_FilesAndPaths::setConvertPath(home + "Kunden/alt.stf");
        EXPECT_EQ(setting("LastWorkDir"), "");
        EXPECT_EQ(setting("WorkDirVorjahr"), "");
        EXPECT_EQ(JVX_FilesAndPaths::getLastWorkDir(), home);
    }

    installFiles("SavePath=1\r\n");
    JVX_FilesAndPaths::setLastWorkDir(home + "Kunden/fall.stf");
    JVX_FilesAndPaths::setConvertPath(home + "Kunden/alt.stf");
    // Folders under the home data folder are stored with the "<HomeDataDir>" placeholder. This is
    // what lets the remembered folder follow the move below.
    EXPECT_EQ(setting("LastWorkDir"), "<HomeDataDir>/Kunden/");
    EXPECT_EQ(setting("WorkDirVorjahr"), "<HomeDataDir>/Kunden/");
    EXPECT_EQ(JVX_FilesAndPaths::getLastWorkDir(), home + "Kunden/");
    EXPECT_EQ(JVX_FilesAndPaths::getConvertPath(), home + "Kunden/");

    // The home data folder moves; the remembered folder moves with it.
    const std::string moved = makeFolder(appDir() + "Umzug/Kunden/");
    // HomeDataDir=Umzug/ is taken relative to the program folder. The stored
    // "<HomeDataDir>/Kunden/" then resolves to appDir()+"Umzug/Kunden/".
    installFiles("SavePath=1\r\n",
                 "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Umzug/\r\n"
                 "[Modus]\r\nnormal=normal.ini\r\n[Modes]\r\nValidModes=normal\r\n");
    EXPECT_EQ(JVX_FilesAndPaths::getLastWorkDir(), moved);
    EXPECT_EQ(JVX_FilesAndPaths::getConvertPath(), moved);
}

TEST_F(FilesAndPathsTest, AFolderOutsideTheHomeDataFolderIsFoundAgain) {
    installFiles("SavePath=1\r\n");
    const std::string elsewhere = makeFolder(tmp.file("Anderswo/"));
    JVX_FilesAndPaths::setLastWorkDir(elsewhere + "fall.stf");
    // A folder outside the home data folder is stored without the placeholder. It is compared as
    // DMFileName below, so only that comparison must match, not the exact spelling of the text.
    EXPECT_EQ(setting("LastWorkDir").find("<HomeDataDir>"), std::string::npos);
    EXPECT_TRUE(DMFileName(JVX_FilesAndPaths::getLastWorkDir()) == DMFileName(elsewhere))
        << JVX_FilesAndPaths::getLastWorkDir();
}

TEST_F(FilesAndPathsTest, VanishedFoldersAreNeverAnswered) {
    installFiles("LastWorkDir=" + tmp.file("weg") + "\r\nWorkDirVorjahr=<HomeDataDir>/weg/\r\n");
    // A LastWorkDir that no longer exists falls back to the current folder. A vanished
    // WorkDirVorjahr falls back to the home data folder instead.
    EXPECT_EQ(JVX_FilesAndPaths::getLastWorkDir(), currentFolder());
    EXPECT_EQ(JVX_FilesAndPaths::getConvertPath(), appDir() + "Home/");
    // A placeholder other than "<HomeDataDir>" also counts as a folder that does not exist.
    installFiles("LastWorkDir=<Unbekannt>/x\r\n");
    EXPECT_EQ(JVX_FilesAndPaths::getLastWorkDir(), currentFolder());

    // getExistingDirectory returns an existing folder unchanged. For a missing folder or "", it
    // returns the current folder.
    EXPECT_EQ(JVX_FilesAndPaths::getExistingDirectory(app.path()), app.path());
    EXPECT_EQ(JVX_FilesAndPaths::getExistingDirectory(tmp.file("weg")), currentFolder());
    EXPECT_EQ(JVX_FilesAndPaths::getExistingDirectory(""), currentFolder());
}

TEST_F(FilesAndPathsTest, AHomeDataFolderThatCannotBeMadeLeavesFoldersThatExist) {
    app.write("Datei", "keine Ablage");
    // HomeDataDir lies under "Datei", which is a plain file, so that folder cannot be created.
    // Every getter and setter must still yield folders that exist.
    installFiles("SavePath=1\r\n",
                 "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Datei/Home/\r\n"
                 "[Modus]\r\nnormal=normal.ini\r\n[Modes]\r\nValidModes=normal\r\n");
    const std::string home = JVX_FilesAndPaths::getHomeDir();
    EXPECT_TRUE(std::filesystem::is_directory(home)) << home;
    EXPECT_TRUE(std::filesystem::is_directory(JVX_FilesAndPaths::getLastWorkDir()));
    EXPECT_EQ(JVX_FilesAndPaths::getConvertPath(), home);
    JVX_FilesAndPaths::setLastWorkDir(home + "fall.stf");
    EXPECT_TRUE(std::filesystem::is_directory(JVX_FilesAndPaths::getLastWorkDir()));
}

}  // namespace
