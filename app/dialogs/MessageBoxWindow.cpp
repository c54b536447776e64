/*
 * Builds and runs Qt message boxes for two callers. present answers JVX_MessageBox with a box of a
 * fixed kind; answer serves the services' requests with free button texts. Both share prepare for
 * the frame and texts and findParent for the owner. Both use the default picture when no parent is
 * found and run the box through the modal runner inside a shown report. present maps Qt's answer
 * to the caller's codes, and answer returns the index of the clicked button or -1.
 */
#include "app/dialogs/MessageBoxWindow.h"

#include "app/Core/MainWidget.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/dialogs/ModalRunner.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QPushButton>

#include <cstddef>

const char* const MessageBoxWindow::cDefaultIcon = "varomi";

namespace {

// The box's frame: a separate window with a title bar that blocks its
// parent, not a sheet; the flags follow the modality on purpose.
void prepare(QMessageBox& box, QMessageBox::Icon icon, const std::string& caption, const std::string& text) {
    box.setWindowModality(Qt::WindowModal);
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setIcon(icon);
    box.setWindowTitle(Encoding::toQString(caption));
    box.setText(Encoding::toQString(text));
}

// Standard buttons read as the German catalogue has them, whichever
// translator is loaded.
void addStandardButton(QMessageBox& box, QMessageBox::StandardButton which, const char* text) {
    // Qt creates the standard button for its role, and its text is then replaced.
    box.addButton(which)->setText(QString::fromUtf8(text));
}

void addButtons(QMessageBox& box, const MessageBoxSpec& spec, QPushButton* (&userButtons)[3]) {
    switch (spec.kind) {
    case MessageBoxSpec::Ok:
        addStandardButton(box, QMessageBox::Ok, "OK");
        break;
    case MessageBoxSpec::OkCancel:
        addStandardButton(box, QMessageBox::Ok, "OK");
        addStandardButton(box, QMessageBox::Cancel, "Abbrechen");
        break;
    case MessageBoxSpec::YesNo:
        addStandardButton(box, QMessageBox::Yes, "Ja");
        addStandardButton(box, QMessageBox::No, "Nein");
        break;
    case MessageBoxSpec::YesNoCancel:
        // A yes/no/cancel box whose text counts as a save question gets Save and Discard instead
        // of Yes and No; resultOf maps these back.
        if (JVX_MessageBox::isSaveQuestion(spec.text)) {
            addStandardButton(box, QMessageBox::Save, "Speichern");
            addStandardButton(box, QMessageBox::Discard, "Verwerfen");
        } else {
            addStandardButton(box, QMessageBox::Yes, "Ja");
            addStandardButton(box, QMessageBox::No, "Nein");
        }
        addStandardButton(box, QMessageBox::Cancel, "Abbrechen");
        break;
    case MessageBoxSpec::User:
        // An empty caption leaves its slot null, so that button's code can never be returned.
        for (int i = 0; i < 3; ++i)
            if (!spec.captions[i].empty())
                userButtons[i] = box.addButton(Encoding::toQString(spec.captions[i]), QMessageBox::ActionRole);
        // The OK button Qt adds to a box without buttons, made at once so
        // it is there however the box is run.
        if (!box.buttons().isEmpty()) break;
        addStandardButton(box, QMessageBox::Ok, "OK");
        break;
    }
}

// For user boxes the result is the code of the clicked custom button, or UserNone when the box
// closed another way. Other kinds pass Qt's result through, with Save and Discard translated.
int resultOf(const QMessageBox& box, const MessageBoxSpec& spec, int ran, QPushButton* const (&userButtons)[3]) {
    if (spec.kind == MessageBoxSpec::User) {
        const QAbstractButton* clicked = box.clickedButton();
        const int codes[] = {JVX_MessageBox::UserFirst, JVX_MessageBox::UserSecond, JVX_MessageBox::UserThird};
        for (int i = 2; i >= 0; --i)
            if (clicked && clicked == userButtons[i]) return codes[i];
        return JVX_MessageBox::UserNone;
    }
    // The caller sees Yes, No or Cancel also for the named save answers.
    if (ran == QMessageBox::Save) return QMessageBox::Yes;
    if (ran == QMessageBox::Discard) return QMessageBox::No;
    return ran;
}

}  // namespace

const char* MessageBoxWindow::objectName(MessageBoxSpec::Kind kind) {
    switch (kind) {
    case MessageBoxSpec::Ok:
        return "JVX_MsgBoxOk";
    case MessageBoxSpec::OkCancel:
        return "JVX_MsgBoxOkCancel";
    case MessageBoxSpec::YesNo:
        return "JVX_MsgBoxYesNo";
    case MessageBoxSpec::YesNoCancel:
        return "JVX_MsgBoxYesNoCancel";
    case MessageBoxSpec::User:
        return "JVX_MsgBoxUser";
    }
    // Reached only for a value outside the listed kinds; it gives an empty object name.
    return "";
}

QWidget* MessageBoxWindow::findParent(QWidget* given) {
    if (given) return given;
    // For example, a box asked for while a file dialog is open is parented to that dialog rather
    // than the main window.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return MainWidget::get();
}

bool MessageBoxWindow::present(const MessageBoxSpec& spec, int& result) {
    if (!ModalRun::isAvailable()) return false;
    QWidget* parent = findParent(spec.parent);
    QMessageBox box(parent);
    box.setObjectName(QString::fromLatin1(objectName(spec.kind)));
    // The title is always the program's default title, and the text passes through
    // getProcessedString first.
    prepare(box, spec.icon, JVX_MessageBox::getDefaultTitle(), JVX_MessageBox::getProcessedString(spec.text));
    QPushButton* userButtons[3] = {nullptr, nullptr, nullptr};
    addButtons(box, spec, userButtons);
    // The brand picture is used only when no parent at all was found and the box is not a user
    // box.
    if (!parent && spec.kind != MessageBoxSpec::User)
        box.setIconPixmap(*PixmapManager::theInstance()->getPixmap(cDefaultIcon));
    int ran = 0;
    {
        // The scope ends the shown report as soon as the run returns, before the result is worked
        // out.
        ModalShownReport shown(&box);
        ran = ModalRun::exec(box);
    }
    result = resultOf(box, spec, ran, userButtons);
    return true;
}

int MessageBoxWindow::answer(const MessageBoxRequest& request) {
    // Without a runner or a screen, the plain standard responder answers instead.
    if (!ModalRun::isAvailable()) return StandardMessageResponder().answer(request);
    QWidget* parent = findParent(nullptr);
    QMessageBox box(parent);
    prepare(box, request.critical ? QMessageBox::Critical : QMessageBox::Information, request.caption, request.text);
    if (!parent) box.setIconPixmap(*PixmapManager::theInstance()->getPixmap(cDefaultIcon));
    std::vector<QPushButton*> buttons;
    for (const std::string& text : request.buttons)
        buttons.push_back(box.addButton(Encoding::toQString(text), QMessageBox::AcceptRole));
    // A request without buttons gets -1 and shows nothing.
    if (buttons.empty()) return -1;
    box.setDefaultButton(buttons.front());
    // An explicit escape index wins. Otherwise Escape picks the second of exactly two buttons, so
    // "Ja"/"Nein" escapes to "Nein", and the first button in every other case. An index past the
    // end sets no escape button.
    const std::size_t escape =
        request.escapeButton >= 0 ? static_cast<std::size_t>(request.escapeButton) : (buttons.size() == 2 ? 1 : 0);
    if (escape < buttons.size()) box.setEscapeButton(buttons[escape]);
    {
        ModalShownReport shown(&box);
        ModalRun::exec(box);
    }
    // The index of the clicked button, or -1 when none of them was clicked.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return -1;
}
