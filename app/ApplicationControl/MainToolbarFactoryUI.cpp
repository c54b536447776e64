/*
 * Builds and keeps up to date the main toolbar of one main window. It holds history buttons
 * grouped in a box with a drop-down of the whole history, command buttons whose captions and
 * tooltips come from the data model by tag replacement, a button whose popup is built from the
 * registered "MainToolbar" action structure, and the search field moved over from the menu bar's
 * corner. buildToolbar drops the pointers of any earlier toolbar, reads the feature switches once
 * and creates the widgets. It then applies style, visibility, icons and widths, and finally pulls
 * every command's state. Later changes come through updateToolButtons, refreshAll and
 * styleChanged, which return early while no toolbar exists. The history drop-down is rebuilt from
 * the navigation each time it is about to show.
 */
#include "app/ApplicationControl/MainToolbarFactoryUI.h"

#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionList.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/JVXToolBar.h"
#include "app/ApplicationControl/PopupMenu.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/ApplicationControl/ToolbarHost.h"
#include "app/ApplicationControl/ToolbarOptionObserver.h"
#include "app/ApplicationControl/ToolbarPixMapper.h"
#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/UndoRedo.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNode.h"
#include "app/QtExtensions/BaseStyle.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/options/OptionsConst.h"
#include "datamodel/model/NDX.h"
#include "services/Encoding.h"

#include <QBoxLayout>
#include <QLayout>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const char* const kToolbarVisibleKey = "MainToolbarVisible";
const char* const kFilingStructure = "MainToolbar";
// isButtonVisible appends "." and the button's name to this path.
const char* const kToolbarNodes = "/.System.Program.Menu.ToolBar.SubMenu";
const char* const kCurrentForm = "AktuellesFormular";
// Optional: when no STRING node is here, the built-in tooltip stays.
const char* const kTaxCheckerToolTip = "/.System.Program.AppConfig.Inspector.ToolbarToolTip";
const char* const kReferenceWorkName = "/.System.Program.HelpSystem.Vexaro.BuchName";

// The fewest and most steps a history popup lists on each side.
constexpr int kFewestHistorySteps = 2;
constexpr int kMostHistorySteps = 24;
// Used when the configuration has no value. historyMaxSize clamps any value to 2 through 24, so 30
// gives 24 and 1 gives 2.
constexpr int kDefaultHistorySteps = 10;
// Undo and redo popups undo directly up to this many steps.
constexpr int kDirectUndoSteps = 10;
// The narrowest command button.
constexpr int cnButtonWidth = 93;
// Added to the fixed width of a command button that carries a menu.
constexpr int kMenuArrowWidth = 12;
// Fixed width of the history drop-down button in every style but text only, which widens it to at
// least kTextOnlyDropDownWidth.
constexpr int kDropDownWidth = 15;
constexpr int kTextOnlyDropDownWidth = 60;
constexpr int kBoldWeight = 75;

// Command button ids are offsets into the toolbar's id block, so the save button with offset 6
// gets CMBASE_TOOLBAR.id + 6.
int toolbarId(int offset) { return CMBASE_TOOLBAR.id + offset; }

bool featureEnabled(const char* name) { return ApplicationFeatures::theInstance()->featureEnabled(name); }

std::string replaceTags(const std::string& text) { return AppNameTagReplacer::theInstance()->processString(text); }

// A STRING node's text; false for a missing node or another kind.
bool readString(const char* path, std::string& text) {
    // The caller's text is overwritten only on success, so a default set beforehand survives a
    // missing node or a failed read.
    std::string value;
    try {
        if (!cDataManagement::theInstance()->Get(NDX(path), value)) return false;
    } catch (const std::exception&) {
        return false;
    }
    text = std::move(value);
    return true;
}

// A lone ampersand in a menu text would be taken as the mnemonic mark.
QString menuText(const cTDLNode* node) { return Encoding::toQString(node->GetCaption()).replace(" & ", " && "); }

// False both when no command is registered under the name and when its execute call reports
// failure.
bool runIfRegistered(const char* name) {
    Command* command = CommandRegistry::theInstance()->getCommand(name);
    return command && command->execute();
}

}  // namespace

// One instance per process, created on the first call; its destructor runs at program exit.
MainToolbarFactoryUI* MainToolbarFactoryUI::theInstance() {
    static MainToolbarFactoryUI instance;
    return &instance;
}

MainToolbarFactoryUI::MainToolbarFactoryUI()
    : QTToolbarFactoryUI(false, true, true), m_navigation(ToolbarHost::navigation()) {
    m_optionObserver = cRef<ToolbarOptionObserver>(new ToolbarOptionObserver(this));
    setConfigurationLocation(OptionsConst::iniSecToolbar, kToolbarVisibleKey);
}

// The popups are QPointers, so one already destroyed with its toolbar reads null and its delete
// does nothing.
MainToolbarFactoryUI::~MainToolbarFactoryUI() {
    delete m_backPopup;
    delete m_forwardPopup;
}

int MainToolbarFactoryUI::historyMaxSize() {
    const int size = cConfiguration::theInstance()->GetInt(OptionsConst::iniSecNavigation,
                                                           OptionsConst::iniValHistoryMaxSize, kDefaultHistorySteps);
    return std::clamp(size, kFewestHistorySteps, kMostHistorySteps);
}

// Read from the configuration on every call, with SymbolsAuto as default, so buttons created later
// pick up a changed setting.
int MainToolbarFactoryUI::currentStyle() const {
    return cConfiguration::theInstance()->GetInt(OptionsConst::iniSecToolbar, OptionsConst::iniValToolbarStil,
                                                 OptionsConst::SymbolsAuto);
}

MainToolbarFactoryUI::Features MainToolbarFactoryUI::readFeatures() {
    Features features;
    features.history = featureEnabled("VerlaufButtonsEnabled");
    features.taxHandbook = featureEnabled("TaxBookSymbolEnabled");
    features.serviceChargeIcon = featureEnabled("NebenkButtonEnabled");
    features.tour = featureEnabled("RoterFadenEnabled");
    features.taxChecker = featureEnabled("InspectorEnabled");
    const Command* database = CommandRegistry::theInstance()->getCommand("ViewDatabase");
    // The law database needs both the feature switch and a registered "ViewDatabase" command that
    // is executable at this moment. The result holds until the next buildToolbar.
    features.lawDatabase = featureEnabled("RechtsdbEnabled") && database && database->isExecutable();
    return features;
}

// Only forgets the previous toolbar: its widgets stay with their Qt parents and are not deleted
// here, apart from the two one-sided history popups. m_toolbar keeps its old value until
// buildToolbar assigns the new bar.
void MainToolbarFactoryUI::forgetToolbar() {
    m_actions.clear();
    m_buttonCommands.clear();
    for (ToolbarAction** action : {&m_back, &m_forward, &m_history, &m_save, &m_print, &m_filing, &m_attachment,
                                   &m_form, &m_result, &m_taxChecker, &m_tour, &m_referenceWork, &m_taxHandbook,
                                   &m_lawDatabase})
        *action = nullptr;
    delete m_backPopup;
    delete m_forwardPopup;
    m_filingCommand.clear();
    m_formVisible = false;
    m_historyPopup = nullptr;
    m_historyBox = nullptr;
    m_historyColumn = nullptr;
    m_historyRow = nullptr;
    m_lowerLabel = nullptr;
    m_sideLabel = nullptr;
    m_spacer = nullptr;
    m_backButton = nullptr;
    m_forwardButton = nullptr;
    m_historyButton = nullptr;
    m_searchBox = nullptr;
    m_searchLayout = nullptr;
    m_searchLabel = nullptr;
}

QToolBar* MainToolbarFactoryUI::buildToolbar(QMainWindow* window, ActionStructure*, unsigned int) {
    // Runs first, so nothing below touches widgets of an earlier window's toolbar.
    forgetToolbar();
    m_commandWindow = window;
    // Read before any widget is made, as the history box and several buttons depend on these
    // switches.
    m_features = readFeatures();
    // A new window may come with a new navigation manager.
    followNavigation();
    if (Navigation* navigation = ToolbarHost::navigation()) m_navigation = navigation;

    auto* toolbar = new JVXToolBar("Symbolleiste", window);
    m_toolbar = toolbar;
    toolbar->setObjectName("Symbolleiste");
    toolbar->setWhatsThis("MainToolBar");
    toolbar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Without a window the bar is still built but not docked, and createButtons then adds no
    // button.
    if (window) window->addToolBar(Qt::TopToolBarArea, toolbar);
    toolbar->installEventFilter(this);
    // The connection covers later style changes. The explicit styleChanged calls below cover the
    // style the bar starts with, since the signal fires only on a change.
    connect(toolbar, &QToolBar::toolButtonStyleChanged, this, &MainToolbarFactoryUI::styleChanged);

    if (m_features.history) createHistoryBox();
    createButtons();
    // The side caption is added after the buttons, so it closes the history row.
    if (m_features.history && m_historyRow) {
        m_sideLabel = new JVXToolLabel("Verlauf", m_historyBox);
        m_sideLabel->setAlignment(Qt::AlignCenter);
        m_sideLabel->setMinimumWidth(50);
        m_historyRow->addWidget(m_sideLabel);
        styleChanged(toolbar->toolButtonStyle());
    }
    registerAtCommand("SetPassword");
    refreshAll();

    // The menu bar of this window only, should another have been built last.
    QMenuBar* bar = QTMenuFactoryUI::theInstance()->getMenuBar();
    if (bar && window && bar->window() == window) {
        // The stretch pushes the search box to the right end of the bar.
        auto* stretch = new QWidget(toolbar);
        stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        toolbar->addWidget(stretch);
        createSearchBox(bar);
        styleChanged(toolbar->toolButtonStyle());
    }

    // Applied only to the children that exist now. Without a shared style, the bar keeps the
    // application style.
    QStyle* style = BaseStyle::sharedMacStyle();
    if (style) {
        toolbar->setStyle(style);
        for (QWidget* child : toolbar->findChildren<QWidget*>()) child->setStyle(style);
    }
    // The buttons show their commands' states from the start, not only from
    // the first change.
    updateToolButtons();
    return toolbar;
}

void MainToolbarFactoryUI::createHistoryBox() {
    // The box is a column: the row the history buttons go into, a caption below them and a spacer
    // whose size styleChanged sets. It joins the toolbar only in createHistoryButtons, after its
    // buttons.
    m_historyBox = new QWidget(m_toolbar);
    m_historyBox->setObjectName("ToolbarHistoryBox");
    m_historyBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    m_historyColumn = new QVBoxLayout(m_historyBox);
    m_historyColumn->setContentsMargins(0, 0, 0, 0);
    m_historyColumn->setSpacing(0);
    m_historyRow = new QHBoxLayout;
    m_historyRow->setContentsMargins(0, 0, 0, 0);
    m_historyRow->setSpacing(0);
    m_historyColumn->addLayout(m_historyRow);
    m_lowerLabel = new JVXToolLabel("Verlauf", m_historyBox);
    m_lowerLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_historyColumn->addWidget(m_lowerLabel);
    m_spacer = new QSpacerItem(1, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_historyColumn->addItem(m_spacer);
}

JVXToolButton* MainToolbarFactoryUI::createHistoryButton(ToolbarAction* action) {
    auto* button = new JVXToolButton(m_historyBox);
    button->setFocusPolicy(Qt::ClickFocus);
    // As the toolbar's own buttons: a panel only under the mouse.
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    if (action) button->setDefaultAction(action);
    m_historyRow->addWidget(button);
    return button;
}

void MainToolbarFactoryUI::createHistoryButtons() {
    const int style = currentStyle();
    // The id equals the back-side entry one step away in the history drop-down (back base plus
    // one), so the button acts as a pick of the nearest earlier dialog. The forward button
    // likewise.
    m_back = createAction("", w1252("Verlauf zurück"), "", CMBASE_TOOLBAR_HISTORY_BACK.id + 1, "zurueck", style);
    m_forward = createAction("", "Verlauf vor", "", CMBASE_TOOLBAR_HISTORY_FORW.id + 1, "vor", style);
    // Stands for the whole history on the drop-down button, which is
    // therefore disabled while there is no history on either side.
    m_history = createAction("", "Verlauf", "", -1, "dropdown", style);
    // The button takes its what's-this from its action at every change.
    if (m_history) m_history->setWhatsThis("ToolbarHistoryVerlauf");
    if (m_back) m_back->setWhatsThis("ToolbarHistoryBack");
    if (m_forward) m_forward->setWhatsThis("ToolbarHistoryNext");

    // Order in the row: back, forward, the drop-down, and later the side caption.
    m_backButton = createHistoryButton(m_back);
    m_forwardButton = createHistoryButton(m_forward);
    m_historyPopup = new QMenu(m_toolbar);
    m_historyPopup->setObjectName("ToolbarHistoryPopup");
    // Filled only when about to show, so the menu lists the history as it is at that moment.
    connect(m_historyPopup, &QMenu::aboutToShow, this, &MainToolbarFactoryUI::buildHistoryPopup);
    m_historyButton = createHistoryButton(m_history);
    m_historyButton->setWhatsThis("ToolbarHistoryVerlauf");
    // InstantPopup opens the menu on any click on the button.
    m_historyButton->setPopupMode(QToolButton::InstantPopup);
    m_historyButton->setMenu(m_historyPopup);
    m_toolbar->addWidget(m_historyBox);
}

ToolbarAction* MainToolbarFactoryUI::addButton(const std::string& caption, const std::string& toolTip,
                                               const std::string& command, int offset, const std::string& icon) {
    // Buttons appear in the order of the addButton calls. A failed createAction adds nothing and
    // returns null into the member.
    ToolbarAction* action = createAction(caption, toolTip, command, toolbarId(offset), icon, currentStyle());
    if (!action) return nullptr;
    m_toolbar->addAction(action);
    ToolbarHost::connectToWindow(action, m_commandWindow);
    return action;
}

void MainToolbarFactoryUI::createButtons() {
    // Both a window for the commands and a bar are needed; otherwise no button is made, history
    // ones included.
    if (!m_commandWindow || !m_toolbar) return;
    if (m_features.history && m_historyBox) {
        createHistoryButtons();
        for (ToolbarAction* action : {m_back, m_forward}) ToolbarHost::connectToWindow(action, m_commandWindow);
    }

    // The offsets do not follow the toolbar order: the later buttons use 13, 15, 14, 20, 19 and
    // 16.
    m_save = addButton("Sichern", replaceTags("[[FileNames.FileName]] speichern"), "FileSave", 6, "sichern");
    m_print = addButton("Drucken", "Druckauswahl", "FilePrint", 7, "drucken");
    m_filing = createElsterButton(m_toolbar);
    if (m_filing) {
        m_filing->setWhatsThis("ToolbarElster");
        m_toolbar->addAction(m_filing);
        ToolbarHost::connectToWindow(m_filing, m_commandWindow);
        // widgetForAction has a button only after addAction, so popup mode and names are set
        // afterwards.
        if (auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(m_filing))) {
            button->setObjectName("ToolbarElsterButton");
            button->setPopupMode(QToolButton::InstantPopup);
            button->setWhatsThis("ToolbarElster");
        }
    }
    m_attachment = addButton("Anlage", "Aktuelle Anlage", "ViewAnlage", 8, "anlage");
    // Read once per build; updateToolButtons skips the form button while this is false.
    m_formVisible = isButtonVisible(kCurrentForm);
    if (m_formVisible)
        m_form = addButton(replaceTags("[[/.System.Program.Menu.ToolBar.SubMenu.AktuellesFormular.Caption]]"),
                           replaceTags("[[/.System.Program.Menu.ToolBar.SubMenu.AktuellesFormular.Hint]]"),
                           "ViewFormular", 9, "formular");
    m_result = addButton(replaceTags("[[/.System.Program.Menu.ToolBar.SubMenu.Ergebnis.Caption]]"),
                         replaceTags("[[/.System.Program.Menu.ToolBar.SubMenu.Ergebnis.Hint]]"), "ViewTaxForm", 10,
                         "ergebnis");
    if (m_features.taxChecker) {
        // Built-in tooltip, kept unless the content holds its own text.
        std::string toolTip = w1252("Steuerprüfer starten");
        readString(kTaxCheckerToolTip, toolTip);
        m_taxChecker = addButton(w1252("Prüfer"), toolTip, "ShowTaxChecker", 15, "pruefer");
        if (m_taxChecker) m_taxChecker->setCheckable(true);
    }
    if (m_features.tour) {
        m_tour = addButton(replaceTags("[[Interview.Name]]"), replaceTags("[[Interview.Name]] ein-/ausblenden"),
                           "ToggleTarbit", 14, "faden");
        if (m_tour) m_tour->setCheckable(true);
        for (const char* command : {"CloseTarbit", "ShowTarbit", "PickTarbit"}) registerAtCommand(command);
    }
    std::string bookName;
    // The content's book name is used only when it can be read and is not empty.
    const bool named = readString(kReferenceWorkName, bookName) && !bookName.empty();
    // Always created; refreshLayout decides whether it is shown, and the service-charge switch
    // picks its icon.
    m_referenceWork = addButton("Lexor", named ? bookName + " starten" : "Lexor starten", "ShowLexor", 20,
                                m_features.serviceChargeIcon ? "lexor_recht_CD" : "lexor_CD");
    if (m_features.taxHandbook)
        m_taxHandbook = addButton("Zirkon", replaceTags("[[TaxBook.Name]]"), "ViewSteuerbuch", 19, "zirkon");
    if (m_features.lawDatabase)
        m_lawDatabase = addButton("Recht", "Rechtsdatenbank starten", "ViewDatabase", 16, "rechts-db");

    for (QToolButton* button : commandButtons()) button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    // Clearing each layout item's alignment lets the item fill its cell instead of being placed
    // inside it.
    if (QLayout* layout = m_toolbar->layout())
        for (int index = 0; index < layout->count(); ++index) layout->itemAt(index)->setAlignment(Qt::Alignment());
}

std::vector<QToolButton*> MainToolbarFactoryUI::commandButtons() const {
    std::vector<QToolButton*> buttons;
    if (!m_toolbar) return buttons;
    for (QAction* action : m_toolbar->actions()) {
        // Widgets added with addWidget (history box, stretch, search box) come as QWidgetActions
        // and are skipped, leaving only buttons made for plain actions.
        if (qobject_cast<QWidgetAction*>(action)) continue;
        if (auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action))) buttons.push_back(button);
    }
    return buttons;
}

ToolbarAction* MainToolbarFactoryUI::createElsterButton(QWidget* parent) {
    try {
        // The structure is a root list whose first object is the submenu built from the toolbar
        // path. That submenu's first object is its header item, and everything after it becomes
        // the popup's entries.
        ActionStructure* structure = ActionStructureRegistry::theInstance()->get(kFilingStructure);
        if (!structure) return nullptr;
        structure->First();
        auto* root = dynamic_cast<ActionList*>(structure->GetActionObject());
        if (!root) return nullptr;
        root->First();
        auto* list = dynamic_cast<ActionList*>(root->GetActionObject());
        if (!list) return nullptr;
        list->First();
        auto* header = dynamic_cast<ActionItem*>(list->GetActionObject());
        // A hidden or missing header means no button at all.
        if (!header || !header->isVisible()) return nullptr;
        list->Next();
        ActionObject* first = list->GetActionObject();
        if (!first) return nullptr;

        // Caption, hint and icon come from the header. The command is that of the first entry,
        // which updateToolButtons later uses for the button's state through m_filingCommand.
        ToolbarAction* action = createAction(header->getCaption(), header->getHintText(), first->getCommandName(),
                                             toolbarId(13), header->getIconName(), currentStyle());
        if (!action) return nullptr;
        m_filingCommand = first->getCommandName();
        auto* popup = new PopupMenu(parent);
        popup->setObjectName("PopupElster");
        action->setMenu(popup);
        QTMenuFactoryUI& menus = *QTMenuFactoryUI::theInstance();
        // The list's cursor runs from the first entry until GetActionObject yields null, and the
        // menu factory builds each entry into the popup.
        for (ActionObject* entry = first; entry; list->Next(), entry = list->GetActionObject())
            menus.buildQtMenu(entry, popup);
        return action;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void MainToolbarFactoryUI::createSearchBox(QMenuBar* bar) {
    m_searchBox = new QWidget(m_toolbar);
    m_searchBox->setObjectName("ToolbarSearchBox");
    m_searchLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_searchBox);
    m_searchLayout->setContentsMargins(0, 0, 0, 0);
    m_searchLayout->setSpacing(0);
    if (QWidget* searchBar = bar->cornerWidget(Qt::TopRightCorner)) {
        // Visibility is read before the move and restored after it, as re-parenting hides a
        // widget.
        const bool shown = !searchBar->isHidden();
        bar->setCornerWidget(nullptr, Qt::TopRightCorner);
        // Matched to the back button's height so the field and the history buttons line up;
        // without history buttons the field keeps its own height.
        if (m_backButton) searchBar->setFixedHeight(m_backButton->sizeHint().height());
        m_searchLayout->addWidget(searchBar);
        searchBar->setVisible(shown);
    }
    m_searchLabel = new JVXToolLabel("Suchen", m_searchBox);
    m_searchLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_searchLayout->addWidget(m_searchLabel);
    m_toolbar->addWidget(m_searchBox);
}

bool MainToolbarFactoryUI::isButtonVisible(std::string name) {
    try {
        Node* node = cDataManagement::theInstance()->GetNode(NDX(std::string(kToolbarNodes) + "." + name));
        if (!node) return false;
        bool visible = true;
        // A node without a readable Visible value counts as visible; a missing node or an
        // exception counts as hidden.
        if (!cDataManagement::theInstance()->Get(node, NDX("Visible"), visible)) return true;
        return visible;
    } catch (const std::exception&) {
        return false;
    }
}

void MainToolbarFactoryUI::updateToolButtons() {
    if (!m_toolbar) return;
    // The monitored nodes start again from the active one; the history drop-down adds its nodes
    // when it is next built.
    clearMonitorList();
    if (m_navigation) monitorNode(m_navigation->GetActiveNode());

    // Save goes first, as its new state drives the window's modified mark just below.
    updateButtonState(m_save, "FileSave");
    // Only a change, as a title without the "[*]" placeholder earns a
    // warning each time.
    if (m_save && m_commandWindow && m_commandWindow->isWindowModified() != m_save->isEnabled())
        m_commandWindow->setWindowModified(m_save->isEnabled());
    updateButtonState(m_print, "FilePrint");
    updateButtonState(m_result, "ViewTaxForm");
    // The filing button follows the command of its popup's first entry.
    if (m_filing) updateButtonState(m_filing, m_filingCommand.c_str());
    updateButtonState(m_attachment, "ViewAnlage");
    if (m_formVisible) updateButtonState(m_form, "ViewFormular");
    updateButtonState(m_referenceWork, "ShowLexor");
    if (m_features.taxHandbook) updateButtonState(m_taxHandbook, "ViewSteuerbuch");
    if (m_features.taxChecker) updateButtonState(m_taxChecker, "ShowTaxChecker");
    if (m_features.tour) updateButtonState(m_tour, "ToggleTarbit");
    if (m_features.lawDatabase) updateButtonState(m_lawDatabase, "ViewDatabase");

    if (m_features.history && m_back && m_forward) {
        static const std::string backText = w1252("History zurück");
        // Each history button is set from the neighbouring node on its side, and from no node when
        // there is no navigation manager.
        updateButtonByNode(m_back, m_navigation ? m_navigation->HistoryGetLastNode() : nullptr, backText);
        updateButtonByNode(m_forward, m_navigation ? m_navigation->historyGetNextNode() : nullptr, "History vor");
        // The drop-down is usable as soon as either side has an entry.
        if (m_history) m_history->setEnabled(m_back->isEnabled() || m_forward->isEnabled());
    }
    // The dialog bar is refreshed with every main toolbar update, whatever the features.
    DialogBarFactoryUI::theInstance()->updateToolButtons();
}

void MainToolbarFactoryUI::refreshAll() {
    if (!m_toolbar) return;
    // An automatic style setting is resolved into a concrete style once here and used for icons
    // and layout alike.
    const int style = translateAutomaticStyle(currentStyle());
    refreshLayout();
    updateIconSets(style);
    setLayout(style);
    if (m_features.history) {
        // History buttons use square icons of 34 pixels with big symbols and 26 otherwise.
        const int side = hasBigSymbols() ? 34 : 26;
        for (QToolButton* button : {m_backButton, m_forwardButton, m_historyButton})
            if (button) button->setIconSize(QSize(side, side));
    }
    updateToolbar();
}

void MainToolbarFactoryUI::paintBand() {
    // The toolbar colours are those of a band running from the top colour
    // to the bottom one, with the texts on it in the toolbar text colour.
    // Styles that draw the toolbar in one colour of their own take the
    // brush's colour, the middle of the two.
    QPalette colours = m_toolbar->palette();
    const QColor top = colours.color(QPalette::Active, QPalette::Button);
    const QColor bottom = colours.color(QPalette::Active, QPalette::AlternateBase);
    // The band spans the larger of the current and the hinted height, so it covers the bar before
    // the bar is laid out.
    QLinearGradient band(0, 0, 0, std::max(m_toolbar->height(), m_toolbar->sizeHint().height()));
    band.setColorAt(0, top);
    band.setColorAt(1, bottom);
    QBrush brush(band);
    brush.setColor(JVXColors::mixColor(top, 50, bottom, 50));
    colours.setBrush(QPalette::All, QPalette::Window, brush);
    // Inactive button text takes the active colour, so captions do not change when the window
    // loses focus.
    colours.setBrush(QPalette::Inactive, QPalette::ButtonText, colours.brush(QPalette::Active, QPalette::ButtonText));
    // WindowText, which labels paint with, follows ButtonText in each group so the captions match
    // the buttons.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setBrush(group, QPalette::WindowText, colours.brush(group, QPalette::ButtonText));
    m_toolbar->setPalette(colours);
}

void MainToolbarFactoryUI::refreshLayout() {
    // Help link type 2 shows the reference work button and hides the handbook. Any other value
    // does the reverse, and the handbook also needs its feature.
    const bool referenceWork = cConfiguration::theInstance()->GetInt(OptionsConst::iniSecHilfe,
                                                                     OptionsConst::iniValHilfeLinkTyp, 0) == 2;
    if (m_taxHandbook) m_taxHandbook->setVisible(!referenceWork && m_features.taxHandbook);
    if (m_referenceWork) m_referenceWork->setVisible(referenceWork);
}

void MainToolbarFactoryUI::updateToolbar() {
    QTToolbarFactoryUI::updateToolbar();
    if (!m_toolbar) return;
    if (!m_toolbar->isVisible()) m_toolbar->installEventFilter(this);
    paintBand();
    // Every command button gets the same width, at least 93. A normalized width of 80 gives 93 for
    // all and 110 gives 110; a button with a menu adds 12, making 105 or 122.
    const int width = std::max(getNormalizedButtonWidth(), cnButtonWidth);
    for (QToolButton* button : commandButtons())
        button->setFixedWidth(width + (hasMenu(button) ? kMenuArrowWidth : 0));
}

void MainToolbarFactoryUI::styleChanged(Qt::ToolButtonStyle toolButtonStyle) {
    if (!m_toolbar || !m_features.history || !m_historyBox) return;
    // Texts are cleared for every style and given back only in text-only style, where the buttons
    // show no icon.
    for (ToolbarAction* action : {m_back, m_forward, m_history})
        if (action) action->setText(QString());
    // setFixedWidth sets both minimum and maximum; the text-only case then lifts both again.
    if (m_historyButton) m_historyButton->setFixedWidth(kDropDownWidth);

    struct Look {
        bool lower;
        bool side;
        int spacerWidth;
        int spacerHeight;
    };
    // Looks per style: text only shows no caption and a 100 by 0 spacer. Text beside icon shows
    // the side caption and 100 by 0. Text under icon shows the lower caption and a 50 by 4 spacer.
    // Icon only and any other style show neither caption and 50 by 0.
    Look look{false, false, 50, 0};
    switch (toolButtonStyle) {
    case Qt::ToolButtonTextOnly:
        look = {false, false, 100, 0};
        if (m_back) m_back->setText(QString::fromUtf8("Zurück"));
        if (m_forward) m_forward->setText("Vor");
        if (m_history) m_history->setText("Verlauf");
        if (m_historyButton) {
            m_historyButton->setMinimumWidth(kTextOnlyDropDownWidth);
            m_historyButton->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        break;
    case Qt::ToolButtonTextBesideIcon: look = {false, true, 100, 0}; break;
    case Qt::ToolButtonTextUnderIcon: look = {true, false, 50, 4}; break;
    default: break;
    }
    if (m_lowerLabel) m_lowerLabel->setVisible(look.lower);
    if (m_sideLabel) m_sideLabel->setVisible(look.side);
    if (m_spacer) m_spacer->changeSize(look.spacerWidth, look.spacerHeight, QSizePolicy::Minimum, QSizePolicy::Fixed);

    if (m_searchBox && m_searchLabel) {
        // The search caption shows in both text-with-icon styles: beside puts it left of the field
        // in a row, under puts it centred below in a column.
        const bool beside = toolButtonStyle == Qt::ToolButtonTextBesideIcon;
        m_searchLabel->setVisible(beside || toolButtonStyle == Qt::ToolButtonTextUnderIcon);
        m_searchLabel->setAlignment(beside ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignTop);
        m_searchLayout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    // Invalidated so the box's layouts recompute with the new caption and spacer sizes.
    if (m_historyColumn) m_historyColumn->invalidate();
    if (m_historyRow) m_historyRow->invalidate();
}

void MainToolbarFactoryUI::buildHistoryPopup() {
    if (!m_toolbar || !m_features.history || !m_historyPopup) return;
    m_historyPopup->clear();
    if (!m_navigation) return;
    const int most = historyMaxSize();
    // Each side is fetched with up to twice the configured size, so one side can use what the
    // other leaves.
    const int total = 2 * most;
    std::vector<cTDLNode*> forward = m_navigation->getHistoryForwardList(total);
    std::vector<cTDLNode*> back = m_navigation->GetHistoryList(total);
    const int forwardCount = static_cast<int>(forward.size());
    const int backCount = static_cast<int>(back.size());
    // With a size of 10: forward 3 and back 25 exceed 20, so back keeps 17. Forward 15 and back 12
    // both exceed 10, so each keeps 10.
    if (forwardCount + backCount > total) {
        // Each side gives the other what it does not use itself.
        if (forwardCount > most && backCount > most) {
            forward.resize(most);
            back.resize(most);
        } else if (forwardCount > most) {
            forward.resize(total - backCount);
        } else {
            back.resize(total - forwardCount);
        }
    }

    auto addEntry = [this](cTDLNode* node, int id) {
        monitorNode(node);
        // The id as the entry's parameter too, set at once: looking the
        // entry up afterwards would cost a walk over the menu per entry.
        IdMenu::insertItem(m_historyPopup, menuText(node), m_commandWindow, SLOT(evToolCommand(int)), QKeySequence(),
                           QActionParameter(id, id));
    };
    // Forward entries go farthest first, so the nearest step sits just above the current dialog.
    // The id encodes side and distance: forward or back base plus the number of steps.
    for (int k = static_cast<int>(forward.size()); k >= 1; --k)
        addEntry(forward[k - 1], CMBASE_TOOLBAR_HISTORY_FORW.id + k);
    // The current dialog gets id 0 and no receiver, so picking it sends nothing; the arrow icon
    // and a bold font mark it.
    if (cTDLNode* current = m_navigation->GetActiveNode()) {
        IdMenu::insertItem(m_historyPopup, ToolbarPixMapper::theInstance()->getIconSet("history-pfeil", 0),
                           menuText(current), nullptr, nullptr, QKeySequence(), QActionParameter(0, 0));
        // insertItem appends, so the last action is the entry just added.
        QAction* entry = m_historyPopup->actions().constLast();
        entry->setEnabled(true);
        QFont bold = entry->font();
        bold.setWeight(kBoldWeight);
        entry->setFont(bold);
    }
    for (int k = 1; k <= static_cast<int>(back.size()); ++k) addEntry(back[k - 1], CMBASE_TOOLBAR_HISTORY_BACK.id + k);
}

void MainToolbarFactoryUI::buildOneSidedHistoryPopup(QPointer<QMenu>& popup, ToolbarAction* action,
                                                     const std::vector<cTDLNode*>& nodes, QActionParameter base) {
    if (!m_features.history || !action || !m_toolbar) return;
    buildPopupMenu(popup, action, nodes, base);
    if (!popup) {
        // When buildPopupMenu leaves the pointer null, the action's own menu becomes the popup.
        // Passing its window flags to setParent keeps it a popup window, which the one-argument
        // form would reset.
        popup = action->menu();
        // Gone with the window, should the factory outlive it.
        if (popup) popup->setParent(m_toolbar, popup->windowFlags());
    }
}

void MainToolbarFactoryUI::buildHistoryBackPopup() {
    if (!m_navigation) return;
    // The one-sided popups list at most the configured size, while the combined drop-down may use
    // up to twice that.
    buildOneSidedHistoryPopup(m_backPopup, m_back, m_navigation->GetHistoryList(historyMaxSize()),
                              CMBASE_TOOLBAR_HISTORY_BACK);
}

void MainToolbarFactoryUI::buildHistoryForwardPopup() {
    if (!m_navigation) return;
    buildOneSidedHistoryPopup(m_forwardPopup, m_forward, m_navigation->getHistoryForwardList(historyMaxSize()),
                              CMBASE_TOOLBAR_HISTORY_FORW);
}

void MainToolbarFactoryUI::stepUndoStack(int steps, bool undo) {
    // A refused step returns early and leaves tree and buttons as they are. A step that is done
    // refreshes the navigation tree, if that command is registered, and then the buttons.
    JVXUndoRedo access;
    if (!(undo ? access.doUndo(steps) : access.doRedo(steps))) return;
    runIfRegistered("RefreshNavTree");
    updateToolButtons();
}

void MainToolbarFactoryUI::evUndoCommand(int nItemID) {
    // Ids count steps from the popup base: the base is one step, and base plus 9 is ten steps,
    // still undone directly. Base plus 10 runs the "UndoDlg" command instead, and ids below the
    // base do nothing.
    const int steps = nItemID - POPUP_UNDO_BASE.id + 1;
    if (steps < 1) return;
    if (steps <= kDirectUndoSteps)
        stepUndoStack(steps, true);
    else
        runIfRegistered("UndoDlg");
}

void MainToolbarFactoryUI::evRedoCommand(int nItemID) {
    // Same rule as for undo, with "RedoDlg" beyond ten steps.
    const int steps = nItemID - POPUP_REDO_BASE.id + 1;
    if (steps < 1) return;
    if (steps <= kDirectUndoSteps)
        stepUndoStack(steps, false);
    else
        runIfRegistered("RedoDlg");
}
