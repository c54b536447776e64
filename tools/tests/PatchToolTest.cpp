// patchtool as an installer starts it: from "<root>/bin", with a patch
// file whose zip components are unpacked into "<root>".

#include "tools/tests/ToolRun.h"

#include "testkit/TempDir.h"
#include "testkit/ZipWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace {

using tooltest::runTool;

// An installation in a temporary folder: the program in "bin", the patch
// files in "patch".
class PatchTool : public ::testing::Test {
protected:
    // Every test runs its own copy of patchtool from "install/bin", so the program sits one folder
    // below the root it patches; ASSERT ends the test at once if a folder or the copy fails,
    // because nothing after it could run.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(q(dir.file("install/bin"))));
        ASSERT_TRUE(QDir().mkpath(q(dir.file("install/patch"))));
        ASSERT_TRUE(QFile::copy(tooltest::builtProgram("patchtool"), q(program())));
    }

    // TempDir hands out std::string paths, while Qt and QProcess take QString.
    static QString q(const std::string& path) { return QString::fromStdString(path); }
    std::string program() const { return dir.file("install/bin/patchtool"); }
    std::string root() const { return dir.file("install"); }
    std::string inRoot(const std::string& name) const { return root() + "/" + name; }
    // Always the same path, install/patch/patch.ini, so each call overwrites the patch file of the
    // previous call; the loop in AFailingZipStopsThePatch relies on this.
    std::string patchFile(const std::string& ini) const { return dir.write("install/patch/patch.ini", ini); }
    // The archives lie beside patch.ini, and the tests' File entries name them by bare file name.
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    std::string zip(const std::string& name, const std::vector<testkit::ZipEntry>& entries) const {
        const std::string path = dir.file("install/patch/" + name);
        EXPECT_TRUE(testkit::writeZip(path, entries));
        return path;
    }
    // The system environment is the default; WithoutUnzipNothingIsApplied passes its own to change
    // PATH.
    tooltest::ToolRun patch(const QStringList& arguments,
                            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) const {
        return runTool(q(program()), arguments, environment);
    }
    // "-patch" picks the action and "-s" names the patch file.
    tooltest::ToolRun applyPatch(const std::string& ini) const { return patch({"-patch", "-s", q(patchFile(ini))}); }

    testkit::TempDir dir;
};

// The action flag is matched case-sensitively ("-PATCH" counts as none), flags may come in any
// order, unknown ones such as "-x" are skipped, and a second "-s" still exits 0.
TEST_F(PatchTool, ChecksItsArguments) {
    const std::string missing = dir.file("install/patch/none.ini");
    const struct {
        QStringList arguments;
        int exitCode;
        QStringList lines;
    } cases[] = {
        {{}, 1, {"No action given."}},
        {{"-s", q(missing)}, 1, {"No action given."}},
        {{"-PATCH", "-s", q(missing)}, 1, {"No action given."}},
        {{"-patch"}, 2, {"Patch: No patch file given"}},
        {{"-patch", "-s"}, 2, {"Patch: No patch file given"}},
        {{"-x", "-s", q(missing), "-patch"}, 0, {}},  // any order; a missing patch file has no components
        {{"-patch", "-s", q(missing), "-s", "other"}, 0, {}},
    };
    for (const auto& c : cases) {
        // Tags any failure with the argument list of the case that produced it.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const tooltest::ToolRun run = patch(c.arguments);
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(c.lines, run.errorLines);
    }
}

// The components are listed c_exe, a_zip, b_empty, yet a_zip is applied and c_exe is reported, so
// these expectations only hold if they are taken in name order: a_zip (Type in capitals) unpacks,
// b_empty with no File passes, and c_exe's type exe stops the patch before teil3.zip is touched.
TEST_F(PatchTool, UnpacksZipComponentsInOrderUntilAnUnknownType) {
    zip("teil1.zip", {{"Resources/neu.txt", "eins"}, {"bin/tool.cfg", "zwei"}});
    zip("teil3.zip", {{"Resources/drei.txt", "drei"}});
    const tooltest::ToolRun run = applyPatch(
        "[Components]\nc_exe=1\na_zip=1\nb_empty=1\n"
        "[a_zip]\nType=ZIP\nFile=teil1.zip\n"
        "[b_empty]\nType=exe\nFile=\n"
        "[c_exe]\nType=exe\nFile=teil3.zip\n");
    // Exit code 255 for an unknown type, unlike the 1 of a failed archive.
    EXPECT_EQ(255, run.exitCode);
    EXPECT_EQ(QStringList{"Cannot apply component: c_exe, unknown type"}, run.errorLines);
    EXPECT_EQ("eins", testkit::readFile(inRoot("Resources/neu.txt")));
    EXPECT_EQ("zwei", testkit::readFile(inRoot("bin/tool.cfg")));
    EXPECT_FALSE(QFileInfo::exists(q(inRoot("Resources/drei.txt"))));
}

TEST_F(PatchTool, AFailingZipStopsThePatch) {
    zip("gut.zip", {{"gut.txt", "gut"}});
    // A file named kaputt.zip that is no archive.
    dir.write("install/patch/kaputt.zip", "PK\x03\x04 this is no archive");
    const std::string later = "[b]\nType=zip\nFile=gut.zip\n";
    const struct {
        const char* what;
        std::string component;
        QString line;
    } cases[] = {
        {"missing", "[a]\nType=zip\nFile=fehlt.zip\n", "Error while applying: fehlt.zip"},
        {"damaged", "[a]\nType=zip\nFile=kaputt.zip\n", "Error while applying: kaputt.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Component values are left empty; only the names in [Components] matter here.
        const tooltest::ToolRun run = applyPatch("[Components]\na=\nb=\n" + c.component + later);
        EXPECT_EQ(1, run.exitCode);
        EXPECT_EQ(QStringList{c.line}, run.errorLines);
        // Missing gut.txt shows that b never ran once a had failed.
        EXPECT_FALSE(QFileInfo::exists(q(inRoot("gut.txt"))));
    }
    // Alone, the good one applies.
    EXPECT_EQ(0, applyPatch("[Components]\nb=\n" + later).exitCode);
    EXPECT_EQ("gut", testkit::readFile(inRoot("gut.txt")));
}

TEST_F(PatchTool, WithoutUnzipNothingIsApplied) {
    zip("gut.zip", {{"gut.txt", "gut"}});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PATH points only at install/patch, where no unzip program lies.
    environment.insert("PATH", q(dir.file("install/patch")));
    const tooltest::ToolRun run = patch({"-patch", "-s", q(patchFile("[Components]\na=\n[a]\nType=zip\nFile=gut.zip\n"))},
                                        environment);
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringList{"Error while applying: gut.zip"}, run.errorLines);
    EXPECT_FALSE(QFileInfo::exists(q(inRoot("gut.txt"))));
}

TEST_F(PatchTool, EntriesStayInsideTheInstallation) {
    // Each entry name tries to reach outside the root.
    zip("boese.zip", {{"../draussen.txt", "nein"}, {"/absolut.txt", "nein"}, {"a/../../oben.txt", "nein"}});
    const tooltest::ToolRun run = applyPatch("[Components]\na=\n[a]\nType=zip\nFile=boese.zip\n");
    EXPECT_EQ(0, run.exitCode);
    EXPECT_FALSE(QFileInfo::exists(q(dir.file("draussen.txt"))));
    EXPECT_FALSE(QFileInfo::exists(q(dir.file("oben.txt"))));
    EXPECT_FALSE(QFileInfo::exists("/absolut.txt"));
    // The leading "../" and "/" are expected to be dropped rather than refused, so these land
    // directly in the root with exit 0; for a/../../oben.txt the test only checks that nothing
    // appears above the root.
    EXPECT_EQ("nein", testkit::readFile(inRoot("draussen.txt")));
    EXPECT_EQ("nein", testkit::readFile(inRoot("absolut.txt")));
}

}  // namespace
