/*
 * Builds the help assistant: history buttons in the frame title, a close row below, and placement
 * beside the parent. notifyLoadPage disables all three history buttons while a page loads.
 * notifyPostShowPage then enables them from the viewer's history position.
 */
#include "app/Assistenten/AssistentHilfeDialog.h"

#include "app/Assistenten/AssistentPlacement.h"
#include "app/WindowLayout/FrameTitle.h"

#include <QPushButton>

AssistentHilfeDialog::AssistentHilfeDialog(QWidget* parent, const std::string& topicName,
                                           const std::string& container, const std::string& positionKey)
    : AssistentenViewerDialog(parent, topicName, container, positionKey, true) {
    setupFrameTitle(getViewer());
    setupButtonWidget();
    // All start disabled because no topic has been shown yet.
    m_history.setEnabled(false, false, false);
}

bool AssistentHilfeDialog::setupFrameTitle(AssistentViewer*) {
    if (!getFrameTitle()) return false;
    // The constructor's setupFrameTitle call ignores this false result, so a failed build leaves
    // m_history with null buttons, which setEnabled skips.
    return AssistentButtons::build([&] {
        m_history = AssistentButtons::addHistory(getFrameTitle(), this, QStringLiteral("Erster Hilfetext"),
                                                 QStringLiteral("Vorheriger Hilfetext"),
                                                 QStringLiteral("Nächster Hilfetext"));
    });
}

bool AssistentHilfeDialog::setupButtonWidget() {
    if (!getButtonWidget()) return false;
    return AssistentButtons::build([&] {
        m_buttonLayout = AssistentButtons::row(getButtonWidget());
        m_closeButton = AssistentButtons::addClose(m_buttonLayout);
        connect(m_closeButton, &QPushButton::clicked, this, &AssistentHilfeDialog::reject);
    });
}

void AssistentHilfeDialog::applyDefaultLayout() { AssistentPlacement::besideParent(this); }

bool AssistentHilfeDialog::notifyLoadPage(const QString&) {
    m_history.setEnabled(false, false, false);
    return false;
}

void AssistentHilfeDialog::notifyPostShowPage(bool hasEarlier, bool hasLater) {
    // First and previous share hasEarlier, because moving to the first topic only changes anything
    // when the index is past it.
    m_history.setEnabled(hasEarlier, hasEarlier, hasLater);
}
