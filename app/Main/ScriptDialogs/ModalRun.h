#pragma once
// Runs a modal window that is not one of the program's own dialogs, so does
// not report itself: the application event bus is told that it is shown
// before the run and that it is hidden after it, also when the run or an
// observer of the first report throws, so nothing stays darkened.

#include <functional>

class QWidget;

void runReportedModal(QWidget& window, const std::function<void()>& run);
