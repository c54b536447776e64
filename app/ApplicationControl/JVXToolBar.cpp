/*
 * Paints the caption label and the tool button in their own way only when the widget's direct
 * parent is a QToolBar; otherwise the plain Qt painting runs. The label draws a faint white copy
 * of its text one pixel to the right, then the styled text over it. The button draws its complex
 * control twice: once for the text without the icon, once for the icon without the text, the icon
 * darkened and shifted while pressed.
 */
#include "app/ApplicationControl/JVXToolBar.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace {

// Only the direct parent counts, so a label or button inside a container widget on the toolbar
// paints as a plain widget.
bool onToolbar(const QWidget* widget) { return qobject_cast<const QToolBar*>(widget->parentWidget()) != nullptr; }

}  // namespace

void JVXToolLabel::showEvent(QShowEvent* event) {
    QFont labelFont;
    labelFont.setPointSize(10);
    setFont(labelFont);
    setFixedHeight(sizeHint().height() + 5);
    QLabel::showEvent(event);
}

void JVXToolLabel::paintEvent(QPaintEvent* event) {
    if (!onToolbar(this)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPen previous = painter.pen();
    QColor engraving(Qt::white);
    engraving.setAlphaF(0.375);
    painter.setPen(engraving);
    painter.drawText(QRect(1, 0, width(), height()), static_cast<int>(alignment()), text());
    painter.setPen(previous);
    style()->drawItemText(&painter, rect(), static_cast<int>(alignment()), palette(), isEnabled(), text());
}

QColor JVXToolButton::pressedColor(const QColor& color) {
    int hue, saturation, value, alpha;
    color.getHsv(&hue, &saturation, &value, &alpha);
    // Hue 120, saturation 40, value 200 becomes hue 120, saturation 80, value 100. Any saturation
    // of 50 or more ends at 100.
    return QColor::fromHsv(hue, std::min(2 * saturation, 100), value / 2, alpha);
}

QImage JVXToolButton::pressedImage(const QImage& image) {
    // Converted to ARGB32 first, so setPixelColor keeps each pixel's alpha whatever the source
    // format.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) result.setPixelColor(x, y, pressedColor(result.pixelColor(x, y)));
    }
    return result;
}

void JVXToolButton::paintEvent(QPaintEvent* event) {
    if (!onToolbar(this)) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without SC_ToolButton, neither pass below draws the button's panel.
    option.subControls &= ~QStyle::SC_ToolButton;

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = (option.state & QStyle::State_On) ? QIcon::On : QIcon::Off;
    QPixmap pixmap = option.icon.pixmap(option.iconSize.boundedTo(size()), mode, state);

    const QIcon icon = option.icon;
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    option.text.clear();
    if (option.state & QStyle::State_Sunken) {
        // Darkening and the style's button shift apply only to the icon pass, so a pressed
        // button's text stays in place.
        pixmap = QPixmap::fromImage(pressedImage(pixmap.toImage()));
        option.rect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                              style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    QIcon pressedIcon;
    pressedIcon.addPixmap(pixmap, mode, state);
    option.icon = pixmap.isNull() ? icon : pressedIcon;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
