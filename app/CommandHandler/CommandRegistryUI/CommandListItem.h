#pragma once
// One row of the command caller's list: pictures for executability and
// clonability, name, description and group of a registered command. The
// window stays open while the registry changes, so a row keeps only the
// command's name and looks the command up whenever it is used: a command
// replaced meanwhile is found under its name, a removed one is null.

#include <QTreeWidgetItem>

#include <string>

class Command;

class CommandListItem : public QTreeWidgetItem {
public:
    enum Column { ExecutableColumn, ClonableColumn, NameColumn, DescriptionColumn, PlugInColumn, ColumnCount };
    // The type of the rows, so the window tells them from other items.
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    CommandListItem(QTreeWidget* parent, QTreeWidgetItem* after, const Command& command);
    CommandListItem(QTreeWidgetItem* parent, QTreeWidgetItem* after, const Command& command);

    const std::string& commandName() const { return m_commandName; }
    // The command registered under the row's name now, or null.
    Command* command() const;

private:
    void fill(const Command& command);

    std::string m_commandName;
};
