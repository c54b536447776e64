#pragma once
// The desktop's side of the program's windows: the program's icon, and
// what a click on the program's icon in the desktop's dock or task bar
// does. Window geometry is kept by WidgetLayoutSaver, the password field is
// createNSSecureField and a window loses its maximise button through
// hideMaximizeButton (all in the widget library).

#include <QWidgetList>

#include <string>

class QPixmap;
class QWidget;

class IconHelper {
public:
    // The widget's window icon becomes `pixmap`, the application's icon the
    // picture `name` of the picture service.
    static void setAppIcon(QWidget* widget, const QPixmap& pixmap, const std::string& name);
};

class DockIconClickEventHandler {
public:
    // A click on the program's icon: when no window is visible except
    // minimised ones, the main window comes back unminimised and active;
    // while any window is visible and not minimised nothing changes. True
    // when the main window was restored.
    static bool handleDockClickEvent(const QWidgetList& topLevelWidgets, QWidget* mainWidget);
};

// The desktops this program runs on send no such click to a running
// program (starting it again starts a second one), so there is nothing to
// register; the rule above stays for the day one does.
void registerDockIconClickHandler();
