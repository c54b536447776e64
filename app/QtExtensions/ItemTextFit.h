#pragma once
// The measures both truncated-item tips share: the font an item's text is
// drawn in and whether that text overflows the view.

#include <QFont>
#include <QVariant>

class QRect;
class QString;
class QWidget;

namespace QtExtensions {

// Where an item view draws an item's text: this far right of its icon.
constexpr int kTextGapAfterIcon = 8;

// The item's font (its Qt::FontRole data), or the default font.
QFont itemFont(const QVariant& fontData);
// True when the font's weight is above normal.
bool isBold(const QVariant& fontData);
// True when text drawn from x `textStart` in `font` runs past the
// viewport's right edge.
bool overflows(const QWidget& viewport, int textStart, const QString& text, const QFont& font);
// The text area from `textStart` to the item rectangle's right edge,
// shifted by `dy`, in screen coordinates of the viewport.
QRect globalTextRect(const QWidget& viewport, const QRect& itemRect, int textStart, int dy);

}  // namespace QtExtensions
