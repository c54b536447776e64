#pragma once
// The look of the thin strip under a date field that opens the calendar:
// no text and no icon, two dark grey sides, a shading from light grey to
// black along the top, and three sunken dots in the middle.

#include <QProxyStyle>

class OpenCalendarButtonStyle : public QProxyStyle {
public:
    OpenCalendarButtonStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // Paints the strip into the rectangle.
    static void drawButton(QPainter* painter, const QRect& rect);
};
