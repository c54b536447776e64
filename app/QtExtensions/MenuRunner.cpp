/*
 * Sends each menu run through the installed MenuRunner, or else through QMenu::exec.
 */
#include "app/QtExtensions/MenuRunner.h"

#include <QMenu>

namespace {

MenuRunner* g_runner = nullptr;

}  // namespace

namespace MenuRun {

QAction* exec(QMenu& menu, const QPoint& globalPosition) {
    if (g_runner) {
        QAction* chosen = g_runner->run(menu, globalPosition);
        // QMenu::exec triggers the chosen action itself; a runner only picks one, so the trigger
        // happens here to match.
        if (chosen) chosen->trigger();
        return chosen;
    }
    return menu.exec(globalPosition);
}

MenuRunner* setRunner(MenuRunner* runner) {
    MenuRunner* previous = g_runner;
    g_runner = runner;
    return previous;
}

}  // namespace MenuRun
