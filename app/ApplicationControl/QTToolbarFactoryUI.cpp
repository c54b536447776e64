/*
 * Builds and runs one toolbar of the main window. createAction makes ToolbarActions keyed by icon
 * set name and attaches the factory to each command, so any state change refreshes the buttons. A
 * navigation observer made in the constructor watches the nodes whose captions the buttons and
 * popup entries show, and calls back into updateToolButtons. Option style flags map onto Qt button
 * styles, icon sizes and the palettes that initUI builds lazily. Visibility is read from and
 * written to a configured section and key. Popup entries carry ids counted up from a base and go
 * to the command window's evToolCommand(int).
 */
#include "app/ApplicationControl/QTToolbarFactoryUI.h"

#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/MessageBox.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/TDLNode.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/options/OptionsConst.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace {

int g_screenHeightForTesting = -1;

int screenHeight() {
    // A test height of 0 or more overrides the screen. With no screen the height is 0, so the
    // automatic style shows no titles.
    if (g_screenHeightForTesting >= 0) return g_screenHeightForTesting;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

// Above this many pixels of screen height the automatic style shows titles.
constexpr int kTitlesFromScreenHeight = 800;

// A tool button with a menu is narrower by its arrow.
constexpr int kMenuArrowWidth = 12;

QString captionOf(const cRef<cTDLNode>& node) { return Encoding::toQString(node->GetCaption()); }

}  // namespace

QTToolbarFactoryUI::QTToolbarFactoryUI() : QTToolbarFactoryUI(false, true, true) {}

// The observer is registered here and unregistered in the destructor; its callbacks reach this
// factory.
QTToolbarFactoryUI::QTToolbarFactoryUI(bool bigSymbols, bool showTitles, bool titlesBelow)
    : m_navigationObserver(new cNavigationObserverUpdateToolBar([this] { updateToolButtons(); },
                                                                  [this] { navigationEnded(); })),
      m_bigSymbols(bigSymbols),
      m_showTitles(showTitles),
      m_titlesBelow(titlesBelow) {
    SystemFunctions::theInstance()->registerNavigationObserver(m_navigationObserver.GetPtr());
}

QTToolbarFactoryUI::~QTToolbarFactoryUI() {
    m_actions.clear();
    SystemFunctions::theInstance()->unregisterNavigationObserver(m_navigationObserver.GetPtr());
}

void QTToolbarFactoryUI::followNavigation() {
    SystemFunctions& program = *SystemFunctions::theInstance();
    program.unregisterNavigationObserver(m_navigationObserver.GetPtr());
    program.registerNavigationObserver(m_navigationObserver.GetPtr());
}

int QTToolbarFactoryUI::translateAutomaticStyle(int style) {
    // Only the automatic bit is checked, and the other bits of an automatic style are dropped. A
    // 1080-pixel screen gives SymbolsSmall | TitlesBottom, while a 768-pixel screen, or exactly
    // 800, gives SymbolsSmall | TitlesOff.
    if (!(style & OptionsConst::SymbolsAuto)) return style;
    return OptionsConst::SymbolsSmall |
           (screenHeight() > kTitlesFromScreenHeight ? OptionsConst::TitlesBottom : OptionsConst::TitlesOff);
}

void QTToolbarFactoryUI::setScreenHeightForTesting(int height) { g_screenHeightForTesting = height; }

void QTToolbarFactoryUI::setLayout(int style) {
    // The first call builds the palettes and fonts; without a toolbar nothing changes.
    if (!m_initialised && !initUI()) return;
    m_showTitles = !(style & OptionsConst::TitlesOff);
    m_bigSymbols = style & OptionsConst::SymbolsBig;
    m_titlesBelow = style & OptionsConst::TitlesBottom;
    m_textOnly = style & OptionsConst::SymbolsText;

    // Text-only overrides the title flags, and titles sit beside the icon only when TitlesBottom
    // is clear.
    if (m_textOnly) m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (m_showTitles) m_toolbar->setToolButtonStyle(m_titlesBelow ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    else m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_toolbar->setFont(m_textOnly ? m_textFont : m_symbolFont);
    m_toolbar->setPalette(m_textOnly ? m_textPalette : m_symbolPalette);
    // Big symbols are 32 pixels square; all others are 24.
    const int side = m_bigSymbols ? 32 : 24;
    m_toolbar->setIconSize(QSize(side, side));
}

void QTToolbarFactoryUI::toggleToolbar() {
    if (m_toolbar) showToolbar(!m_toolbar->isVisible());
}

void QTToolbarFactoryUI::showToolbar(bool show) {
    if (m_toolbar) m_toolbar->setVisible(show);
}

void QTToolbarFactoryUI::enableToolbar(bool enable) {
    if (!m_toolbar) return;
    m_toolbar->setEnabled(enable);
    // Disabling also hides the toolbar, and enabling shows it.
    m_toolbar->setVisible(enable);
}

// A change in any observed command refreshes all buttons, not only the button of that command.
void QTToolbarFactoryUI::notifyCommandStateChanged(const std::string&) { updateToolButtons(); }

bool QTToolbarFactoryUI::initUI() {
    if (m_initialised) return true;
    if (!m_toolbar) return false;
    m_toolbar->setAutoFillBackground(false);

    m_symbolPalette = QApplication::palette();
    const QBrush top(JVXColors::getColor(JVXColors::ToolbarTop, QColor(68, 122, 210)));
    const QBrush bottom(JVXColors::getColor(JVXColors::ToolbarBottom, QColor(50, 77, 127)));
    const QBrush disabledText(JVXColors::getColor("DisabledToolbarText", Qt::black));
    m_symbolPalette.setBrush(QPalette::All, QPalette::Button, top);
    m_symbolPalette.setBrush(QPalette::All, QPalette::AlternateBase, bottom);
    m_symbolPalette.setBrush(QPalette::Active, QPalette::ButtonText,
                             QBrush(JVXColors::getColor("NormalToolbarText", Qt::white)));
    m_symbolPalette.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    m_symbolPalette.setBrush(QPalette::All, QPalette::Mid, disabledText);
    m_symbolPalette.setBrush(QPalette::All, QPalette::Light, QBrush(JVXColors::getAlphaMidLightColor()));
    m_symbolPalette.setBrush(QPalette::All, QPalette::Dark, QBrush(JVXColors::getAlphaMidColor()));
    // The text palette starts as a copy of the finished symbol palette, so both share every brush
    // set above.
    m_textPalette = m_symbolPalette;

    // The symbol font is the toolbar's font as it stands on the first call.
    m_symbolFont = m_toolbar->font();
    m_textFont = JVXFonts::theInstance()->getFont("Toolbar");
    m_initialised = true;
    return true;
}

bool QTToolbarFactoryUI::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        updateToolbar();
        // The filter removes itself, so only the first Show updates the toolbar. Returning false
        // lets the event go on to the widget.
        watched->removeEventFilter(this);
    }
    return false;
}

void QTToolbarFactoryUI::clearButtons() {
    if (m_toolbar) m_toolbar->clear();
    m_actions.clear();
    // The command cache is emptied along with the actions, since it is keyed by action pointer.
    m_buttonCommands.clear();
}

bool QTToolbarFactoryUI::isToolbarVisible() const { return m_toolbar && m_toolbar->isVisible(); }

void QTToolbarFactoryUI::updateVisibility() {
    // With no stored value, the default of 1 shows the toolbar.
    showToolbar(cConfiguration::theInstance()->GetInt(m_configurationSection.c_str(), m_configurationKey.c_str(), 1) != 0);
}

void QTToolbarFactoryUI::saveToolBarVisibility() {
    // Without a section and a key, nothing is stored.
    if (m_configurationSection.empty() || m_configurationKey.empty()) return;
    cConfiguration::theInstance()->Write(m_configurationSection.c_str(), m_configurationKey.c_str(),
                                         isToolbarVisible() ? 1 : 0);
}

void QTToolbarFactoryUI::setConfigurationLocation(const std::string& section, const std::string& key) {
    m_configurationSection = section;
    m_configurationKey = key;
}

int QTToolbarFactoryUI::getNormalizedButtonWidth() const {
    if (!m_toolbar) return 0;
    int widest = 0;
    for (const QToolButton* button : m_toolbar->findChildren<QToolButton*>()) {
        if (!button->isVisible()) continue;
        // Hidden buttons are ignored, and a button with a menu loses its arrow width: a size hint
        // of 60 with a menu counts as 48.
        const int width = button->sizeHint().width() - (hasMenu(button) ? kMenuArrowWidth : 0);
        widest = std::max(widest, width);
    }
    return widest;
}

bool QTToolbarFactoryUI::hasMenu(const QToolButton* button) {
    // A toolbar's own button shows the menu of its action.
    return button->menu() || (button->defaultAction() && button->defaultAction()->menu());
}

void QTToolbarFactoryUI::updateIconSets(int style) {
    if (!m_toolbar) return;
    for (const auto& entry : m_actions) entry.second->updateIconSet(style);
}

void QTToolbarFactoryUI::monitorNode(cTDLNode* node) { m_navigationObserver->monitorNode(node); }

void QTToolbarFactoryUI::clearMonitorList() { m_navigationObserver->clearMonitorList(); }

int QTToolbarFactoryUI::evalActionItemID(const std::string& commandName, int) {
    const int id = ActionStructureRegistry::theInstance()->getIDofCommand(commandName);
    // Any non-zero id is used as it is; 0 shows a warning and gives -1.
    if (id != 0) return id;
    JVX_MessageBox::Ok("Das ActionItem '" + commandName + "' ist noch nicht registriert.", QMessageBox::Warning,
                       nullptr);
    return -1;
}

void QTToolbarFactoryUI::registerAtCommand(const std::string& commandName) {
    Command* command = CommandRegistry::theInstance()->getCommand(commandName);
    // A name without a registered command is not observed.
    if (!command) return;
    // Two buttons of one command refresh the toolbar once per change.
    const std::vector<Command*>& observed = getObservedCommands();
    if (std::find(observed.begin(), observed.end(), command) == observed.end()) command->attach(this);
}

ToolbarAction* QTToolbarFactoryUI::createAction(const std::string& caption, const std::string& toolTip,
                                                const std::string& commandName, int id,
                                                const std::string& iconSetName, int style) {
    try {
        if (!commandName.empty()) {
            // A command name replaces the id passed in, with -1 for an unknown command.
            id = evalActionItemID(commandName, id);
            registerAtCommand(commandName);
        }
        auto* action = new ToolbarAction(m_toolbar, id, iconSetName);
        action->updateIconSet(style);
        // emplace keeps the first action stored under an icon set name. A second action with the
        // same name stays out of m_actions, so updateIconSets does not reach it.
        m_actions.emplace(iconSetName, action);
        action->setText(Encoding::toQString(caption));
        // Without a tool tip, the caption serves as one.
        action->setToolTip(Encoding::toQString(toolTip.empty() ? caption : toolTip));
        return action;
    } catch (const std::exception&) {
        return nullptr;
    }
}

Command* QTToolbarFactoryUI::buttonCommand(ToolbarAction* action, const char* commandName) {
    // A change in the registry's edit count throws away every cached lookup, so a command
    // registered or removed since then is looked up afresh.
    const unsigned long edits = CommandRegistry::edits();
    if (edits != m_registryEdits) {
        m_buttonCommands.clear();
        m_registryEdits = edits;
    }
    auto known = m_buttonCommands.find(action);
    // A cached null is returned too, as long as the name is unchanged; a new name for the action
    // is looked up again.
    if (known != m_buttonCommands.end() && known->second.name == commandName) return known->second.command;
    Command* command = CommandRegistry::theInstance()->getCommand(commandName);
    m_buttonCommands[action] = {commandName, command};
    return command;
}

void QTToolbarFactoryUI::updateButtonState(ToolbarAction* action, const char* commandName) {
    if (!action) return;
    const Command* command = buttonCommand(action, commandName);
    if (!command) return;
    action->setEnabled(command->isExecutable());
    // Checked means state 0, as in PopupMenu.
    action->setChecked(command->getState() == 0);
    const std::string whatsThis = command->getWhatsThis();
    // An empty text leaves the earlier What's This text in place.
    if (!whatsThis.empty()) action->setWhatsThis(Encoding::toQString(whatsThis));
}

void QTToolbarFactoryUI::updateButtonByNode(ToolbarAction* action, cRef<cTDLNode> node, std::string text) {
    if (node != nullptr) {
        monitorNode(node.GetPtr());
        // Text "Open" and caption "Report" give "Open: Report", and an empty text gives just
        // "Report". Without a node the button is disabled and shows the text alone.
        if (!text.empty()) text += ": ";
        text += node->GetCaption();
        action->setEnabled(true);
    } else {
        action->setEnabled(false);
    }
    action->setToolTipText(text);
}

bool QTToolbarFactoryUI::buildPopupMenu(QMenu* menu, ToolbarAction* action, const std::vector<cTDLNode*>& nodes,
                                        QActionParameter base) {
    if (menu) {
        // A menu passed in is emptied and refilled; otherwise a new menu is attached to the
        // action.
        menu->clear();
    } else {
        menu = new QMenu;
        menu->setObjectName("QTToolbarPopupMenu");
        action->setMenu(menu);
    }
    int number = 1;
    for (cTDLNode* node : nodes) {
        monitorNode(node);
        // Each node is monitored, and ids count up from base.id: with 500 and two nodes, the
        // entries get 501 and 502, each also as its parameter.
        const int id = base.id + number++;
        IdMenu::insertItem(menu, captionOf(node), m_commandWindow, SLOT(evToolCommand(int)), QKeySequence(),
                           QActionParameter(id, id));
    }
    return true;
}

void QTToolbarFactoryUI::updatePopupItemByNode(QMenu* menu, int id, cRef<cTDLNode> node, std::string text) {
    if (node == nullptr) {
        // Without a node the entry is hidden, keeping its id and text.
        IdMenu::setItemVisible(menu, id, false);
        return;
    }
    monitorNode(node.GetPtr());
    // A lone ampersand would be taken as the mnemonic mark.
    const QString caption = captionOf(node).replace(" & ", " && ");
    // The text is put before the caption with no separator.
    IdMenu::changeItem(menu, id, Encoding::toQString(text) + caption);
    IdMenu::setItemVisible(menu, id, true);
}

void QTToolbarFactoryUI::clearPopupMenuTexts(QMenu* menu) {
    // Entries keep their ids and stay in the menu, empty and hidden, for updatePopupItemByNode to
    // fill again.
    for (QAction* action : menu->actions()) {
        action->setText(QString());
        action->setVisible(false);
    }
}

bool QTToolbarFactoryUI::checkItemAlreadyExists(QMenu* menu, const QString& text) {
    for (int index = 0;; ++index) {
        // The walk ends with false at the first position whose id is 0 or less; a matching text
        // before that gives true.
        const int id = IdMenu::idAt(menu, index).id;
        if (id <= 0) return false;
        if (IdMenu::text(menu, id) == text) return true;
    }
}

void QTToolbarFactoryUI::updatePopupMenuState(QMenu* menu, int id, bool checked) { IdMenu::setItemChecked(menu, id, checked); }
