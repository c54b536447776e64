#pragma once
// Builds the main window's menu bar from an action structure: every list
// becomes a menu or submenu (a PopupMenu, refreshed each time it opens),
// every item adds the QAction it already carries. The bar gets the
// program's colours and, when the content switches it on, the search field
// in its top-right corner; each special menu role (quit, preferences,
// about) stays with the first entry of the build that has it.
//
// The bar belongs to the window (QMainWindow::setMenuBar; a parentless
// native bar shows nothing on Linux) and is rebuilt whole on every build;
// the bar built before leaves the window at once and is deleted when the
// event loop next runs. The factory keeps a guarded pointer to the bar it
// built last.
//
// Shape read: the structure's top-level objects are lists that either are
// menus of the bar or hold them. A menu is a list whose first child is the
// ActionItem standing for the menu itself; a plain item where a menu is
// expected is skipped with a trace line. GUI thread only.

#include "app/ApplicationControl/QTActionObjectFactoryUI.h"
#include "app/Core/Configuration.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QString>

#include <map>
#include <string>

class ActionItem;
class ActionObject;
class QMenu;

class QTMenuFactoryUI : public QTActionObjectFactoryUI, public cConfiguration::Observer {
public:
    // Made on first use, destroyed at program exit.
    static QTMenuFactoryUI* theInstance();

    // Registered with the settings cache for "MRUFiles" for its lifetime.
    QTMenuFactoryUI();
    ~QTMenuFactoryUI() override;

    // Builds the structure registered under the name; false when there is
    // none (the menu name and the bar stay), else the name becomes the
    // menu name and the build's answer is returned. Exceptions give false.
    bool createUI(QMainWindow* window, const std::string& structureName, unsigned int idBase, bool showSearchBar);
    // Replaces the window's menu bar by one built from the structure; the
    // search field is shown or hidden as the last argument says. False for
    // a null window (the bar built before stays).
    bool createUI(QMainWindow* window, ActionStructure* structure, unsigned int idBase, bool showSearchBar) override;
    // The settings of recently used files have no effect on the bar.
    void notifyConfigurationChanged(const std::string& section, const std::string& key) override;

    // The name of the structure last built by name; empty before.
    QString getMenuName() const { return m_menuName; }
    // The bar built last; null before or once it is gone.
    QMenuBar* getMenuBar() const { return m_menuBar; }

    // One menu of the bar from a list; false when the object lacks the
    // shape, true also for a menu left out because it is invisible.
    bool buildMenuBar(ActionObject* object, QMenuBar* bar);
    // One entry or submenu of a menu; false when the object lacks the
    // shape.
    bool buildQtMenu(ActionObject* object, QMenu* menu);

private:
    // The submenu's PopupMenu under the header's action, or null when the
    // header has no action; a header bound to a command is reported and
    // cut off from it.
    QMenu* makeSubmenu(ActionItem* header, QWidget* parent);
    void colour(QMenuBar* bar) const;
    void addSearchBar(QMenuBar* bar, bool show) const;

    QString m_menuName;
    QPointer<QMenuBar> m_menuBar;
    std::map<QAction::MenuRole, bool> m_placedRoles;
};
