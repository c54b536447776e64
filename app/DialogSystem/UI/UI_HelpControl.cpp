/*
 * Read-only help view of a dialog. It shows its control's help topic when created and takes
 * alignment, word wrap and scroll bar policies from the control in initStyle. The field owns a
 * highlighter and, through a unique_ptr, a scroll bar style. The destructor removes the style from
 * both scroll bars before destroying it. initGeometry places the view, refreshes its value and
 * runs the highlighter. Key presses reach processNextCtrlKeyEvent from event(), so Tab is seen
 * before the focus chain takes it.
 */
#include "app/DialogSystem/UI/UI_HelpControl.h"

#include "app/Core/HelpTopic.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/UI_Geometry.h"
#include "app/DialogSystem/UI/UI_Palette.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/QtExtensions/JVXScrollBarStyle.h"
#include "services/Encoding.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

// A setting of 1 means always on, 2 always off, and any other value as needed.
Qt::ScrollBarPolicy helpScrollBarPolicy(int setting) {
    switch (setting) {
    case 1: return Qt::ScrollBarAlwaysOn;
    case 2: return Qt::ScrollBarAlwaysOff;
    default: return Qt::ScrollBarAsNeeded;
    }
}

}  // namespace

UI_HelpControl::UI_HelpControl(ADL_Control* control, UI_Control* parent, const char* name)
    : HelpViewer(QStringLiteral("assist"), parent ? parent->getWidget() : nullptr),
      UI_Control(control, parent, name),
      m_pHighlighter(nullptr) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    m_pHighlighter = new UI_TextHighlighter(this);
    // Without a control no topic is shown.
    if (control) showTopic(control->getHelpViewTopic(), false, true);
    m_pScrollBarStyle = std::make_unique<JVXScrollBarStyle>(this);
    setContextMenuPolicy(Qt::NoContextMenu);
}

UI_HelpControl::~UI_HelpControl() {
    // Qt's setStyle does not take ownership, so the scroll bars are reset before the style object
    // is destroyed. Otherwise they would keep a pointer to it.
    delete m_pHighlighter;
    verticalScrollBar()->setStyle(nullptr);
    horizontalScrollBar()->setStyle(nullptr);
    m_pScrollBarStyle.reset();
}

bool UI_HelpControl::initStyle(int, int) {
    setFont(JVXFonts::theInstance()->getFont(QStringLiteral("HelpControl")));
    if (SystemFunctions* system = SystemFunctions::theInstance()) system->attachDataSinkTrigger(this);
    applyColors();
    setWhatsThis(QStringLiteral("ReadOnlyInfofeld"));
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, 0, 0, 0);
    setTabChangesFocus(true);
    setReadOnly(true);
    ADL_Control* control = getADLControl();
    // The values 1, 2 and 3 give right, left or centred text with word wrap. Any other value takes
    // the default alignment and leaves the wrap mode unchanged.
    switch (control ? control->getHorAlign() : 0) {
    case 1:
        setAlignment(Qt::AlignRight);
        setWordWrapMode(QTextOption::WordWrap);
        break;
    case 2:
        setAlignment(Qt::AlignLeft);
        setWordWrapMode(QTextOption::WordWrap);
        break;
    case 3:
        setAlignment(Qt::AlignHCenter);
        setWordWrapMode(QTextOption::WordWrap);
        break;
    default: setAlignment(static_cast<Qt::Alignment>(getDefaultAlignment()));
    }
    setVerticalScrollBarPolicy(helpScrollBarPolicy(control ? control->getVerticalScrollerAlignment() : 0));
    setHorizontalScrollBarPolicy(helpScrollBarPolicy(control ? control->getHorizontalScrollerAlignment() : 0));
    return true;
}

void UI_HelpControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    QRect place = scaledRect(rect, scaleX, scaleY);
    // An odd height is rounded up by one, for example 37 pixels becomes 38.
    if (place.height() % 2 != 0) place.setHeight(place.height() + 1);
    move(place.topLeft());
    resize(place.size());
    // The value is refreshed only after the view is placed, and then highlighted with an empty
    // search text.
    notifyValueChanged();
    m_pHighlighter->highlightControlText(this, QString());
}

QPalette UI_HelpControl::createCurrentPalette() const {
    return controlPalette(*this, QPalette::Base, JVXColors::getDisabledBackgroundColor());
}

// The selection is deferred to the next turn of the event loop.
void UI_HelpControl::selectCtrl() { QTimer::singleShot(0, this, [this] { selectAll(); }); }

void UI_HelpControl::deselectCtrl() {
    QTextCursor cursor = textCursor();
    // Moving the cursor without keeping the anchor drops the selection and leaves the cursor at
    // the end.
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void UI_HelpControl::setContents(const std::string& text) { HelpViewer::setText(Encoding::toQString(text)); }

void UI_HelpControl::focusInEvent(QFocusEvent* event) {
    HelpViewer::focusInEvent(event);
    if (DialogSystem* engine = getDialogSystem()) engine->setCurrentUIControl(this, false);
}

bool UI_HelpControl::event(QEvent* event) {
    // Tab reaches the focus chain before keyPressEvent: the control's keys
    // come first.
    if (event->type() == QEvent::KeyPress && processNextCtrlKeyEvent(static_cast<QKeyEvent*>(event))) return true;
    return HelpViewer::event(event);
}

bool UI_HelpControl::processNextCtrlKeyEvent(QKeyEvent* event) {
    // Any Ctrl combination skips the control's handler and goes to the help viewer.
    if (event->modifiers() & Qt::ControlModifier) return false;
    if (UI_Control::processNextCtrlKeyEvent(event)) return true;
    // Tab updates the control. Returning false lets the viewer move the focus, since
    // setTabChangesFocus is on.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) updateSingleControl(getADLControl());
    return false;
}

