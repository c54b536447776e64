#pragma once
// The assessment-check assistant: the help pages of checking a received
// assessment, "&Zurück zur Bescheidprüfung" (closes it and jumps to the
// navigation path in "/.Navigator.BescheidPrueferPfad") and "&Schließen".
// Without a saved place it opens as the help assistant does.

#include "app/Assistenten/AssistentenViewerDialog.h"

class QHBoxLayout;
class QPushButton;

class AssistentBescheidCheckDialog : public AssistentenViewerDialog {
    Q_OBJECT

public:
    AssistentBescheidCheckDialog(QWidget* parent, const std::string& topicName, const std::string& container,
                                 const std::string& positionKey);

    void applyDefaultLayout() override;
    void notifyPostShowPage(bool hasEarlier, bool hasLater) override;
    bool notifyLoadPage(const QString& page) override;

    QPushButton* backButton() const { return m_backButton; }
    QPushButton* closeButton() const { return m_closeButton; }

public slots:
    // Closes the assistant, then jumps to the assessment check's dialog; a
    // path that does not resolve leads nowhere.
    virtual void back();

private:
    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_backButton = nullptr;
};
