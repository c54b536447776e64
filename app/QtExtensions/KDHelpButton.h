#pragma once
// The small round help button of the program's dialogs: a "?" push button
// that does not take the default role, to be placed in a button box in the
// help role.

#include <QPushButton>

class KDHelpButton : public QPushButton {
    Q_OBJECT

public:
    explicit KDHelpButton(QWidget* parent = nullptr);
};
