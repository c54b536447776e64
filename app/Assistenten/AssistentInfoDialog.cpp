/*
 * Builds the information assistant, which keeps its place under "AssiInfoPos" and offers only a
 * close button that rejects. setupButtonWidget returns false when no button widget exists or a
 * step threw.
 */
#include "app/Assistenten/AssistentInfoDialog.h"

#include "app/Assistenten/AssistentButtons.h"

#include <QPushButton>

AssistentInfoDialog::AssistentInfoDialog(QWidget* parent, const HelpTopic& topic, const std::string& container)
    : AssistentenViewerDialog(parent, topic, container, "AssiInfoPos", true) {
    setupButtonWidget();
}

bool AssistentInfoDialog::setupButtonWidget() {
    if (!getButtonWidget()) return false;
    return AssistentButtons::build([&] {
        m_buttonLayout = AssistentButtons::row(getButtonWidget());
        m_closeButton = AssistentButtons::addClose(m_buttonLayout);
        connect(m_closeButton, &QPushButton::clicked, this, &AssistentInfoDialog::reject);
    });
}
