/*
 * Proxies a base style and takes over only the drawing of splitter handles.
 */
#include "app/WindowLayout/JVXSplitterStyle.h"

#include "app/QtExtensions/BaseStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

JVXSplitterStyle::JVXSplitterStyle() : QProxyStyle(BaseStyle::create("QMacStyle")) {}

void JVXSplitterStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element != CE_Splitter) return QProxyStyle::drawControl(element, option, painter, widget);
    const QRect& handle = option->rect;
    // The window colour covers the whole handle first, then a one-pixel grey row is laid along its
    // top. On a handle one pixel high, that row is the whole handle.
    painter->fillRect(handle, QApplication::palette().color(QPalette::Window));
    painter->fillRect(QRect(handle.left(), handle.top(), handle.width(), 1), QColor(139, 139, 139));
}
