/*
 * Builds the assessment-check assistant on the shared viewer dialog. The constructor sets up the
 * frame title and, when a button widget exists, fills one guarded build step with a row holding a
 * back button and a close button. back() rejects the dialog first. It then reads a navigation path
 * from the data store, falling back to a fixed path, and hands it to the jump helper wrapped in
 * braces. Both page notifications do nothing, and applyDefaultLayout places the window beside its
 * parent.
 */
#include "app/Assistenten/AssistentBescheidCheckDialog.h"

#include "app/Assistenten/AssistentButtons.h"
#include "app/Assistenten/AssistentJumps.h"
#include "app/Assistenten/AssistentPlacement.h"

#include <QPushButton>

AssistentBescheidCheckDialog::AssistentBescheidCheckDialog(QWidget* parent, const std::string& topicName,
                                                           const std::string& container,
                                                           const std::string& positionKey)
    : AssistentenViewerDialog(parent, topicName, container, positionKey, true) {
    setupFrameTitle(getViewer());
    if (QWidget* buttons = getButtonWidget()) {
        // If an add or connect step throws, build returns false and the buttons made so far stay;
        // the result is not checked here.
        AssistentButtons::build([&] {
            m_buttonLayout = AssistentButtons::row(buttons);
            m_backButton = AssistentButtons::add(m_buttonLayout, "reload-small",
                                                 QStringLiteral("&Zurück zur Bescheidprüfung"),
                                                 QStringLiteral("Wieder zur Bescheidprüfung wechseln."));
            connect(m_backButton, &QPushButton::clicked, this, &AssistentBescheidCheckDialog::back);
            m_closeButton = AssistentButtons::addClose(m_buttonLayout);
            connect(m_closeButton, &QPushButton::clicked, this, &AssistentBescheidCheckDialog::reject);
        });
    }
}

void AssistentBescheidCheckDialog::applyDefaultLayout() { AssistentPlacement::besideParent(this); }

void AssistentBescheidCheckDialog::notifyPostShowPage(bool, bool) {}

bool AssistentBescheidCheckDialog::notifyLoadPage(const QString&) { return false; }

void AssistentBescheidCheckDialog::back() {
    // Rejecting first closes the assistant before the go-to command is created and run.
    reject();
    const std::string path =
        AssistentJumps::readText("/.Navigator.BescheidPrueferPfad", "/.tdlEnde.tdlBescheid.tdlBescheidPruefung");
    // The braces turn the stored path into a jump target text. jumpTo's false result for a target
    // that does not resolve is ignored, so the click then only closes the dialog.
    AssistentJumps::jumpTo("{" + path + "}");
}
