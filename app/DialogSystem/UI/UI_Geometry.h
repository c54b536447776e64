#pragma once
// Where a widget of a dialog goes: its control's rectangle scaled from
// dialog units to pixels by the dialog's two base units.

#include "app/DialogSystem/stream/Rect.h"

#include <QRect>
#include <QWidget>

inline QRect scaledRect(const Rect& rect, int scaleX, int scaleY) {
    Rect scaled = rect;
    scaled.scale(scaleX, scaleY);
    return QRect(scaled.left(), scaled.top(), scaled.right() - scaled.left(), scaled.bottom() - scaled.top());
}

// Moves and resizes the widget to the scaled rectangle.
inline void placeScaled(QWidget* widget, const Rect& rect, int scaleX, int scaleY) {
    const QRect place = scaledRect(rect, scaleX, scaleY);
    widget->move(place.topLeft());
    widget->resize(place.size());
}
