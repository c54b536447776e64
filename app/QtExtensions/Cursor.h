#pragma once
// A cursor in force exactly as long as the object lives: on a widget, which
// gets its previous cursor back, or, without one, as the application's
// override cursor, of which exactly one is removed again. Scoped objects
// nest.

#include <QCursor>
#include <QPointer>
#include <QWidget>

class QPixmap;

class Cursor : public QCursor {
public:
    Cursor(QWidget* widget, int shape);
    Cursor(QWidget* widget, const QPixmap& pixmap, int hotX, int hotY);
    virtual ~Cursor();

    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

private:
    void apply();

    // A widget deleted meanwhile gets nothing back.
    QPointer<QWidget> m_widget;
    bool m_onWidget;
    QCursor m_saved;
};
