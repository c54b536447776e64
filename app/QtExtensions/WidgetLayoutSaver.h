#pragma once
// Keeps the place, size and window state of a top-level window in the
// program's settings, one section per window, so the window comes back
// where the user left it. Keys: "X", "Y" (the frame's top-left corner),
// "W", "H" (the client area) and "MinMax": -1 saved without window state,
// 0 normal, 1 minimised, 2 maximised, 3 (written only by hand) centre on
// restoring. A section without "MinMax" (or with -2) holds nothing.
//
// Restoring keeps the window on the desktop: a size larger than the
// available area shrinks to it at the left or top edge, and a corner in the
// right or bottom fifth of the area, or outside it, moves to the nearest
// allowed point. GUI thread only.

#include <QPoint>
#include <QSize>

#include <string>

class QWidget;

class WidgetLayoutSaver {
public:
    // Without a widget only getSize and getPos are of use.
    WidgetLayoutSaver() = default;
    explicit WidgetLayoutSaver(QWidget* widget) : m_widget(widget) {}
    virtual ~WidgetLayoutSaver() = default;

    // With `saveState` the window state, else -1. Nothing without a widget.
    void writeToIni(const std::string& section, bool saveState);
    // False, and the widget untouched, without a widget or a saved layout.
    // A saved maximised or minimised state comes back only when allowed.
    bool readFromIni(const std::string& section, bool restoreMaximized, bool restoreMinimized);
    // (-1, -1) when the section holds nothing; missing keys read 0.
    QSize getSize(const std::string& section) const;
    QPoint getPos(const std::string& section) const;

    // What writeToIni saves: the size of the client area and the frame's
    // corner; a maximised window gives its restored place and size.
    void getSizeAndPos(QSize& size, QPoint& position) const;

    // Sizes the window's frame to at most `size` and at most the available
    // area less twice the margin (at least 30 x 30), centred on that area.
    void centerToMax(const QSize& size, const QSize& margin);

private:
    QWidget* m_widget = nullptr;
};
