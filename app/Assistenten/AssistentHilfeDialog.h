#pragma once
// The help assistant: a help topic with the history buttons "Erster
// Hilfetext", "Vorheriger Hilfetext" and "Nächster Hilfetext" in its title
// (disabled until a link was followed) and "&Schließen". Without a saved
// place it opens 540 x 360, centred over its parent and moved right by a
// fifth of the parent's width and up by a fifth of its height.

#include "app/Assistenten/AssistentButtons.h"
#include "app/Assistenten/AssistentenViewerDialog.h"

class QHBoxLayout;
class QPushButton;

class AssistentHilfeDialog : public AssistentenViewerDialog {
    Q_OBJECT

public:
    AssistentHilfeDialog(QWidget* parent, const std::string& topicName, const std::string& container,
                         const std::string& positionKey);

    bool setupFrameTitle(AssistentViewer* viewer) override;
    bool setupButtonWidget();
    void applyDefaultLayout() override;
    bool notifyLoadPage(const QString& page) override;
    void notifyPostShowPage(bool hasEarlier, bool hasLater) override;

    const AssistentButtons::History& historyButtons() const { return m_history; }
    QPushButton* closeButton() const { return m_closeButton; }

private:
    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_closeButton = nullptr;
    AssistentButtons::History m_history;
};
