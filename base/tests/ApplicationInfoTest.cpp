/*
 * Checks how cApplicationInfo finds the application folder: from an executable path given as text,
 * from the running test binary itself, from an explicit override, and the temp folder from TMPDIR.
 * In the bundle case, an executable in Contents/MacOS maps to Contents/Resources. A folder only
 * resembling it, such as MacOSX, keeps the executable's own folder. A name without any '/' gives
 * an empty folder.
 */
#include "base/ApplicationInfo.h"

#include "testkit/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ApplicationInfo, AppDirOfExecutable) {
    struct Case {
        const char* executable;
        const char* appDir;
    } cases[] = {
        {"/opt/jvx/bin/program", "/opt/jvx/bin/"},
        {"/Applications/X.app/Contents/MacOS/X", "/Applications/X.app/Contents/Resources/"},
        {"/opt/Contents/MacOSX/program", "/opt/Contents/MacOSX/"},
        {"program", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(cApplicationInfo::appDirOfExecutable(c.executable), c.appDir);
    }
}

TEST(ApplicationInfo, RunningProgramGivesItsOwnFolder) {
    const cApplicationInfo& info = cApplicationInfo::theInstance();
    ASSERT_FALSE(info.getAppDir().empty());
    EXPECT_EQ(info.getAppDir()[0], '/');
    EXPECT_EQ(info.getAppPath(), info.getAppDir() + "base_tests");
    // The exact folder is only checked when the build passes JVX_TEST_BIN_DIR; it is compared with
    // the '/' that getAppDir always adds.
    if (const char* binDir = std::getenv("JVX_TEST_BIN_DIR")) {
        EXPECT_EQ(info.getAppDir(), std::string(binDir) + "/");
    }
    EXPECT_EQ(info.getFilenameInAppDir("JVXKonf.ini"), info.getAppDir() + "JVXKonf.ini");
}

TEST(ApplicationInfo, SetAppDirAddsSlash) {
    cApplicationInfo& info = cApplicationInfo::theInstance();
    // The instance is shared by every test in the process, so the folder is saved and put back.
    const std::string saved = info.getAppDir();
    info.setAppDir("/tmp/content");
    EXPECT_EQ(info.getFilenameInAppDir("a.ini"), "/tmp/content/a.ini");
    info.setAppDir(saved);
    EXPECT_EQ(info.getAppDir(), saved);
}

TEST(ApplicationInfo, TempDirFollowsTMPDIR) {
    {
        // The inner block ends this variable's scope, so TMPDIR is restored before the next one is
        // set.
        testkit::ScopedEnvVar tmp("TMPDIR", std::string("/var/tmp/x"));
        EXPECT_EQ(cApplicationInfo::getTempDir(), "/var/tmp/x");
    }
    // std::nullopt removes TMPDIR for the rest of the test, which makes getTempDir fall back to
    // "/tmp".
    testkit::ScopedEnvVar unset("TMPDIR", std::nullopt);
    EXPECT_EQ(cApplicationInfo::getTempDir(), "/tmp");
}

}  // namespace
