// Version texts from the bundle information, the system's version, and the
// program's own version.

#include "app/Core/JVXVersionInfo.h"
#include "app/Core/OsVersionInfoHelper.h"
#include "app/Core/VersionInfo.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <QString>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

// An installation in a temporary folder with the program in "bin/".
class VersionInfoTest : public ::testing::Test {
protected:
    // No file is written at this path; VersionInfo only uses it to find the Info.ini files in its
    // folder and above.
    std::string program() const { return installation.path() + "/bin/taxapp"; }
    void writeInfo(const std::string& folder, const std::string& version, const std::string& name = "taxapp") {
        installation.write(folder + "Info.ini", "[Bundle]\nCFBundleName=" + name + "\nCFBundleVersion=" + version +
                                                    "\nNSHumanReadableCopyright=© Beispiel; alle Rechte\n");
    }

    // A fresh temporary folder for each test, so the files of one test never reach another.
    testkit::TempDir installation;
};

}  // namespace

TEST_F(VersionInfoTest, BuildTextsAndFileVersionsFromTheBundle) {
    struct Case {
        const char* version;
        const char* build;
        const char* fileVersion;
    };
    // The build text takes the third number when there is one and else the first ("19.4" gives
    // "Build-19"); the file version is padded with zeros to four numbers, and an empty version
    // gives "Build-" and an empty file version.
    for (const Case& c : {Case{"19.4.4711.2", "Build-4711", "19.4.4711.2"}, Case{"7", "Build-7", "7.0.0.0"},
                          Case{"19.4", "Build-19", "19.4.0.0"}, Case{"", "Build-", ""}}) {
        writeInfo("bin/", c.version);
        const VersionInfo info(program().c_str());
        EXPECT_EQ(info.getProductVersion(), c.build) << c.version;
        EXPECT_EQ(info.getProductBuild(), c.build) << c.version;
        EXPECT_EQ(info.getFileVersionAsString(), c.fileVersion) << c.version;
        // The raw text comes back unpadded, unlike getFileVersionAsString.
        EXPECT_EQ(info.getStringFileInfo("Version"), c.version);
    }
    writeInfo("bin/", "19.4");
    // The 9s show which arguments getFileVersion writes: "19.4" fills only the first two.
    int parts[4] = {9, 9, 9, 9};
    EXPECT_TRUE(VersionInfo(program().c_str()).getFileVersion(parts[0], parts[1], parts[2], parts[3]));
    EXPECT_EQ((std::vector<int>(parts, parts + 4)), (std::vector<int>{19, 4, 9, 9})) << "numbers not given stay";
}

TEST_F(VersionInfoTest, TheNearestNamedBundleAboveTheProgramAnswers) {
    writeInfo("", "1.2.3.4");
    writeInfo("bin/", "9.9.9.9", "");
    const VersionInfo info(program().c_str());
    EXPECT_EQ(info.getProductName(), "taxapp") << "a bundle without a name is passed over";
    EXPECT_EQ(info.getFileVersionAsString(), "1.2.3.4");
    // w1252 turns the UTF-8 literal into Windows-1252, the encoding the getters return.
    EXPECT_EQ(info.getCopyright(), w1252("© Beispiel; alle Rechte")) << "UTF-8 read, a semicolon kept";
    EXPECT_TRUE(info.hasInfo());
    // The file has a CFBundleName, but only the keys VersionInfo knows are answered.
    EXPECT_EQ(info.getStringFileInfo("CFBundleName"), "") << "only the known questions";
    EXPECT_EQ(info.getStringFileInfo(nullptr), "");
    EXPECT_EQ(VersionInfo("taxapp").getProductName(), "") << "a path without a folder";
    EXPECT_EQ(VersionInfo().getProductName(), "");
}

TEST_F(VersionInfoTest, MissingOrBinaryInformationGivesEmptyTexts) {
    // Before any Info.ini is written there is nothing to read.
    EXPECT_FALSE(VersionInfo(program().c_str()).hasInfo());
    std::string binary(4096, '\0');
    // Fills the file with bytes that make no readable ini text.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 151) % 256);
    installation.write("bin/Info.ini", binary);
    const VersionInfo info(program().c_str());
    EXPECT_FALSE(info.hasInfo());
    // The "Build-" prefix stays even when no version is read.
    EXPECT_EQ(info.getProductVersion(), "Build-");
    EXPECT_EQ(info.getFileVersionAsString(), "");
    int parts[4] = {1, 2, 3, 4};
    EXPECT_FALSE(info.getFileVersion(parts[0], parts[1], parts[2], parts[3]));
    // A failed getFileVersion leaves its arguments as they were.
    EXPECT_EQ(parts[3], 4);
}

TEST_F(VersionInfoTest, TheProductVersionNumbersAreNotKept) {
    writeInfo("bin/", "1.2.3.4");
    // Capturing starts before construction so that everything printed while building and querying
    // lands in `out`.
    testing::internal::CaptureStdout();
    const VersionInfo info(program().c_str());
    int parts[4] = {5, 6, 7, 8};
    EXPECT_FALSE(info.getProductVersion(parts[0], parts[1], parts[2], parts[3]));
    EXPECT_EQ(info.getProductVersionAsString(), "");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(parts[0], 5);
    EXPECT_NE(out.find("Not yet implemented: VersionInfo::getFixedFileVersion()\n"), std::string::npos);
    EXPECT_NE(out.find("Not yet implemented: VersionInfo::getProductVersion()\n"), std::string::npos);
}

TEST(VersionInfo, ComparesFourNumbersFromTheFirstOn) {
    struct Case {
        const char* first;
        const char* second;
        int result;
    };
    for (const Case& c : {Case{"1.2.3.4", "1.2.10.0", -1}, Case{"1.2.3.4", "1.2.3.4", 0}, Case{"2", "1.9.9.9", 1},
                          Case{"1.2", "1.2.0.0", 0}, Case{"1.x.5", "1.0.0.0", 0}, Case{"", "0.0.0.1", -1},
                          Case{"99999999999.1", "1", 1}}) {
        EXPECT_EQ(VersionInfo::compare(c.first, c.second), c.result) << c.first << " " << c.second;
    }
    const int a[4] = {1, 2, 3, 4};
    const int b[4] = {1, 2, 10, 0};
    // The array form orders the same way: 3 < 10 in the third place decides.
    EXPECT_EQ(VersionInfo::compare(a, b), -1);
    EXPECT_EQ(VersionInfo::compare(b, a), 1);
    EXPECT_EQ(VersionInfo::asString(17, 0, 17065, 0), "17.0.17065.0");
}

TEST(VersionInfo, TheBuildWritesTheProgramsVersionBesideThePrograms) {
    // The test build's binary folder, where the build puts an Info.ini beside the test program;
    // the bundle read from there must match the compiled-in version.
    const std::string testProgram = std::string(std::getenv("JVX_TEST_BIN_DIR")) + "/app_core_tests";
    const VersionInfo installed(testProgram.c_str());
    const JVXVersionInfo program;
    EXPECT_EQ(installed.getProductName(), "taxapp");
    EXPECT_EQ(installed.getFileVersionAsString(), program.getFileVersionAsString());
    EXPECT_EQ(installed.getProductVersion(), program.getProductVersion());
    EXPECT_EQ(installed.getCopyright(), program.getCopyright());
}

TEST(JVXVersionInfo, TheProgramsVersion) {
    const JVXVersionInfo version;
    int parts[4] = {0, 0, 0, 0};
    EXPECT_TRUE(version.getFileVersion(parts[0], parts[1], parts[2], parts[3]));
    // The compiled-in numbers; asString and getProductVersion above use the same ones.
    EXPECT_EQ((std::vector<int>(parts, parts + 4)), (std::vector<int>{17, 0, 17065, 0}));
    EXPECT_EQ(version.getFileVersionAsString(), "17.0.17065.0");
    EXPECT_EQ(version.getProductVersion(), "Build-17065");
    EXPECT_FALSE(version.getCopyright().empty());
}

TEST(OsVersionInfoHelper, MacSystemsByVersion) {
    struct Case {
        int major, minor, maintenance;
        int kind;
        const char* name;
        bool leopard, snowLeopard;
    };
    for (const Case& c :
         {Case{10, 6, 8, 22, "Mac OS X Snow Leopard", true, true}, Case{10, 8, 0, 24, "Mac OS X (new)", true, true},
          Case{10, 4, 11, 20, "Mac OS X (old)", false, false}, Case{10, 5, 0, 21, "Mac OS X Leopard", true, false},
          Case{10, 7, 5, 23, "Mac OS X Lion", true, true}, Case{11, 2, 0, 24, "Mac OS X (new)", true, true},
          Case{9, 2, 2, 20, "Mac OS X (old)", false, false}}) {
        OsVersion version;
        version.macOs = true;
        version.major = c.major;
        version.minor = c.minor;
        version.maintenance = c.maintenance;
        const OsVersionInfoHelper helper(version);
        const std::string what = std::to_string(c.major) + "." + std::to_string(c.minor);
        EXPECT_EQ(helper.getKind(), c.kind) << what;
        EXPECT_EQ(helper.getName(), c.name) << what;
        EXPECT_EQ(helper.getOsFamilyName(), "MacOS");
        EXPECT_TRUE(helper.isMacOs());
        EXPECT_EQ(helper.isLeopardOrHigher(), c.leopard) << what;
        EXPECT_EQ(helper.isSnowLeopardOrHigher(), c.snowLeopard) << what;
    }
    OsVersion snowLeopard;
    snowLeopard.macOs = true;
    snowLeopard.major = 10;
    snowLeopard.minor = 6;
    snowLeopard.maintenance = 8;
    EXPECT_EQ(OsVersionInfoHelper(snowLeopard).getSystemVersion(), 0x1068u);
}

TEST(OsVersionInfoHelper, LinuxIsNamedAsTheDistributionNamesItself) {
    OsVersion debian;
    debian.major = 12;
    // On Linux the name is the distribution text exactly as given, not built from the major
    // number.
    debian.distribution = "Debian GNU/Linux 12 (bookworm)";
    OsVersionInfoHelper helper(debian);
    EXPECT_EQ(helper.getKind(), 25);
    EXPECT_EQ(helper.getName(), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(helper.getOsFamilyName(), "Linux");
    EXPECT_FALSE(helper.isMacOs());
    EXPECT_FALSE(helper.isLeopardOrHigher());
    EXPECT_FALSE(helper.isSnowLeopardOrHigher());
    EXPECT_FALSE(helper.isWindowsXPorHigher());
    EXPECT_EQ(helper.getVistaVersionName(), nullptr);
    // Two info lines: index 0 is the system and index 1 the version; any other index gives
    // "Fehler" with an error label.
    EXPECT_EQ(helper.infoCount(), 2);

    std::string label;
    // Prefilled so the test sees that toString clears the extra text.
    std::string extra = "alt";
    EXPECT_EQ(helper.toString(0, label, extra), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(label, "Betriebssystem");
    EXPECT_EQ(extra, "");
    EXPECT_EQ(helper.toString(1, label, extra), "");
    EXPECT_EQ(label, "Version");
    EXPECT_EQ(helper.toString(2, label, extra), "Fehler");
    EXPECT_EQ(label, w1252("Ungültiger Index"));

    // The default constructor reads the running system; the expected kind 25 assumes a Linux host,
    // whose name must match Qt's pretty product name.
    const OsVersionInfoHelper running;
    EXPECT_EQ(running.getKind(), 25);
    EXPECT_EQ(Encoding::toQString(running.getName()), QSysInfo::prettyProductName());
}
