#pragma once
// Every modal run of a context menu goes through here: the program shows
// the menu with QMenu::exec; tests install a runner that picks an entry
// (or none) without a screen. GUI thread only.

class QAction;
class QMenu;
class QPoint;

class MenuRunner {
public:
    virtual ~MenuRunner() = default;
    // The chosen entry, or null.
    virtual QAction* run(QMenu& menu, const QPoint& globalPosition) = 0;
};

namespace MenuRun {

// Through the installed runner, else QMenu::exec; the chosen entry is
// triggered either way and returned.
QAction* exec(QMenu& menu, const QPoint& globalPosition);
// Installs a runner (not owned) and returns the previous one; null restores
// the plain run.
MenuRunner* setRunner(MenuRunner* runner);

}  // namespace MenuRun
