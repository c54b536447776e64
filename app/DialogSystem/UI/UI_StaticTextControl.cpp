/*
 * Static text labels and static lines. The text label reads its caption from the control, converts
 * it through Encoding, turns line breaks into "<br>" in its own setText and hands the caption to a
 * highlighter for search marks. Because notifyCaptionChanged skips a hidden control,
 * notifyVisibilityChanged reads the caption again when the control becomes visible. The line is a
 * frame drawn as a plain horizontal line, keeping its caption only as the window title.
 */
#include "app/DialogSystem/UI/UI_StaticTextControl.h"

#include "app/DialogSystem/UI/UI_Geometry.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/QtExtensions/JVXColors.h"
#include "services/Encoding.h"

UI_StaticTextControl::UI_StaticTextControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QLabel(parent ? parent->getWidget() : nullptr),
      UI_Control(control, parent, name),
      m_pHighlighter(nullptr) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    // Rich text makes the "<br>" from setText a line break; any other markup in a caption is
    // interpreted too.
    setTextFormat(Qt::RichText);
    m_pHighlighter = new UI_TextHighlighter(this);
}

UI_StaticTextControl::~UI_StaticTextControl() { delete m_pHighlighter; }

void UI_StaticTextControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    placeScaled(this, rect, scaleX, scaleY);
    // No margin: the text starts at the rectangle's edge.
    setMargin(0);
}

bool UI_StaticTextControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    JVXColors::setBackgroundColor(this, JVXColors::getDialogBackgroundColor());
    // The base coloured the label's earlier foreground role: the text
    // shows in the palette's text colour until the colours are applied
    // again.
    setForegroundRole(QPalette::Text);
    ADL_Control* control = getADLControl();
    // The same alignment codes as the picture control: 1 right, 2 left, 3 centre, anything else
    // the default.
    switch (control ? control->getHorAlign() : 0) {
    case 1: setAlignment(Qt::AlignRight); break;
    case 2: setAlignment(Qt::AlignLeft); break;
    case 3: setAlignment(Qt::AlignHCenter); break;
    default: setAlignment(static_cast<Qt::Alignment>(getDefaultAlignment()));
    }
    setWordWrap(true);
    // Shows the first caption; while the control is hidden this does nothing and
    // notifyVisibilityChanged catches up.
    notifyCaptionChanged();
    return true;
}

void UI_StaticTextControl::notifyCaptionChanged() {
    ADL_Control* control = getADLControl();
    if (!control || !control->isVisible()) return;
    const QString caption = Encoding::toQString(control->getCaption());
    setText(caption);
    // The highlighter gets the caption as read, not the "<br>" form shown.
    m_pHighlighter->highlightControlText(this, caption);
}

void UI_StaticTextControl::setText(const QString& text) {
    QString shown = text;
    // E.g. "A\nB" is shown as "A<br>B".
    shown.replace(QLatin1String("\n"), QLatin1String("<br>"));
    QLabel::setText(shown);
}

void UI_StaticTextControl::notifyVisibilityChanged() {
    ADL_Control* control = getADLControl();
    if (control && control->isVisible()) {
        show();
        // Fills in a caption change skipped while the control was hidden.
        notifyCaptionChanged();
    } else {
        hide();
    }
}

UI_StaticLineControl::UI_StaticLineControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QFrame(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name) {
    setObjectName(QString::fromLatin1(name ? name : ""));
}

void UI_StaticLineControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    placeScaled(this, rect, scaleX, scaleY);
}

bool UI_StaticLineControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    // HLine draws one line through the middle of the frame; Plain gives it no shading.
    setFrameStyle(QFrame::HLine | QFrame::Plain);
    setLineWidth(1);
    setMidLineWidth(0);
    ADL_Control* control = getADLControl();
    setWindowTitle(control ? Encoding::toQString(control->getCaption()) : QString());
    return true;
}
