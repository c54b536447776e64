/*
 * Routes message boxes and desktop opening through swappable objects: responder() and opener()
 * return the installed pointer if any, else a function-local standard object. The standard
 * responder shows a modal QMessageBox only on the QApplication's thread and a platform with a
 * screen; otherwise it writes the message to standard error and answers 0. The installed pointers
 * are atomics, so reads and swaps from different threads don't race on the pointer; the object
 * itself stays owned by whoever installed it.
 */
#include "services/UserInteraction.h"

#include "services/Encoding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<MessageResponder*> installedResponder{nullptr};
std::atomic<DesktopOpener*> installedOpener{nullptr};

// The button that Escape and the window's close button press: the one that
// declines, where the box has one.
int escapeIndex(const MessageBoxRequest& request) {
    // An out-of-range choice falls back: two buttons with escapeButton 5 give 1.
    if (request.escapeButton >= 0 && static_cast<std::size_t>(request.escapeButton) < request.buttons.size())
        return request.escapeButton;
    if (request.buttons.size() == 2) return 1;  // "Nein"
    return 0;                                   // "OK", or "Abbrechen" of three
}

// Index 0 accepts, 1 rejects, later ones are actions; the role decides where Qt places each
// button.
QMessageBox::ButtonRole roleOf(std::size_t index) {
    switch (index) {
    case 0: return QMessageBox::AcceptRole;
    case 1: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

}  // namespace

int StandardMessageResponder::answer(const MessageBoxRequest& request) {
    if (canShowDialogs()) return askWithDialog(request);
    return reportToStandardError(request);
}

bool StandardMessageResponder::canShowDialogs() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return false;
    // These platforms have no screen anybody looks at: a modal box there
    // would wait forever.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int StandardMessageResponder::askWithDialog(const MessageBoxRequest& request) {
    QMessageBox box(request.critical ? QMessageBox::Critical : QMessageBox::Information,
                    Encoding::toQString(request.caption), Encoding::toQString(request.text),
                    QMessageBox::NoButton);
    // Plain text, so a "<" in the message is shown instead of being read as markup.
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> buttons;
    for (std::size_t i = 0; i < request.buttons.size(); ++i)
        buttons.push_back(box.addButton(Encoding::toQString(request.buttons[i]), roleOf(i)));
    // No buttons counts as a failed box and also keeps front() below from running on an empty
    // vector.
    if (buttons.empty()) return -1;
    // addButton with a text and a role creates a QPushButton, so this cast holds.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons[static_cast<std::size_t>(escapeIndex(request))]);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked) return static_cast<int>(i);
    // Reached when clickedButton matches none of the added buttons.
    return -1;
}

int StandardMessageResponder::reportToStandardError(const MessageBoxRequest& request) {
    const QByteArray line = (Encoding::toQString(request.caption) + QLatin1String(": ") +
                             Encoding::toQString(request.text) + QLatin1Char('\n'))
                                .toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    // 0 is the default button's index, the answer a person pressing Return would give.
    return 0;
}

bool DesktopServicesOpener::open(const QUrl& url) {
    // QDesktopServices needs the GUI platform; without it there is no desktop.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(url);
}

namespace UserInteraction {

MessageResponder& responder() {
    static StandardMessageResponder standard;
    MessageResponder* installed = installedResponder.load();
    // With nothing installed, the static standard object is used, so callers always get a usable
    // reference.
    return installed ? *installed : standard;
}

DesktopOpener& opener() {
    static DesktopServicesOpener standard;
    DesktopOpener* installed = installedOpener.load();
    return installed ? *installed : standard;
}

MessageResponder* setResponder(MessageResponder* responder) {
    // exchange returns the old pointer, so a test can put it back after its run.
    return installedResponder.exchange(responder);
}

DesktopOpener* setOpener(DesktopOpener* opener) { return installedOpener.exchange(opener); }

}  // namespace UserInteraction
