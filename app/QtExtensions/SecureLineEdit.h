#pragma once
// A line edit for secrets: hidden echo, hints to input methods that the
// text is sensitive (no prediction, no learning), and nothing of the text
// leaves it by copy, cut, drag or its context menu.

#include <QLineEdit>

class SecureLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SecureLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
