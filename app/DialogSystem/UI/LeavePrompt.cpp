/*
 * Builds the frame that both leave prompts share. The constructor lays out a grid: the tab holding
 * the prompt's own checker goes in row 1 and a spacer in row 2, which leaves row 0 for a
 * subclass's caption and row 3 for the button row that addButtonRow adds. Subclasses fill that row
 * with addButton and addHelpButton. The place and size are read from the settings under the
 * prompt's key on each show. They are written on hide, on accept and, if the prompt was ever
 * shown, on destruction. Sounds go through a replaceable player and fall back to JVX_Sound while
 * none is set.
 */
#include "app/DialogSystem/UI/LeavePrompt.h"

#include "app/Core/Configuration.h"
#include "app/Core/JVX_Sound.h"
#include "app/DialogSystem/UI/CheckerTexts.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "services/Encoding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A function-local static, so setSoundPlayer and playSound share one player created on first use;
// it starts empty, which playSound treats as the call for JVX_Sound.
LeavePrompt::SoundPlayer& soundPlayer() {
    static LeavePrompt::SoundPlayer player;
    return player;
}

// A picture missing from the pixmap manager gives an empty icon instead of a null dereference.
QIcon iconOf(const char* name) {
    QPixmap* picture = PixmapManager::theInstance()->getPixmap(name);
    return picture ? QIcon(*picture) : QIcon();
}

}  // namespace

// The current player is moved out before the new one moves in; returning it lets a test put the
// previous player back afterwards.
LeavePrompt::SoundPlayer LeavePrompt::setSoundPlayer(SoundPlayer player) {
    SoundPlayer previous = std::move(soundPlayer());
    soundPlayer() = std::move(player);
    return previous;
}

LeavePrompt::LeavePrompt(QWidget* parent, const char* name, const char* defaultName, bool modal,
                         Qt::WindowFlags flags, const char* positionKey)
    : JVXDialog(parent, flags), m_positionKey(positionKey) {
    setModal(modal);
    // A given name wins; a null name falls back to the subclass's default, e.g. "OpenErrorsDlg".
    setObjectName(QString::fromLatin1(name ? name : defaultName));
    setWindowTitle(Encoding::toQString(w1252("Die Prüfung hat ergeben ...")));
    setWindowIcon(iconOf("pruefer-klein"));
    setSizeGripEnabled(true);

    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(11, 11, 11, 11);
    m_layout->setSpacing(5);

    auto* spacerLayout = new QVBoxLayout();
    spacerLayout->setObjectName(QStringLiteral("m_layoutButtonsSpacer"));
    spacerLayout->setContentsMargins(0, 0, 0, 0);
    spacerLayout->setSpacing(6);
    // A fixed 7-pixel gap between the checker's tab in row 1 and the buttons in row 3.
    spacerLayout->addItem(new QSpacerItem(0, 7, QSizePolicy::Minimum, QSizePolicy::Minimum));
    m_layout->addLayout(spacerLayout, 2, 0, 1, 2);

    auto* validations = new QHBoxLayout();
    validations->setObjectName(QStringLiteral("m_layoutValidations"));
    validations->setContentsMargins(0, 0, 0, 0);
    validations->setSpacing(6);
    m_checker = new ValidationPreview(this, "Dialog Validierungen");
    m_checker->setFocusPolicy(Qt::NoFocus);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("AdditionalHelpTabs"));
    JVXColors::setBackgroundColor(m_tabs, JVXColors::getDefaultBackgroundColor());
    m_checker->setTabWidget(m_tabs);
    m_tabs->addTab(m_checker, CheckerTexts::tabCaption());
    m_tabs->setCurrentWidget(m_checker);
    validations->addWidget(m_tabs);
    m_layout->addLayout(validations, 1, 0, 1, 2);
}

LeavePrompt::~LeavePrompt() {
    // Only a prompt that was shown writes its place, so one built and destroyed unseen leaves the
    // saved geometry untouched.
    if (m_shown) savePosition();
}

QHBoxLayout* LeavePrompt::addButtonRow() {
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("m_layoutButtons"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Row 3 spans both columns, below the spacer in row 2.
    m_layout->addLayout(row, 3, 0, 1, 2);
    return row;
}

QPushButton* LeavePrompt::addButton(QHBoxLayout* row, const char* name, const char* text, const char* icon,
                                    const char* toolTip) {
    auto* button = new QPushButton(Encoding::toQString(w1252(text)), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(iconOf(icon));
    button->setToolTip(Encoding::toQString(w1252(toolTip)));
    button->setCheckable(false);
    row->addWidget(button);
    return button;
}

QPushButton* LeavePrompt::addHelpButton(QHBoxLayout* row) {
    QPushButton* help = addButton(row, "m_btnHelp", "&Hilfe", "hilfe-small", "Hilfe anzeigen");
    // Starts disabled, and showHelp does nothing in this class.
    help->setEnabled(false);
    connect(help, &QPushButton::clicked, this, &LeavePrompt::showHelp);
    return help;
}

void LeavePrompt::playSound(const std::string& name) {
    // Only the value 0 silences the sound; a missing entry reads as 1, so sounds play by default.
    if (cConfiguration::theInstance()->GetInt("Sounds", "KlaengeAbspielen", 1) == 0) return;
    // An installed player takes over completely; JVX_Sound is used only while none is installed.
    if (soundPlayer())
        soundPlayer()(name);
    else
        JVX_Sound::theInstance()->play(name, false);
}

QSize LeavePrompt::sizeHint() const {
    const QSize saved = WidgetLayoutSaver().getSize(m_positionKey);
    // A width of -1 from the saver means nothing is saved under this key, so the dialog's own hint
    // is used.
    return saved.width() == -1 ? QDialog::sizeHint() : saved;
}

void LeavePrompt::accept() {
    // Saved before QDialog::accept; hiding then runs hideEvent, which saves once more.
    savePosition();
    QDialog::accept();
}

void LeavePrompt::savePosition() { WidgetLayoutSaver(this).writeToIni(m_positionKey, false); }

void LeavePrompt::showEvent(QShowEvent* event) {
    // Not JVXDialog's: the prompts are no modal dialogs of the event bus.
    QDialog::showEvent(event);
    // Tells the destructor that there is a geometry worth saving.
    m_shown = true;
    // The saved place and size are applied again on every show, after the base class has shown the
    // dialog.
    WidgetLayoutSaver(this).readFromIni(m_positionKey, false, false);
}

void LeavePrompt::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    savePosition();
}
