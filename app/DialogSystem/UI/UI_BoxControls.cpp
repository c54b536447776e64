/*
 * Implements the dialog's box controls as group boxes tied to their dialog control. Construction
 * parents the widget to the parent control's widget and creates a text highlighter that the box
 * owns. initGeometry chooses between line and frame and then places the box. initStyle and
 * notifyCaptionChanged read the caption from the control and pass it to the window title, the box
 * title and the highlighter. UI_GroupControl replaces showsTitle and initStyle so that a frameless
 * group has no title, and groups and frames override markCaption to hand themselves to the
 * highlighter under their own type.
 */
#include "app/DialogSystem/UI/UI_BoxControls.h"

#include "app/DialogSystem/UI/UI_Geometry.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/QtExtensions/JVXColors.h"
#include "services/Encoding.h"

#include <cstdint>

namespace {

// Up to this height in dialog units a box is a line, not a frame.
constexpr std::uint16_t kFlatHeight = 2;

}  // namespace

// A null parent leaves the widget without a parent widget; the highlighter created here is deleted
// in the destructor.
UI_BoxControl::UI_BoxControl(ADL_Control* control, UI_Control* parent, const char* name)
    : JVXGroupBox(parent ? parent->getWidget() : nullptr),
      UI_Control(control, parent, name),
      m_pHighlighter(new UI_TextHighlighter(this)) {
    // A null name becomes an empty object name.
    setObjectName(QString::fromLatin1(name ? name : ""));
}

UI_BoxControl::~UI_BoxControl() { delete m_pHighlighter; }

void UI_BoxControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    // The height comes from the unscaled rectangle, before placeScaled: top 10 and bottom 12 give
    // 2, a flat line, while bottom 13 gives 3, a frame.
    const auto unscaledHeight = static_cast<std::uint16_t>(rect.bottom() - rect.top());
    setFlat(unscaledHeight <= kFlatHeight);
    placeScaled(this, rect, scaleX, scaleY);
}

QString UI_BoxControl::caption() const {
    ADL_Control* control = getADLControl();
    // Without a control the caption is empty.
    return control ? Encoding::toQString(control->getCaption()) : QString();
}

void UI_BoxControl::showCaption(const QString& text) {
    setWindowTitle(text);
    setTitle(text);
}

bool UI_BoxControl::initStyle(int scaleX, int scaleY) {
    // The base style step runs first and the dialog colours are set after it, so these colours are
    // the ones that stay.
    UI_Control::initStyle(scaleX, scaleY);
    JVXColors::setBackgroundColor(this, JVXColors::getDialogBackgroundColor());
    JVXColors::setForegroundColor(this, JVXColors::getDialogForegroundColor());
    // The caption is read once, so the titles and the marks show the same text.
    const QString text = caption();
    showCaption(text);
    markCaption(text);
    return true;
}

void UI_BoxControl::notifyCaptionChanged() {
    ADL_Control* control = getADLControl();
    // A missing or invisible control ignores caption changes; the window title always follows, and
    // the box title follows only when showsTitle allows it.
    if (!control || !control->isVisible()) return;
    const QString text = caption();
    setWindowTitle(text);
    if (showsTitle()) setTitle(text);
    markCaption(text);
}

void UI_BoxControl::markCaption(const QString& text) { m_pHighlighter->highlightControlText(static_cast<QWidget*>(this), text); }

UI_HLayoutControl::UI_HLayoutControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_BoxControl(control, parent, name) {}

UI_VLayoutControl::UI_VLayoutControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_BoxControl(control, parent, name) {}

UI_SpaceControl::UI_SpaceControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_BoxControl(control, parent, name) {}

UI_HSpaceControl::UI_HSpaceControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_BoxControl(control, parent, name) {}

UI_VSpaceControl::UI_VSpaceControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_BoxControl(control, parent, name) {}

UI_StaticFrameControl::UI_StaticFrameControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_BoxControl(control, parent, name) {}

void UI_StaticFrameControl::markCaption(const QString& text) { getHighlighter()->highlightControlText(this, text); }

UI_GroupControl::UI_GroupControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_BoxControl(control, parent, name) {}

// True only when there is a control and its frame is visible.
bool UI_GroupControl::showsTitle() {
    ADL_Control* control = getADLControl();
    return control && control->isFrameVisible();
}

bool UI_GroupControl::initStyle(int scaleX, int scaleY) {
    // Unlike the base class, this sets no dialog colours.
    UI_Control::initStyle(scaleX, scaleY);
    if (showsTitle()) {
        const QString text = caption();
        showCaption(text);
        markCaption(text);
    } else {
        // The title is cleared and the box lowered in the stacking order, so sibling controls
        // placed over its area are drawn above it and receive the mouse.
        setTitle(QString());
        lower();
    }
    return true;
}

void UI_GroupControl::markCaption(const QString& text) { getHighlighter()->highlightControlText(this, text); }

UI_LayoutGroupControl::UI_LayoutGroupControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_GroupControl(control, parent, name) {}
