#pragma once
// Shows a menu structure of the tax content as the main window's menu bar:
// "ShowMainMenu" the main menu ("MainMenu", ids from 25000, search field
// shown), "ShowDatenuebernahmeMenu" the take-over menu ("UebernahmeMenu",
// ids from 25800, search field hidden). After a successful build it swaps
// the keyboard shortcuts: the set of the structure shown before goes, the
// set of the new one is made.

#include "app/CommandHandler/Command.h"

#include <QPointer>

#include <string>

class QMainWindow;

class CommandShowMenu : public Command {
public:
    // The window is not owned; once it is gone the command cannot run.
    CommandShowMenu(const std::string& name, const std::string& plugInName, std::string structureName,
                    unsigned int idBase, bool showSearchBar, QMainWindow* window);

    bool isExecutable() const override;
    // "Menü '<structure>' aufbauen und anzeigen".
    std::string getDescription() const override;
    // The answer of making the new shortcut set; false when the bar could
    // not be built (the bar and the shortcuts shown before stay).
    bool execute() override;

    const std::string& getStructureName() const { return m_structureName; }

private:
    std::string m_structureName;
    unsigned int m_idBase;
    bool m_showSearchBar;
    QPointer<QMainWindow> m_window;
};
