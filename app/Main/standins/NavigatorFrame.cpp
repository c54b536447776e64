/*
 * Fills the registered frame "NavFrame" with a navigation tree built from the manager's navigation
 * and clipboard, and installs the select dialog command for the window. It then puts the frame
 * first in the central widget's box layout, making a horizontal one when the central widget has no
 * layout. Without a manager, the frame or a central widget it does nothing.
 */
#include "app/Main/standins/NavigatorFrame.h"

#include "app/Main/standins/MainWindowParts.h"
#include "app/Navigation/NavMan.h"
#include "app/WindowLayout/CommandShowSelectDlg.h"
#include "app/WindowLayout/NavTree.h"

#include <QBoxLayout>
#include <QMainWindow>

void showNavigator(QMainWindow& window, cNavMan* manager) {
    QWidget* frame = WidgetManager::theInstance()->getWidget("NavFrame");
    QWidget* central = window.centralWidget();
    if (!manager || !frame || !central) return;
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(0, 0, 0, 0);
    // The case may be open already: the tree then fills at once, later
    // cases through the navigation's events.
    auto* tree = new NavTree(frame, manager->GetNavigation(), manager->getClipboardContainer());
    tree->createItems();
    inside->addWidget(tree);
    CommandShowSelectDlg::install(*manager, &window);
    frame->setMinimumWidth(280);

    auto* arrangement = qobject_cast<QBoxLayout*>(central->layout());
    if (!arrangement) arrangement = new QHBoxLayout(central);
    frame->setParent(central);
    // Index 0 puts the frame left of anything already in the row; stretch 1 lets it share the
    // spare width.
    arrangement->insertWidget(0, frame, 1);
    frame->show();
}
