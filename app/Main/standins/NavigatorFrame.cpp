#include "app/Main/standins/NavigatorFrame.h"

#include "app/Main/standins/MainWindowParts.h"
#include "app/WindowLayout/NavigatorStandIn.h"

#include <QBoxLayout>
#include <QMainWindow>

void showNavigatorStandIn(QMainWindow& window, cNavMan* manager) {
    QWidget* frame = WidgetManager::theInstance()->getWidget("NavFrame");
    QWidget* central = window.centralWidget();
    if (!manager || !frame || !central) return;
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(new NavigatorStandIn(*manager, frame));
    frame->setMinimumWidth(280);

    auto* arrangement = qobject_cast<QBoxLayout*>(central->layout());
    if (!arrangement) arrangement = new QHBoxLayout(central);
    frame->setParent(central);
    arrangement->insertWidget(0, frame, 1);
    frame->show();
}
