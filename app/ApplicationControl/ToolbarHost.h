#pragma once
// What the bars above the input dialog find of the running program: the
// main window that runs their ids, the navigation of the navigation
// manager, and the sub-systems that may not be there.

class Navigation;
class QMainWindow;
class ToolbarAction;

namespace ToolbarHost {

// The main widget when it is a main window; else null.
QMainWindow* mainWindow();
// The navigation manager's navigation; null without a manager.
Navigation* navigation();
// Whether the bank-statement import can be offered; not yet.
bool isHomeBankingAvailable();
// Whether the navigator shows the guided tour; it cannot yet.
bool isTarbitVisible();
// Connects the button's callCommand(int) to the window's evToolCommand(int).
void connectToWindow(ToolbarAction* action, QMainWindow* window);
// The line in the trace for a bar built before there is a main window.
void traceMissingMainWindow(const char* bar);

}  // namespace ToolbarHost
