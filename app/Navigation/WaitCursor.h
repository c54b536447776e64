#pragma once
// The wait cursor for the length of a scope while a GUI runs; nothing
// without one (tests, tools).

#include <QCoreApplication>
#include <QGuiApplication>

class ScopedWaitCursor {
public:
    ScopedWaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_shown) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ScopedWaitCursor() {
        if (m_shown) QGuiApplication::restoreOverrideCursor();
    }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    bool m_shown;
};
