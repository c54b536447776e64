// The demo installation the build writes into the program folder: its
// checksum file holds, its modes name their content, its colours resolve.

#include "app/Core/ColorManager.h"
#include "app/Core/IniFileCRC.h"
#include "app/Core/Mode.h"

#include "SettingsInstallation.h"
#include "app/options/OptionsConst.h"
#include "base/FilePath.h"
#include "base/IniFile.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every installed file is looked up below the folder named by JVX_TEST_BIN_DIR; when the variable
// is unset the prefix is empty and paths are relative to the working directory.
std::string programFolder() {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    return binaries ? std::string(binaries) + "/" : std::string();
}

// Both the checksum file's own check and the check of the files it lists must succeed; a failing
// CheckIniCRC skips VerifyChecksums.
bool passes(const std::string& checksumFile) {
    CIniFileCRC test(checksumFile.c_str(), cszChecksumSection, cszChecksumKey);
    return test.CheckIniCRC() && test.VerifyChecksums();
}

// A copy of the installation in the fixture's program folder.
class DemoInstallationTest : public SettingsInstallation {
protected:
    // The base set-up must run first, since the copies go into the fixture's program folder; each
    // key of the installed "checksum" section names a file to copy.
    void SetUp() override {
        SettingsInstallation::SetUp();
        const std::string installed = programFolder() + cszInstallationChecksumFile;
        ASSERT_TRUE(fs::is_regular_file(installed)) << "no demo installation at " << installed;
        const cIniFile checksums(installed, true);
        const cIniFile::KeyMap* listed = checksums.FindSection("checksum");
        ASSERT_NE(listed, nullptr);
        // The key named cszChecksumKey is left out of the file list because it names no file.
        for (const auto& entry : *listed)
            if (entry.first != cszChecksumKey) files.push_back(entry.first);
        for (const std::string& file : files) copy(file);
        // The checksum file is copied too, so that the checks on the copy read a list that matches
        // the copied files.
        copy(cszInstallationChecksumFile);
    }

    // Parent folders are made first because listed files such as "ddf/demo.ddb" lie in subfolders;
    // overwriting lets a tampered copy be restored from the program folder.
    void copy(const std::string& file) {
        fs::create_directories(fs::path(app.file(file)).parent_path());
        fs::copy_file(programFolder() + file, app.file(file), fs::copy_options::overwrite_existing);
    }

    // Relative paths as listed in the checksum section, in the order the section yields them.
    std::vector<std::string> files;
};

TEST_F(DemoInstallationTest, TheChecksumsHoldAndOneChangedByteFailsThem) {
    EXPECT_TRUE(passes(programFolder() + cszInstallationChecksumFile));
    // Each of these files must be among the listed ones, whatever else the list holds.
    for (const char* expected : {"JVXKonf.ini", "normal.ini", "vorweg.ini", "ColorDefs.ini", "ddf/demo.ddb"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected << " not listed";

    const std::string copied = app.file(cszInstallationChecksumFile);
    ASSERT_TRUE(passes(copied));
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string bytes = testkit::readFile(app.file(file));
        ASSERT_FALSE(bytes.empty());
        // Flips the lowest bit of the middle byte, byte 5 of a 10-byte file, so the size stays the
        // same and only the content differs; the empty check before it keeps the index inside the
        // text.
        bytes[bytes.size() / 2] ^= 0x01;
        app.write(file, bytes);
        EXPECT_FALSE(passes(copied));
        // The file is restored before the next one is changed, so each failure comes from a single
        // byte; the final check proves every file came back intact.
        copy(file);
    }
    EXPECT_TRUE(passes(copied));
}

TEST_F(DemoInstallationTest, TheModesNameTheirContentAndTheUserFoldersLieBelowHome) {
    bind("normal");
    const cWzqWinIni& settings = cWzqWinIni::theInstance();
    // rfind with position 0 only matches at the start, so this asserts the path begins with the
    // home folder followed by a slash.
    EXPECT_EQ(settings.getUserSettingsPath().rfind(home.path() + "/", 0), 0u) << settings.getUserSettingsPath();
    EXPECT_EQ(settings.getHomeDataPath().rfind(home.path() + "/", 0), 0u) << settings.getHomeDataPath();

    cIniFile installation(app.file("JVXKonf.ini"));
    const struct {
        const char* mode;
        const char* autoSaveSuffix;
        const char* openPattern;
    } modes[] = {{"normal", ".w$$", "*.stf"}, {"vorweg", ".v$$", "*.vst"}};
    EXPECT_EQ(installation.GetString(cModes, cValidModes, ""), "normal,vorweg");
    // The shell and the options page read the same autosave settings.
    EXPECT_EQ(installation.GetString(OptionsConst::iniSecAutoSave, OptionsConst::iniValAutoSaveAktiv, ""), "1");
    EXPECT_EQ(installation.GetString(OptionsConst::iniSecAutoSave, OptionsConst::iniValAutoSaveIntervall, ""), "5");
    // Each mode is bound in turn; both must name the same schema file that exists in the
    // installation, while the autosave suffix and the open pattern of the mode's own ini differ.
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        bind(m.mode);
        const cMode& mode = cMode::TheMode();
        EXPECT_EQ(mode.GetSchemaFile(), "ddf/demo.ddb");
        EXPECT_TRUE(FilePath(appDir() + mode.GetSchemaFile()).exists());
        EXPECT_EQ(mode.GetAutoSaveSuffix(), m.autoSaveSuffix);
        EXPECT_FALSE(installation.GetString("ModeNames", m.mode, "").empty());
        EXPECT_FALSE(installation.GetString("ModeHints", m.mode, "").empty());
        EXPECT_EQ(cIniFile(app.file(std::string(m.mode) + ".ini"))
                      .GetString(OptionsConst::iniSecFileExtensions, OptionsConst::iniValOpen, ""),
                  m.openPattern);
    }
}

TEST_F(DemoInstallationTest, EveryColourResolves) {
    bind("normal");
    testkit::RecordingResponder responder;
    ColorManager& colors = *ColorManager::theInstance();
    colors.init("ApplicationColors", true);
    cIniFile definitions(app.file("ColorDefs.ini"), true);
    const cIniFile::KeyMap* names = definitions.FindSection("ApplicationColors");
    ASSERT_NE(names, nullptr);
    // Every colour name from the definitions is asked for with an arbitrary fallback; a name that
    // fails to resolve is expected to leave a request with the responder.
    for (const auto& name : *names) colors.getColor(name.first, 0x01020304);
    // gtest evaluates the streamed message only when the check fails, so front() is only reached
    // when a request exists.
    EXPECT_TRUE(responder.requests().empty()) << responder.requests().front().text;
    // This colour is expected to equal RGB 0, 0, 153 passed through adjustByHSL with the arguments
    // 0, 0 and 60.
    EXPECT_EQ(colors.getColor("MenuAndButtonHighlight", 0),
              ColorManager::adjustByHSL(ColorManager::rgb2colorRef(0, 0, 153), 0, 0, 60));
    colors.init("ApplicationColors", false);
}

}  // namespace
