#include "app/ApplicationControl/CommandShowMenu.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "app/CommandHandler/CommandRegistry.h"

#include <QMainWindow>

#include <utility>

CommandShowMenu::CommandShowMenu(const std::string& name, const std::string& plugInName, std::string structureName,
                                 unsigned int idBase, bool showSearchBar, QMainWindow* window)
    : Command(name, plugInName),
      m_structureName(std::move(structureName)),
      m_idBase(idBase),
      m_showSearchBar(showSearchBar),
      m_window(window) {}

bool CommandShowMenu::isExecutable() const { return !m_window.isNull(); }

bool CommandShowMenu::execute() {
    if (!m_window) return false;
    QTMenuFactoryUI& menus = *QTMenuFactoryUI::theInstance();
    const std::string previous = menus.getMenuName().toStdString();
    if (!menus.createUI(m_window, m_structureName, m_idBase, m_showSearchBar)) return false;
    QTAcceleratorFactory& shortcuts = *QTAcceleratorFactory::theInstance();
    if (!previous.empty()) shortcuts.deleteAccelerators(previous);
    return shortcuts.createAccelerators(m_structureName);
}

void registerMenuCommands(CommandRegistry& registry, const std::string& plugInName, QMainWindow* window) {
    registry.addCommand(new CommandShowMenu("ShowMainMenu", plugInName, MENU_MAIN, CMBASE_MENU.id, true, window));
    registry.addCommand(new CommandShowMenu("ShowDatenuebernahmeMenu", plugInName, MENU_DATENUEBERNAHME,
                                            CMBASE_DATENUEBERNAHME_MENU.id, false, window));
}
