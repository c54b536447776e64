/*
 * Tests the process, desktop, identity, time and number helpers of CrossPlatformApi. The exec
 * tests start the printargs helper from the test binary's folder or JVX_TEST_BIN_DIR and read the
 * file named by PRINTARGS_OUTPUT, expecting one line per argument. Opening documents and addresses
 * is observed through testkit::RecordingOpener, which records each URL and returns the result a
 * test sets. The waiting tests use forked children and detached sleep processes, whose state is
 * read from /proc.
 */
#include "services/CrossPlatformApi.h"

#include "services/Encoding.h"
#include "testkit/RecordingOpener.h"
#include "testkit/TempDir.h"

#include <QProcess>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// When JVX_TEST_BIN_DIR is set, it replaces the folder of the running test binary.
std::string binFolder() {
    if (const char* dir = std::getenv("JVX_TEST_BIN_DIR")) return dir;
    return fs::canonical("/proc/self/exe").parent_path().string();
}

std::string printArgs() { return binFolder() + "/printargs"; }

// The lines a detached printargs wrote to `file`, once it is complete; none
// after a generous while (the program did not run).
std::optional<Lines> linesWrittenTo(const std::string& file) {
    // Polls every 10 ms for up to 1000 rounds, about ten seconds, because the detached program
    // writes its file some time after exec returns.
    for (int i = 0; i < 1000 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(file)) return std::nullopt;
    std::ifstream in(file);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Running, as opposed to gone or ended and waiting to be collected.
bool isRunning(pid_t pid) {
    // Signal 0 only checks that the id can be signalled, and a zombie passes that check. So the
    // state letter in /proc/<pid>/stat is read as well. rfind finds the last parenthesis, since
    // the command name may itself contain one.
    if (::kill(pid, 0) != 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    // close + 2 skips the closing parenthesis and the space before the state field.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

qint64 startDetachedSleep(const char* seconds) {
    qint64 pid = 0;
    // A detached process is not a child of this one, so waitpid cannot collect it. A return of 0
    // tells callers the start failed.
    if (!QProcess::startDetached(QStringLiteral("/bin/sleep"), {QString::fromLatin1(seconds)}, QString(),
                                 &pid))
        return 0;
    return pid;
}

}  // namespace

// --- exec ----------------------------------------------------------------------------

TEST(CrossPlatformApiExec, SplitsTheParameterTextIntoArguments) {
    testkit::TempDir dir;
    struct Case {
        const char* parameters;
        Lines expected;
    };
    // Runs of spaces only separate arguments and never reach the program. Null parameters act like
    // empty ones and give no arguments at all.
    const Case cases[] = {
        {"a \"b c\" d", {"a", "b c", "d"}},
        {"   x", {"x"}},
        {"x   ", {"x"}},
        {"", {}},
        {nullptr, {}},
        {"x\"y z\"", {"x\"y", "z\""}},  // quotes inside a run stay
        {"\"a\"b", {"\"a\"b"}},         // the longer run wins over the quoted part
        {"\"\" e", {"", "e"}},
        {"\"M\xC3\xBCller Datei\"", {"M\xC3\xBCller Datei"}},  // parameters are UTF-8
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters ? c.parameters : "(null)");
        const std::string out = dir.file("out" + std::to_string(n++));
        // Each case gets its own output file, so a late write from an earlier detached run cannot
        // pass for this one.
        ASSERT_EQ(::setenv("PRINTARGS_OUTPUT", out.c_str(), 1), 0);
        ASSERT_TRUE(CrossPlatformApi::exec(printArgs().c_str(), c.parameters, nullptr));
        EXPECT_EQ(linesWrittenTo(out), c.expected);
    }
    ::unsetenv("PRINTARGS_OUTPUT");
}

TEST(CrossPlatformApiExec, ProgramAndFolderPathsAreWindows1252) {
    testkit::TempDir dir;
    const std::string folder = dir.path() + "/Pr\xC3\xBC" "fung";  // "Prüfung" on disk
    fs::create_directory(folder);
    fs::copy_file(printArgs(), folder + "/printargs");
    const std::string out = dir.file("out");
    ASSERT_EQ(::setenv("PRINTARGS_OUTPUT", out.c_str(), 1), 0);

    const std::string folderW = dir.path() + w1252("/Prüfung");
    // The program path mixes a backslash with the Windows-1252 folder, and both are converted
    // before the start. The same folder serves as the working folder.
    EXPECT_TRUE(CrossPlatformApi::exec((folderW + "\\printargs").c_str(), "eins", folderW.c_str()));
    EXPECT_EQ(linesWrittenTo(out), Lines{"eins"});
    ::unsetenv("PRINTARGS_OUTPUT");
}

TEST(CrossPlatformApiExec, RefusesWhatCannotStart) {
    testkit::TempDir dir;
    testkit::RecordingOpener opener;
    EXPECT_FALSE(CrossPlatformApi::exec(dir.file("missing").c_str(), "a", nullptr));
    EXPECT_FALSE(CrossPlatformApi::exec(nullptr, "a", nullptr));
    EXPECT_FALSE(CrossPlatformApi::exec("", "a", nullptr));
    // A working folder that does not exist also stops the start. None of these refusals falls
    // through to the desktop opener.
    EXPECT_FALSE(CrossPlatformApi::exec(printArgs().c_str(), "a", dir.file("no-such-folder").c_str()));
    EXPECT_TRUE(opener.urls().empty());
}

// --- documents and addresses -----------------------------------------------------------

TEST(CrossPlatformApiOpen, Windows1252PathsReachTheDesktopConvertedOnce) {
    testkit::TempDir dir;
    const std::string onDisk = dir.write("M\xC3\xBCller.pdf", "%PDF");  // not executable
    const std::string path = dir.path() + w1252("/Müller.pdf");
    using Open = bool (*)(const char*);
    // All three entry points hand the non-executable document to the opener. The recorded URL must
    // be the UTF-8 path on disk, converted exactly once, and the opener's false result becomes the
    // call's result.
    const std::pair<const char*, Open> entries[] = {
        {"exec", [](const char* p) { return CrossPlatformApi::exec(p, "ignored", nullptr); }},
        {"executeAssociatedAppAndOpenFile", &CrossPlatformApi::executeAssociatedAppAndOpenFile},
        {"executeAssociatedAppAndOpenFileCp1252", &CrossPlatformApi::executeAssociatedAppAndOpenFileCp1252},
    };
    for (const auto& [name, open] : entries) {
        SCOPED_TRACE(name);
        testkit::RecordingOpener opener;
        EXPECT_TRUE(open(path.c_str()));
        ASSERT_EQ(opener.urls().size(), 1u);
        EXPECT_EQ(opener.urls()[0].toLocalFile().toStdString(), onDisk);

        opener.setResult(false);
        EXPECT_FALSE(open(path.c_str()));
    }
}

TEST(CrossPlatformApiOpen, BackslashesBecomeSlashes) {
    testkit::RecordingOpener opener;
    EXPECT_TRUE(CrossPlatformApi::executeAssociatedAppAndOpenFile("/docs\\hand\\buch.pdf"));
    ASSERT_EQ(opener.urls().size(), 1u);
    EXPECT_EQ(opener.urls()[0].toLocalFile(), QStringLiteral("/docs/hand/buch.pdf"));
}

TEST(CrossPlatformApiOpen, OpenUrlParsesLenientlyAndRefusesEmptyAddresses) {
    testkit::RecordingOpener opener;
    // The space and the Windows-1252 ä are accepted unescaped, and the query value decodes to the
    // single character U+00E4.
    EXPECT_TRUE(CrossPlatformApi::openUrl(w1252("https://example.org/a b?q=ä").c_str()));
    ASSERT_EQ(opener.urls().size(), 1u);
    const QUrl url = opener.urls()[0];
    EXPECT_EQ(url.host(), QStringLiteral("example.org"));
    EXPECT_EQ(url.path(), QStringLiteral("/a b"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QString(QChar(0xE4)));

    EXPECT_FALSE(CrossPlatformApi::openUrl(""));
    EXPECT_FALSE(CrossPlatformApi::openUrl(nullptr));
    EXPECT_EQ(opener.urls().size(), 1u);
    opener.setResult(false);
    // Non-file schemes go to the opener too, and its false result is passed back.
    EXPECT_FALSE(CrossPlatformApi::openUrl("mailto:info@example.org"));
}

// --- waiting for a process ------------------------------------------------------------

TEST(CrossPlatformApiWait, WaitsForOwnChildAndCollectsIt) {
    // The child sleeps 200 ms and leaves with _exit, which skips the atexit handlers and stdio
    // flushing copied from the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::usleep(200 * 1000);
        ::_exit(0);
    }
    EXPECT_TRUE(CrossPlatformApi::waitForProcess(child));
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), -1);  // already collected
    EXPECT_EQ(errno, ECHILD);
}

TEST(CrossPlatformApiWait, WaitsForAProcessThatIsNotOurChild) {
    const qint64 pid = startDetachedSleep("0.3");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(isRunning(static_cast<pid_t>(pid)));
    // The sleep is not a child of this process. Waiting must still return true, and only after the
    // process is no longer running.
    EXPECT_TRUE(CrossPlatformApi::waitForProcess(static_cast<long>(pid)));
    EXPECT_FALSE(isRunning(static_cast<pid_t>(pid)));
}

TEST(CrossPlatformApiWait, GivesUpAfterTheTimeoutAndLeavesTheProcessRunning) {
    const qint64 pid = startDetachedSleep("30");
    ASSERT_GT(pid, 0);
    // A 50 ms limit on a 30-second sleep returns false and leaves the process alive, so the test
    // kills it itself.
    EXPECT_FALSE(CrossPlatformApi::waitForProcess(static_cast<long>(pid), 50));
    EXPECT_TRUE(isRunning(static_cast<pid_t>(pid)));
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

TEST(CrossPlatformApiWait, IdsThatNameNoProcessCountAsEnded) {
    // A running child shows that 0 and -1 do not wait for (or collect) it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::usleep(300 * 1000);
        ::_exit(0);
    }
    // For kill and waitpid, 0 and -1 would mean the process group or any child, and INT_MAX + 1
    // does not fit a pid_t. The 300 ms child still running afterwards shows that none of the calls
    // waited or collected it.
    for (long pid : {0L, -1L, static_cast<long>(INT_MAX), static_cast<long>(INT_MAX) + 1}) {
        SCOPED_TRACE(pid);
        EXPECT_TRUE(CrossPlatformApi::waitForProcess(pid, 5000));
    }
    EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0);  // still ours, still running
    EXPECT_TRUE(CrossPlatformApi::waitForProcess(child));
}

// --- identity and time -------------------------------------------------------------------

TEST(CrossPlatformApiIdentity, UuidTextForm) {
    const std::string a = CrossPlatformApi::getUUID();
    const std::string b = CrossPlatformApi::getUUID();
    // The braces wrap 32 lowercase hex digits in groups of 8-4-4-4-12, 38 characters in all, with
    // dashes at 9, 14, 19 and 24 counting the brace.
    ASSERT_EQ(a.size(), 38u);
    EXPECT_EQ(a.front(), '{');
    EXPECT_EQ(a.back(), '}');
    for (std::size_t i = 1; i < 37; ++i) {
        SCOPED_TRACE(i);
        if (i == 9 || i == 14 || i == 19 || i == 24)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::isupper(a[i]));
    }
    EXPECT_NE(a, b);
}

TEST(CrossPlatformApiIdentity, BundleIdentifiersOnLinux) {
    // Linux has no bundle, so bundleId is empty and mainBundleId falls back to a fixed text.
    EXPECT_EQ(bundleId(), "");
    EXPECT_EQ(mainBundleId(), "unknownBundleID");
}

TEST(CrossPlatformApiTime, GermanZoneAndLocalTime) {
    ASSERT_EQ(::setenv("TZ", "Europe/Berlin", 1), 0);
    // timezone counts seconds west of UTC, so a zone one hour east gives -3600.
    EXPECT_EQ(CrossPlatformApi::timezone(), -3600);
    EXPECT_NE(CrossPlatformApi::daylight(), 0);

    struct tm t {};
    const time_t summer = 1719835200;  // 2024-07-01 12:00 UTC
    // Noon UTC in summer gives 14 local, two hours ahead while daylight saving is in force.
    EXPECT_EQ(CrossPlatformApi::localtime_s(&t, &summer), 0);
    EXPECT_EQ(t.tm_hour, 14);
    EXPECT_EQ(t.tm_isdst, 1);

    const time_t beforeEpoch = -86400;  // 1969-12-31 00:00 UTC
    // Times before 1970 convert as well: midnight UTC gives 01:00 local in winter.
    EXPECT_EQ(CrossPlatformApi::localtime_s(&t, &beforeEpoch), 0);
    EXPECT_EQ(t.tm_year, 69);
    EXPECT_EQ(t.tm_mday, 31);
    EXPECT_EQ(t.tm_hour, 1);

    // What the system cannot convert leaves the structure alone.
    struct tm untouched {};
    untouched.tm_year = 4711;
    const time_t huge = LLONG_MAX;
    // localtime_s returns 0 even when conversion fails or a pointer is null, so only the kept
    // tm_year shows that nothing was written.
    EXPECT_EQ(CrossPlatformApi::localtime_s(&untouched, &huge), 0);
    EXPECT_EQ(untouched.tm_year, 4711);
    EXPECT_EQ(CrossPlatformApi::localtime_s(nullptr, &huge), 0);
    EXPECT_EQ(CrossPlatformApi::localtime_s(&untouched, nullptr), 0);
}

TEST(CrossPlatformApiTime, StopwatchCountsTheSleep) {
    CrossPlatformApi::MilliSecTimer timer;
    CrossPlatformApi::sleep(20);
    EXPECT_GE(timer.elapsed(), 20);
    timer.start();
    CrossPlatformApi::sleep(0);
    EXPECT_LT(timer.elapsed(), 20);
}

// --- numbers and texts -------------------------------------------------------------------

TEST(CrossPlatformApiNumbers, ItoaAndLtoa) {
    struct Case {
        long value;
        int radix;
        const char* expected;
    };
    // Radixes 16 and 8 print -1 as its unsigned 32-bit pattern, ffffffff and 37777777777, while
    // radixes 10 and 2 print a minus sign.
    const Case cases[] = {
        {-1, 16, "ffffffff"},   {-1, 10, "-1"},           {-1, 2, "-1"},
        {8, 8, "10"},           {255, 16, "ff"},          {INT_MIN, 10, "-2147483648"},
        {-1, 8, "37777777777"}, {INT_MAX, 36, "2147483647"}, {0, 16, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " radix " + std::to_string(c.radix));
        char buffer[12];
        EXPECT_STREQ(itoa(static_cast<int>(c.value), buffer, c.radix), c.expected);
        EXPECT_STREQ(ltoa(c.value, buffer, c.radix), c.expected);
    }
    // A long beyond 32 bits still fits the 12 bytes the callers give.
    char buffer[12];
    // Only the low 32 bits of the long are used, so 0x100000001 prints as 1.
    EXPECT_STREQ(ltoa(0x100000001L, buffer, 10), "1");
}

TEST(CrossPlatformApiNumbers, MulDivCutsTowardZeroWithoutOverflow) {
    struct Case {
        int a, b, c, expected;
    };
    // The product is formed in a wider type, so 10^5 × 10^5 = 10^10 still divides to 10^8.
    // Division cuts toward zero (21/2 = 10, -21/2 = -10), and a zero divisor gives -1.
    const Case cases[] = {
        {7, 3, 2, 10}, {-7, 3, 2, -10}, {100000, 100000, 100, 100000000}, {1, 1, 0, -1}, {72, 96, 72, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "*" + std::to_string(c.b) + "/" + std::to_string(c.c));
        EXPECT_EQ(CrossPlatformApi::MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(CrossPlatformApiNumbers, RotlTakesTheCountModulo32) {
    // Rotating by 33 equals rotating by 1, and by 32 equals 0. The top bit of 0x80000001 wraps
    // into bit 0, giving 3.
    EXPECT_EQ(CrossPlatformApi::rotl(0x80000001u, 1), 3u);
    EXPECT_EQ(CrossPlatformApi::rotl(0x80000001u, 33), 3u);
    EXPECT_EQ(CrossPlatformApi::rotl(0x12345678u, 0), 0x12345678u);
    EXPECT_EQ(CrossPlatformApi::rotl(0x12345678u, 32), 0x12345678u);
    EXPECT_EQ(CrossPlatformApi::rotl(0x00000001u, 31), 0x80000000u);
}

TEST(CrossPlatformApiNumbers, StrCmpNoCaseFoldsAsciiOnly) {
    EXPECT_EQ(CrossPlatformApi::strCmpNoCase("ABC", "abc"), 0);
    EXPECT_LT(CrossPlatformApi::strCmpNoCase("a", "B"), 0);
    EXPECT_GT(CrossPlatformApi::strCmpNoCase("abc", "AB"), 0);
    EXPECT_NE(CrossPlatformApi::strCmpNoCase("\xC4", "\xE4"), 0);  // umlauts stay apart
    EXPECT_LT(CrossPlatformApi::strCmpNoCase("z", "\xE4"), 0);     // bytes compare unsigned
    EXPECT_EQ(CrossPlatformApi::strCmpNoCase(nullptr, ""), 0);
}
