#pragma once
// Small pictures for the tests: PNG bytes of one colour, and the colour a
// picture shows.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <string>

inline std::string pngBytes(const QColor& color, int width = 4, int height = 4) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The colour of the top-left pixel; invalid for an empty picture.
inline QColor colorOf(const QPixmap& pixmap) {
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(0, 0);
}
