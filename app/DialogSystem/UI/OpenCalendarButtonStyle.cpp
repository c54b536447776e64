#include "app/DialogSystem/UI/OpenCalendarButtonStyle.h"

#include "app/QtExtensions/BaseStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace {

void drawGradient(QPainter* painter, int x1, int x2, int y1) {
    const Qt::GlobalColor shades[] = {Qt::lightGray, Qt::lightGray, Qt::gray, Qt::gray, Qt::darkGray, Qt::darkGray, Qt::black};
    int y = y1;
    for (Qt::GlobalColor shade : shades) {
        painter->setPen(shade);
        painter->drawLine(x1 + 1, y, x2 - x1 - 1, y);
        ++y;
    }
}

// A dot pressed into the surface: dark above and left, light below and
// right.
void draw3DPoint(QPainter* painter, int cx, int cy) {
    painter->setPen(Qt::black);
    painter->drawPoint(cx - 1, cy);
    painter->drawPoint(cx - 1, cy - 1);
    painter->drawPoint(cx, cy - 1);
    painter->setPen(Qt::gray);
    painter->drawPoint(cx, cy);
    painter->setPen(Qt::white);
    painter->drawPoint(cx + 1, cy);
    painter->drawPoint(cx + 1, cy + 1);
    painter->drawPoint(cx, cy + 1);
}

}  // namespace

// The application style's template on the Mac style, as the program's
// other styles are made.
OpenCalendarButtonStyle::OpenCalendarButtonStyle() : QProxyStyle(BaseStyle::create("QMacStyle")) {}

void OpenCalendarButtonStyle::drawButton(QPainter* painter, const QRect& rect) {
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    painter->save();
    painter->setPen(Qt::darkGray);
    painter->drawLine(x1, y1, x1, y2 - y1 - 1);
    painter->drawLine(x2 - x1, y1, x2 - x1, y2 - y1 - 1);
    drawGradient(painter, x1, x2, y1);
    const int centreY = rect.height() / 2 - 1;
    for (int offset : {-4, 0, 4}) draw3DPoint(painter, rect.width() / 2 + offset, centreY);
    painter->restore();
}

void OpenCalendarButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                            const QWidget* widget) const {
    if (element == PE_PanelButtonCommand) {
        drawButton(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void OpenCalendarButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                          const QWidget* widget) const {
    if (element == CE_PushButtonLabel) {
        // The label's rectangle is the inner one; the strip covers the
        // whole button again, so no text or icon shows.
        drawButton(painter, widget ? widget->rect() : option->rect);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
