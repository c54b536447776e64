/*
 * Builds the widgets of a dialog's control tree and lays them out inside a scroll view that it
 * creates and deletes. createUIControls walks the null-terminated control lists three times
 * through createPass and createWidget. Each widget is placed via place, which passes the control's
 * rectangle and the dialog units cx and cy from calcFontSize, and every widget made is kept in
 * m_widgets. showWindow runs repaintControls over that list until no control is dirty or the pass
 * limit is reached, sizes the content and the host frame from the union rectangle, and rebuilds
 * the tab chain from the root's tab table. eraseWindowContents clears m_widgets, the tab map and
 * the first tab before the next dialog is built.
 */
#include "app/DialogSystem/window/DialogWindow.h"

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/JVXScrollView.h"
#include "app/DialogSystem/UI/TableCellHelpers.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/DialogSystem/window/DialogClient.h"
#include "app/DialogSystem/window/DialogFontMetrics.h"
#include "app/QtExtensions/JVXColors.h"
#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/model/NDX.h"
#include "services/Encoding.h"

#include <QFont>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <iterator>
#include <cstdio>

// Watches whether a couple files jointly: the dialog background tells the
// persons apart only then.
class FamStandNodeObserver : public DMSingleNodeObserverAdapter {
public:
    // The engine pointer is not owned; the window resets the observer first in its destructor.
    FamStandNodeObserver(DialogSystem* engine, Node* node) : DMSingleNodeObserverAdapter(node), m_pEngine(engine) {}
    // Any dirty notice for the node asks the engine to redo the background, while a clean notice
    // changes nothing.
    void notifyDirty(Node*) override { m_pEngine->setUpdateBackground(true); }
    void notifyClean(Node*) override {}

private:
    DialogSystem* m_pEngine;
};

namespace {

// The literal has three chars with the terminator; only the first two form the type code.
constexpr std::uint16_t code(const char (&letters)[3]) { return ADL_Control::typeCode(letters[0], letters[1]); }

bool isOneOf(std::uint16_t type, std::initializer_list<std::uint16_t> codes) {
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

// Layout kinds place their children themselves, distances included.
bool isLayout(const ADL_Control* control) {
    // A null parent counts as no layout, so the control's own distances then apply.
    return control && isOneOf(control->getwTypeID(), {code("LG"), code("HL"), code("VL")});
}

// Boxes without a value of their own: their widget shows only with a
// visible frame, so an invisible frame leaves just the controls inside.
bool isBox(const ADL_Control* control) {
    // The control must not be null; every caller passes a control taken from a widget or a list
    // entry.
    return isOneOf(control->getwTypeID(),
                   {code("GR"), code("LG"), code("HL"), code("VL"), code("XS"), code("HS"), code("VS")});
}

// The kinds the widget factory makes in the last pass.
bool isFactoryKind(std::uint16_t type) {
    return isOneOf(type, {code("BA"), code("BC"), code("CO"), code("ED"), code("EN"), code("ER"), code("ET"),
                          code("HS"), code("HV"), code("RG"), code("RI"), code("SB"), code("SL"), code("ST"),
                          code("VS"), code("XS")});
}

// Rectangle sizes are 16-bit values in the dialog file.
int size16(int value) { return static_cast<std::uint16_t>(value); }

// The same metric in every Qt version this program knows.
static_assert(QStyle::PM_SliderControlThickness == 12, "the frame width adds pixel metric 12");

}  // namespace

const char* const DialogWindow::kMaritalStatusPath = "/.System.Program.SpouseInfo.MannUndFrau";
const char* const DialogWindow::kTaxFrameName = "TaxFrame";

// The metrics are not owned, and null picks the shared screen metrics, so calcFontSize always has
// a measurer.
DialogWindow::DialogWindow(DialogSystem* engine, const DialogFontMetrics* metrics)
    : m_pEngine(engine), m_pMetrics(metrics ? metrics : &DialogFontMetrics::screen()) {
    // The in-cell helpers of the input tables: line, number, check box,
    // button, selection list, date and period.
    TableCellHelpers::install();
    // Units and the view must exist before the background and the first showWindow, which with no
    // widgets yet only sizes the area and returns from the tab ordering.
    initWindow();
    updateDialogBackgroundColor();
    showWindow(true, true);
    m_widgets.clear();
    // The observer exists only when the node is found; otherwise the background is never redrawn
    // on its change.
    if (Node* maritalStatus = cDataManagement::theInstance()->GetNode(NDX(kMaritalStatusPath)))
        m_pFamStandObserver = std::make_unique<FamStandNodeObserver>(engine, maritalStatus);
}

DialogWindow::~DialogWindow() {
    // The observer goes first, so no dirty notice reaches the engine while the widgets are torn
    // down.
    m_pFamStandObserver.reset();
    eraseWindowContents();
    // The window made the view; the frame that hosts it only shows it.
    delete m_pDialogWidget.data();
    // Pairs with TableCellHelpers::install in the constructor.
    TableCellHelpers::remove();
}

void DialogWindow::initWindow() {
    // The units are fixed before any widget exists; every later place call uses them.
    calcFontSize(m_cx, m_cy);
    m_pDialogWidget = new JVXScrollView(nullptr);
    // The content is a child of the view, so deleting the view deletes it too, and m_pContent
    // turns null.
    m_pContent = new DialogClient(m_pDialogWidget, "DialogWindow");
    m_pDialogWidget->setFrameStyle(0);
    // No horizontal scrolling: showWindow sets the host frame's width to fit the dialog instead.
    m_pDialogWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pDialogWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pDialogWidget->setWindowTitle(QStringLiteral("DialogWindow"));
    m_pDialogWidget->setWidget(m_pContent);
    m_pDialogWidget->setVerticalPageStep(20);
}

QWidget* DialogWindow::getDialogWidget() const { return m_pDialogWidget; }

DialogClient* DialogWindow::getContentWidget() const { return m_pContent.data(); }

// --- dialog units ---------------------------------------------------------------

void DialogWindow::calcFontSize(int& cx, int& cy) const {
    // The size of the application font when the first dialog was measured.
    static const int defaultPointSize = QFont().pointSize();
    cConfiguration& settings = *cConfiguration::theInstance();
    const char* const section = "DialogEinstellungen";
    // Only the value 1 enlarges the font, by two points; any other value leaves the default size.
    const int zoomFont = settings.GetInt(section, "ZoomFont", 0);
    const int zoomDialog = settings.GetInt(section, "ZoomDialog", 0);
    const int zoomX = settings.GetInt(section, "ZoomDialogX", 100);
    const int zoomY = settings.GetInt(section, "ZoomDialogY", 100);

    const QFont font(QStringLiteral("MS Sans Serif"), defaultPointSize + (zoomFont == 1 ? 2 : 0));
    const int alphabet =
        m_pMetrics->width(font, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Integer arithmetic: an alphabet 364 px wide gives 364/26 = 14, (14+1)/2 = 7, so cx = 6.
    cx = (alphabet / 26 + 1) / 2 - 1;
    cy = m_pMetrics->height(font) + 3;
    // A tiny or zero width falls back to 7 by 16: with metrics returning 0 the formula gives cx =
    // -1.
    if (cx <= 5) {
        cx = 7;
        cy = 16;
    }
    // ZoomDialog 1 overrides the X and Y zooms with a fixed 1.25; cx 6 becomes 7.5, truncated to
    // 7. Otherwise ZoomDialogX 150 turns cx 6 into 9.
    if (zoomDialog == 1) {
        cx = static_cast<int>(cx * 1.25);
        cy = static_cast<int>(cy * 1.25);
    } else {
        cx = static_cast<int>(cx * (zoomX / 100.0));
        cy = static_cast<int>(cy * (zoomY / 100.0));
    }
}

// --- placement ------------------------------------------------------------------------

Rect DialogWindow::getGroupControlOrigin(ADL_Control* control) const {
    // A null control or one without a rectangle yields a default Rect.
    Rect origin;
    if (const Rect* own = control ? control->getRect() : nullptr) {
        const int left = own->layoutLeft();
        const int top = own->layoutTop();
        // import takes left, top, right and bottom, so the 16-bit width and height are added to
        // the origin.
        origin.import(left, top, left + size16(own->layoutWidth()), top + size16(own->layoutHeight()));
    }
    return origin;
}

Rect DialogWindow::getControlOrigin(ADL_Control* control) const {
    Rect origin = getGroupControlOrigin(control);
    if (!control) return origin;
    int dx = 0;
    int dy = 0;
    ADL_Control* parent = control->getParentPtr();
    // Inside a layout the distances are the layout's business and are not added here.
    if (const DistProperties* distance = control->getDistProperties(); distance && !isLayout(parent)) {
        dx += distance->m_left;
        dy += distance->m_above;
    }
    // Adds the left and top of each ancestor up to, but not including, the first ancestor of type
    // DG, or up to the root when there is none. Example: a parent at left 10 under a grandparent
    // at 5 below a DG gives dx 15 plus any distance.
    for (; parent && parent->getwTypeID() != code("DG"); parent = parent->getParentPtr()) {
        if (const Rect* rect = parent->getRect()) {
            dx += rect->layoutLeft();
            dy += rect->layoutTop();
        }
    }
    origin.import(origin.left() + dx, origin.top() + dy, origin.right() + dx, origin.bottom() + dy);
    return origin;
}

Rect DialogWindow::placementOf(ADL_Control* control, const UI_Control* widget) const {
    // Only a radio item whose widget hangs under a widget other than the content is placed
    // relative to that widget.
    const bool insideGroup = control->getwTypeID() == code("RI") && widget->getParentControl() &&
                             widget->getParentControl() != m_pContent.data();
    return insideGroup ? getGroupControlOrigin(control) : getControlOrigin(control);
}

void DialogWindow::place(UI_Control* widget, ADL_Control* control) {
    widget->initGeometry(placementOf(control, widget), m_cx, m_cy);
}

void DialogWindow::setDialogRect(QWidget* widget) {
    // Uniting with the null QRect set at the start of a pass yields the widget's own frame, so the
    // first widget starts the union.
    if (widget) m_dialogRect = m_dialogRect.united(widget->frameGeometry());
}

// --- building ---------------------------------------------------------------------------

void DialogWindow::createUIControls(ADL_Control** controls, UI_Control* parent) {
    // Each pass walks the whole tree, so all group widgets exist before any frame and all frames
    // before the rest.
    for (Pass pass : {Pass::Groups, Pass::Frames, Pass::Others}) createPass(pass, controls, parent);
}

void DialogWindow::createPass(Pass pass, ADL_Control** controls, UI_Control* parent) {
    // A null child list ends the recursion.
    if (!controls) return;
    for (ADL_Control** entry = controls; *entry; ++entry) {
        ADL_Control* control = *entry;
        UI_Control* widget = createWidget(pass, control, parent);
        if (widget) {
            // Only the last pass loads values; groups and frames carry none.
            if (pass == Pass::Others) widget->initValue();
            widget->initStyle(m_cx, m_cy);
            place(widget, control);
            m_widgets.push_back(widget);
        }
        // Radio items live inside their group's widget, cells inside their
        // table's; everything else lies on the content widget.
        const bool holdsItsChildren =
            pass == Pass::Others && widget && isOneOf(control->getwTypeID(), {code("RG"), code("TA")});
        // Children get the widget as parent only for RG and TA in the last pass; otherwise the
        // null parent makes createWidget use the content widget.
        createPass(pass, control->getChilds(), holdsItsChildren ? widget : nullptr);
    }
}

UI_Control* DialogWindow::createWidget(Pass pass, ADL_Control* control, UI_Control* parent) {
    // When the content widget is gone no widget is made at all.
    UI_Control* host = parent ? parent : m_pContent.data();
    if (!host) return nullptr;
    UI_ControlFactory& factory = *UI_ControlFactory::theInstance();
    const std::uint16_t type = control->getwTypeID();
    UI_Control* widget = nullptr;
    switch (pass) {
        case Pass::Groups:
            if (isOneOf(type, {code("LG"), code("HL"), code("VL"), code("GR")}))
                widget = factory.createWindowControl(control, host);
            break;
        case Pass::Frames:
            if (type == code("SF")) widget = factory.createWindowControl(control, host);
            break;
        case Pass::Others:
            if (isFactoryKind(type))
                widget = factory.createControl(control, host);
            else if (type == code("TA"))
                widget = factory.createWindowControl(control, host);
            break;
    }
    // A kind without a widget yet is left out of the dialog.
    if (!widget) return nullptr;
    // A widget the factory already parented keeps its parent; only parentless ones go onto the
    // host.
    if (QWidget* qwidget = widget->getWidget(); qwidget && !qwidget->parentWidget())
        qwidget->setParent(host->getWidget());
    return widget;
}

void DialogWindow::eraseWindowContents() {
    m_erasing = true;
    m_pFirstTab = nullptr;
    m_tabMap.clear();
    // Whatever the new dialog looks like, no widget of the old one may stay
    // listed: its control is gone with the old tree.
    if (!m_pContent) {
        // The host deleted the view, and the widgets with it.
        m_widgets.clear();
    } else if (!m_widgets.empty()) {
        // Controls without a widget of their own (table columns) are not
        // among the content's children.
        std::vector<UI_Control*> withoutWidget;
        // The list is taken before the children go, while every entry can still be asked for its
        // widget.
        std::copy_if(m_widgets.begin(), m_widgets.end(), std::back_inserter(withoutWidget),
                     [](const UI_Control* widget) { return !widget->getWidget(); });
        // children() is read anew each round because deleting a child removes it from the list;
        // the loop ends once none are left.
        while (!m_pContent->children().isEmpty()) {
            QObject* child = m_pContent->children().first();
            try {
                delete child;
            } catch (...) {
                // A widget that fails to go must not stop the dialog change.
            }
        }
        for (UI_Control* control : withoutWidget) delete control;
        m_widgets.clear();
    }
    // The next dialog opens scrolled to the top.
    if (m_pDialogWidget) m_pDialogWidget->verticalScrollBar()->setValue(0);
    m_erasing = false;
}

void DialogWindow::forgetWidget(const UI_Interface* widget) {
    // Removes every occurrence, not just the first.
    m_widgets.erase(std::remove(m_widgets.begin(), m_widgets.end(), widget), m_widgets.end());
    for (auto entry = m_tabMap.begin(); entry != m_tabMap.end();)
        entry = entry->second == widget ? m_tabMap.erase(entry) : std::next(entry);
    if (m_pFirstTab == widget) m_pFirstTab = nullptr;
}

// --- showing ------------------------------------------------------------------------------

void DialogWindow::updateWindowContents(bool contents, bool layout) {
    // The engine arranges the dialog before the widgets are repainted.
    m_pEngine->refreshDialog();
    showWindow(contents, layout);
}

// The list is taken by value, so widgets forgotten during a pass do not disturb this loop.
bool DialogWindow::repaintControls(std::vector<UI_Control*> widgets) {
    bool stillDirty = false;
    for (UI_Control* widget : widgets) {
        ADL_Control* control = widget->getADLControl();
        if (!control) continue;
        QWidget* qwidget = widget->getWidget();
        // The flags are cleared before evaluation, so a condition marked dirty again during this
        // pass is caught below.
        if (control->isVisibleConditionDirty() || control->isGreyConditionDirty()) {
            control->setVisibleConditionClean();
            control->setGreyConditionClean();
            control->evalVisibilityCond();
            control->evalGreyCond();
            widget->notifyGreyChanged();
            place(widget, control);
            // A box shows only when it is visible and its frame is visible too; any other control
            // needs only visibility.
            const bool shown = isBox(control) ? control->isVisible() && control->isFrameVisible() : control->isVisible();
            if (shown) {
                if (qwidget) qwidget->show();
                widget->notifyCaptionChanged();
                setDialogRect(qwidget);
                widget->initValue();
            } else if (qwidget) {
                qwidget->hide();
            }
        } else {
            // Clean controls are still placed each pass and, when visible, widen the dialog
            // rectangle.
            place(widget, control);
            if (control->isVisible()) setDialogRect(qwidget);
        }
        // Once a control is still dirty, the answer stays true for the rest of the pass.
        stillDirty = stillDirty || control->isVisibleConditionDirty() || control->isGreyConditionDirty();
    }
    if (ADL_Control* root = m_pEngine->getLoadedRoot()) root->setVisibleConditionClean();
    return stillDirty;
}

void DialogWindow::showWindow(bool, bool) {
    m_pEngine->updateDialogBackgroundColor();
    m_lastRepaintPasses = 0;
    if (!m_widgets.empty()) {
        bool dirty = true;
        // A dialog that keeps marking itself dirty stops after 20 passes, and getLastRepaintPasses
        // then reports 20.
        while (dirty && m_lastRepaintPasses < kMaxRepaintPasses) {
            // Reset each pass, so the rectangle holds only the widgets placed in the last pass.
            m_dialogRect = QRect();
            dirty = repaintControls(m_widgets);
            ++m_lastRepaintPasses;
        }
    }
    QWidget* frame = taxFrame();
    // Example: a right edge of 499 and a style metric of 16 give the frame a fixed width of 499 +
    // 16 + 11 = 526.
    if (frame) frame->setFixedWidth(m_dialogRect.right() + frame->style()->pixelMetric(QStyle::PM_SliderControlThickness) + 11);
    // QRect's right and bottom are inclusive, so a rectangle ending at 499 needs a width of 500.
    if (m_pContent) m_pContent->resize(m_dialogRect.right() + 1, m_dialogRect.bottom() + 1);
    refreshTabOrder();
    if (frame) frame->repaint();
}

QWidget* DialogWindow::taxFrame() const {
    // Walks the view's ancestors by object name; the result is null when the view is not hosted in
    // such a frame.
    for (QWidget* widget = m_pDialogWidget ? m_pDialogWidget->parentWidget() : nullptr; widget;
         widget = widget->parentWidget())
        if (widget->objectName() == QLatin1String(kTaxFrameName)) return widget;
    return nullptr;
}

void DialogWindow::updateDialogBackgroundColor() {
    if (!m_pDialogWidget) return;
    QWidget* viewport = m_pDialogWidget->viewport();
    JVXColors::setBackgroundBrush(viewport, JVXColors::getDialogBackgroundBrush());
    // Without auto-fill the viewport would not paint the brush.
    viewport->setAutoFillBackground(true);
}

// --- tab order ------------------------------------------------------------------------------

void DialogWindow::refreshTabOrder() {
    // With no widgets the old map and first tab stay as they were.
    if (m_widgets.empty()) return;
    m_tabMap.clear();
    m_pFirstTab = nullptr;
    for (UI_Control* widget : m_widgets) {
        // Every widget first gets Qt::NoFocus, before the tab table chains the ones it names.
        if (QWidget* qwidget = widget->getWidget()) qwidget->setFocusPolicy(Qt::NoFocus);
        ADL_Control* control = widget->getADLControl();
        if (!control) continue;
        // The first widget of a tab id keeps it.
        m_tabMap.emplace(control->getTabId(), widget);
    }
    ADL_Control* root = m_pEngine->getLoadedRoot();
    const DlgProperties* properties = root ? root->getDlgProperties() : nullptr;
    const std::uint16_t* tabs = properties ? properties->getTabOrder() : nullptr;
    // With no tab table, or no control on the first widget, nothing is chained and the first tab
    // stays null.
    if (!m_widgets.front()->getADLControl() || !tabs) return;
    UI_Control* previous = nullptr;
    bool first = true;
    // The table ends at a zero entry; ids with no widget are skipped.
    for (; *tabs != 0; ++tabs) {
        UI_Control* widget = getUIControlByTabID(*tabs);
        if (!widget) continue;
        // Each call returns the widget to chain after, which becomes the anchor for the next id.
        previous = widget->insertInTabOrderAfter(previous);
        // Only the first id that finds a widget sets the first tab, since skipped ids never reset
        // the flag.
        if (first) m_pFirstTab = widget->getFirstTabControl();
        first = false;
    }
}

UI_Control* DialogWindow::getUIControlByTabID(int tabId) const {
    const auto entry = m_tabMap.find(tabId);
    return entry != m_tabMap.end() ? entry->second : nullptr;
}

// --- checks ---------------------------------------------------------------------------------

bool DialogWindow::checkUIControls(std::string& report) const {
    struct Field {
        ADL_Control* control;
        QRect screen;
    };
    std::vector<Field> fields;
    for (UI_Control* widget : m_widgets) {
        ADL_Control* control = widget->getADLControl();
        QWidget* qwidget = widget->getWidget();
        if (!control || !qwidget || !control->isVisible()) continue;
        // These kinds enclose other fields, so their overlap with what they hold is not reported.
        if (isOneOf(control->getwTypeID(), {code("SF"), code("LG"), code("RG"), code("SL"), code("GR")})) continue;
        // Global coordinates let widgets under different parents be compared.
        const QPoint origin = qwidget->parentWidget() ? qwidget->parentWidget()->mapToGlobal(qwidget->pos()) : qwidget->pos();
        fields.push_back({control, QRect(origin, qwidget->size())});
    }
    bool clear = true;
    const std::string format = w1252("Überschneidung von <%s> (Tab-ID: %d) mit <%s> (Tab-ID: %d)\n");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Each pair is tested once: n fields give n(n-1)/2 tests.
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            if (!fields[i].screen.intersects(fields[j].screen)) continue;
            clear = false;
            const std::string& first = fields[i].control->getName();
            const std::string& second = fields[j].control->getName();
            std::vector<char> line(format.size() + first.size() + second.size() + 32);
            std::snprintf(line.data(), line.size(), format.c_str(), first.c_str(), fields[i].control->getTabId(),
                          second.c_str(), fields[j].control->getTabId());
            // Each overlap adds one line, so the report lists all pairs, not just the first.
            report += line.data();
        }
    }
    return clear;
}
