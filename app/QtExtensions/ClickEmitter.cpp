/*
 * Filters the target's mouse events into signals and always lets them through. A press records the
 * object, and a release emits released, plus clicked when the same object had the press. A double
 * click clears the record. With m_enabled off, the filter ignores everything.
 */
#include "app/QtExtensions/ClickEmitter.h"

#include "app/QtExtensions/Precondition.h"

#include <QMouseEvent>

ClickEmitter::ClickEmitter(QObject* pTarget, Qt::MouseButtons buttons) : m_buttons(buttons) {
    JVX_PRECONDITION(pTarget);
    pTarget->installEventFilter(this);
}

bool ClickEmitter::eventFilter(QObject* watched, QEvent* event) {
    if (!m_enabled || !event) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    // The buttons as a whole: left and right together match no event.
    if (m_buttons != Qt::NoButton && m_buttons != static_cast<QMouseEvent*>(event)->button()) return false;

    switch (type) {
    case QEvent::MouseButtonPress:
        m_pressedObject = watched;
        emit pressed();
        break;
    case QEvent::MouseButtonRelease: {
        // A release with no press recorded, as after a double click, gives no click.
        const bool click = m_pressedObject == watched;
        m_pressedObject = nullptr;
        emit released();
        if (click) emit clicked();
        break;
    }
    default:
        m_pressedObject = nullptr;
        emit doubleClicked();
        break;
    }
    return false;
}
