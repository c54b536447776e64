#pragma once
// The main window's toolbar. The program has no main toolbar yet: it builds
// none, and only remembers whether the toolbar is to be shown; what the
// main window's id handler asks of it already is how many history steps an
// id of the history popups stands for.

#include "app/ApplicationControl/ActionIds.h"

class ActionStructure;
class QMainWindow;
class QToolBar;

class MainToolbarFactoryUI {
public:
    static MainToolbarFactoryUI* theInstance() {
        static MainToolbarFactoryUI instance;
        return &instance;
    }

    MainToolbarFactoryUI();
    virtual ~MainToolbarFactoryUI();

    MainToolbarFactoryUI(const MainToolbarFactoryUI&) = delete;
    MainToolbarFactoryUI& operator=(const MainToolbarFactoryUI&) = delete;

    // Builds no toolbar yet (null); the toolbar counts as built from then.
    QToolBar* buildToolbar(QMainWindow* window, ActionStructure* structure, unsigned int idBase);
    // Restyling, visibility and its setting: nothing to do without a
    // toolbar.
    void refreshAll() {}
    void updateVisibility() {}
    void saveToolBarVisibility() {}
    void showToolbar(bool show) { m_shown = show; }
    // The toolbar was built and is to be shown.
    bool isToolbarVisible() const { return m_built && m_shown; }

    // The id minus 26450 (26400) when that lies in 0..50, else -1.
    int getHistoryBackIndex(int id) const { return stepsFrom(CMBASE_TOOLBAR_HISTORY_BACK.id, id); }
    int getHistoryForwardIndex(int id) const { return stepsFrom(CMBASE_TOOLBAR_HISTORY_FORW.id, id); }

private:
    bool m_built = false;
    bool m_shown = true;

    // The history popups list at most this many steps.
    static constexpr int kMaxHistorySteps = 50;

    static int stepsFrom(int base, int id) {
        const int steps = id - base;
        return steps >= 0 && steps <= kMaxHistorySteps ? steps : -1;
    }
};
