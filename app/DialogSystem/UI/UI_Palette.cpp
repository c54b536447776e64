/*
 * Builds on a copy of the widget's own palette and changes only the caller's background role and
 * the widget's foreground role, so every other role keeps the widget's values.
 */
#include "app/DialogSystem/UI/UI_Palette.h"

#include "app/DialogSystem/UI/UI_Control.h"
#include "app/QtExtensions/JVXColors.h"

#include <QWidget>

QPalette controlPalette(const UI_Control& control, QPalette::ColorRole backgroundRole, const QColor& disabledBackground) {
    const QWidget* widget = control.getWidget();
    QPalette palette = widget->palette();
    const QColor background = control.getControlBackgroundColor();
    const QColor foreground = control.getControlForegroundColor();
    // Active and Inactive get the same colours, so the control looks the same whether or not its
    // window has the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, backgroundRole, background);
        palette.setBrush(group, widget->foregroundRole(), foreground);
    }
    palette.setBrush(QPalette::Disabled, backgroundRole, disabledBackground);
    palette.setBrush(QPalette::Disabled, widget->foregroundRole(), JVXColors::getDisabledTextColor());
    return palette;
}
