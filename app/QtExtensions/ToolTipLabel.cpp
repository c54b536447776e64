/*
 * Implements the single tip window. The constructor deletes any earlier instance and installs the
 * new one as an application-wide event filter, so it sees every event in the program. The filter
 * hides the tip on the events that end it. Two basic timers drive its life: the expiry timer hides
 * it after the visible time, and hiding starts the delete timer, whose firing calls deleteLater.
 */
#include "app/QtExtensions/ToolTipLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextDocument>
#include <QTimerEvent>

namespace {

// Times in milliseconds. visibleMs is read when a tip is built; afterHideMs is read each time a
// tip hides.
int visibleMs = 10000;
int afterHideMs = 250;

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// Events of the tip window that end it.
bool endsOwnTip(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusOut:
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
        return true;
    default:
        return false;
    }
}

// Events elsewhere that end the tip.
bool endsTipElsewhere(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::Enter:
    case QEvent::WindowActivate:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Only plain keys end the tip: a key pressed with a modifier held, or a modifier key
        // alone, keeps it up.
        return key->modifiers() == Qt::NoModifier && !isModifierKey(key->key());
    }
    default:
        return false;
    }
}

}  // namespace

ToolTipLabel* ToolTipLabel::instance = nullptr;

void ToolTipLabel::setLifetimes(int visible, int afterHide) {
    visibleMs = visible;
    afterHideMs = afterHide;
}

ToolTipLabel::ToolTipLabel(const QString& text, QWidget* parent) : QLabel(parent, Qt::ToolTip) {
    // The old tip's destructor clears instance; only after that does this tip take its place.
    delete instance;
    instance = this;

    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    ensurePolished();
    // Wraps only text that looks like rich text; plain text stays on one line.
    setWordWrap(Qt::mightBeRichText(text));
    setText(text);
    qApp->installEventFilter(this);
    m_expireTimer.start(visibleMs, this);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    const QColor paper(255, 255, 220);
    setPalette(QPalette(Qt::black, paper, QColor(96, 96, 96), Qt::black, Qt::black, Qt::black, paper));
}

ToolTipLabel::~ToolTipLabel() {
    if (instance == this) instance = nullptr;
    m_expireTimer.stop();
    m_deleteTimer.stop();
}

void ToolTipLabel::hideTip() {
    hide();
    m_deleteTimer.start(afterHideMs, this);
}

bool ToolTipLabel::eventFilter(QObject* watched, QEvent* event) {
    const bool ends = watched == this ? endsOwnTip(event->type()) : endsTipElsewhere(event);
    if (ends) hideTip();
    // Never consumes the event, so the rest of the program still receives it.
    return false;
}

void ToolTipLabel::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_expireTimer.timerId()) {
        m_expireTimer.stop();
        hideTip();
    } else if (event->timerId() == m_deleteTimer.timerId()) {
        m_deleteTimer.stop();
        // Deferred deletion lets the current timer event finish before the object goes away.
        deleteLater();
    } else {
        QLabel::timerEvent(event);
    }
}

void ToolTipLabel::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    // Draws the style's tip panel first, then ends that painter before QLabel paints the text on
    // the same widget.
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.end();
    QLabel::paintEvent(event);
}
