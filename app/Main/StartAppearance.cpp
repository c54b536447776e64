/*
 * Sets up the start look. applyStartStyleAndPalette builds the style named in the ini setting,
 * then derives the palette from that style's standard palette through startPalette, so any role
 * startPalette leaves alone keeps the style's own colour.
 */
#include "app/Main/StartAppearance.h"

#include "app/QtExtensions/BaseStyle.h"
#include "app/QtExtensions/JVXColors.h"
#include "base/WzqWinIni.h"

#include <QApplication>
#include <QStyle>

QPalette startPalette(const QPalette& standard) {
    QPalette palette = standard;
    const QColor background = JVXColors::getColor("Background", QColor(245, 245, 245));
    const QColor base = JVXColors::getColor(JVXColors::DefaultControlBkg, QColor(255, 255, 255));
    palette.setBrush(QPalette::All, QPalette::Window, background);
    palette.setBrush(QPalette::Active, QPalette::Highlight, JVXColors::getMenuHighlightColor());
    palette.setBrush(QPalette::Active, QPalette::Base, base);
    palette.setBrush(QPalette::Active, QPalette::WindowText, JVXColors::getColor("NormalText", QColor(0, 0, 0)));
    palette.setBrush(QPalette::Disabled, QPalette::WindowText,
                     JVXColors::getColor("DisabledText", QColor(128, 128, 128)));
    palette.setBrush(QPalette::All, QPalette::Button,
                     JVXColors::getColor(JVXColors::ButtonBkg, palette.color(QPalette::Button)));
    // The four translucent shades are set through one table, so each role gets the same brush in
    // every colour group.
    const struct {
        QPalette::ColorRole role;
        QColor color;
    } shades[] = {
        {QPalette::Light, JVXColors::getAlphaLightColor()},
        {QPalette::Midlight, JVXColors::getAlphaMidLightColor()},
        {QPalette::Mid, JVXColors::getAlphaMidColor()},
        {QPalette::Dark, JVXColors::getAlphaDarkColor()},
    };
    for (const auto& shade : shades) palette.setBrush(QPalette::All, shade.role, shade.color);
    return palette;
}

void applyStartStyleAndPalette() {
    QStyle* style = BaseStyle::create(cWzqWinIni::theInstance().GetString("Style", "BaseStyle", ""));
    // The style is installed before the palette is built, so the palette starts from the style
    // actually in use.
    QApplication::setStyle(style);
    QApplication::setPalette(startPalette(style->standardPalette()));
}
