/*
 * Binds the navigation bar and the dialog toolbar to the main window and to the current
 * navigation. It then builds both bars into one row at the top of the dialog frame and refreshes
 * their buttons. Without a frame, nothing is done.
 */
#include "app/Main/standins/DialogBars.h"

#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"
#include "app/ApplicationControl/ToolbarHost.h"

#include <QBoxLayout>
#include <QMainWindow>

void placeDialogBars(QMainWindow* window, QWidget* dialogFrame) {
    if (!dialogFrame) return;
    DialogNavBarFactoryUI& navigationBar = *DialogNavBarFactoryUI::theInstance();
    DialogBarFactoryUI& toolbar = *DialogBarFactoryUI::theInstance();
    navigationBar.setMainWindow(window);
    toolbar.setMainWindow(window);
    // One program run may see several navigation managers (tests start
    // the application more than once); the bars follow the current one.
    for (QTToolbarFactoryUI* bar : {static_cast<QTToolbarFactoryUI*>(&navigationBar), static_cast<QTToolbarFactoryUI*>(&toolbar)})
        bar->followNavigation();
    navigationBar.setNavigation(ToolbarHost::navigation());
    toolbar.setNavigation(ToolbarHost::navigation());

    auto* column = new QVBoxLayout(dialogFrame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // A bar that could not be built is skipped, which leaves the other one alone in the row.
    for (QWidget* bar : {navigationBar.buildToolbar(dialogFrame, nullptr, 0), toolbar.buildToolbar(dialogFrame, nullptr, 0)})
        if (bar) row->addWidget(bar);
    // The two stretches keep the bars at the left of the row and the row at the top of the frame.
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    navigationBar.updateToolButtons();
    toolbar.updateToolButtons();
}
