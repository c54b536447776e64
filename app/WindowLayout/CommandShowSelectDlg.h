#pragma once
// "ShowSelectDlg": opens the record selection window for the repeated-record
// node at or above the active node, modally over the main window.
// Executable only when there is such a node.

#include "app/CommandHandler/Command.h"

class QWidget;
class cNavMan;

class CommandShowSelectDlg : public Command {
public:
    // The window opens over `parent` (may be null).
    CommandShowSelectDlg(cNavMan& manager, QWidget* parent);

    bool isExecutable() const override;
    bool execute() override;

    // Puts this command in the place of the one registered under the name.
    static void install(cNavMan& manager, QWidget* parent);

private:
    cNavMan& m_manager;
    QWidget* m_parent;
};
