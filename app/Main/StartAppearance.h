#pragma once
// The look the program starts with: the application style named by the
// setting "BaseStyle" of section "Style", and the palette whose colours come
// from the named colours (the colour definitions must be loaded first).

#include <QPalette>

// The style's standard palette with the program's brushes set: the window
// background in every group, highlight, base and text of the active group,
// the text of the disabled group, buttons and the four translucent shades
// in every group. A name the colour definitions lack gives its default.
QPalette startPalette(const QPalette& standard);

// Installs the base style of the setting, then its palette for all widgets.
void applyStartStyleAndPalette();
