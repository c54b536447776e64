#pragma once
// The prompt on leaving a dialog whose warnings or hints hold: it lists
// them, lets the user mark them read and go on ("Jetzt &ignorieren", or
// "&Weiter" once nothing is unread: accepted) or stay (Escape, the close
// box, a jump from a link: rejected).

#include "app/DialogSystem/UI/LeavePrompt.h"

class QPushButton;

class OpenWarningsDialog : public LeavePrompt {
    Q_OBJECT

public:
    static const char* const PosINIKey;

    // Only the unread count is used: it chooses the sound.
    OpenWarningsDialog(QWidget* parent, const char* name, bool modal, int unread, int warnings, int hints,
                       Qt::WindowFlags flags);

    QPushButton* getContinueButton() const { return m_continue; }

public slots:
    // A line of the checker changed its read state.
    virtual void notifyItemClicked();
    virtual void slotItemMarkAllAsRead();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_continue = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_read = nullptr;
};
