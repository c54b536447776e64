#pragma once
// The tips assistant: one tip of the tax content at a time, "Tipps und
// Tricks" in its title with "Erster Tipp", "Vorheriger Tipp" and "Nächster
// Tipp", and "&Schließen". Its place is kept under "AssiTippsPos". The
// check box (whether tips show at start) belongs to the assistant manager.

#include "app/Assistenten/AssistentButtons.h"
#include "app/Assistenten/AssistentenViewerDialog.h"
#include "app/Assistenten/TippsTricksContainer.h"

#include <memory>

class QHBoxLayout;
class QPushButton;

class AssistentTippsDialog : public AssistentenViewerDialog {
    Q_OBJECT

public:
    AssistentTippsDialog(QWidget* parent, const std::string& topicName, const std::string& container);
    ~AssistentTippsDialog() override;

    // An empty name shows the start page.
    void viewTopic(const std::string& topicName);
    bool hasHome() const { return m_tips->hasNewsPage(); }
    bool hasPreviousTopic() const { return m_tips->hasPreviousTopic(); }
    bool hasNextTopic() const { return m_tips->hasNextTopic(); }

    bool notifyLoadPage(const QString& page) override;
    void notifyPostShowPage(bool hasEarlier, bool hasLater) override;

    const AssistentButtons::History& tipButtons() const { return m_history; }
    QPushButton* closeButton() const { return m_closeButton; }
    const TippsTricksContainer& tips() const { return *m_tips; }

public slots:
    void viewHome() override;
    void viewNextTopic() override;
    void viewPreviousTopic() override;

private:
    bool setupTipsFrameTitle();
    bool setupButtonWidget();
    void enableTipButtons();

    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_closeButton = nullptr;
    AssistentButtons::History m_history;
    std::unique_ptr<TippsTricksContainer> m_tips;
};
