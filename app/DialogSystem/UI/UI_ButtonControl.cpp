/*
 * Implements the dialog buttons once, as a template over QPushButton and QToolButton, and
 * instantiates it for both types here. A click, and the commitValue slot, call press, which
 * validates through the button's dialog control. If validation passes, press either hands the
 * press to the control with its table row or, for a table row with no record, runs only the action
 * list. initStyle chooses between an icon set built from the picture manager and the display value
 * as text; pictureName is virtual so the tool button can use table-specific pictures. Key, focus,
 * hover and context-menu events are routed to the dialog engine and the data menu.
 */
#include "app/DialogSystem/UI/UI_ButtonControl.h"

#include "app/Core/Configuration.h"
#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/UI/UI_Geometry.h"
#include "app/DialogSystem/UI/UI_Palette.h"
#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_ButtonControl.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>

namespace {

// The big picture set of a name: the picture, "-a" when active, "-d" when
// disabled; a missing picture adds nothing.
QIcon bigIcon(const std::string& name) {
    // Each mode's picture is added only when it exists and is not null, so a name with no pictures
    // at all yields a null icon.
    PixmapManager* pictures = PixmapManager::theInstance();
    QIcon icon;
    const auto add = [&](const std::string& pictureName, QIcon::Mode mode) {
        const QPixmap* pixmap = pictures->getPixmap(pictureName);
        if (pixmap && !pixmap->isNull()) icon.addPixmap(*pixmap, mode);
    };
    add(name, QIcon::Normal);
    add(name + "-a", QIcon::Active);
    add(name + "-d", QIcon::Disabled);
    return icon;
}

// Whether the record of a table button's row is there: a jump from a
// missing record would lead from the wrong data.
bool rowHasRecord(ADL_Control* control, int row) {
    // Rows are 0-based here but records are keyed by 1-based number strings: row 0 looks up the
    // child "1".
    ADL_TableControl* table = control->getTableControl();
    Node* records = table ? table->getSourceNode() : nullptr;
    // False when there is no table, no source node or no such child.
    return records && records->getNode(NDX(std::to_string(row + 1)));
}

}  // namespace

template <class Button>
UI_ButtonBase<Button>::UI_ButtonBase(ADL_Control* control, UI_Control* parent, const char* name)
    : Button(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name) {
    // A null name becomes an empty object name.
    this->setObjectName(QString::fromLatin1(name ? name : ""));
    this->setWhatsThis(QStringLiteral("Schaltflaeche"));
    // Every click, by mouse or keyboard, goes through press.
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { press(); });
}

template <class Button>
void UI_ButtonBase<Button>::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    placeScaled(this, rect, scaleX, scaleY);
}

template <class Button>
std::string UI_ButtonBase<Button>::pictureName() const {
    ADL_Control* control = getADLControl();
    const char* bitmap = control ? control->getBitmapName() : nullptr;
    // Empty when there is no control or no bitmap name.
    return bitmap ? bitmap : "";
}

template <class Button>
bool UI_ButtonBase<Button>::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    ADL_Control* control = getADLControl();
    const char* bitmap = control ? control->getBitmapName() : nullptr;
    // An empty bitmap name counts as none, so the display value is shown as text; the raw name
    // decides the branch, while the virtual pictureName decides what is looked up.
    if (bitmap && *bitmap)
        this->setIcon(bigIcon(pictureName()));
    else if (control)
        this->setText(Encoding::toQString(control->getDisplayValue()));
    return true;
}

template <class Button>
QPalette UI_ButtonBase<Button>::createCurrentPalette() const {
    // Qt::lightGray is the fallback handed over for the "ControlDisabledBkg" colour entry.
    return controlPalette(*this, QPalette::Button, JVXColors::getColor("ControlDisabledBkg", Qt::lightGray));
}

template <class Button>
QColor UI_ButtonBase<Button>::getBkgColorDefault() const {
    return JVXColors::getButtonBackgroundColor();
}

template <class Button>
QColor UI_ButtonBase<Button>::getBkgColorActive() const {
    return JVXColors::getDialogSelectionColor();
}

template <class Button>
void UI_ButtonBase<Button>::press() {
    // For a control that is not a button, the press does nothing.
    auto* button = dynamic_cast<ADL_ButtonControl*>(getADLControl());
    if (!button) return;
    // Only a control inside a table passes its row; elsewhere -1 stands for no row.
    const int row = button->getTableControl() ? getRow() : -1;
    // Failed validation stops everything: neither the actions nor the press run.
    if (!button->doValidation(row, VT_ALL)) return;
    if (row >= 0 && !rowHasRecord(button, row)) {
        // No record to lead from: the actions run, the jump does not.
        for (ADL_Action** action = button->getActionList(); action && *action; ++action) (*action)->execute();
        return;
    }
    // The row goes on unchanged, so it is -1 outside tables.
    button->press(row);
}

template <class Button>
void UI_ButtonBase<Button>::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    // Arrow keys are ignored so that the event goes on to the parent instead of being handled by
    // the button.
    case Qt::Key_Down: event->ignore(); return;
    default:
        // processNextCtrlKeyEvent sees the key first; only keys it does not handle reach the Qt
        // button.
        if (processNextCtrlKeyEvent(event)) return;
        Button::keyPressEvent(event);
    }
}

template <class Button>
void UI_ButtonBase<Button>::focusInEvent(QFocusEvent* event) {
    Button::focusInEvent(event);
    // After Qt's own focus handling, the engine records this as the current control; without an
    // engine nothing is recorded.
    if (DialogSystem* engine = getDialogSystem()) engine->setCurrentUIControl(this, false);
}

template <class Button>
void UI_ButtonBase<Button>::enterEvent(QEvent* event) {
    if (auto* button = dynamic_cast<ADL_ButtonControl*>(getADLControl()))
        this->setToolTip(Encoding::toQString(button->getButtonText()));
    Button::enterEvent(event);
}

template <class Button>
QMenu* UI_ButtonBase<Button>::buildContextMenu() {
    // Inside a table no menu is built and null is returned.
    if (isInTable()) return nullptr;
    return DialogDataMenu::create(getDialogSystem(), false);
}

template <class Button>
void UI_ButtonBase<Button>::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is passed on even when null.
    DialogDataMenu::exec(buildContextMenu(), event);
}

// Explicit instantiations, because the template's members are defined only in this file.
template class UI_ButtonBase<QPushButton>;
template class UI_ButtonBase<QToolButton>;

// --- the two kinds -------------------------------------------------------------------

UI_ButtonControl::UI_ButtonControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_ButtonBase<QPushButton>(control, parent, name) {}

void UI_ButtonControl::sl_copy_goto() { DialogDataMenu::copyGotoPath(this); }

UI_ToolButtonControl::UI_ToolButtonControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_ButtonBase<QToolButton>(control, parent, name) {
    // Mouse tracking and background filling are turned off, auto-raise gives the flat look, and
    // WheelFocus lets the button take focus by tab, click or wheel.
    setMouseTracking(false);
    setAutoFillBackground(false);
    setAutoRaise(true);
    setFocusPolicy(Qt::WheelFocus);
}

void UI_ToolButtonControl::sl_copy_goto() { DialogDataMenu::copyGotoPath(this); }

std::string UI_ToolButtonControl::pictureName() const {
    std::string name = UI_ButtonBase<QToolButton>::pictureName();
    // A table button with bitmap "save" looks up "save-table", "save-table-a" and "save-table-d".
    if (dynamic_cast<ADL_TableButtonControl*>(getADLControl())) name += "-table";
    return name;
}

void UI_ToolButtonControl::paintButton(QPaintEvent* event) { QToolButton::paintEvent(event); }

void UI_ToolButtonControl::paintFocusPanel() {
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // State_MouseOver is forced so that the panel is drawn in its hover look while the button has
    // focus.
    option.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
}

void UI_ToolButtonControl::paintEvent(QPaintEvent* event) {
    // Without focus only the normal button is painted.
    if (!hasFocus()) {
        paintButton(event);
        return;
    }
    // The setting is read on every focused paint; the order of panel and button depends on it.
    const std::string baseStyle = cConfiguration::theInstance()->GetString("Style", "BaseStyle", "QPlastiqueStyle");
    if (baseStyle == "QPlastiqueStyle") {
        paintButton(event);
        paintFocusPanel();
    } else {
        paintFocusPanel();
        paintButton(event);
    }
}
