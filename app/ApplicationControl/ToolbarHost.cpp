/*
 * Answers the toolbars' questions about the running program from the main widget and the
 * navigation interface of the system functions, and wires button clicks to the main window through
 * string signal and slot names.
 */
#include "app/ApplicationControl/ToolbarHost.h"

#include "app/ApplicationControl/ToolbarAction.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/MainWidget.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"

#include <QMainWindow>

namespace ToolbarHost {

QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(MainWidget::get()); }

Navigation* navigation() {
    auto* manager = dynamic_cast<cNavMan*>(SystemFunctions::theInstance()->getNavigationInterface());
    // This is null when there is no navigation interface or when it is not a cNavMan.
    return manager ? manager->GetNavigation().GetPtr() : nullptr;
}

bool isHomeBankingAvailable() { return false; }

bool isTarbitVisible() { return false; }

void connectToWindow(ToolbarAction* action, QMainWindow* window) {
    // With a string-based connect, a signature mismatch shows up only at run time as a Qt warning,
    // not at compile time.
    if (action && window) QObject::connect(action, SIGNAL(callCommand(int)), window, SLOT(evToolCommand(int)));
}

void traceMissingMainWindow(const char* bar) {
    traceCommand(std::string(bar) + ": no main window to run the buttons' commands; the bar is not built");
}

}  // namespace ToolbarHost
