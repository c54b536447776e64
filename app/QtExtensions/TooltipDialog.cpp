/*
 * Paints a raised bevel whose four sides are short gradients from the title colour to its
 * darker(120) shade. The top and left sides are light on the outside; the bottom and right sides
 * are shifted copies of the same gradients, so they are dark on the outside. The style's frame is
 * drawn last, over the bevel.
 */
#include "app/QtExtensions/TooltipDialog.h"

#include "app/QtExtensions/JVXColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionFrame>

TooltipDialog::TooltipDialog(QWidget* parent) : JVXDialog(parent, Qt::FramelessWindowHint) {
    setContentsMargins(4, 4, 4, 4);
    setAutoFillBackground(false);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
}

void TooltipDialog::paintEvent(QPaintEvent*) {
    const QColor light = JVXColors::getColor(JVXColors::Title, QColor(255, 255, 103));
    const QColor dark = light.darker(120);
    const int w = width();
    const int h = height();
    QLinearGradient across(1, 0, 3, 0);
    QLinearGradient down(0, 1, 0, 3);
    for (QLinearGradient* gradient : {&across, &down}) {
        gradient->setColorAt(0, light);
        gradient->setColorAt(1, dark);
    }

    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(QPoint(2, 1), QPoint(w - 3, 3)), down);

    QBrush bottom(down);
    // Shifting the brush moves the gradient so it runs from y = h-4 to h-2, light on the inside;
    // for example, h = 100 gives 96 to 98.
    bottom.setTransform(QTransform::fromTranslate(0, h - 5));
    painter.fillRect(QRect(QPoint(2, h - 4), QPoint(w - 3, h - 2)), bottom);

    painter.setBrush(across);
    // The side pieces are trapezoids whose slanted ends meet the top and bottom strips at 45
    // degrees. NoPen leaves them without an outline.
    painter.drawPolygon(QPolygon({QPoint(1, 0), QPoint(4, 3), QPoint(4, h - 4), QPoint(1, h - 1)}));
    QBrush right(across);
    right.setTransform(QTransform::fromTranslate(w - 5, 0));
    painter.setBrush(right);
    painter.drawPolygon(QPolygon({QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(w - 4, h - 4), QPoint(w - 4, 3)}));

    QStyleOptionFrame frame;
    frame.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}
