// The user side of the platform layer: the message box with Windows flags
// and result codes, the keyboard's modifier and lock keys, and bringing the
// application to the front.

#include "services/CrossPlatformApi.h"

#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

namespace {

struct ButtonSet {
    std::vector<std::string> texts;
    std::vector<int> results;
};

const ButtonSet& buttonsFor(int flags) {
    static const ButtonSet yesNo{{w1252("Ja"), w1252("Nein")}, {IDYES, IDNO}};
    static const ButtonSet cancelTryContinue{
        {w1252("Abbrechen"), w1252("Wiederholen"), w1252("Weiter")},
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
    static const ButtonSet ok{{w1252("OK")}, {IDOK}};
    switch (flags & 0x0F) {
    case MB_YESNO: return yesNo;
    case MB_CANCELTRYCONTINUE: return cancelTryContinue;
    default: return ok;
    }
}

// Linux keeps the lock state with the keyboard's LEDs; any keyboard whose
// LED is lit counts. Without such an LED (no keyboard, a remote session) the
// lock reads as off.
bool lockLedOn(const char* suffix) {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names =
        leds.entryList({QStringLiteral("*::") + QLatin1String(suffix)}, QDir::Dirs | QDir::System);
    for (const QString& name : names) {
        QFile brightness(leds.filePath(name) + QStringLiteral("/brightness"));
        if (!brightness.open(QIODevice::ReadOnly)) continue;
        if (brightness.read(16).trimmed().toInt() > 0) return true;
    }
    return false;
}

}  // namespace

int CrossPlatformApi::messageBox(const char* text, const char* caption, int flags) {
    const ButtonSet& set = buttonsFor(flags);
    MessageBoxRequest request;
    request.text = text ? text : "";
    request.caption = caption ? caption : "";
    request.critical = (flags & 0x30) != 0;
    request.buttons = set.texts;
    const int pressed = UserInteraction::responder().answer(request);
    if (pressed < 0 || static_cast<std::size_t>(pressed) >= set.results.size()) return IDCANCEL;
    return set.results[static_cast<std::size_t>(pressed)];
}

bool CrossPlatformApi::KeyboardState::keyState(KeyType key) { return keyState(key, current()); }

bool CrossPlatformApi::KeyboardState::keyState(KeyType key, const Snapshot& snapshot) {
    switch (key) {
    case KEY_SHIFT: return snapshot.shift;
    case KEY_CONTROL: return snapshot.control;
    case KEY_CAPSLOCK: return snapshot.capsLock;
    case KEY_COMMAND: return snapshot.control;  // Command is Control here
    case KEY_NUMLOCK: return snapshot.numLock;
    case KEY_OPTION: return snapshot.alt;  // Option is Alt here
    }
    return false;
}

CrossPlatformApi::KeyboardState::Snapshot CrossPlatformApi::KeyboardState::current() {
    Snapshot snapshot;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Asks the window system for the state now, not the one of the
        // event being processed.
        const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
        snapshot.shift = mods.testFlag(Qt::ShiftModifier);
        snapshot.control = mods.testFlag(Qt::ControlModifier);
        snapshot.alt = mods.testFlag(Qt::AltModifier);
    }
    snapshot.capsLock = lockLedOn("capslock");
    snapshot.numLock = lockLedOn("numlock");
    return snapshot;
}

void activateApp() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible()) continue;
        window->raise();
        window->requestActivate();
    }
}
