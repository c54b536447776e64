/*
 * Keeps the splash state in one function-local static record. Creating a splash replaces the whole
 * record and clears earlier steps; destroying resets it to empty. References returned by the
 * getters therefore show whatever the record holds at the time they are read.
 */
#include "app/Main/StartWindow.h"

namespace {

struct Splash {
    bool shown = false;
    std::string picture;
    std::vector<std::string> steps;
};

Splash& splash() {
    static Splash state;
    return state;
}

}  // namespace

void StartWindow::createStartWindow(const std::string& pictureName) { splash() = Splash{true, pictureName, {}}; }

void StartWindow::destroyStartWindow() { splash() = Splash{}; }

void StartWindow::notifyModuleReady(const std::string& step) {
    if (splash().shown) splash().steps.push_back(step);
}

bool StartWindow::isShown() { return splash().shown; }

const std::string& StartWindow::getPictureName() { return splash().picture; }

const std::vector<std::string>& StartWindow::getReportedSteps() { return splash().steps; }
