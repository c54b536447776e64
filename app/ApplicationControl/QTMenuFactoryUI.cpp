/*
 * Builds and replaces the main window's menu bar from a registered action structure through a
 * single instance. createUI by name looks the structure up. The structure overload then swaps in a
 * fresh bar, adds the search corner and colours, and walks the structure. buildMenuBar turns each
 * top-level list into a bar menu through makeSubmenu, and buildQtMenu recurses into entries and
 * submenus. m_placedRoles is shared across one build, and the list cursors are moved by the walk
 * itself.
 */
#include "app/ApplicationControl/QTMenuFactoryUI.h"

#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionList.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/PopupMenu.h"
#include "app/ApplicationControl/SearchBarWidget.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/MessageBox.h"
#include "app/QtExtensions/JVXColors.h"
#include "services/Encoding.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>

#include <exception>

namespace {

const char* const kRecentFilesSection = "MRUFiles";
const char* const kSearchBarFeature = "SuFiBarAnzeigeEnabled";
const char* const kSearchCommand = "ShowSearchDlg";

// The first child of a list: the item standing for the menu itself.
ActionItem* headerOf(ActionList* list) {
    list->First();
    return dynamic_cast<ActionItem*>(list->GetActionObject());
}

}  // namespace

QTMenuFactoryUI* QTMenuFactoryUI::theInstance() {
    static QTMenuFactoryUI instance;
    return &instance;
}

QTMenuFactoryUI::QTMenuFactoryUI() { cConfiguration::theInstance()->Register(this, kRecentFilesSection); }

QTMenuFactoryUI::~QTMenuFactoryUI() {
    cConfiguration::theInstance()->Unregister(this, kRecentFilesSection);
    // Skipped once the bar is already gone, which the guarded pointer shows as null.
    if (m_menuBar) m_menuBar->deleteLater();
}

void QTMenuFactoryUI::notifyConfigurationChanged(const std::string&, const std::string&) {}

bool QTMenuFactoryUI::createUI(QMainWindow* window, const std::string& structureName, unsigned int idBase,
                               bool showSearchBar) {
    ActionStructure* structure = ActionStructureRegistry::theInstance()->get(structureName.c_str());
    if (!structure) return false;
    // The name is stored before the build, so it holds even when the build fails or throws.
    m_menuName = QString::fromStdString(structureName);
    try {
        return createUI(window, structure, idBase, showSearchBar);
    } catch (const std::exception&) {
        return false;
    }
}

bool QTMenuFactoryUI::createUI(QMainWindow* window, ActionStructure* structure, unsigned int idBase,
                               bool showSearchBar) {
    if (!window) return false;
    // The text is the signature in the form SLOT(evToolCommand(int)) produces, with a leading 1
    // marking a slot.
    setCommandSlot(window, "1evToolCommand(int)");
    m_mainWindow = window;
    m_idBase = idBase;

    if (m_menuBar) {
        // An entry of this bar may be showing the new one: its menu is
        // still at work, so the bar goes once the event is done.
        m_menuBar->hide();
        // Detaching takes the old bar out of the window at once, before setMenuBar installs the
        // new one.
        m_menuBar->setParent(nullptr);
        m_menuBar->deleteLater();
    }
    // Role bookkeeping starts empty on each build, so the first entry of this build that has a
    // role keeps it.
    m_placedRoles.clear();
    auto* bar = new QMenuBar;
    // A non-native bar is a widget inside the window, so the palette and the corner search field
    // set below take effect on it.
    bar->setNativeMenuBar(false);
    window->setMenuBar(bar);
    // At once, not when the window's layout gets round to it.
    bar->show();
    m_menuBar = bar;

    addSearchBar(bar, showSearchBar);
    colour(bar);
    // A null structure still yields an empty, coloured bar and true.
    if (!structure) return true;
    for (structure->First(); ActionObject* top = structure->GetActionObject(); structure->Next()) {
        if (!top->isList()) {
            buildMenuBar(top, bar);
            continue;
        }
        auto* list = static_cast<ActionList*>(top);
        for (list->First(); ActionObject* menu = list->GetActionObject(); list->Next()) buildMenuBar(menu, bar);
    }
    return true;
}

void QTMenuFactoryUI::addSearchBar(QMenuBar* bar, bool show) const {
    if (!ApplicationFeatures::theInstance()->featureEnabled(kSearchBarFeature)) return;
    // The field is made only for an empty corner, and the search command gets it only when it
    // accepts one. The visibility is set on every call.
    if (!bar->cornerWidget(Qt::TopRightCorner)) {
        auto* searchBar = new SearchBarWidget(bar);
        if (auto* user = dynamic_cast<SearchBarUser*>(CommandRegistry::theInstance()->getCommand(kSearchCommand)))
            user->setSearchBar(searchBar);
        bar->setCornerWidget(searchBar, Qt::TopRightCorner);
    }
    bar->cornerWidget(Qt::TopRightCorner)->setVisible(show);
}

void QTMenuFactoryUI::colour(QMenuBar* bar) const {
    const QColor base = JVXColors::getColor(JVXColors::MenuBackground, QColor(30, 71, 144));
    const QColor disabledText = JVXColors::getColor(JVXColors::DisabledButtonText, Qt::black);
    QPalette palette = bar->palette();
    palette.setBrush(QPalette::Active, QPalette::ButtonText, JVXColors::getColor(JVXColors::NormalButtonText, Qt::white));
    palette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    const std::pair<QPalette::ColorRole, QColor> allGroups[] = {
        {QPalette::Button, base},          {QPalette::Window, base},          {QPalette::Mid, disabledText},
        {QPalette::Light, base.lighter(200)}, {QPalette::Dark, base.darker(200)}};
    // Without a colour group, these roles are set in every group. lighter(200) and darker(200)
    // double and halve the base's brightness.
    for (const auto& role : allGroups) palette.setBrush(role.first, role.second);
    bar->setPalette(palette);
}

bool QTMenuFactoryUI::buildMenuBar(ActionObject* object, QMenuBar* bar) {
    if (!object || !bar) return false;
    if (!object->isList()) {
        traceCommand("QTMenuFactoryUI: an entry stands where a menu of the bar is expected, id " +
                     std::to_string(object->getId()));
        return false;
    }
    auto* list = static_cast<ActionList*>(object);
    ActionItem* header = headerOf(list);
    if (!header) return false;
    // An invisible menu is left off the bar and counts as built.
    if (!header->isVisible()) return true;
    QMenu* popup = makeSubmenu(header, bar);
    if (!popup) return false;
    bar->addAction(header->getAction());
    // The header came first, so the walk starts at the entry after it.
    for (list->Next(); ActionObject* entry = list->GetActionObject(); list->Next()) buildQtMenu(entry, popup);
    return true;
}

bool QTMenuFactoryUI::buildQtMenu(ActionObject* object, QMenu* menu) {
    if (!object || !menu) return false;
    if (!object->isList()) {
        auto* item = dynamic_cast<ActionItem*>(object);
        if (!item) return false;
        if (QAction* action = item->getAction()) {
            menu->addAction(action);
            const QAction::MenuRole role = action->menuRole();
            // Heuristic roles are never tracked. For any other role, each entry after the first
            // one with it is added and then taken out again, and the role stays marked.
            if (role != QAction::TextHeuristicRole) {
                if (m_placedRoles[role]) menu->removeAction(action);
                m_placedRoles[role] = true;
            }
            // Invisible entries stay in the menu, only hidden, so a later opening of the PopupMenu
            // can show them again.
            if (!item->isVisible()) action->setVisible(false);
        }
        return true;
    }
    auto* list = static_cast<ActionList*>(object);
    ActionItem* header = headerOf(list);
    // Unlike a bar menu, a submenu whose header has no action fails here, before makeSubmenu is
    // reached.
    if (!header || !header->getAction()) return false;
    if (!header->isVisible()) return true;
    QMenu* popup = makeSubmenu(header, menu);
    menu->addAction(header->getAction());
    for (list->Next(); ActionObject* entry = list->GetActionObject(); list->Next()) buildQtMenu(entry, popup);
    return true;
}

QMenu* QTMenuFactoryUI::makeSubmenu(ActionItem* header, QWidget* parent) {
    QAction* action = header->getAction();
    if (!action) return nullptr;
    if (!header->getCommandName().empty()) {
        JVX_MessageBox::Ok(w1252("Der Menüeintrag '") + header->getCaption() +
                               w1252("' ist ein Popup-Menü und darf keinen Command-Namen haben!"),
                           QMessageBox::Warning, nullptr);
        // Cutting every triggered connection keeps the header from running the command while it
        // opens its submenu.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    }
    auto* popup = new PopupMenu(parent);
    popup->setObjectName(Encoding::toQString(header->getCaption()));
    // The header's action now opens this popup wherever it is added, on the bar or in a parent
    // menu.
    action->setMenu(popup);
    return popup;
}
