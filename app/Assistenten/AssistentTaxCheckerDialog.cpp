/*
 * Builds the tax checker and switches its buttons after each shown page. The constructor reads the
 * home button's target, text and tip from the data store, with fixed defaults. It builds the check
 * tool tip with the application-name tag replaced, adds history buttons to the title and builds
 * the button row. notifyPostShowPage shows either the left button relabelled as the way back, when
 * earlier topics exist, or the right check button with the home button. refresh reruns two
 * registered commands and returns to the first page. Both finish and the close button end in
 * closeDialog.
 */
#include "app/Assistenten/AssistentTaxCheckerDialog.h"

#include "app/Assistenten/AssistentJumps.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DmTagReplacer.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "app/WindowLayout/FrameTitle.h"
#include "services/Encoding.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

void runIfRegistered(const char* name) {
    // An unregistered command is skipped silently, so refresh still shows and reloads the page.
    if (Command* command = CommandRegistry::theInstance()->getCommand(name)) command->execute();
}

void showButton(QPushButton* button, bool show) {
    // A button stays null when buildButtons never ran or threw before making it.
    if (button) button->setVisible(show);
}

}  // namespace

AssistentTaxCheckerDialog::AssistentTaxCheckerDialog(QWidget* parent, const std::string& topicName,
                                                     const std::string& container, const std::string& positionKey)
    : AssistentenViewerDialog(parent, topicName, container, positionKey, false), m_topicName(topicName) {
    m_homeTarget = AssistentJumps::readText("/.System.Program.Inspector.HomeButtonPath", "{/.tdlEnde}");
    // The defaults are converted to Windows-1252 so they match the encoding of texts read from the
    // store.
    m_homeText = AssistentJumps::readText("/.System.Program.Inspector.HomeButtonText",
                                          w1252("&Steuererklärung abschließen").c_str());
    m_homeTip = AssistentJumps::readText("/.System.Program.Inspector.HomeButtonTip",
                                         w1252("Die Steuererklärung abschließen.").c_str());
    m_checkTip = Encoding::toQString(
        AppNameTagReplacer::theInstance()->processString(w1252("Den [[FileNames.FileName]] erneut überprüfen.")));
    setWhatsThis(QStringLiteral("ToolbarTaxChecker"));
    if (FrameTitle* title = getFrameTitle()) {
        AssistentButtons::build([&] {
            m_history = AssistentButtons::addHistory(title, this, QStringLiteral("Erster Hilfetext"),
                                                     QStringLiteral("Vorheriger Hilfetext"),
                                                     QStringLiteral("Nächster Hilfetext"));
        });
    }
    buildButtons();
    // All history buttons start disabled; the first shown page sets them.
    m_history.setEnabled(false, false, false);
}

void AssistentTaxCheckerDialog::buildButtons() {
    QWidget* buttons = getButtonWidget();
    if (!buttons) return;
    AssistentButtons::build([&] {
        m_buttonLayout = AssistentButtons::row(buttons);
        m_homeButton = AssistentButtons::add(m_buttonLayout, "ende-small", Encoding::toQString(m_homeText),
                                             Encoding::toQString(m_homeTip));
        connect(m_homeButton, &QPushButton::clicked, this, &AssistentTaxCheckerDialog::finish);
        // An empty stored text or target hides and disables the home button, so it can never start
        // a jump with no target.
        const bool homeUsable = !m_homeText.empty() && !m_homeTarget.empty();
        m_homeButton->setVisible(homeUsable);
        m_homeButton->setEnabled(homeUsable);
        m_leftCheckButton =
            AssistentButtons::add(m_buttonLayout, "reload-small", QStringLiteral("&Erneut prüfen"), m_checkTip);
        connect(m_leftCheckButton, &QPushButton::clicked, this, &AssistentTaxCheckerDialog::refresh);
        // The left button starts hidden; only a page with earlier topics shows it.
        m_leftCheckButton->hide();
        // The stretch splits the row: home and the left button sit on the left, while the right
        // check button and close sit at the right edge.
        m_buttonLayout->addStretch();
        m_rightCheckButton =
            AssistentButtons::add(m_buttonLayout, "reload-small", QStringLiteral("&Erneut prüfen"), m_checkTip);
        connect(m_rightCheckButton, &QPushButton::clicked, this, &AssistentTaxCheckerDialog::refresh);
        m_closeButton = AssistentButtons::addClose(m_buttonLayout);
        connect(m_closeButton, &QPushButton::clicked, this, &AssistentTaxCheckerDialog::closeDialog);
    });
}

void AssistentTaxCheckerDialog::applyDefaultLayout() {}

bool AssistentTaxCheckerDialog::notifyLoadPage(const QString&) {
    m_history.setEnabled(false, false, false);
    return false;
}

void AssistentTaxCheckerDialog::notifyPostShowPage(bool hasEarlier, bool hasLater) {
    // Example: with hasEarlier true, "anfang-small" goes on the left button; with false,
    // "reload-small" goes back on the right one.
    const QIcon checkIcon = AssistentButtons::picture(hasEarlier ? "anfang-small" : "reload-small");
    if (hasEarlier) {
        if (m_leftCheckButton) {
            m_leftCheckButton->setIcon(checkIcon);
            m_leftCheckButton->setText(QStringLiteral("&Zurück zur Übersicht"));
            m_leftCheckButton->setToolTip(QStringLiteral("Zurück zur Übersicht."));
        }
        // Exactly one of the two check buttons is visible, and the home button shows only together
        // with the right one.
        showButton(m_leftCheckButton, true);
        showButton(m_homeButton, false);
        showButton(m_rightCheckButton, false);
    } else {
        if (m_rightCheckButton) {
            m_rightCheckButton->setIcon(checkIcon);
            m_rightCheckButton->setText(QStringLiteral("&Erneut prüfen"));
            m_rightCheckButton->setToolTip(m_checkTip);
        }
        showButton(m_rightCheckButton, true);
        showButton(m_homeButton, true);
        showButton(m_leftCheckButton, false);
    }
    // The viewer's flags also drive the history buttons, as in the help assistant.
    m_history.setEnabled(hasEarlier, hasEarlier, hasLater);
}

void AssistentTaxCheckerDialog::refresh() {
    runIfRegistered("SearchValidations");
    runIfRegistered("UpdateTaxcheckData");
    // The commands run first, then the base dialog returns to its first topic and reloads it.
    viewHome();
    reloadPage();
}

void AssistentTaxCheckerDialog::finish() {
    // Closing comes first. jumpTo's result is ignored, so a target that does not resolve only
    // closes the checker.
    closeDialog();
    AssistentJumps::jumpTo(m_homeTarget);
}

void AssistentTaxCheckerDialog::closeDialog() {
    // getId is the key under which the manager may hold this checker.
    AssistentenManager& manager = *AssistentenManager::theInstance();
    // A checker the manager does not hold closes itself.
    if (manager.isAssistentActive(getId()))
        manager.closeAssistent(getId());
    else
        reject();
}
