#include "ApplicationTestSupport.h"

#include <QElapsedTimer>

// The application object lives until the process ends, and with it Qt's
// offscreen screen and fontconfig's font setup; neither is ours to free, so
// the sanitizer build leaves them out of its leak report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace maintest {

JVX_Application& application() {
    static int argc = 1;
    static char name[] = "app_main_tests";
    static char* argv[] = {name, nullptr};
    QApplicationAccess::createTheQApp(argc, argv);
    return *QApplicationAccess::theQApp();
}

bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void processEventsFor(int milliseconds) {
    processEventsUntil([] { return false; }, milliseconds);
}

ScopedStartArguments::ScopedStartArguments(std::initializer_list<const char*> arguments)
    : m_saved(*application().getCmdLineParams()) {
    CommandLineParams fresh;
    for (const char* argument : arguments) fresh.setValue(argument);
    *application().getCmdLineParams() = fresh;
}

ScopedStartArguments::~ScopedStartArguments() { *application().getCmdLineParams() = m_saved; }

LoggingCommand* registerLogging(const std::string& name, std::vector<std::string>& log, std::vector<bool> answers) {
    auto* command = new LoggingCommand(name, log, std::move(answers));
    CommandRegistry::theInstance()->addCommand(command);
    return command;
}

}  // namespace maintest
