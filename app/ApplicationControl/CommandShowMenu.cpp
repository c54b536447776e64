/*
 * Builds the named structure as the window's menu bar through the Qt menu builder. On success it
 * replaces the keyboard shortcuts of the structure shown before with those of the new one.
 */
#include "app/ApplicationControl/CommandShowMenu.h"

#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "services/Encoding.h"

#include <QMainWindow>

#include <utility>

CommandShowMenu::CommandShowMenu(const std::string& name, const std::string& plugInName, std::string structureName,
                                 unsigned int idBase, bool showSearchBar, QMainWindow* window)
    : Command(name, plugInName),
      m_structureName(std::move(structureName)),
      m_idBase(idBase),
      m_showSearchBar(showSearchBar),
      m_window(window) {}

// The QPointer turns null once the window is destroyed.
bool CommandShowMenu::isExecutable() const { return !m_window.isNull(); }

std::string CommandShowMenu::getDescription() const {
    if (m_structureName.empty()) return w1252("Menü anzeigen");
    return w1252("Menü '") + m_structureName + "' aufbauen und anzeigen";
}

bool CommandShowMenu::execute() {
    if (!m_window) return false;
    QTMenuFactoryUI& menus = *QTMenuFactoryUI::theInstance();
    // Read before createUI, because createUI replaces the menu that is shown.
    const std::string previous = menus.getMenuName().toStdString();
    if (!menus.createUI(m_window, m_structureName, m_idBase, m_showSearchBar)) return false;
    QTAcceleratorFactory& shortcuts = *QTAcceleratorFactory::theInstance();
    // The old shortcut set goes only after the new bar stands; nothing goes when no menu was shown
    // before.
    if (!previous.empty()) shortcuts.deleteAccelerators(previous);
    return shortcuts.createAccelerators(m_structureName);
}
