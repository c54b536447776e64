/*
 * Builds the yes/no assistant, which keeps its place under "AssiJaNeinPos". Its row holds "&Ja",
 * wired to accept, and "&Nein", wired to reject, both without a tool tip. setupButtonWidget
 * returns false when no button widget exists or a step threw.
 */
#include "app/Assistenten/AssistentJaNeinDialog.h"

#include "app/Assistenten/AssistentButtons.h"

#include <QPushButton>

AssistentJaNeinDialog::AssistentJaNeinDialog(QWidget* parent, const std::string& topicName,
                                             const std::string& container)
    : AssistentenViewerDialog(parent, topicName, container, "AssiJaNeinPos", true) {
    setupButtonWidget();
}

bool AssistentJaNeinDialog::setupButtonWidget() {
    if (!getButtonWidget()) return false;
    return AssistentButtons::build([&] {
        m_buttonLayout = AssistentButtons::row(getButtonWidget());
        m_yesButton = AssistentButtons::add(m_buttonLayout, "assi_ja", QStringLiteral("&Ja"), QString());
        m_noButton = AssistentButtons::add(m_buttonLayout, "assi_nein", QStringLiteral("&Nein"), QString());
        // accept and reject set the dialog result to Accepted or Rejected and end a modal exec.
        connect(m_yesButton, &QPushButton::clicked, this, &AssistentJaNeinDialog::accept);
        connect(m_noButton, &QPushButton::clicked, this, &AssistentJaNeinDialog::reject);
    });
}
