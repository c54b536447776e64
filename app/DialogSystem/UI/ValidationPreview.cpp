/*
 * Shows the checker: a tree of messages, one for each rule whose condition is true on a visible,
 * non-grey control of the dialog. Each message line has a detail line under it, with the
 * explanation and jump links in a rich-text label. updateList is the entry point: it records which
 * top-level lines are expanded, clears the tree, lets showValidations walk the engine's controls,
 * then restores the expansion by position. Rules also mark their destination widgets and set the
 * tab icon and the colours. Read-state changes and jumps end in a new updateList. The item
 * delegate frames the current widget's line and sizes detail lines to their labels.
 */
#include "app/DialogSystem/UI/ValidationPreview.h"

#include "app/Core/DataManagement.h"
#include "app/Core/MacSystemException.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/CheckerTexts.h"
#include "app/DialogSystem/UI/ValidationListItem.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/TDLNode.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXDialog.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/QtExtensions/JVXScrollBarStyle.h"
#include "app/QtExtensions/MenuRunner.h"
#include "app/QtExtensions/PixmapManager.h"
#include "base/StringFunctions.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>

#include <exception>
#include <functional>

namespace {

const QColor kMessageColour(160, 0, 0);
// Font weights on Qt's 0 to 99 scale: 50 is normal, 75 is bold.
constexpr int kNormal = 50;
constexpr int kBold = 75;
// Left of this the tree draws its branch; up to kIconRight the kind icon.
constexpr int kIconLeft = 20;
// Viewport x ranges used by mousePressEvent: below 20 the tree handles the press, from 20 to 36 it
// toggles the read state, and beyond 36 it toggles expansion.
constexpr int kIconRight = 36;

// Only one rebuild runs at a time, across all checkers: a rebuild that a
// rebuild causes (a resize, a value change of a marked control) is dropped.
bool inExpand = false;

QString q(const char* utf8) { return Encoding::toQString(w1252(utf8)); }

// Evaluates the text against the schema, the dialog node, and the dialog's variables when the
// control has a dialog. A null text is evaluated as an empty one. The Expression is converted to
// its DataType on return.
DataType evaluate(const char* text, ADL_Control* control, DialogSystem* engine) {
    DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    ADL_DialogControl* dialog = engine->getDialog(control);
    return Expression(schema, engine->getDialogNode(), dialog ? dialog->getDMIVariables() : nullptr, text ? text : "");
}

QFont withWeight(QFont font, int weight) {
    font.setWeight(weight);
    return font;
}

// The checker's named background colour, or white when it is not defined.
QColor namedBackground() { return JVXColors::getColor(JVXColors::PrueferBkg, Qt::white); }

}  // namespace

// A link reads kLinkOpening, the rule name, a comma and the goto index, then kLinkMiddle, the
// caption and kLinkClosing. Example: the second goto of rule "R1" gets the href
// "HyperlinkID=R1,1", which lineOfLink parses back.
const char* const ValidationPreview::kLinkOpening = "<p align=\"left\"><a href=\"HyperlinkID=";
const char* const ValidationPreview::kLinkMiddle = "\"><font color=\"#000099\">";
const char* const ValidationPreview::kLinkClosing = "</font></a></p>";

ValidationPreview::ValidationPreview(QWidget* parent, const char* name, Qt::WindowFlags)
    : QTreeWidget(parent), m_parent(parent) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    m_noMessageText = CheckerTexts::dataText(CheckerTexts::kNoMessageTextPath, std::string());
    setupStyles();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemEntered, this, &ValidationPreview::onItem);
    connect(this, &QTreeWidget::viewportEntered, this, &ValidationPreview::onViewport);
    connect(this, &QWidget::customContextMenuRequested, this, &ValidationPreview::slotShowContextMenu);
    connect(this, &QTreeWidget::itemExpanded, this, &ValidationPreview::onItemExpanded);
    clearList();
    setWindowTitle(objectName());
    setFocusPolicy(Qt::ClickFocus);
    // The style is owned here, and the destructor detaches it from both bars before this member is
    // destroyed.
    m_scrollBarStyle = std::make_unique<JVXScrollBarStyle>(this);
    verticalScrollBar()->setStyle(m_scrollBarStyle.get());
    horizontalScrollBar()->setStyle(m_scrollBarStyle.get());
    setColumnCount(1);
    setRootIsDecorated(true);
    header()->hide();
    setUniformRowHeights(false);
    setWordWrap(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAttribute(Qt::WA_MouseTracking, false);
    setWhatsThis(QStringLiteral("Eingabe_Check"));
    setToolTip(CheckerTexts::tabCaption());
}

ValidationPreview::~ValidationPreview() {
    // The lines' labels go with the tree; the style must outlive the bars.
    clear();
    verticalScrollBar()->setStyle(nullptr);
    horizontalScrollBar()->setStyle(nullptr);
}

void ValidationPreview::setupStyles() {
    setLineWidth(0);
    // Starts with the checker background, black highlighted text, and the viewport's own
    // background.
    setColors(namedBackground(), Qt::black, false);
    setFont(JVXFonts::theInstance()->getFont(QStringLiteral("ValidationPreview")));
    setFrameStyle(QFrame::NoFrame);
    // The delegate is parented to the tree and keeps it as its checker.
    setItemDelegate(new ValidationPreviewItemDelegate(this));
}

// Inside a JVXDialog the checker is in a prompt, and only forced updates rebuild it there.
bool ValidationPreview::isInPrompt() const { return qobject_cast<JVXDialog*>(m_parent) != nullptr; }

void ValidationPreview::setControls(ADL_Control* root) {
    // Clears with the old root. In a prompt, the unforced updateList below returns at once, so the
    // tree keeps what clearMessages left until a forced update.
    clearMessages();
    m_root = root;
    updateList(false, false);
}

void ValidationPreview::updateList(bool errorsOnly, bool forced) {
    if (isInPrompt()) {
        if (!forced) return;
        // A prompt of the OpenErrorsDialog kind always shows errors only.
        if (m_parent->inherits("OpenErrorsDialog")) errorsOnly = true;
    }
    if (inExpand) return;
    // The flag is set before the root check, and Guard clears it on every exit, including the
    // early return and a thrown exception.
    inExpand = true;
    struct Guard {
        ~Guard() { inExpand = false; }
    } guard;
    if (!m_root) return;
    setUpdatesEnabled(false);
    // Expansion is kept by position, not by rule. Example: lines A, B and C with B expanded; if A
    // stops reporting, the new second line C is expanded instead.
    std::vector<int> expanded;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isExpanded()) expanded.push_back(i);
    try {
        clearMessages();
        showValidations(m_root, errorsOnly);
    } catch (...) {
        // Updates are turned back on before the exception is passed on, so the tree is not left
        // frozen.
        setUpdatesEnabled(true);
        throw;
    }
    for (int index : expanded)
        if (index < topLevelItemCount()) topLevelItem(index)->setExpanded(true);
    setUpdatesEnabled(true);
}

void ValidationPreview::clearMessages() {
    clearList();
    // Both pointers refer to lines of the list and are dropped together with it.
    m_hovered = nullptr;
    m_contextLine = nullptr;
    // Without a root the tree stays empty, and the message flags and colours are not reset.
    if (!m_root) return;
    new ValidationListItem(this, Encoding::toQString(m_noMessageText));
    m_hasMessages = false;
    m_hasUnread = false;
    setColors(namedBackground(), Qt::black, false);
}

ValidationListItem* ValidationPreview::addMessageLine(ADL_Control* control, ADL_Validation* validation,
                                                      const QString& text, const char* icon, bool bold,
                                                      const QFont& font) {
    // The first message removes the no-message line; later messages are appended.
    if (!m_hasMessages) clearList();  // the no-message line goes
    m_hasMessages = true;
    auto* line = new ValidationListItem(control, validation, true, this, text);
    line->setIconName(icon);
    // A bold line counts as unread.
    line->setRead(!bold);
    line->setFont(0, withWeight(font, bold ? kBold : kNormal));
    line->setForeground(0, kMessageColour);
    return line;
}

void ValidationPreview::showValidations(ADL_Control* start, bool errorsOnly) {
    m_hovered = nullptr;
    // All counters restart, because each rebuild counts from scratch.
    m_errors = m_warnings = m_informations = m_unread = 0;
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    const QFont font = JVXFonts::theInstance()->getFont(QStringLiteral("ValidationPreview"));
    // Error outranks warning, which outranks information. The enum value indexes the icons array
    // below.
    enum TabState { kNone, kInformation, kWarning, kError } tabState = kNone;

    const bool walk = engine && engine->getCtrlCount() != 0;
    // Walks from start through getNextLogGroupCtrl after resetGroupIndex. It stops at a null
    // control or when no root is loaded, and skips controls that have no rules, are invisible or
    // are grey. The rule array ends with a null entry.
    const auto forEachRule = [engine, start](const std::function<void(ADL_Control*, ADL_Validation*)>& work) {
        engine->resetGroupIndex();
        for (ADL_Control* control = start; control && engine->getLoadedRoot();
             control = engine->getNextLogGroupCtrl()) {
            ADL_Validation** rules = control->getValidations();
            if (!rules || !control->isVisible() || control->isGrey()) continue;
            for (ADL_Validation** each = rules; *each; ++each) work(control, *each);
        }
    };
    // The first walk clears every destination's state, so that a widget whose rule has stopped
    // reporting loses its mark before the second walk marks the widgets whose rules report.
    if (walk) forEachRule([engine](ADL_Control*, ADL_Validation* rule) { resetDestinationControl(rule, engine); });

    if (walk && start) {
        forEachRule([&](ADL_Control* control, ADL_Validation* rule) {
            const DataType condition = evaluate(rule->m_szCondition, control, engine);
            // Only a condition that evaluates to boolean true reports; any other type skips the
            // rule.
            if (condition.getType() != DataType::BOOL || !condition.getBool()) return;
            // The raw message text is used unless evaluating it as an expression yields a string.
            std::string message = rule->m_szMessage ? rule->m_szMessage : "";
            if (rule->m_szMessage) {
                const DataType evaluated = evaluate(rule->m_szMessage, control, engine);
                if (evaluated.getType() == DataType::STRING) message = evaluated.getString();
            }
            const QString text = Encoding::toQString(message);
            switch (rule->getValType()) {
            case VT_ERROR: {
                ++m_errors;
                // Error lines are always bold and unread, and setReadState never changes them.
                ValidationListItem* line = addMessageLine(control, rule, text, "Val-Fehler", true, font);
                m_hasUnread = true;
                markDestinationControl(rule, engine, UI_Control::VAL_ERROR);
                insertDetailItem(control, rule, line, true, engine, font);
                tabState = kError;
                break;
            }
            case VT_WARNING:
            case VT_INFORMATION: {
                // With errorsOnly set, warnings and information are dropped before they are
                // counted.
                if (errorsOnly) return;
                const bool warning = rule->getValType() == VT_WARNING;
                ++(warning ? m_warnings : m_informations);
                const bool read = rule->getIsAlreadyShown();
                ValidationListItem* line =
                    addMessageLine(control, rule, text, read ? "checkBox_Info_on" : "checkBox_Info_off", !read, font);
                if (read) {
                    rule->setIsAlreadyShown(true);
                } else {
                    m_hasUnread = true;
                    ++m_unread;
                }
                if (warning) {
                    markDestinationControl(rule, engine, UI_Control::VAL_WARNING);
                    // A warning never lowers an error state, and information is only taken when
                    // nothing else has reported. Only errors and warnings mark their destination.
                    if (tabState != kError) tabState = kWarning;
                } else if (tabState == kNone) {
                    tabState = kInformation;
                }
                insertDetailItem(control, rule, line, true, engine, font);
                break;
            }
            default:
                break;
            }
        });
    }

    static const char* const icons[] = {"Val-None", "Val-Hinweis", "Val-Warnung", "Val-Fehler"};
    // The array order must match TabState, because tabState indexes it.
    setTabIcon(icons[tabState]);
    // An error brings the checker's tab to the front.
    if (tabState == kError && m_tabWidget) m_tabWidget->setCurrentWidget(this);
    if (m_hasMessages)
        setColors(JVXColors::getTarbitBackgroundColor(), kMessageColour, true);
    else
        setColors(namedBackground(), Qt::black, false);
    viewport()->update();
}

void ValidationPreview::setTabIcon(const char* name) {
    // The name is remembered even when there is no tab widget or the checker is not one of its
    // tabs.
    m_tabIconName = name;
    if (!m_tabWidget) return;
    const int index = m_tabWidget->indexOf(this);
    if (index < 0) return;
    QPixmap* picture = PixmapManager::theInstance()->getPixmap(name);
    m_tabWidget->setTabIcon(index, picture ? QIcon(*picture) : QIcon());
}

void ValidationPreview::insertDetailItem(ADL_Control* control, ADL_Validation* validation, ValidationListItem* parent,
                                         bool kind, DialogSystem* engine, const QFont& font) {
    // The title expression comes from m_szTitle, or from m_sTitle when that is null. A result that
    // is not a string becomes a single space.
    const DataType detailValue =
        evaluate(validation->m_szTitle ? validation->m_szTitle : validation->m_sTitle.c_str(), control, engine);
    std::string text = detailValue.getType() == DataType::STRING ? detailValue.getString() : std::string(" ");
    // The interpreter ends lines with "\r\n": one break each.
    StringFunctions::replaceAll(text, "\r\n", "\n");
    StringFunctions::replaceAll(text, "\n", "<br>");
    const char* name = validation->m_szName ? validation->m_szName : "";
    // One link for each goto. Its index i goes into the href and is passed back to getGotoRep when
    // the link is used.
    for (int i = 0; i < validation->getGotoCount(); ++i) {
        const DataType caption = evaluate(validation->getGotoRepCaptionExpression(i).c_str(), control, engine);
        text += kLinkOpening;
        text += name;
        text += "," + std::to_string(i);
        text += kLinkMiddle;
        text += caption.getType() == DataType::STRING ? caption.getString() : std::string(" ");
        text += kLinkClosing;
    }
    const QString shown = Encoding::toQString(text);
    // The detail line carries the same rule and control as its parent and takes its read state and
    // weight from the rule.
    auto* line = new ValidationListItem(control, validation, kind, parent, this, shown);
    const bool read = validation->getIsAlreadyShown();
    line->setRead(read);
    line->setFont(0, withWeight(font, read ? kNormal : kBold));
    line->setForeground(0, kMessageColour);

    // The label shows the same rich text over the line. The tree owns it through setItemWidget,
    // its links go to evaluateLink, and hovering a link goes to showToolTip.
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("ValidationPreviewDetailItemTextBrowser"));
    label->setTextFormat(Qt::RichText);
    label->setAutoFillBackground(true);
    label->setFocusPolicy(Qt::NoFocus);
    label->setFrameStyle(QFrame::NoFrame);
    label->setWordWrap(true);
    label->setText(shown);
    label->setFont(withWeight(font, kNormal));
    setItemWidget(line, 0, label);
    connect(label, &QLabel::linkActivated, this, &ValidationPreview::evaluateLink);
    connect(label, &QLabel::linkHovered, this, &ValidationPreview::showToolTip);
}

void ValidationPreview::setColors(const QColor& background, const QColor& highlightedText, bool sameViewport) {
    // A new style sheet re-polishes every label of the list: set it only
    // when the colour changes.
    const QString sheet = QStringLiteral("QTreeView::branch:!has-children:!has-siblings:adjoins-item {background: ") +
                          background.name() + QStringLiteral(";}");
    if (styleSheet() != sheet) setStyleSheet(sheet);
    QPalette colours = palette();
    // Base and Highlight get the same colour, so a selected line differs only by its text colour.
    colours.setColor(QPalette::All, QPalette::Base, background);
    colours.setColor(QPalette::All, QPalette::Highlight, background);
    colours.setColor(QPalette::All, QPalette::HighlightedText, highlightedText);
    setPalette(colours);
    QPalette viewportColours = viewport()->palette();
    viewportColours.setColor(QPalette::All, viewport()->backgroundRole(),
                             sameViewport ? background : namedBackground());
    viewport()->setPalette(viewportColours);
    setAutoFillBackground(true);
}

void ValidationPreview::notifyOpenWarningsDialog() {
    // Called by name and run at once, before this method returns. A parent of another kind is left
    // alone.
    if (m_parent && m_parent->inherits("OpenWarningsDialog"))
        QMetaObject::invokeMethod(m_parent, "notifyItemClicked", Qt::DirectConnection);
}

// --- jumps and marks ---------------------------------------------------------------

UI_Control* ValidationPreview::getDestinationUIControl(ADL_Validation* validation, DialogSystem* engine) {
    // Uses the rule's first goto only. It returns null unless that goto is valid and has exactly
    // one path that names a control and has no elements. The name is then resolved to an ID and a
    // widget; table controls are excluded, and the widget's focus control is returned.
    if (!validation || !engine) return nullptr;
    const GotoNavigation::ExecuteContext context(engine->getGlobalDMIVariable(), engine->getDialogNode());
    const GotoNavigation::GotoRepresentation& target = validation->getGotoRep(0, context);
    if (!target.isValid() || target.getPathCount() != 1) return nullptr;
    const GotoNavigation::TdlPath& path = target.getPath(0);
    if (!path.getElements().empty() || !path.getControl()) return nullptr;
    const std::uint16_t tabId = engine->getCtrlIdByName(path.getControl()->controlName);
    if (tabId == DialogSystem::kNoCtrlId) return nullptr;
    ADL_Control* control = engine->getLogCtrl(tabId);
    auto* widget = control ? dynamic_cast<UI_Control*>(control->getUIInterface()) : nullptr;
    if (!widget || widget->getName() == std::string("UI_TableControl")) return nullptr;
    return widget->getFocusControl();
}

void ValidationPreview::markDestinationControl(ADL_Validation* validation, DialogSystem* engine,
                                               UI_Control::ValState state) {
    if (UI_Control* control = getDestinationUIControl(validation, engine)) {
        control->addValidationState(state);
        control->notifyValueChanged();
    }
}

void ValidationPreview::resetDestinationControl(ADL_Validation* validation, DialogSystem* engine) {
    try {
        // Exceptions from the lookup are swallowed, so one rule cannot stop the reset walk.
        if (UI_Control* control = getDestinationUIControl(validation, engine))
            control->setValidationState(UI_Control::VAL_NONE);
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
}

void ValidationPreview::executeGotoOfValidation(ADL_Validation* validation) {
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    if (!validation || !engine) return;
    // Like getDestinationUIControl, this uses the rule's first goto.
    const GotoNavigation::ExecuteContext context(engine->getGlobalDMIVariable(), engine->getDialogNode());
    const GotoNavigation::GotoRepresentation target = validation->getGotoRep(0, context);
    if (!target.isValid()) return;
    // A prompt is closed before the jump; outside a prompt the cast gives null.
    if (auto* prompt = qobject_cast<JVXDialog*>(m_parent)) prompt->reject();
    SystemFunctions::theInstance()->gotoDialog(target, false);
    updateList(false, false);
}

ValidationListItem* ValidationPreview::lineOfLink(const QString& link, int* index) const {
    const std::string text = Encoding::fromQString(link);
    static const std::string key = "HyperlinkID=";
    // The key is found without regard to case. Example: "HyperlinkID=R1,2" gives name "R1" and
    // number "2"; anything after a second comma is dropped.
    const int at = StringFunctions::findNoCase(text, key);
    if (at < 0) return nullptr;
    const std::string rest = text.substr(static_cast<std::size_t>(at) + key.size());
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos) return nullptr;
    const std::string name = rest.substr(0, comma);
    std::string number = rest.substr(comma + 1);
    number = number.substr(0, number.find(','));
    // Only top-level lines are searched, and the first line whose rule name matches wins. The
    // index is written only when a line is found.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* line = dynamic_cast<ValidationListItem*>(topLevelItem(i));
        ADL_Validation* rule = line ? line->getValidation() : nullptr;
        if (rule && name == (rule->m_szName ? rule->m_szName : "")) {
            if (index) *index = StringFunctions::stringToInt(number);
            return line;
        }
    }
    return nullptr;
}

void ValidationPreview::evaluateLink(const QString& link) {
    int index = 0;
    ValidationListItem* line = lineOfLink(link, &index);
    if (!line) return;
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    // No jump is made while the engine refuses to close.
    if (engine && !engine->canCloseApp()) return;
    const GotoNavigation::ExecuteContext context(engine ? engine->getGlobalDMIVariable() : nullptr,
                                                 engine ? engine->getDialogNode() : nullptr);
    // lineOfLink matches only lines that have a rule.
    const GotoNavigation::GotoRepresentation target = line->getValidation()->getGotoRep(index, context);
    if (!target.isValid()) return;
    SystemFunctions::theInstance()->gotoDialog(target, false);
    updateList(false, false);
    // Queued, so the prompt is closed after this handler returns to the event loop.
    if (isInPrompt()) QMetaObject::invokeMethod(m_parent, "reject", Qt::QueuedConnection);
}

QString ValidationPreview::linkToolTip(const QString& link) const {
    int index = 0;
    ValidationListItem* line = lineOfLink(link, &index);
    if (!line) return QString();
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    const GotoNavigation::ExecuteContext context(engine ? engine->getGlobalDMIVariable() : nullptr,
                                                 engine ? engine->getDialogNode() : nullptr);
    const GotoNavigation::GotoRepresentation target = line->getValidation()->getGotoRep(index, context);
    // An invalid target gets a fixed text. Otherwise the tip names the target dialog's caption, or
    // "..." when no node is found.
    if (!target.isValid()) return q("Eingaben ändern");
    cRef<cTDLNode> node = SystemFunctions::theInstance()->queryDialog(target);
    return q("Gehe zu: ") + (node.GetPtr() ? Encoding::toQString(node->GetCaption()) : QStringLiteral("..."));
}

void ValidationPreview::showToolTip(const QString& link) {
    // An empty link, as reported when the pointer leaves a link, shows nothing.
    if (link.isEmpty()) return;
    const QString text = linkToolTip(link);
    if (text.isEmpty()) return;
    // The checker's own tool tip is cleared from then on, so only link tips appear.
    setToolTip(QString());
    QToolTip::showText(QCursor::pos(), text, this);
}

void ValidationPreview::raise(ValidationListItem* line) {
    if (!m_tabWidget) return;
    // Showing the tab may lay the list out anew (a first show resizes it),
    // which deletes the lines: the line is found again by its field.
    UI_Control* destination =
        line && line->getOwner() && indexOfTopLevelItem(line) >= 0 ? line->getDestControl() : nullptr;
    m_tabWidget->setCurrentWidget(this);
    // The first top-level line with the same destination is expanded, and the current widget is
    // notified.
    line = destination ? topLevelLineLeadingTo(destination) : nullptr;
    if (!line) return;
    line->setExpanded(true);
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    if (UI_Control* current = engine ? engine->getCurrentUIControl() : nullptr) current->notifyValueChanged();
}

ValidationListItem* ValidationPreview::topLevelLineLeadingTo(const UI_Control* destination) const {
    // The first line with that destination wins.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* line = dynamic_cast<ValidationListItem*>(topLevelItem(i));
        if (line && line->getDestControl() == destination) return line;
    }
    return nullptr;
}

// --- read state, hovering, menu -----------------------------------------------------

void ValidationPreview::setReadState(ValidationListItem* line, bool read) {
    ADL_Validation* rule = line ? line->getValidation() : nullptr;
    // Error lines and lines without a rule keep their state, and an unchanged state is ignored.
    // m_unread moves by one, and updateList counts it again.
    if (!rule || rule->getValType() == VT_ERROR) return;
    if (rule->getIsAlreadyShown() == read) return;
    line->setIconName(read ? "checkBox_Info_on" : "checkBox_Info_off");
    m_unread += read ? -1 : 1;
    rule->setIsAlreadyShown(read);
}

void ValidationPreview::afterReadChange() {
    // Rebuild first, so an OpenWarningsDialog parent is told after the list reflects the change.
    updateList(false, false);
    notifyOpenWarningsDialog();
}

void ValidationPreview::mousePressEvent(QMouseEvent* event) {
    // Only a left press on an item is handled here. Example: x=10 goes to the tree (the branch),
    // x=25 toggles the read state, and x=50 toggles expansion.
    QTreeWidgetItem* item = event->button() == Qt::LeftButton ? itemAt(event->pos()) : nullptr;
    if (!item || event->pos().x() < kIconLeft) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    if (event->pos().x() > kIconRight) {
        item->setExpanded(!item->isExpanded());
        event->accept();
        return;
    }
    auto* line = dynamic_cast<ValidationListItem*>(item);
    // The no-message line has no rule and gets default handling.
    if (!line || !line->getValidation()) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    setReadState(line, !line->getValidation()->getIsAlreadyShown());
    afterReadChange();
    event->accept();
}

void ValidationPreview::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    setUpdatesEnabled(false);
    // Every resize rebuilds the list, forced inside a prompt. A resize caused by a rebuild is
    // dropped by the inExpand guard.
    updateList(false, isInPrompt());
    setUpdatesEnabled(true);
}

void ValidationPreview::onItem(QTreeWidgetItem* item, int) {
    // Without messages, lines give no hover feedback.
    if (!m_hasMessages) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    setCursor(Qt::PointingHandCursor);
    auto* line = dynamic_cast<ValidationListItem*>(item);
    if (!line) return;
    QFont font = line->font(0);
    font.setUnderline(true);
    line->setFont(0, font);
    // Only the previously hovered line loses its underline; m_hovered then moves on.
    if (m_hovered && m_hovered != line) {
        QFont previous = m_hovered->font(0);
        previous.setUnderline(false);
        m_hovered->setFont(0, previous);
    }
    m_hovered = line;
}

void ValidationPreview::onViewport() {
    setCursor(Qt::ArrowCursor);
    // m_hovered is kept after the underline goes, so the next entered line compares against it.
    if (!m_hovered) return;
    QFont font = m_hovered->font(0);
    font.setUnderline(false);
    m_hovered->setFont(0, font);
}

void ValidationPreview::onItemExpanded(QTreeWidgetItem* item) {
    if (dynamic_cast<ValidationListItem*>(item)) item->setExpanded(true);
}

QMenu* ValidationPreview::slotShowContextMenu(const QPoint& position) {
    m_contextLine = nullptr;
    auto* line = dynamic_cast<ValidationListItem*>(itemAt(position));
    if (!line) return nullptr;
    // A detail line stands for its message line.
    if (QTreeWidgetItem* parent = line->parent()) {
        line = dynamic_cast<ValidationListItem*>(parent);
        if (!line) return nullptr;
    }
    if (!line->getValidation()) return nullptr;
    // The slots below act on this stored line.
    m_contextLine = line;
    ADL_Validation* rule = line->getValidation();

    QMenu menu(this);
    if (line->isExpanded())
        menu.addAction(q("&Zuklappen"), this, &ValidationPreview::slotItemClose);
    else
        menu.addAction(q("&Aufklappen"), this, &ValidationPreview::slotItemOpen);
    const bool read = rule->getIsAlreadyShown();
    QAction* readEntry = read ? menu.addAction(q("Als &ungelesen markieren"), this,
                                               &ValidationPreview::slotItemMarkAsUnRead)
                              : menu.addAction(q("Als &gelesen markieren"), this, &ValidationPreview::slotItemMarkAsRead);
    // Error lines cannot change their read state. Otherwise the icon shows the state after the
    // change.
    if (rule->getValType() == VT_ERROR) {
        readEntry->setEnabled(false);
    } else if (QPixmap* picture = PixmapManager::theInstance()->getPixmap(read ? "checkBox_Info_off"
                                                                               : "checkBox_Info_on")) {
        readEntry->setIcon(QIcon(*picture));
    }
    QAction* all = menu.addAction(q("&Alle als gelesen markieren"), this, &ValidationPreview::slotItemMarkAllAsRead);
    // Enabled only while m_unread counts unread lines.
    all->setEnabled(m_unread != 0);
    // The menu runs here and returns here, so the method always returns null.
    MenuRun::exec(menu, viewport()->mapToGlobal(position));
    return nullptr;
}

void ValidationPreview::slotItemOpen() {
    if (m_contextLine) m_contextLine->setExpanded(true);
    // Expanding or collapsing also triggers a rebuild and the dialog notification.
    afterReadChange();
}

void ValidationPreview::slotItemClose() {
    if (m_contextLine) m_contextLine->setExpanded(false);
    afterReadChange();
}

void ValidationPreview::slotItemMarkAsRead() {
    setReadState(m_contextLine, true);
    afterReadChange();
}

void ValidationPreview::slotItemMarkAsUnRead() {
    setReadState(m_contextLine, false);
    afterReadChange();
}

void ValidationPreview::slotItemMarkAllAsRead() {
    try {
        // Exceptions are swallowed so the list is still rebuilt.
        if (DialogSystem* engine = ADL_Control::m_pDlgMan) engine->markHintsAndWarningsAsRead();
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    afterReadChange();
}

// --- delegate --------------------------------------------------------------------------

void ValidationPreviewItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    ValidationListItem* line = ValidationListItem::fromIndexData(index.data(Qt::UserRole));
    // Rows without a line pointer are not painted at all.
    if (!line) return;
    QItemDelegate::paint(painter, option, index);
    UI_Control* destination = line->getDestControl();
    // The frame is drawn only on the line whose destination is the program's current widget.
    if (!destination || destination != SystemFunctions::theInstance()->getCurrentUIControl()) return;
    QWidget* above = m_checker->parentWidget();
    // The loop climbs two more levels after the first parent, so the test is made on the checker's
    // great-grandparent. No frame is drawn there under a JVXDialog or in a prompt.
    for (int i = 0; above && i < 2; ++i) above = above->parentWidget();
    if (qobject_cast<JVXDialog*>(above) || m_checker->isInPrompt()) return;
    painter->save();
    painter->setPen(QColor(160, 0, 0));
    // The rectangle is shrunk by 2 pixels at the right and bottom so that the whole frame is drawn
    // inside the line.
    painter->drawRect(m_checker->visualItemRect(line).adjusted(0, 0, -2, -2));
    painter->restore();
}

QSize ValidationPreviewItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    ValidationListItem* line = ValidationListItem::fromIndexData(index.data(Qt::UserRole));
    if (line) {
        if (auto* label = qobject_cast<QLabel*>(m_checker->itemWidget(line, 0))) {
            // Example: a checker 400 pixels wide gives a width of 320, with the height the label
            // needs at that width. Lines without a label keep the default size.
            const int width = m_checker->width() - 80;
            return QSize(width, label->heightForWidth(width));
        }
    }
    return QItemDelegate::sizeHint(option, index);
}
