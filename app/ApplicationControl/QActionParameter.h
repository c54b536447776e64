#pragma once
// The value a menu entry's QAction carries: its id and a second number the
// owner of the menu attaches (the navigation bar stores the action id of
// the entry's command there). An id of -1 means the entry has none.
//
// Every id of a menu entry, toolbar button, popup entry and shortcut is one
// of these; the blocks are in ActionIds.h.

#include <QMetaType>
#include <QtGlobal>

struct QActionParameter {
    constexpr QActionParameter() = default;
    constexpr QActionParameter(qint32 anId, qint32 aParameter) : id(anId), parameter(aParameter) {}

    // Registers the type under its name with Qt's meta-type system; the
    // first call does it, later ones do nothing.
    static void registerMetaType();

    qint32 id = -1;
    qint32 parameter = 0;
};

inline bool operator==(const QActionParameter& a, const QActionParameter& b) {
    return a.id == b.id && a.parameter == b.parameter;
}
inline bool operator!=(const QActionParameter& a, const QActionParameter& b) { return !(a == b); }

Q_DECLARE_METATYPE(QActionParameter)
