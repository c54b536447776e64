#pragma once
// A frameless dialog with a bevelled yellow border: the frame of the
// context help window. The inside is left to its children.

#include "app/QtExtensions/JVXDialog.h"

class TooltipDialog : public JVXDialog {
public:
    explicit TooltipDialog(QWidget* parent = nullptr);
    ~TooltipDialog() override = default;

protected:
    void paintEvent(QPaintEvent* event) override;
};
