// The main program's start: taxapp started on the demo installation in the
// mode "normal", showing its main window and ending at the first idle (its
// auto-close hook), beside a bare QMainWindow program started the same way,
// both offscreen, each run in a home of its own. Both sides must end with
// status 0 after writing the line of their shown main window. Goal: taxapp
// within 2x of the bare window.

#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

QString benchFolder() { return Encoding::toQString(CrossPlatformApi::getApplicationfolder()); }

// One start to its end; false unless it showed its window and ended well.
bool startAndClose(const QString& program, const QStringList& arguments) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    environment.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("JVX_TEST_AUTOCLOSE_MS", "0");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                       process.exitCode() == 0;
    return ended && process.readAllStandardOutput().startsWith("Hauptfenster: ");
}

void run(benchmark::State& state, const QString& program, const QStringList& arguments) {
    for (auto _ : state) {
        if (!startAndClose(program, arguments)) {
            state.SkipWithError("the program did not show its window and end well");
            return;
        }
    }
}

void BM_TaxappToFirstIdle(benchmark::State& state) {
    run(state, benchFolder() + "/../bin/taxapp", {"-mnormal"});
}

void BM_BareMainWindowToFirstIdle(benchmark::State& state) {
    run(state, benchFolder() + "/bench_bare_window", {});
}

}  // namespace

BENCHMARK(BM_TaxappToFirstIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_BareMainWindowToFirstIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
