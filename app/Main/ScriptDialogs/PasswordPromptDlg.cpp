/*
 * Builds a modal password prompt with a plain-text prompt label, a secure field inside a
 * margin-free owner widget, and OK and Abbrechen buttons wired to accept and reject. The password
 * is read from the owner's "text" property, and the destructor empties both that property and the
 * field.
 */
#include "app/Main/ScriptDialogs/PasswordPromptDlg.h"

#include "app/QtExtensions/SecureLineEditViewContainer.h"
#include "services/Encoding.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordPromptDlg::PasswordPromptDlg(const std::string& prompt, QWidget* parent)
    : JVXDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("PasswordPromptDlg");
    setWindowTitle("Passwort eingeben");
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Encoding::toQString(prompt), this);
    label->setWordWrap(true);
    // Plain text keeps markup-like characters in the prompt from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    m_passwordOwner = new QWidget(this);
    auto* ownerLayout = new QVBoxLayout(m_passwordOwner);
    ownerLayout->setContentsMargins(0, 0, 0, 0);
    m_passwordField = createNSSecureField(m_passwordOwner);
    ownerLayout->addWidget(m_passwordField);
    layout->addWidget(m_passwordOwner);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Typing goes into the password field as soon as the dialog opens.
    m_passwordField->setFocus();
}

PasswordPromptDlg::~PasswordPromptDlg() {
    // The typed text goes with the dialog, not later.
    m_passwordField->field()->clear();
    m_passwordOwner->setProperty("text", QVariant());
}

std::string PasswordPromptDlg::getPassword() const {
    // An unset property gives an empty QVariant, and so an empty password.
    return Encoding::fromQString(m_passwordOwner->property("text").toString());
}
