/*
 * Builds one row of the command caller's list from a command and finds the command again by the
 * name the row stores. Both constructors, one for a top-level row and one for a child row, insert
 * after the given item with the row type kType and fill the cells from the command once.
 */
#include "app/CommandHandler/CommandRegistryUI/CommandListItem.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/QtExtensions/PixmapManager.h"
#include "services/Encoding.h"

namespace {

// Wraps the pixmap that the PixmapManager holds under the name in an icon.
QIcon picture(const char* name) {
    return QIcon(*PixmapManager::theInstance()->getPixmap(name));
}

}  // namespace

CommandListItem::CommandListItem(QTreeWidget* parent, QTreeWidgetItem* after, const Command& command)
    : QTreeWidgetItem(parent, after, kType), m_commandName(command.getName()) {
    fill(command);
}

CommandListItem::CommandListItem(QTreeWidgetItem* parent, QTreeWidgetItem* after, const Command& command)
    : QTreeWidgetItem(parent, after, kType), m_commandName(command.getName()) {
    fill(command);
}

// Each call asks the registry anew, so the result follows replacements and removals made since the
// row was filled.
Command* CommandListItem::command() const { return CommandRegistry::theInstance()->getCommand(m_commandName); }

void CommandListItem::fill(const Command& command) {
    // The two picture columns show state only and have no text; the text columns go through
    // Encoding::toQString.
    setIcon(ExecutableColumn, picture(command.isExecutable() ? "cmd_execute" : "cmd_not_execute"));
    setIcon(ClonableColumn, picture(command.isClonable() ? "cmd_clone" : "cmd_not_clone"));
    setText(NameColumn, Encoding::toQString(command.getName()));
    setText(DescriptionColumn, Encoding::toQString(command.getDescription()));
    setText(PlugInColumn, Encoding::toQString(command.getPlugInName()));
}
