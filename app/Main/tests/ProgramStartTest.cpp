// The program's start and end, on taxapp run as a child process on a copy
// of the demo installation: what it tells on standard error (where boxes go
// without a screen) and how it ends.

#include "ApplicationTestSupport.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContentNames.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <string>

namespace {

using maintest::InstalledProgram;
using maintest::ProgramRun;
using maintest::runProgram;

// Variables of the program's test hooks.
QProcessEnvironment hooks(std::initializer_list<std::pair<const char*, QString>> values) {
    // Starts from an empty environment, so the result holds only the listed variables; names come
    // in as Latin-1 C strings, values as QStrings.
    QProcessEnvironment environment;
    for (const auto& value : values) environment.insert(QString::fromLatin1(value.first), value.second);
    return environment;
}

// An auto-close delay of 0 lets the hook close the main window as soon as it shows, so a run that
// reaches the window ends by itself; most runs below start from this set.
const QProcessEnvironment kCloseAtOnce = hooks({{"JVX_TEST_AUTOCLOSE_MS", "0"}});

// The line the auto-close hook writes: the main window was shown in the
// mode.
bool ranInMode(const ProgramRun& run, const QString& mode) {
    // Matches only the mode part of the hook's line, e.g. mode "vorweg" looks for "(Modus
    // vorweg)", so the title before it does not matter; a run that ended before any window has no
    // such line.
    return run.output.contains(QStringLiteral("(Modus %1)").arg(mode));
}

// Failure text for the expectations: the exit code followed by both streams, so a failed check
// shows what the child process really said.
std::string describe(const ProgramRun& run) {
    return "exit " + std::to_string(run.exitCode) + "\nstdout:\n" + run.output.toStdString() + "\nstderr:\n" +
           run.errors.toStdString();
}

TEST(ProgramStartTest, WithoutItsConfigurationTheProgramSaysSoAndEnds) {
    InstalledProgram installation;
    // With the configuration file gone, the start must fail before any window is made.
    installation.remove("JVXKonf.ini");
    const ProgramRun run = runProgram(installation, {"-mnormal"}, kCloseAtOnce);
    // Only a finished run has an exit code worth reading; the checks after this one would
    // otherwise judge a run that never ended.
    ASSERT_TRUE(run.finished);
    // Stopping for a missing configuration is not an error status: the program still ends with 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        run.errors.contains("Fehler: Konfiguration nicht gefunden.\nDas Programm kann nicht gestartet werden.\n"))
        << describe(run);
    // The message alone is not enough: the main window must not have been reached either.
    EXPECT_FALSE(ranInMode(run, "normal"));
}

TEST(ProgramStartTest, ADamagedInstallationAsksWhetherToStartAnyway) {
    InstalledProgram installation;
    // Overwriting jvx.csf with these eight bytes damages the installation, and the program then
    // asks on standard error whether to start anyway.
    installation.write("jvx.csf", std::string("\x7f\x45\x4c\x46\x00\x01\xff\xfe", 8));
    const QString question = QString::fromUtf8("Fehler: Warnung!\n\nDie interne Sicherheits-Prüfung");

    QProcessEnvironment no = kCloseAtOnce;
    // The hook answers the question with this button index; "1" refuses here and "0", further
    // down, accepts.
    no.insert("JVX_TEST_ANSWERS", "1");
    const ProgramRun refused = runProgram(installation, {"-mnormal"}, no);
    // Refusing the start is not an error: the status stays 0.
    EXPECT_EQ(refused.exitCode, 0);
    EXPECT_TRUE(refused.errors.contains(question)) << describe(refused);
    EXPECT_TRUE(refused.errors.contains(QString::fromUtf8("Möchten Sie das Programm dennoch starten?\n")));
    EXPECT_FALSE(ranInMode(refused, "normal")) << "\"Nein\" ends the start";

    // A fresh copy of the close-at-once set, so the answer given to the refused run does not carry
    // over.
    QProcessEnvironment yes = kCloseAtOnce;
    yes.insert("JVX_TEST_ANSWERS", "0");
    const ProgramRun accepted = runProgram(installation, {"-mnormal"}, yes);
    EXPECT_EQ(accepted.exitCode, 0);
    EXPECT_TRUE(ranInMode(accepted, "normal")) << describe(accepted);
}

TEST(ProgramStartTest, TheModeComesFromTheOptionElseFromTheFilesSuffix) {
    InstalledProgram installation;
    // An empty file with the suffix ".VST"; its content is never needed to pick the mode, and the
    // upper-case suffix still yields "vorweg".
    const std::string vorwegCase = installation.write("Fall.VST", "");
    const QString file = QString::fromLocal8Bit(vorwegCase.c_str());
    // With both an option and a file, "-mnormal" decides, not the suffix.
    EXPECT_TRUE(ranInMode(runProgram(installation, {"-mnormal", file}, kCloseAtOnce), "normal")) << "\"-m\" wins";
    const ProgramRun bySuffix = runProgram(installation, {file}, kCloseAtOnce);
    EXPECT_TRUE(ranInMode(bySuffix, "vorweg")) << describe(bySuffix);
}

TEST(ProgramStartTest, WithoutAModeTheOnlyModeIsTakenElseTheStartEnds) {
    InstalledProgram installation;
    // The demo installation offers more than one mode, so with neither option nor file the program
    // cannot choose: it ends with 0 and a usage hint naming "-m<Modus>".
    const ProgramRun two = runProgram(installation, {}, kCloseAtOnce);
    EXPECT_EQ(two.exitCode, 0);
    EXPECT_FALSE(ranInMode(two, "normal"));
    EXPECT_TRUE(two.errors.contains("-m<Modus>")) << describe(two);

    // Narrowing ValidModes to a single entry lets the program take that mode on its own.
    installation.setIni("JVXKonf.ini", "Modes", "ValidModes", "vorweg");
    EXPECT_TRUE(ranInMode(runProgram(installation, {}, kCloseAtOnce), "vorweg"));
}

TEST(ProgramStartTest, TheStoreEditionWithoutAModeAsksItsStartCenterInsideTheProgram) {
    InstalledProgram installation;
    // Switching the installation to the store edition; without a mode the program asks its start
    // center in place of printing the usage hint.
    installation.setIni("JVXKonf.ini", "MacSpecific", "isAppStore", "1");
    // The start center gets no answer here while several modes are valid, so the start ends with 0
    // and no main window.
    const ProgramRun closed = runProgram(installation, {}, kCloseAtOnce);
    EXPECT_EQ(closed.exitCode, 0) << describe(closed);
    EXPECT_FALSE(ranInMode(closed, "normal")) << "no choice: the start ends";

    // With a single valid mode the start center has its choice and the window opens in that mode.
    installation.setIni("JVXKonf.ini", "Modes", "ValidModes", "vorweg");
    const ProgramRun chosen = runProgram(installation, {}, kCloseAtOnce);
    EXPECT_TRUE(ranInMode(chosen, "vorweg")) << describe(chosen);
    EXPECT_EQ(chosen.exitCode, 0);
}

TEST(ProgramStartTest, AModeTheInstallationDoesNotListEndsTheProgram) {
    InstalledProgram installation;
    // "belege" is not among the installation's modes; unlike a missing mode, an unknown one ends
    // with status 1.
    const ProgramRun run = runProgram(installation, {"-mbelege"}, kCloseAtOnce);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("Programmmodus <belege> unbekannt.")) << describe(run);
}

TEST(ProgramStartTest, TheProcessToWaitFor) {
    InstalledProgram installation;
    // A "-p" value that is no number is ignored, so the program starts without waiting.
    const ProgramRun junk = runProgram(installation, {"-mnormal", "-pkeine-Zahl"}, kCloseAtOnce);
    EXPECT_TRUE(ranInMode(junk, "normal")) << "junk waits for nothing\n" << describe(junk);

    // The process id of a process that has already ended: nothing is left to wait for, and the run
    // must still reach the window.
    QProcess ended;
    ended.start("true", QStringList());
    ASSERT_TRUE(ended.waitForFinished());
    const ProgramRun afterEnd =
        runProgram(installation, {"-mnormal", QStringLiteral("-p%1").arg(ended.processId())}, kCloseAtOnce);
    EXPECT_TRUE(ranInMode(afterEnd, "normal"));

    QProcess sleeper;
    // "sleep 2" keeps running while the program starts; waiting for it makes the run last at least
    // about 1.5 s, allowing for the time sleep already ran before the program was launched.
    sleeper.start("sleep", {"2"});
    ASSERT_TRUE(sleeper.waitForStarted());
    const ProgramRun waited =
        runProgram(installation, {"-mnormal", QStringLiteral("-p%1").arg(sleeper.processId())}, kCloseAtOnce);
    EXPECT_TRUE(ranInMode(waited, "normal"));
    EXPECT_GE(waited.milliseconds, 1500) << "waited for the sleeping process";
    // Waits for the sleeper so the QProcess is not destroyed while its process is still running.
    sleeper.waitForFinished();
}

TEST(ProgramStartTest, AFaultWhileTheProcessIsPreparedShowsTheStartupMessage) {
    InstalledProgram installation;
    // The hook makes the program fault while the process is being prepared; no auto-close is set
    // because the run never reaches a window.
    const ProgramRun run = runProgram(installation, {"-mnormal"}, hooks({{"JVX_TEST_CRASH", "start"}}));
    // This early fault ends with status 0, unlike the fault in the second stage below, which ends
    // with 1.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("Kritischer Fehler: Es ist ein kritischer Fehler beim Initialisieren der "
                                    "Anwendung aufgetreten.\nDas Programm muss beendet werden.\nBitte wenden sie "
                                    "sich an die Zyvenhaus.\n"))
        << describe(run);
    // After the box, the debug output names the fault and starts its first frame with four spaces.
    EXPECT_TRUE(run.errors.contains("\n\nFehler: AccessViolation\n    ")) << "the debug output names the fault";
}

TEST(ProgramStartTest, AFaultInTheSecondStageIsReportedWithSevenFrames) {
    InstalledProgram installation;
    // The hook's "init" faults in the second stage, which ends the program with status 1.
    const ProgramRun run = runProgram(installation, {"-mnormal"}, hooks({{"JVX_TEST_CRASH", "init"}}));
    EXPECT_EQ(run.exitCode, 1);
    const QString report = QStringLiteral(
        "Kritischer Fehler: Es ist ein kritischer Fehler aufgetreten.\nDas Programm muss beendet werden.\nBitte "
        "wenden sie sich an die Zyvenhaus.\nAccessViolation\n");
    // The frames follow the report directly; at marks where the report starts, and a negative
    // value means it never appeared.
    const int at = run.errors.indexOf(report);
    ASSERT_GE(at, 0) << describe(run);
    // Everything after the report, split into lines; every frame line starts with four spaces.
    const QStringList frames = run.errors.mid(at + report.size()).split('\n');
    ASSERT_GE(frames.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(frames[i].startsWith("    ")) << frames[i].toStdString();
    // The short-circuit keeps frames[7] from being read when no eighth line exists.
    EXPECT_FALSE(frames.size() > 7 && frames[7].startsWith("    ")) << "seven frames, no more";
}

TEST(ProgramStartTest, WithoutTheCrashReportAFaultStillEndsWithTheCrashText) {
    InstalledProgram installation;
    // Exceptionhandling at 1 in the DEBUG section turns the crash report box off.
    installation.setIni("JVXKonf.ini", "DEBUG", "Exceptionhandling", "1");
    // The changed configuration fails the checksums; the start goes on.
    const ProgramRun run =
        runProgram(installation, {"-mnormal"}, hooks({{"JVX_TEST_CRASH", "init"}, {"JVX_TEST_ANSWERS", "0"}}));
    // The fault still ends with 1 and the crash text on standard error, only without the box's
    // heading.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.errors.contains("Kritischer Fehler:")) << "no box";
    EXPECT_TRUE(run.errors.contains("Es ist ein kritischer Fehler aufgetreten.\n")) << describe(run);
}

TEST(ProgramStartTest, ExceptionHandlingZeroLeavesTheLoopWithoutHandlersJunkCountsAsUnset) {
    InstalledProgram installation;
    // The changed configuration fails the checksums; the start goes on.
    const QProcessEnvironment crash = hooks({{"JVX_TEST_CRASH", "loop"}, {"JVX_TEST_ANSWERS", "0"}});
    // At 0 the running loop has no handlers of its own, so a fault in it falls through to the last
    // handler: status 1, the crash text, the fault's name and indented frames.
    installation.setIni("JVXKonf.ini", "DEBUG", "Exceptionhandling", "0");
    const ProgramRun bare = runProgram(installation, {"-mnormal"}, crash);
    EXPECT_EQ(bare.exitCode, 1) << "only the last handler is left";
    // The message of the loop's own handlers must not appear in this run.
    EXPECT_FALSE(bare.errors.contains("Ein unerwarteter Fehler")) << describe(bare);
    EXPECT_TRUE(bare.errors.contains("Es ist ein kritischer Fehler aufgetreten.\nDas Programm muss beendet "
                                     "werden.\nBitte wenden sie sich an die Zyvenhaus.\nDivide by 0 exception\n    "))
        << describe(bare);

    // A value that is no number counts as unset: the loop's handlers are back, catch the fault
    // with their own message and let the program end with 0.
    installation.setIni("JVXKonf.ini", "DEBUG", "Exceptionhandling", "immer");
    const ProgramRun junk = runProgram(installation, {"-mnormal"}, crash);
    EXPECT_EQ(junk.exitCode, 0);
    EXPECT_TRUE(junk.errors.contains("Ein unerwarteter Fehler")) << describe(junk);
}

TEST(ProgramStartTest, ASchemaThatDoesNotLoadEndsTheStartWithStatusOne) {
    InstalledProgram installation;
    // A schema file holding plain text cannot load; the checksum question before it is answered
    // yes so the start gets that far.
    installation.write("ddf/demo.ddb", "kein Schema");
    // The checksums no longer match; the start goes on when asked.
    const ProgramRun run = runProgram(installation, {"-mnormal"}, hooks({{"JVX_TEST_ANSWERS", "0"}}));
    // A schema that does not load ends the start with status 1, not 0.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("konnte nicht geladen werden.\n\nDas Programm kann nicht gestartet werden.\n"))
        << describe(run);
}

TEST(ProgramStartTest, AFaultInTheRunningLoopReachesTheCrashHandlers) {
    InstalledProgram installation;
    // With the configuration unchanged, a fault in the loop reaches the loop's handlers, which
    // report it and end with 0.
    const ProgramRun run = runProgram(installation, {"-mnormal"}, hooks({{"JVX_TEST_CRASH", "loop"}}));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("Ein unerwarteter Fehler ist aufgetreten.\nDas Steuerprogramm muss beendet "
                                    "werden.\nDivide by 0 exception\n    "))
        << describe(run);
}

TEST(ProgramStartTest, AFileNamedRelativeToTheStartingFolderIsOpened) {
    InstalledProgram installation;
    // A separate folder becomes the child's working directory, so the bare name "Fall.stf"
    // resolves only relative to it.
    testkit::TempDir here;
    // Copies the demo's current-year case from the content folder next to the binaries into that
    // folder under the name Fall.stf.
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit((maintest::programFolder() + democontent::kFolderFromBinaries +
                                                    "/" + democontent::kCurrentYearCase)
                                                       .c_str()),
                            QString::fromLocal8Bit(here.file("Fall.stf").c_str())));
    // The last argument sets the folder the child process starts in.
    const ProgramRun run = runProgram(installation, {"Fall.stf"}, kCloseAtOnce, here.path());
    // The window title names the opened case "Fall", so the relative name was found in the
    // starting folder.
    EXPECT_TRUE(run.output.startsWith("Hauptfenster: Steuer-Demo 2026 - Fall (Modus normal)")) << describe(run);
}

TEST(ProgramStartTest, ClosingTheMainWindowEndsTheProgramWithStatusZero) {
    InstalledProgram installation;
    // The auto-close hook closes the main window as a user would, and that is the program's normal
    // end.
    const ProgramRun run = runProgram(installation, {"-mnormal"}, kCloseAtOnce);
    ASSERT_TRUE(run.finished);
    // A normal end leaves status 0.
    EXPECT_EQ(run.exitCode, 0) << describe(run);
    EXPECT_TRUE(run.output.startsWith("Hauptfenster: Steuer-Demo 2026")) << describe(run);
}

TEST(ProgramStartTest, TheDemoInstallationDefinesEveryColourTheWindowAsksFor) {
    // A colour missing from the definitions is a box, which on a screen
    // holds the start until somebody answers it.
    InstalledProgram installation;
    const ProgramRun run = runProgram(installation, {"-mnormal"}, kCloseAtOnce);
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.output.startsWith("Hauptfenster: Steuer-Demo 2026")) << describe(run);
    // "Color Manager" shows on standard error only for a colour the definitions lack; its absence
    // means every colour the window asked for was found.
    EXPECT_FALSE(run.errors.contains("Color Manager")) << describe(run);
}

TEST(ProgramStartTest, TheWindowArrangementIsKeptFromOneRunToTheNext) {
    InstalledProgram installation;
    // A fresh home keeps the stored arrangement apart from earlier runs and from the user's real
    // settings.
    testkit::TempDir home;
    const QString homePath = QString::fromLocal8Bit(home.path().c_str());
    QProcessEnvironment environment = kCloseAtOnce;
    // HOME and each XDG folder point below the temporary home, so the program's settings are
    // written there and nowhere else.
    environment.insert("HOME", homePath);
    environment.insert("XDG_CONFIG_HOME", homePath + "/.config");
    environment.insert("XDG_DATA_HOME", homePath + "/.local/share");
    environment.insert("XDG_CACHE_HOME", homePath + "/.cache");
    environment.insert("XDG_RUNTIME_DIR", homePath);
    // The arrangement as the user's settings of the mode hold it.
    const auto storedArrangement = [&homePath] {
        // The user file of the mode "normal"; an empty result means the file is missing or has no
        // harbor line.
        QFile settings(homePath + "/.local/share/taxapp/Einstellungen/normal.user.ini");
        if (!settings.open(QIODevice::ReadOnly)) return QString();
        // "(?im)": case-insensitive, and "^" matches at each line start; group 1 captures the
        // hexadecimal value.
        const QRegularExpressionMatch match =
            QRegularExpression("(?im)^harbor=([0-9a-f]+)").match(QString::fromLatin1(settings.readAll()));
        return match.captured(1);
    };

    // The first run writes the arrangement when its window goes.
    const ProgramRun first = runProgram(installation, {"-mnormal"}, environment);
    ASSERT_TRUE(first.finished) << describe(first);
    const QString arrangement = storedArrangement();
    EXPECT_FALSE(arrangement.isEmpty()) << "written when the window goes";
    // The second run starts from what the first one stored and writes it back on closing.
    const ProgramRun second = runProgram(installation, {"-mnormal"}, environment);
    ASSERT_TRUE(second.finished) << describe(second);
    // The stored value must come out of a second run unchanged.
    EXPECT_EQ(storedArrangement(), arrangement);
}

}  // namespace
