#pragma once
// The main window's toolbar. The program has no main toolbar yet; what the
// main window asks of it already is how many history steps an id of the
// history popups stands for.

#include "app/ApplicationControl/ActionIds.h"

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

    // The id minus 26450 (26400) when that lies in 0..50, else -1.
    int getHistoryBackIndex(int id) const { return stepsFrom(CMBASE_TOOLBAR_HISTORY_BACK.id, id); }
    int getHistoryForwardIndex(int id) const { return stepsFrom(CMBASE_TOOLBAR_HISTORY_FORW.id, id); }

private:
    // The history popups list at most this many steps.
    static constexpr int kMaxHistorySteps = 50;

    static int stepsFrom(int base, int id) {
        const int steps = id - base;
        return steps >= 0 && steps <= kMaxHistorySteps ? steps : -1;
    }
};
