#pragma once
// One progress box of a script: a message above a progress bar, optionally
// the remaining-time line and a Cancel button. The box is modal but does
// not block: the script goes on running and lets the box repaint at each
// step of the bar. Cancel, Escape and closing the window only mark the box
// cancelled (Escape and closing also hide it); the script closes it.

#include "app/QtExtensions/JVXDialog.h"

#include <string>

class DMProgressBoxImpl;
class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QProgressBar;

class DMProgressBoxDialog : public JVXDialog {
    Q_OBJECT

public:
    // A child of the application's active window, when there is one.
    // `maximum` is the bar's maximum (see DMProgressBoxImpl::toBarValue).
    DMProgressBoxDialog(DMProgressBoxImpl* owner, const std::string& caption, const std::string& message, int maximum,
                        bool remainingTimeLine, bool cancelButton);
    // Takes the box out of its owner's list.
    ~DMProgressBoxDialog() override;

    // Clamps into the bar's range, sets the bar, lets pending events run
    // once and brings the box to the front.
    void setProgress(int value);
    // One more, unless the bar is full (then nothing at all happens).
    void incProgress();
    // Shown at once; no events run.
    void updateMessage(const std::string& message);
    bool cancelButtonClicked() const { return m_cancelled; }

    const std::string& caption() const { return m_caption; }
    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    void onCancelButtonClicked(QAbstractButton* button);

private:
    QLabel* m_messageLabel;
    QProgressBar* m_progressBar;
    QLabel* m_remainingTimeLabel = nullptr;
    QLabel* m_remainingTime = nullptr;
    QDialogButtonBox* m_cancelButton = nullptr;
    std::string m_caption;
    bool m_cancelled = false;
    DMProgressBoxImpl* m_owner;
};
