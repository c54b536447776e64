#pragma once
// Menu entries added, found and changed by an integer id, the way the
// toolbar builders' drop-down menus, the history menus and the navigation
// bar's move menu work. The id and a second number travel in the entry's
// QAction data as a QActionParameter; picking an entry calls the receiver's
// slot with the entry's id.
//
// An entry's id is the id of its action's QActionParameter; an action
// without one (a separator added directly, a foreign action) has the id -1.
// The entry with id n is the first action of the menu, in the order of
// QWidget::actions(), whose id is n. GUI thread only.

#include "app/ApplicationControl/QActionParameter.h"

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace IdMenu {

// Adds an action (a child of the menu) with icon, text and shortcut; it
// carries the parameter unless the parameter's id is -1. With a receiver
// and a slot signature (SLOT(...)), a pick calls the slot with the entry's
// id, -1 for an entry without. Returns the parameter's id.
int insertItem(QMenu* menu, const QIcon& icon, const QString& text, QObject* receiver, const char* member,
               const QKeySequence& shortcut, QActionParameter parameter);
int insertItem(QMenu* menu, const QString& text, QObject* receiver, const char* member, const QKeySequence& shortcut,
               QActionParameter parameter);

// The parameter of the action at the index; {-1, 0} outside the actions
// (a negative index included) or for an action without parameter.
QActionParameter idAt(const QMenu* menu, int index);

// Empty, false or 0 when the menu holds no entry with the id; the setters
// then change nothing.
QString text(const QMenu* menu, int id);
void changeItem(QMenu* menu, int id, const QString& text);
bool isItemEnabled(const QMenu* menu, int id);
bool isItemVisible(const QMenu* menu, int id);
bool isItemChecked(const QMenu* menu, int id);
void setItemEnabled(QMenu* menu, int id, bool enabled);
void setItemVisible(QMenu* menu, int id, bool visible);
void setItemChecked(QMenu* menu, int id, bool checked);
int itemParameter(const QMenu* menu, int id);
// Replaces the entry's data by {id, value}; false when there is no entry.
bool setItemParameter(QMenu* menu, int id, int value);

}  // namespace IdMenu

// Turns one entry's triggered() into activated(id) with the id its action
// carries (-1 without). A child of the entry's action.
class QActionActivationForwarder : public QObject {
    Q_OBJECT

public:
    explicit QActionActivationForwarder(QAction* action);

signals:
    void activated(int id);

public slots:
    void triggered();

private:
    QAction* m_action;
};
