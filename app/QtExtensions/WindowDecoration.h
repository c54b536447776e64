#pragma once
// Changes of a window's decoration that leave the window otherwise alone.

class QWidget;

// Takes the maximise button off the window of `widget`, also while it is
// shown; the window stays where and as it is. A window without the button
// (or frameless) is not touched, so calling this on every show costs
// nothing.
void hideMaximizeButton(QWidget* widget);
