/*
 * Builds the password window in one of two faces and checks what is typed into it. The constructor
 * picks the set face (two fields under a hint text) or the ask face (one field under a message).
 * It then adds the Caps Lock hint label and hooks it to every field that exists. accept compares
 * the two fields only when the confirm field exists, and getPassword reads the password field once
 * the window is accepted. PasswordDialogChooser::ask runs the window modally through ModalRun and
 * hands out the text only when the user accepts. The Caps Lock state comes from a replaceable
 * probe shared by all windows; without a probe the platform keyboard state is read.
 */
#include "app/dialogs/PasswordDialog.h"

#include "app/Core/DmTagReplacer.h"
#include "app/Core/MessageBox.h"
#include "app/QtExtensions/KDHelpButton.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/SecureLineEdit.h"
#include "app/dialogs/MessageBoxWindow.h"
#include "app/dialogs/ModalRunner.h"
#include "app/dialogs/ShortHelp.h"
#include "app/dialogs/StartWindow.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include <utility>

const char* const PasswordDialog::cSetPwd =
    "Geben Sie zum Schutz vor unbefugtem \nZugriff auf Ihre Daten ein Passwort\nan (max. 30 Zeichen).";
const char* const PasswordDialog::cConfirmPwd = "Passwort bestätigen";
const char* const PasswordDialog::cErrorConfirm =
    "Das Passwort und die Bestätigung \nstimmen nicht überein! \nBitte wiederholen Sie die Eingabe. ";
// Texts carrying [[...]] tags are shown through replaced(), which runs the tag replacer over them;
// the other texts go through text() unchanged.
const char* const PasswordDialog::cEnterPwd =
    "Dieser [[FileNames.FileName]] ist durch ein Passwort geschützt.\nZum Öffnen des "
    "[[FileNames.FileNameGenitiv]] geben Sie bitte das Passwort an. ";
const char* const PasswordDialog::cErrorIncorrectPwd =
    "Das eingegebene Passwort ist nicht korrekt! \nBitte versuchen Sie es noch einmal. \nDenken Sie daran, dass "
    "Gross- und \nKleinschreibung berücksichtigt wird. ";
const char* const PasswordDialog::cHintRememberPwd =
    "Achtung: Falls Sie das Passwort vergessen oder verlieren,\nkann dieser [[FileNames.FileName]] nicht mehr "
    "geöffnet werden. \n\nWir empfehlen, das Passwort an einem sicheren Ort \naufzubewahren. Denken Sie daran, "
    "dass Groß- und \nKleinschreibung berücksichtigt wird.\n\nLassen Sie beide Passwortfelder leer,\num den "
    "Passwortschutz aufzuheben.\n";
const char* const PasswordDialog::cCapsLockHint = "<b>Die Feststelltaste ist aktiviert!</b>";

namespace {

// One probe for the whole program, held in a function-local static so it exists before its first
// use; it stays empty until a test sets one.
PasswordDialog::CapsLockProbe& capsLockProbe() {
    static PasswordDialog::CapsLockProbe probe;
    return probe;
}

// An installed probe wins; with none, the platform's Caps Lock key state is read on each call.
bool capsLockOn() {
    if (capsLockProbe()) return capsLockProbe()();
    return CrossPlatformApi::KeyboardState::keyState(CrossPlatformApi::KeyboardState::KEY_CAPSLOCK);
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The tag replacer works on Windows-1252 strings, so the UTF-8 text goes through w1252 and the
// result is turned back into a QString.
QString replaced(const char* utf8) {
    return Encoding::toQString(AppNameTagReplacer::theInstance()->processString(w1252(utf8)));
}

// Plain text, so characters that look like markup are shown literally; word wrap lets the layout
// fit the text to its width.
QLabel* wrappingLabel(const QString& content, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

PasswordDialog::PasswordDialog(QWidget* parent, int mode, const std::string& message)
    : JVXDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint),
      m_mode(mode),
      m_text(message) {
    setWindowTitle(QStringLiteral("Passwort eingeben"));
    setWindowIcon(QIcon(*PixmapManager::theInstance()->getPixmap("passwort-icon")));
    setSizeGripEnabled(false);
    // The override cursor pushed here is popped in the destructor, so each window leaves the
    // cursor stack as it found it.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    if (m_mode == PasswordDlg::ModeSet)
        buildSetFace();
    else
        buildAskFace();

    // Made after the face so m_password already exists; it is a child label moved by hand, not
    // part of any layout, and stays hidden until Caps Lock is seen on.
    m_capsLockHint = new QLabel(text(cCapsLockHint), this);
    m_capsLockHint->setAutoFillBackground(true);
    m_capsLockHint->setForegroundRole(QPalette::ToolTipText);
    m_capsLockHint->setBackgroundRole(QPalette::ToolTipBase);
    m_capsLockHint->setPalette(QToolTip::palette());
    m_capsLockHint->setFrameShape(QFrame::Box);
    m_capsLockHint->setMargin(3);
    m_capsLockHint->setAlignment(Qt::AlignLeft);
    m_capsLockHint->adjustSize();
    m_capsLockHint->hide();
    // The hint follows both fields: as they get the focus and as keys go.
    for (SecureLineEdit* field : {m_password, m_confirm}) {
        // Skips the confirm field in the ask face, where it is null.
        if (!field) continue;
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this,
                static_cast<void (PasswordDialog::*)(const QString&)>(&PasswordDialog::updateCapsLockTooltip));
    }

    // The splash stays on top of other windows, so it is closed before this window shows.
    StartWindow::destroyStartWindow();
}

PasswordDialog::~PasswordDialog() { QApplication::restoreOverrideCursor(); }

SecureLineEdit* PasswordDialog::makeField() {
    auto* field = new SecureLineEdit(this);
    field->setMinimumWidth(220);
    field->setMaxLength(cMaxLength);
    return field;
}

QLabel* PasswordDialog::makeKeyPicture() {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("KeyPicture"));
    picture->setPixmap(*PixmapManager::theInstance()->getPixmap("passwort-key"));
    return picture;
}

void PasswordDialog::buildSetFace() {
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(6);
    m_password = makeField();
    m_confirm = makeField();
    fields->addWidget(wrappingLabel(text(cSetPwd), this));
    fields->addWidget(m_password);
    fields->addStretch();
    fields->addWidget(wrappingLabel(text(cConfirmPwd), this));
    fields->addWidget(m_confirm);
    row->addLayout(fields);
    row->addWidget(makeKeyPicture());
    mainLayout->addLayout(row);
    mainLayout->addWidget(wrappingLabel(replaced(cHintRememberPwd), this));
    addButtons(mainLayout);
    // The fixed-size constraint makes the dialog take its layout's size hint and prevents
    // resizing.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

void PasswordDialog::buildAskFace() {
    auto* imageLayout = new QHBoxLayout(this);
    imageLayout->setObjectName(QStringLiteral("imageLayout"));
    auto* mainLayout = new QVBoxLayout;
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    imageLayout->addLayout(mainLayout);
    imageLayout->addWidget(makeKeyPicture());

    QString message;
    // Order of precedence: ask-again shows the wrong-password text even when a message was given;
    // otherwise a given message is shown as is; otherwise the default ask text is shown with its
    // tags replaced.
    if (m_mode == PasswordDlg::ModeAskAgain)
        message = text(cErrorIncorrectPwd);
    else if (!m_text.empty())
        message = Encoding::toQString(m_text);
    else
        message = replaced(cEnterPwd);
    auto* label = new QLabel(message, this);
    label->setObjectName(QStringLiteral("Meldung"));
    label->setTextFormat(Qt::PlainText);
    mainLayout->addWidget(label);
    // Fixed-height gaps of 15 and 35 pixels space the message, the field and the buttons; only
    // their width stretches.
    mainLayout->addSpacerItem(new QSpacerItem(0, 15, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_password = makeField();
    mainLayout->addWidget(m_password);
    mainLayout->addSpacerItem(new QSpacerItem(0, 35, QSizePolicy::Expanding, QSizePolicy::Fixed));
    addButtons(mainLayout);
    imageLayout->setSizeConstraint(QLayout::SetFixedSize);
}

void PasswordDialog::addButtons(QBoxLayout* layout) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    auto* help = new KDHelpButton(box);
    help->setObjectName(QStringLiteral("btnHelp"));
    box->addButton(help, QDialogButtonBox::HelpRole);
    layout->addWidget(box);
    // OK goes through the overridden accept, so the confirmation check runs before the window can
    // close as accepted.
    connect(box, &QDialogButtonBox::accepted, this, &PasswordDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &PasswordDialog::reject);
    connect(box, &QDialogButtonBox::helpRequested, this, &PasswordDialog::onHelp);
}

// Only the password field is read; in the set face, accept has already made sure the confirm field
// matches it.
std::string PasswordDialog::getPassword() const { return Encoding::fromQString(m_password->text()); }

void PasswordDialog::accept() {
    // Equal means equal: letter case counts. Empty entries are accepted and
    // remove the protection.
    if (m_confirm && m_password->text() != m_confirm->text()) {
        // Shows the mismatch and returns without closing, so both entries stay for the user to
        // correct.
        JVX_MessageBox::Ok(w1252(cErrorConfirm), QMessageBox::Information, this);
        return;
    }
    QDialog::accept();
}

void PasswordDialog::onHelp() { JVXShortHelp::theInstance()->showTopic("PasswordDialog", this); }

void PasswordDialog::updateCapsLockTooltip() {
    if (!capsLockOn()) {
        m_capsLockHint->hide();
        return;
    }
    // The hint sits under the confirm field while that field has the focus, otherwise under the
    // password field; e.g. a field at (12, 40) in the dialog that is 24 pixels high puts the hint
    // at (12, 67).
    QWidget* target = m_confirm && m_confirm->hasFocus() ? m_confirm : m_password;
    const QPoint at = target->mapTo(this, QPoint(0, 0));
    m_capsLockHint->move(at.x(), at.y() + target->height() + 3);
    // Raised so sibling widgets do not cover it.
    m_capsLockHint->raise();
    m_capsLockHint->show();
}

// Slot for textEdited; the text is unused because the state is read from the keyboard.
void PasswordDialog::updateCapsLockTooltip(const QString&) { updateCapsLockTooltip(); }

bool PasswordDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Focus changes move the hint to the field just entered, and key events catch Caps Lock being
    // toggled; the event is then passed to the base class, not consumed here.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::FocusIn) updateCapsLockTooltip();
    return JVXDialog::eventFilter(watched, event);
}

PasswordDialog::CapsLockProbe PasswordDialog::setCapsLockProbe(CapsLockProbe probe) {
    // Swaps in the new probe and returns the old one, so a test can put the old one back.
    return std::exchange(capsLockProbe(), std::move(probe));
}

bool PasswordDialogChooser::ask(const PasswordRequest& request, QWidget* parent, std::string& password) {
    // With no modal runner available the question counts as declined, and password is left
    // untouched.
    if (!ModalRun::isAvailable()) return false;
    // The parent is resolved the same way as for message boxes.
    PasswordDialog dialog(MessageBoxWindow::findParent(parent), request.mode, request.text);
    if (ModalRun::exec(dialog) != QDialog::Accepted) return false;
    password = dialog.getPassword();
    return true;
}
