/*
 * Builds the navigator frame and keeps its status filter in step with the "Navigation"/"NavFilter"
 * setting. The constructor lays out the toolbar, the two hint bars and, when a manager is given,
 * the tree, then reads the stored filter through notifyConfigurationChanged. Choosing a filter in
 * the box or clicking the reset link only writes the setting. The box and the active-filter bar
 * change when the configuration calls notifyConfigurationChanged back. The optional toolbar
 * buttons stay null when their feature is absent, and every method that touches them checks for
 * that.
 */
#include "app/WindowLayout/NavigationFrame.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/Themenfilter.h"
#include "app/Navigation/NavMan.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/WindowLayout/NavTree.h"
#include "app/WindowLayout/ViewManager.h"
#include "services/Encoding.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QToolBar>

namespace {

using Condition = cTDLNodeSearchConditions::SearchCondition;

// Section and key of the stored filter, used for registration, writing, reading and matching
// incoming notifications.
constexpr const char* kSection = "Navigation";
constexpr const char* kFilterKey = "NavFilter";
// Dynamic property on each toolbar action that records its picture name, so pictureOf can report
// which picture is showing.
constexpr const char* kPictureProperty = "picture";
constexpr int kToolBarHeight = 30;
constexpr int kBarHeight = 45;
constexpr int kFilterBoxWidth = 190;
// Processed together with a suffix by AppNameTagReplacer, so the marker for a filtered tree
// becomes part of the replaced caption.
const char* const kCaptionTag = "[[Navigator.NavigatorCaption]]";

// The conditions the box offers, in its order; notes only with their
// feature.
constexpr Condition kOffered[] = {cTDLNodeSearchConditions::ALL, cTDLNodeSearchConditions::MARKED_NOT_READY,
                                  cTDLNodeSearchConditions::MARKED_READY, cTDLNodeSearchConditions::HAS_DATA,
                                  cTDLNodeSearchConditions::HAS_OLD_DATA};

// Asks the application-wide feature switches; the frame decides at construction which optional
// parts exist.
bool featureEnabled(const char* name) { return ApplicationFeatures::theInstance()->featureEnabled(name); }

// Returns an empty pixmap when the manager has no picture of that name, so actions and box items
// get a blank icon rather than a null dereference.
QPixmap picture(const char* name) {
    const QPixmap* found = PixmapManager::theInstance()->getPixmap(name);
    return found ? *found : QPixmap();
}

// The link's href only has to make the label emit linkActivated; linkClicked ignores its text and
// always resets to ALL.
QString activeFilterText() {
    const QString white = QStringLiteral("#ffffff");
    return QStringLiteral("<div align=\"center\" valign=\"middle\"><font size=+1 style=\"color: ") + white +
           QStringLiteral(";\"><b>Aktiven Filter <a href=\"resetFilter\" style=\"color: ") + white +
           QString::fromUtf8("; \">zurücksetzen</a></b></font></div>");
}

// Takes the suffix before replacement: an empty suffix gives the plain caption, and "
// [gefiltert!]" marks a filtered tree.
std::string caption(const char* suffix) {
    return AppNameTagReplacer::theInstance()->processString(std::string(kCaptionTag) + suffix);
}

}  // namespace

NavigationFrame::NavigationFrame(QWidget* parent, cNavMan* manager)
    : SplitterControlWidget(parent), m_manager(manager) {
    setObjectName(QStringLiteral("NavFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(1);
    JVXColors::setForegroundColor(this, JVXColors::getSplitterFrameColor());

    // Widgets and actions appear on the toolbar in the order they are added here: label, filter
    // box, search up and down, then the optional buttons.
    m_toolBar = new QToolBar(this);
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->setIconSize(QSize(14, 14));
    m_toolBar->addWidget(new QLabel(QStringLiteral("<font color=\"black\">Filter: </font>"), m_toolBar));
    // Must run before the addWidget below, because m_filterBox stays null until
    // createFilterComboBox makes it.
    createFilterComboBox();
    m_toolBar->addWidget(m_filterBox);
    m_searchUp = addAction("frametitle_suche_auf", QStringLiteral("zum vorigen Eintrag"), "NavFrameTitleSearchUp",
                           SLOT(searchUp()));
    m_searchDown = addAction("frametitle_suche_ab", QString::fromUtf8("zum nächsten Eintrag"),
                             "NavFrameTitleSearchDown", SLOT(searchDown()));
    // Each optional button exists only with its feature. Otherwise its member stays null, which
    // setFiltered, updateFixedPixmap and setFilterButtonToolTipText rely on.
    const bool topicFilter = Themenfilter::exists();
    const bool flip = featureEnabled("FlipEnabled");
    // The separator only appears when at least one optional button follows it.
    if (topicFilter || flip) m_toolBar->addSeparator();
    if (topicFilter)
        m_topicFilter = addAction("frametitle_haken", QStringLiteral("Themenfilter anzeigen"), "NavFrameTitleFilter",
                                  SLOT(openThemeFilter()));
    if (flip)
        m_fixNavigator = addAction("frametitle_pin-a", QStringLiteral("Flip-Navigator ein-/ausschalten"),
                                   "NavFrameTitleFlipNavigator", SLOT(toggleNavigatorFixed()));
    column->addWidget(m_toolBar);
    // Runs after all actions are added, so the frame cannot shrink below the full toolbar.
    setMinimumWidth(m_toolBar->sizeHint().width());

    // Starts hidden; notifyConfigurationChanged shows it whenever the box is not on its first
    // entry.
    m_activeFilterBar = new QLabel(activeFilterText(), this);
    m_activeFilterBar->setFixedHeight(kBarHeight);
    // Any link in the label resets the filter, because linkClicked ignores which link was clicked.
    connect(m_activeFilterBar, &QLabel::linkActivated, this, &NavigationFrame::linkClicked);
    column->addWidget(m_activeFilterBar);
    m_activeFilterBar->setAutoFillBackground(true);
    JVXColors::setBackgroundColor(m_activeFilterBar, QColor(178, 184, 200, 255));
    m_activeFilterBar->hide();

    // Shown only while the tree reports no visible items, through onVisibleItemsStateChanged.
    m_emptyResultBar = new QLabel(
        QString::fromUtf8("<div align=\"center\" valign=\"middle\"><font style=\"color: #000;\"><b>Keine Einträge "
                          "zur aktuellen Filtereinstellung gefunden</b></font></div>"),
        this);
    m_emptyResultBar->setFixedHeight(kBarHeight);
    m_emptyResultBar->setWordWrap(true);
    column->addWidget(m_emptyResultBar);
    m_emptyResultBar->setAutoFillBackground(true);
    JVXColors::setBackgroundColor(m_emptyResultBar, JVXColors::getDefaultBackgroundColor());
    m_emptyResultBar->hide();

    // Without a manager there is no tree and no focus proxy; m_tree stays null, and
    // fillDebugParams checks it.
    if (m_manager) {
        m_tree = new NavTree(this, m_manager->GetNavigation(), m_manager->getClipboardContainer());
        m_tree->setWhatsThis(QStringLiteral("Navigation"));
        m_tree->setFocusPolicy(Qt::ClickFocus);
        m_tree->setAttribute(Qt::WA_MacShowFocusRect, false);
        m_tree->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
        column->addWidget(m_tree);
        setFocusProxy(m_tree);
        // The empty-result bar follows the tree's own report of visible items rather than being
        // computed here.
        connect(m_tree, &NavTree::visibleItemsStateChanged, this, &NavigationFrame::onVisibleItemsStateChanged);
        // A case may be open already; later cases come through the
        // navigation's events.
        m_tree->createItems();
    }

    setFocusPolicy(Qt::ClickFocus);
    removeFromParent();
    // Registration comes before the call below, so the frame receives later changes. That call
    // then applies the stored filter to the box and the active-filter bar.
    cConfiguration::theInstance()->Register(this, kSection);
    // The filter the navigator starts with.
    notifyConfigurationChanged(kSection, kFilterKey);
}

NavigationFrame::~NavigationFrame() { cConfiguration::theInstance()->Unregister(this, kSection); }

// Connects with string-based SIGNAL/SLOT, so the slot text must name a slot declared on
// NavigationFrame. A misspelled slot is only reported at run time.
QAction* NavigationFrame::addAction(const char* pictureName, const QString& toolTip, const char* whatsThis,
                                    const char* slot) {
    // The action gets no text and shows only its icon.
    QAction* action = m_toolBar->addAction(QString());
    setPicture(action, pictureName);
    action->setToolTip(toolTip);
    action->setWhatsThis(QString::fromLatin1(whatsThis));
    action->setIconVisibleInMenu(true);
    connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

// Icon and property are set together, so pictureOf always matches the picture shown.
void NavigationFrame::setPicture(QAction* action, const char* pictureName) {
    action->setIcon(QIcon(picture(pictureName)));
    action->setProperty(kPictureProperty, QString::fromLatin1(pictureName));
}

// Returns an empty string for a null action and for an action that never got a picture, since an
// unset property converts to an empty string.
std::string NavigationFrame::pictureOf(const QAction* action) {
    return action ? action->property(kPictureProperty).toString().toStdString() : std::string();
}

// Each item's data is the condition as an int. notifyConfigurationChanged finds items with
// findData, and searchFilterChanged turns an index back into a condition, so both depend on that
// data and not on item positions.
void NavigationFrame::createFilterComboBox() {
    m_filterBox = new QComboBox(m_toolBar);
    auto* view = new QListView(m_filterBox);
    view->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 22px; }"));
    m_filterBox->setView(view);
    m_filterBox->setFixedHeight(m_filterBox->sizeHint().height());
    m_filterBox->setFocusPolicy(Qt::ClickFocus);
    std::vector<Condition> offered(std::begin(kOffered), std::end(kOffered));
    // The note condition is appended after the fixed list, so it is always the last entry when
    // present.
    if (featureEnabled("ShowNotesInNavTree")) offered.push_back(cTDLNodeSearchConditions::NOTE_EXPLAIN);
    for (Condition condition : offered)
        m_filterBox->addItem(QIcon(picture(cTDLNodeSearchConditions::getPixmapName(condition))),
                             Encoding::toQString(cTDLNodeSearchConditions::getDisplayName(condition)),
                             static_cast<int>(condition));
    connect(m_filterBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NavigationFrame::searchFilterChanged);
    m_filterBox->setFixedWidth(kFilterBoxWidth);
}

// Without a topic filter only the caption is refreshed; there is no button to update.
void NavigationFrame::updateNavFilterIcon() {
    if (!Themenfilter::exists()) {
        setFrameTitleCaption(caption(""));
        return;
    }
    const bool filtered = Themenfilter::isFiltered();
    setFrameTitleCaption(caption(filtered ? " [gefiltert!]" : ""));
    setFiltered(filtered);
    setFilterButtonToolTipText(Themenfilter::getStatusText());
}

// Does nothing when the topic-filter button was not created.
void NavigationFrame::setFiltered(bool filtered) {
    if (m_topicFilter) setPicture(m_topicFilter, filtered ? "frametitle_haken-aktiv" : "frametitle_haken");
}

// Does nothing when the flip button was not created.
void NavigationFrame::updateFixedPixmap() {
    if (!m_fixNavigator) return;
    const bool fixed = ViewManager::theInstance()->getNavFixed();
    setPicture(m_fixNavigator, fixed ? "frametitle_pin-a" : "frametitle_pin");
    // The tooltip names the action a click would take: hide when fixed, fix when not.
    m_fixNavigator->setToolTip(fixed ? QStringLiteral("Navigator ausblenden") : QStringLiteral("Navigator fixieren"));
}

// Only writes the setting. The box and the bar update when the configuration calls
// notifyConfigurationChanged, as with any other writer of the key.
void NavigationFrame::changeNavFilter(cTDLNodeSearchConditions::SearchCondition condition) {
    cConfiguration::theInstance()->Write(kSection, kFilterKey, static_cast<int>(condition));
}

void NavigationFrame::fillDebugParams(NavParams* params) {
    if (m_tree) m_tree->fillDebugParams(params);
}

// The section is ignored and the key is compared case-insensitively, so a notification for
// "navfilter" counts too.
void NavigationFrame::notifyConfigurationChanged(const std::string&, const std::string& key) {
    if (QString::fromStdString(key).compare(QLatin1String(kFilterKey), Qt::CaseInsensitive) != 0) return;
    // Falls back to 0 when the setting is missing.
    const int wanted = cConfiguration::theInstance()->GetInt(kSection, kFilterKey, 0);
    const int index = m_filterBox->findData(wanted);
    // An unknown value leaves the box on its current entry.
    if (index >= 0) m_filterBox->setCurrentIndex(index);
    // Index 0 is ALL, the first offered condition, so the reset bar is shown only when something
    // other than the first entry applies.
    m_activeFilterBar->setVisible(index != 0);
}

// Both search slots do nothing without a manager.
void NavigationFrame::searchUp() {
    if (m_manager) m_manager->NavSearchBack(0);
}

void NavigationFrame::searchDown() {
    if (m_manager) m_manager->NavSearchForw(0);
}

namespace {

// Does nothing when no command of that name is registered.
void runCommand(const char* name) {
    if (Command* command = CommandRegistry::theInstance()->getCommand(name)) command->execute();
}

}  // namespace

void NavigationFrame::openThemeFilter() { runCommand("ConfigureNavTree"); }

void NavigationFrame::showNotesAndComments() { runCommand("DisplayNoteExplain"); }

// Only flips the view setting. The button's picture and tooltip follow in updateFixedPixmap on the
// next show.
void NavigationFrame::toggleNavigatorFixed() {
    ViewManager& views = *ViewManager::theInstance();
    views.setNavFixed(!views.getNavFixed());
}

void NavigationFrame::setFilterButtonToolTipText(const std::string& text) {
    if (m_topicFilter) m_topicFilter->setToolTip(Encoding::toQString(text));
}

// Reads the condition from the item's data, so reordering the box does not change what gets
// written.
void NavigationFrame::searchFilterChanged(int index) {
    changeNavFilter(static_cast<Condition>(m_filterBox->itemData(index).toInt()));
}

// Writing ALL makes notifyConfigurationChanged select the first entry and hide the reset bar.
void NavigationFrame::linkClicked(const QString&) { changeNavFilter(cTDLNodeSearchConditions::ALL); }

void NavigationFrame::onVisibleItemsStateChanged(bool hasVisibleItems) {
    m_emptyResultBar->setVisible(!hasVisibleItems);
}

// The fixed state can change while the frame is hidden, so the flip button is refreshed on every
// show before the base class handles the event.
void NavigationFrame::showEvent(QShowEvent* event) {
    if (featureEnabled("FlipEnabled")) updateFixedPixmap();
    SplitterControlWidget::showEvent(event);
}
