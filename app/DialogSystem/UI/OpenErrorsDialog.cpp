/*
 * Builds the error prompt on the shared frame: a stretch, a default close button and the disabled
 * help button in row 3, the caption in row 0, and a checker filled from the dialog manager's
 * loaded root. Closing rejects the prompt. The first line of the list is expanded when the widget
 * is polished, and again on every show after the list is refreshed.
 */
#include "app/DialogSystem/UI/OpenErrorsDialog.h"

#include "app/DialogSystem/UI/CheckerTexts.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/QtExtensions/JVXFonts.h"
#include "services/Encoding.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Settings key under which this prompt's place and size are kept.
const char* const OpenErrorsDialog::PosINIKey = "OpenErrorsDlgPos";

OpenErrorsDialog::OpenErrorsDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : LeavePrompt(parent, name, "OpenErrorsDlg", modal, flags, PosINIKey) {
    m_layout->setObjectName(QStringLiteral("m_OpenErrorsDialogLayout"));
    QHBoxLayout* buttons = addButtonRow();
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = addButton(buttons, "m_btnCancel", "&Schließen", "schliessen-small",
                        "Daten im aktuellen Eingabefenster ändern");
    // As the default button, Enter closes the prompt.
    m_close->setDefault(true);
    m_help = addHelpButton(buttons);

    // Without a dialog manager the checker is given null as its controls.
    m_checker->setControls(ADL_Control::m_pDlgMan ? ADL_Control::m_pDlgMan->getLoadedRoot() : nullptr);
    m_checker->updateList(true, true);

    auto* captionLayout = new QVBoxLayout();
    captionLayout->setObjectName(QStringLiteral("m_layoutCaption"));
    captionLayout->setContentsMargins(0, 0, 0, 0);
    captionLayout->setSpacing(6);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("m_lblCaption"));
    m_caption->setWordWrap(true);
    m_caption->setText(Encoding::toQString(CheckerTexts::dataText(
        CheckerTexts::kErrorDialogTextPath, w1252("Es wurden noch Fehler im Eingabefenster gefunden."
                                                  "<br>Beachten Sie bitte die Angaben im Prüfer-Fenster."))));
    m_caption->setFont(JVXFonts::theInstance()->getFont(QStringLiteral("ValidationPreview")));
    captionLayout->addWidget(m_caption);
    captionLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Minimum));
    m_layout->addLayout(captionLayout, 0, 0, 1, 2);

    // The only button that closes the prompt rejects it, as Escape does.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    playSound("valExitMehrereFehler");
}

void OpenErrorsDialog::expandFirstLine() {
    // Guards the empty list: with no lines there is nothing to expand.
    if (m_checker->topLevelItemCount() > 0) m_checker->topLevelItem(0)->setExpanded(true);
}

bool OpenErrorsDialog::event(QEvent* event) {
    // Polish is handled before the widget first shows, so the first line is already open when the
    // prompt appears.
    if (event->type() == QEvent::Polish) expandFirstLine();
    return LeavePrompt::event(event);
}

void OpenErrorsDialog::showEvent(QShowEvent* event) {
    LeavePrompt::showEvent(event);
    // Refreshed on each show so the list reflects the checks at that moment; the expansion is then
    // repeated on the new lines.
    m_checker->updateList(false, true);
    expandFirstLine();
}
