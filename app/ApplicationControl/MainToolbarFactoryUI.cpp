#include "app/ApplicationControl/MainToolbarFactoryUI.h"

#include "app/ApplicationControl/ActionIds.h"

namespace {

// The history popups list at most this many steps.
constexpr int kMaxHistorySteps = 50;

int stepsFrom(int base, int id) {
    const int steps = id - base;
    return steps >= 0 && steps <= kMaxHistorySteps ? steps : -1;
}

}  // namespace

MainToolbarFactoryUI* MainToolbarFactoryUI::theInstance() {
    static MainToolbarFactoryUI instance;
    return &instance;
}

MainToolbarFactoryUI::MainToolbarFactoryUI() = default;

MainToolbarFactoryUI::~MainToolbarFactoryUI() = default;

int MainToolbarFactoryUI::getHistoryBackIndex(int id) const { return stepsFrom(CMBASE_TOOLBAR_HISTORY_BACK.id, id); }

int MainToolbarFactoryUI::getHistoryForwardIndex(int id) const {
    return stepsFrom(CMBASE_TOOLBAR_HISTORY_FORW.id, id);
}
