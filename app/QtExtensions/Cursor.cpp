/*
 * Applies itself on construction, to the widget (saving its cursor) or as an application override
 * cursor, and undoes that in the destructor. m_onWidget records which one, so a widget deleted
 * meanwhile is told apart from none.
 */
#include "app/QtExtensions/Cursor.h"

#include <QApplication>
#include <QPixmap>

Cursor::Cursor(QWidget* widget, int shape)
    : QCursor(static_cast<Qt::CursorShape>(shape)), m_widget(widget), m_onWidget(widget != nullptr) {
    apply();
}

Cursor::Cursor(QWidget* widget, const QPixmap& pixmap, int hotX, int hotY)
    : QCursor(pixmap, hotX, hotY), m_widget(widget), m_onWidget(widget != nullptr) {
    apply();
}

Cursor::~Cursor() {
    if (!m_onWidget)
        QApplication::restoreOverrideCursor();
    else if (m_widget)
        m_widget->setCursor(m_saved);
}

void Cursor::apply() {
    if (m_onWidget) {
        m_saved = m_widget->cursor();
        m_widget->setCursor(*this);
    } else {
        QApplication::setOverrideCursor(*this);
    }
}
