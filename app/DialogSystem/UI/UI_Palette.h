#pragma once
// The palette a value widget shows its state in: the control's background
// colour in the colour role the widget fills (its base, its button face)
// and its foreground colour in the widget's text role while enabled; the
// given background and the disabled text colour while disabled.

#include <QColor>
#include <QPalette>

class UI_Control;

QPalette controlPalette(const UI_Control& control, QPalette::ColorRole backgroundRole, const QColor& disabledBackground);
