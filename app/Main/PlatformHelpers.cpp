/*
 * Sets the program's icons and decides what a click on its desktop icon does if such a click
 * arrives.
 */
#include "app/Main/PlatformHelpers.h"

#include "app/QtExtensions/PixmapManager.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

void IconHelper::setAppIcon(QWidget* widget, const QPixmap& pixmap, const std::string& name) {
    if (widget) widget->setWindowIcon(QIcon(pixmap));
    // The application icon is set even when no widget is given.
    QApplication::setWindowIcon(QIcon(*PixmapManager::theInstance()->getPixmap(name)));
}

bool DockIconClickEventHandler::handleDockClickEvent(const QWidgetList& topLevelWidgets, QWidget* mainWidget) {
    const bool anyShown = std::any_of(topLevelWidgets.begin(), topLevelWidgets.end(), [](const QWidget* widget) {
        return widget && widget->isVisible() && !widget->isMinimized();
    });
    if (anyShown || !mainWidget) return false;
    // Only the minimised flag is cleared and the active flag added. For example,
    // Minimized|Maximized becomes Maximized|Active, so a window that was maximised comes back
    // maximised.
    mainWidget->setWindowState((mainWidget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    return true;
}

void registerDockIconClickHandler() {}
