/*
 * Paints the demo status bar's small pictures in code and supplies the refund plate as SVG text.
 * statusBarPicture maps an exact, case-sensitive name to one painter and returns a null image for
 * any other name. Each painter starts from the same 16 by 16 transparent picture and draws with
 * antialiasing. The padlock's two states share one function, differing only in colour and in where
 * the shackle stands. The SVG's plate stretches to any size, since preserveAspectRatio is none.
 */
#include "testkit/democontent/installation/DemoStatusBarMedia.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 16;

QImage transparentPicture() {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so the fill is what makes the corners transparent.
    image.fill(Qt::transparent);
    return image;
}

// A padlock: its body, and the shackle closed over it or swung open.
QImage padlock(bool shut) {
    QImage image = transparentPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor metal = shut ? QColor(176, 132, 30) : QColor(120, 120, 120);
    painter.setPen(QPen(metal.darker(140), 2));
    painter.setBrush(Qt::NoBrush);
    // The arc's angles are in sixteenths of a degree, so 180 * 16 draws the upper half. When shut,
    // the arc spans x 4.5 to 11.5 over the body (2.5 to 13.5); when open, it moves 4 units right.
    if (shut)
        painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    else
        painter.drawArc(QRectF(8.5, 0.5, 7, 9), 0, 180 * 16);
    // One leg joins the arc's left end to the body, at x 4.5 or 8.5. The right end has no leg, so
    // the open shackle looks swung away.
    painter.drawLine(QPointF(shut ? 4.5 : 8.5, 6), QPointF(shut ? 4.5 : 8.5, 8));
    painter.setPen(QPen(metal.darker(160), 1));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(2.5, 7.5, 11, 8), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal.darker(200));
    // The keyhole: a dot with a short bar below it, in the darkest shade of the metal.
    painter.drawEllipse(QRectF(7, 10, 2, 2));
    painter.drawRect(QRectF(7.5, 11, 1, 2.5));
    return image;
}

// An "i" in a blue disc.
QImage infoSign() {
    QImage image = transparentPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 60, 140), 1));
    painter.setBrush(QColor(60, 120, 210));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(6.75, 3, 2.5, 2.5));
    painter.drawRoundedRect(QRectF(6.75, 6.5, 2.5, 6.5), 1, 1);
    return image;
}

}  // namespace

namespace democontent {

QImage statusBarPicture(const std::string& name) {
    if (name == "status_pw_lock") return padlock(true);
    if (name == "status_pw_unlock") return padlock(false);
    if (name == "status_werteinfo") return infoSign();
    return QImage();
}

std::string refundBackgroundSvg() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"22\" viewBox=\"0 0 200 22\" "
           "preserveAspectRatio=\"none\">\n"
           "  <defs>\n"
           "    <linearGradient id=\"plate\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
           "      <stop offset=\"0\" stop-color=\"#4a5a75\"/>\n"
           "      <stop offset=\"0.55\" stop-color=\"#2c3850\"/>\n"
           "      <stop offset=\"1\" stop-color=\"#1f283a\"/>\n"
           "    </linearGradient>\n"
           "  </defs>\n"
           "  <rect x=\"0.5\" y=\"0.5\" width=\"199\" height=\"21\" rx=\"6\" ry=\"6\" fill=\"url(#plate)\" "
           "stroke=\"#151c2a\" stroke-width=\"1\"/>\n"
           "</svg>\n";
}

}  // namespace democontent
