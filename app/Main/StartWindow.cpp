#include "app/Main/StartWindow.h"

void StartWindow::createStartWindow(const std::string&) {}

void StartWindow::destroyStartWindow() {}
