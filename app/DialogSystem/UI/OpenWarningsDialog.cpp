/*
 * Builds the warnings prompt on the shared frame: a mark-read button, a stretch, a default
 * continue button that accepts, and the disabled help button. The checker is filled from the
 * dialog manager's loaded root. notifyItemClicked refreshes the list and renames the continue
 * button from the unread count.
 */
#include "app/DialogSystem/UI/OpenWarningsDialog.h"

#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "services/Encoding.h"

#include <QHBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

// Settings key under which this prompt's place and size are kept.
const char* const OpenWarningsDialog::PosINIKey = "OpenWarningsDlgPos";

OpenWarningsDialog::OpenWarningsDialog(QWidget* parent, const char* name, bool modal, int unread, int, int,
                                       Qt::WindowFlags flags)
    : LeavePrompt(parent, name, "OpenWarningsDlg", modal, flags, PosINIKey) {
    m_layout->setObjectName(QStringLiteral("m_OpenWarningsDialogLayout"));
    QHBoxLayout* buttons = addButtonRow();
    m_read = addButton(buttons, "m_btnRead", "&Als gelesen markieren", "assi_check",
                       "Alle Einträge als gelesen markieren");
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_continue = addButton(buttons, "m_btnOK", "Jetzt &ignorieren", "vor-small", "zum nächsten Eingabefenster wechseln");
    m_continue->setDefault(true);
    m_help = addHelpButton(buttons);

    m_checker->setControls(ADL_Control::m_pDlgMan ? ADL_Control::m_pDlgMan->getLoadedRoot() : nullptr);
    m_checker->updateList(false, true);

    connect(m_continue, &QPushButton::clicked, this, &OpenWarningsDialog::accept);
    connect(m_read, &QPushButton::clicked, this, &OpenWarningsDialog::slotItemMarkAllAsRead);
    // Exactly one unread message picks the single-message sound; any other count, 0 included,
    // picks the plural one.
    playSound(unread == 1 ? "valExitEineMeldung" : "valExitMehrereMeldungen");
}

void OpenWarningsDialog::notifyItemClicked() {
    m_checker->updateList(false, true);
    m_continue->setText(Encoding::toQString(
        w1252(m_checker->getUnreadWarningOrHintCount() != 0 ? "Jetzt &ignorieren" : "&Weiter")));
}

void OpenWarningsDialog::slotItemMarkAllAsRead() {
    // The checker tells the prompt afterwards, which relabels the button.
    m_checker->slotItemMarkAllAsRead();
    // The list is refreshed so the marked lines show their new state.
    m_checker->updateList(false, true);
}

void OpenWarningsDialog::showEvent(QShowEvent* event) {
    LeavePrompt::showEvent(event);
    // Only a non-empty list has a first line to expand.
    if (m_checker->topLevelItemCount() > 0) m_checker->topLevelItem(0)->setExpanded(true);
}
