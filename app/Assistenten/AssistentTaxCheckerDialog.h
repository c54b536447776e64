#pragma once
// The tax checker: the pages of the check of the tax file, evaluated
// against what "SearchValidations" and "UpdateTaxcheckData" prepare. On the
// overview page it offers "&Erneut prüfen" and the home button (text, tool
// tip and jump target from "/.System.Program.Inspector.HomeButton…",
// "&Steuererklärung abschließen" to "{/.tdlEnde}" without them); on a page
// reached by a link the left button leads back ("&Zurück zur Übersicht"),
// which re-runs the check. "&Schließen" closes it through the assistant
// manager. Without a saved place the window system places it.

#include "app/Assistenten/AssistentButtons.h"
#include "app/Assistenten/AssistentenViewerDialog.h"

class QHBoxLayout;
class QPushButton;

class AssistentTaxCheckerDialog : public AssistentenViewerDialog {
    Q_OBJECT

public:
    AssistentTaxCheckerDialog(QWidget* parent, const std::string& topicName, const std::string& container,
                              const std::string& positionKey);

    void applyDefaultLayout() override;
    bool notifyLoadPage(const QString& page) override;
    void notifyPostShowPage(bool hasEarlier, bool hasLater) override;

    const AssistentButtons::History& historyButtons() const { return m_history; }
    QPushButton* homeButton() const { return m_homeButton; }
    QPushButton* leftCheckButton() const { return m_leftCheckButton; }
    QPushButton* rightCheckButton() const { return m_rightCheckButton; }
    QPushButton* closeButton() const { return m_closeButton; }

public slots:
    // The check again, then its first page, reloaded.
    virtual void refresh();
    // Closes the checker and jumps to the home target.
    virtual void finish();
    void closeDialog();

private:
    void buildButtons();

    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_leftCheckButton = nullptr;
    QPushButton* m_rightCheckButton = nullptr;
    AssistentButtons::History m_history;
    QPushButton* m_homeButton = nullptr;
    std::string m_topicName;
    std::string m_homeTarget;
    std::string m_homeText;
    std::string m_homeTip;
    QString m_checkTip;
};
