#pragma once
// Shows a widget indented by a fixed number of pixels; the widget becomes
// the indenter's child.

#include <QWidget>

class WidgetIndenter : public QWidget {
public:
    WidgetIndenter(QWidget* parent, QWidget* content, int indent);
    ~WidgetIndenter() override = default;
};
