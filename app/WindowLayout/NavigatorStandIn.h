#pragma once
// The navigator until the real one exists: a read-only tree of the topics
// with their visit states and ready marks, the active topic selected. A
// click goes to the topic through the navigation manager (with the usual
// checks; a refused step leaves the selection on the active topic); the
// context menu goes to the topic under the mouse and offers the three ready
// marks, which run by name and are disabled while they are not registered.

#include "app/WindowLayout/NavigatorTreeModel.h"

#include <QTreeView>

class QMenu;
class cNavMan;

class NavigatorStandIn : public QTreeView {
    Q_OBJECT

public:
    // The manager must outlive the view or shut its navigation down first.
    NavigatorStandIn(cNavMan& manager, QWidget* parent = nullptr);

    NavigatorTreeModel& treeModel() { return m_model; }
    // The marks for the active topic, as the context menu offers them; the
    // caller owns the menu.
    QMenu* createMarkMenu(QWidget* parent);

private:
    void goTo(const QModelIndex& index);
    void showMarkMenu(const QPoint& position);
    void selectActive(const QModelIndex& active);

    cNavMan& m_manager;
    NavigatorTreeModel m_model;
};
