#pragma once
// The prompt on leaving a dialog with an open error: it lists the errors
// and only lets the user close it; the dialog engine keeps the user on the
// dialog whatever the answer.

#include "app/DialogSystem/UI/LeavePrompt.h"

class QLabel;
class QPushButton;

class OpenErrorsDialog : public LeavePrompt {
    Q_OBJECT

public:
    static const char* const PosINIKey;

    OpenErrorsDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags);

    QLabel* getCaption() const { return m_caption; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void expandFirstLine();

    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
    QLabel* m_caption = nullptr;
};
