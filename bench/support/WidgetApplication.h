#pragma once
// The offscreen widget application the menu and shortcut benchmarks need:
// menus, actions and shortcuts live only inside one.

#include <QApplication>

namespace bench {

inline void widgetApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

}  // namespace bench
