#pragma once
// Starts one of the helper programs built beside the test program, as its
// callers do, and collects its exit code and standard error.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace tooltest {

struct ToolRun {
    int exitCode = -1;
    QStringList errorLines;  // standard error, line by line
};

// The built program of that name.
inline QString builtProgram(const QString& name) {
    const char* folder = std::getenv("JVX_TEST_BIN_DIR");
    return QString::fromLocal8Bit(folder ? folder : ".") + "/" + name;
}

inline ToolRun runTool(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.errorLines = QString::fromLocal8Bit(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
}

}  // namespace tooltest
