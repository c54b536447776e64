/*
 * Brings a PopupMenu's entries up to date each time it is about to open, finding each entry's
 * action item through the id held in the entry's data.
 */
#include "app/ApplicationControl/PopupMenu.h"

#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"

#include <QAction>
#include <QVariant>

#include <cstdlib>

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {
    connect(this, &QMenu::aboutToShow, this, &PopupMenu::evShowPopup);
}

void PopupMenu::evShowPopup() {
    const ActionStructureRegistry& structures = *ActionStructureRegistry::theInstance();
    const QList<QAction*> entries = actions();
    for (QAction* action : entries) {
        const QVariant value = action->data();
        // An int held as data is read directly; any other stored type goes through QVariant's own
        // conversion.
        const int data =
            value.userType() == QMetaType::Int ? *static_cast<const int*>(value.constData()) : value.toInt();
        // Unbound entries carry their id negated, so the sign is dropped for the lookup: data -17
        // finds item 17.
        const ActionObject* item = structures.getActionObject(std::abs(data));
        if (!item) continue;
        if (data < 0) {
            const std::string name = item->getCommandName();
            if (Command* command = name.empty() ? nullptr : CommandRegistry::theInstance()->getCommand(name)) {
                connect(action, &QAction::triggered, command, &Command::execute);
                // With the id positive again, later openings skip this branch, so the triggered
                // signal is not connected a second time.
                action->setData(std::abs(data));
            }
        }
        if (!item->IsVisible()) {
            action->setVisible(false);
            continue;
        }
        if (!action->isSeparator()) {
            const QString& text = item->getCaptionText();
            action->setVisible(!text.isEmpty());
            if (!text.isEmpty() && action->text() != text) action->setText(text);
        }
        action->setEnabled(item->isExecutable());
        const bool on = item->getState() == 0;
        // An entry once made checkable stays checkable when the state later leaves 0; it is then
        // only unchecked.
        action->setCheckable(on || action->isCheckable());
        action->setChecked(on);
    }
}
