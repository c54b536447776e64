#include "app/QtExtensions/WindowDecoration.h"

#include <QWidget>
#include <QWindow>

void hideMaximizeButton(QWidget* widget) {
    if (!widget) return;
    QWidget* window = widget->window();
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags & Qt::FramelessWindowHint) return;
    // Without CustomizeWindowHint the window manager decorates as it likes
    // and shows the button whatever the hints say.
    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowMaximizeButtonHint)) return;
    const Qt::WindowFlags without = (flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
                                    ~Qt::WindowMaximizeButtonHint;
    // setWindowFlags would hide a shown window; the native window is told
    // directly instead.
    window->overrideWindowFlags(without);
    if (QWindow* native = window->windowHandle()) native->setFlags(without);
}
