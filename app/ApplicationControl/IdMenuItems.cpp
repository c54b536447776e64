/*
 * Keeps each entry's QActionParameter in its QAction's data and finds entries by walking the
 * menu's actions. Every getter and setter below therefore costs one scan, and duplicate ids
 * resolve to the first match. insertItem routes a pick through a QActionActivationForwarder: a
 * child of the action that re-emits triggered() with the id read from the action's data. The
 * forwarder is connected to the caller's slot by signature.
 */
#include "app/ApplicationControl/IdMenuItems.h"

#include "app/CommandHandler/CommandTrace.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace {

// Data of another type, or no data, gives a default parameter with id -1. That makes find(menu,
// -1) match the first action without a parameter, such as a separator.
QActionParameter parameterOf(const QAction* action) {
    const QVariant data = action->data();
    return data.userType() == qMetaTypeId<QActionParameter>() ? data.value<QActionParameter>() : QActionParameter();
}

// The first action whose id is `id`, or null. Walks a copy of the list, as
// a caller may change the menu from a slot the walk leads to.
QAction* find(const QMenu* menu, int id) {
    if (!menu) return nullptr;
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions)
        if (parameterOf(action).id == id) return action;
    return nullptr;
}

}  // namespace

namespace IdMenu {

int insertItem(QMenu* menu, const QIcon& icon, const QString& text, QObject* receiver, const char* member,
               const QKeySequence& shortcut, QActionParameter parameter) {
    // Registered before the null check, so the metatype exists for later lookups even when this
    // call adds nothing.
    QActionParameter::registerMetaType();
    if (!menu) return parameter.id;
    auto* action = new QAction(menu);
    // With id -1 no data is stored, so the parameter's second number is dropped and the entry
    // reads as id -1.
    if (parameter.id != -1) action->setData(QVariant::fromValue(parameter));
    action->setIcon(icon);
    action->setText(text);
    action->setShortcut(shortcut);
    if (receiver && member) {
        // As a child of the action, the forwarder is deleted with it.
        auto* forwarder = new QActionActivationForwarder(action);
        QObject::connect(action, &QAction::triggered, forwarder, &QActionActivationForwarder::triggered);
        // A failed string-based connect leaves the entry in the menu with no effect on a pick, and
        // only a trace line.
        if (!QObject::connect(forwarder, SIGNAL(activated(int)), receiver, member))
            traceCommand("IdMenu::insertItem: the receiver has no such slot");
    }
    menu->addAction(action);
    return parameter.id;
}

int insertItem(QMenu* menu, const QString& text, QObject* receiver, const char* member, const QKeySequence& shortcut,
               QActionParameter parameter) {
    return insertItem(menu, QIcon(), text, receiver, member, shortcut, parameter);
}

QActionParameter idAt(const QMenu* menu, int index) {
    if (!menu || index < 0) return QActionParameter();
    const QList<QAction*> actions = menu->actions();
    return index < actions.size() ? parameterOf(actions.at(index)) : QActionParameter();
}

QString text(const QMenu* menu, int id) {
    const QAction* action = find(menu, id);
    return action ? action->text() : QString();
}

void changeItem(QMenu* menu, int id, const QString& text) {
    if (QAction* action = find(menu, id)) action->setText(text);
}

bool isItemEnabled(const QMenu* menu, int id) {
    const QAction* action = find(menu, id);
    return action && action->isEnabled();
}

bool isItemVisible(const QMenu* menu, int id) {
    const QAction* action = find(menu, id);
    return action && action->isVisible();
}

bool isItemChecked(const QMenu* menu, int id) {
    const QAction* action = find(menu, id);
    return action && action->isChecked();
}

void setItemEnabled(QMenu* menu, int id, bool enabled) {
    if (QAction* action = find(menu, id)) action->setEnabled(enabled);
}

void setItemVisible(QMenu* menu, int id, bool visible) {
    if (QAction* action = find(menu, id)) action->setVisible(visible);
}

void setItemChecked(QMenu* menu, int id, bool checked) {
    if (QAction* action = find(menu, id)) action->setChecked(checked);
}

int itemParameter(const QMenu* menu, int id) {
    const QAction* action = find(menu, id);
    return action ? parameterOf(action).parameter : 0;
}

bool setItemParameter(QMenu* menu, int id, int value) {
    QAction* action = find(menu, id);
    if (!action) return false;
    QActionParameter::registerMetaType();
    // The id stays and only the second number changes; any other data the action held is replaced.
    action->setData(QVariant::fromValue(QActionParameter(id, value)));
    return true;
}

}  // namespace IdMenu

QActionActivationForwarder::QActionActivationForwarder(QAction* action) : QObject(action), m_action(action) {}

// The id is read at each pick, so the entry's current data decides what is sent.
void QActionActivationForwarder::triggered() { emit activated(parameterOf(m_action).id); }
