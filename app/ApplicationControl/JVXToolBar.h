#pragma once
// The toolbar widget of the program's toolbars, and the two widgets the
// main toolbar draws in its own way: a caption label engraved into the bar
// and a tool button without a panel whose icon darkens while pressed.
// Outside a toolbar the label and the button look like plain Qt widgets.

#include <QLabel>
#include <QToolBar>
#include <QToolButton>

class QImage;

class JVXToolBar : public QToolBar {
public:
    explicit JVXToolBar(QWidget* parent = nullptr) : QToolBar(parent) {}
    JVXToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}
};

class JVXToolLabel : public QLabel {
public:
    explicit JVXToolLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags())
        : QLabel(text, parent, flags) {}

protected:
    // A text with a faint light copy one pixel to its right.
    void paintEvent(QPaintEvent* event) override;
    // A font of 10 points and a fixed height of the size hint's plus 5.
    void showEvent(QShowEvent* event) override;
};

class JVXToolButton : public QToolButton {
public:
    explicit JVXToolButton(QWidget* parent = nullptr) : QToolButton(parent) {}

    // The look of a pressed icon's pixel: twice the saturation (at most 100
    // of 255), half the value; hue and alpha stay.
    static QColor pressedColor(const QColor& color);
    static QImage pressedImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
};
