/*
 * Small measures for item tips: reading an item's font from its role data and testing a text's
 * width against the viewport.
 */
#include "app/QtExtensions/ItemTextFit.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QWidget>

namespace QtExtensions {

QFont itemFont(const QVariant& fontData) { return fontData.isValid() ? fontData.value<QFont>() : QFont(); }

bool isBold(const QVariant& fontData) { return fontData.isValid() && fontData.value<QFont>().weight() > QFont::Normal; }

bool overflows(const QWidget& viewport, int textStart, const QString& text, const QFont& font) {
    return textStart + QFontMetrics(font).horizontalAdvance(text) > viewport.width();
}

QRect globalTextRect(const QWidget& viewport, const QRect& itemRect, int textStart, int dy) {
    // For example, textStart 30, item rect (0,20)-(199,39) and dy 2 give (30,22)-(199,41), which
    // is then moved by the viewport's screen origin.
    const QRect local(QPoint(textStart, itemRect.top() + dy), QPoint(itemRect.right(), itemRect.bottom() + dy));
    return local.translated(viewport.mapToGlobal(QPoint(0, 0)));
}

}  // namespace QtExtensions
