/*
 * Implements a title-less dialog that is resized by hand. A mouse press records the pointer's
 * global position and the geometry and picks a drag mode from where the press fell; each move
 * applies the pointer's offset to that saved geometry; release clears it. While the dialog is
 * resizable, the paint event draws a gradient status strip with the message text along the bottom,
 * and the bottom contents margin keeps child widgets out of that strip.
 */
#include "app/QtExtensions/TitlelessDialog.h"

#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/WindowDecoration.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>

#include <algorithm>

namespace {

// The largest widget size Qt allows (QWIDGETSIZE_MAX); it lifts the maximum size again.
const int kNoLimit = 16777215;

}  // namespace

TitlelessDialog::TitlelessDialog(QWidget* parent, Qt::WindowFlags flags) : JVXDialog(parent, flags) {
    // Leaves the status strip's height free below the children; for example, a 16-pixel font gives
    // a 17-pixel bottom margin.
    setContentsMargins(0, 0, 0, statusFontHeight() + 1);
}

int TitlelessDialog::statusFontHeight() { return QFontMetrics(QFont()).height(); }

QRect TitlelessDialog::gripRect() const {
    const int f = statusFontHeight();
    // A square of font height plus one at the bottom-right corner. With a 16-pixel font on a 300 x
    // 200 dialog it spans (283,183) to (300,200), which reaches one pixel past the widget.
    return QRect(QPoint(width() - 1 - f, height() - 1 - f), QPoint(width(), height()));
}

void TitlelessDialog::setResizeable(bool resizeable) {
    m_resizeable = resizeable;
    if (resizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(kNoLimit, kNoLimit);
    } else {
        // Fixing the size also pins the minimum and maximum sizes, which is why the resizable
        // branch resets both.
        setFixedSize(size());
    }
}

QSize TitlelessDialog::sizeHint() const { return JVXDialog::sizeHint(); }

void TitlelessDialog::applyDefaultLayout() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Halves the available size less fixed amounts and ignores the screen's origin. For example,
    // 1920 x 1040 available gives (685, 335).
    move((available.right() - available.left() - 549) / 2, (available.bottom() - available.top() - 369) / 2);
    resize(372, 277);
}

void TitlelessDialog::message(const QString& text) {
    // Repaints only when the text actually changes.
    if (text == m_message) return;
    m_message = text;
    update();
}

bool TitlelessDialog::event(QEvent* event) {
    // Clearing the title raises another WindowTitleChange; the empty check stops that from
    // looping.
    if (event->type() == QEvent::WindowTitleChange && !windowTitle().isEmpty())
        setWindowTitle(QString());
    else if (event->type() == QEvent::Show)
        hideMaximizeButton(this);
    return JVXDialog::event(event);
}

void TitlelessDialog::mousePressEvent(QMouseEvent* event) {
    if (m_resizeable) {
        m_pressPosition = event->globalPos();
        m_pressGeometry = geometry();
        const QPoint p = event->pos();
        // The grip is tested before the edges. The edge tests need positions outside the widget
        // (negative, or past width-1 or height-1). A press inside the widget but off the grip
        // leaves m_dragMode at NoDrag, which release set, so later moves do nothing even though
        // m_dragging is set.
        if (gripRect().contains(p))
            m_dragMode = Grip;
        else if (p.y() < 0)
            m_dragMode = TopEdge;
        else if (p.x() > width() - 1)
            m_dragMode = RightEdge;
        else if (p.y() > height() - 1)
            m_dragMode = BottomEdge;
        else if (p.x() < 0)
            m_dragMode = LeftEdge;
        m_dragging = true;
    }
    JVXDialog::mousePressEvent(event);
}

void TitlelessDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (m_resizeable) {
        m_pressPosition = QPoint();
        m_dragMode = NoDrag;
        m_dragging = false;
    }
    JVXDialog::mouseReleaseEvent(event);
}

void TitlelessDialog::mouseMoveEvent(QMouseEvent* event) {
    if (!m_resizeable) {
        JVXDialog::mouseMoveEvent(event);
        return;
    }
    if (!m_dragging) {
        const QPoint p = event->pos();
        Qt::CursorShape shape = Qt::SizeHorCursor;
        // Diagonal cursor over the grip; vertical at y <= -2 or y >= height+1; horizontal at x >=
        // width+1 or x <= -2; the arrow everywhere else.
        if (gripRect().contains(p))
            shape = Qt::SizeFDiagCursor;
        else if (p.y() <= -2 || p.y() >= height() + 1)
            shape = Qt::SizeVerCursor;
        else if (p.x() >= width() + 1)
            shape = Qt::SizeHorCursor;
        else if (p.x() > -2)
            shape = Qt::ArrowCursor;
        setCursor(shape);
        return;
    }

    // Works from the press geometry instead of the current one, so the offsets of many moves do
    // not pile up.
    const QPoint delta = event->globalPos() - m_pressPosition;
    const QRect& g = m_pressGeometry;
    QRect geometry = g;
    switch (m_dragMode) {
    case Grip:
        geometry.setBottomRight(g.bottomRight() + delta);
        break;
    case LeftEdge:
        // The left and top edges are clamped so the size never drops below the minimum. For
        // example, with width 300, minimum 200 and a drag of +150, the left edge moves only 100.
        geometry.setLeft(g.left() + std::min(delta.x(), g.width() - minimumWidth()));
        break;
    case BottomEdge:
        geometry.setBottom(g.bottom() + delta.y());
        break;
    case RightEdge:
        geometry.setRight(g.right() + delta.x());
        break;
    case TopEdge:
        geometry.setTop(g.top() + std::min(delta.y(), g.height() - minimumHeight()));
        break;
    default:
        // NoDrag: nothing to resize.
        return;
    }
    setGeometry(geometry);
}

// QDialog's own handling would reject a second time.
void TitlelessDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    JVXDialog::keyPressEvent(event);
}

void TitlelessDialog::paintEvent(QPaintEvent* event) {
    JVXDialog::paintEvent(event);
    if (!m_resizeable) return;

    const int f = statusFontHeight();
    const QRect strip(QPoint(0, height() - 1 - f), QPoint(width() - 1, height()));
    QPainter painter(this);
    QLinearGradient gradient(0, strip.top(), 0, strip.bottom());
    // The strip's top takes the StatusbarBottom colour and its bottom takes the StatusbarTop
    // colour.
    gradient.setColorAt(0, JVXColors::getColor(JVXColors::StatusbarBottom, QColor(50, 77, 127)));
    gradient.setColorAt(1, JVXColors::getColor(JVXColors::StatusbarTop, QColor(68, 122, 210)));
    painter.fillRect(strip, gradient);

    QStyleOption option;
    option.initFrom(this);
    option.rect = strip;
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    painter.setPen(Qt::black);
    // The text starts 3 pixels in from the strip's left edge.
    painter.drawText(strip.adjusted(3, 0, 0, 0), Qt::AlignLeft, m_message);
}
