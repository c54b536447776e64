// svgraster <source> <target>: the SVG picture `source` (a path or a file
// URL) as a PNG file `target` four times its size. Further arguments are
// ignored.
//
// Exit codes: 0 written; 1 fewer than two arguments (nothing done); 2 the
// picture could not be loaded, has no usable size, or the PNG could not be
// written, with one line on standard error and the target untouched.

#include "tools/svgraster/SvgRaster.h"

#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

// Qt's offscreen platform keeps its screen until the process ends, and
// fontconfig its font setup; neither is ours to free, so the sanitizer build
// leaves them out of its leak report. Full stacks let it see where they
// come from through Qt's libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

int main(int argc, char** argv) {
    // No window is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's plug-ins may ship in a "plugins" folder beside the program; it
    // goes first, before the platform plug-in is looked for.
    QCoreApplication::addLibraryPath(Encoding::toQString(CrossPlatformApi::getApplicationfolder()) + "/plugins");
    // The one line of reason below says what went wrong; the notes of Qt
    // itself (the SVG reader's, the offscreen platform's) would only add to
    // it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    QGuiApplication application(argc, argv);
    // Linux programs carry no bundle identifier to take the name from.
    QCoreApplication::setApplicationName(QStringLiteral("svgraster"));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) return 1;
    QString error;
    if (!svgraster::createPng(arguments.at(1), arguments.at(2), error)) {
        std::fprintf(stderr, "svgraster: %s\n", qUtf8Printable(error));
        return 2;
    }
    return 0;
}
