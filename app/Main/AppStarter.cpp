/*
 * Runs the start center window inside the main program. A choice stores start parameters, stops
 * the animation and starts a short timer that closes all windows. Closing all windows ends the
 * event loop run by launchAppStarter, which then adds the stored parameters to the main program's
 * start parameters. AppStarterFactory builds the window through an installable maker and otherwise
 * falls back to a mode-choice window. That window either closes at once or starts the override
 * mode with a new case.
 */
#include "app/Main/AppStarter.h"

#include "app/Core/Configuration.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/StartAppearance.h"
#include "app/dialogs/ModusAuswahlDlg.h"
#include "base/WzqWinIni.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr int kQuitDelayMs = 10;

// Until the start center's pages exist: the mode choice, whose mode starts
// with a new case.
class ModeChoiceStarter : public AppStarter {
public:
    ModeChoiceStarter() {
        // Deferred with a zero timer so that the check runs once the event loop is running. An
        // empty override mode just closes the window, so the loop ends with no parameters.
        QTimer::singleShot(0, this, [this] {
            const std::string mode = ModusAuswahlDlg::getOverrideMode();
            if (mode.empty())
                close();
            else
                startKWTWithParam({QStringLiteral("-m") + Encoding::toQString(mode), QStringLiteral("-n")});
        });
    }
};

// A function-local static, so the maker exists on first use whatever the initialisation order. It
// stays empty until install sets one.
AppStarterFactory::Maker& installedMaker() {
    static AppStarterFactory::Maker maker;
    return maker;
}

// Switches the settings cache off for its lifetime.
class SettingsCacheOff {
public:
    SettingsCacheOff() { cWzqWinIni::theInstance().enableCache(false); }
    ~SettingsCacheOff() { cWzqWinIni::theInstance().enableCache(true); }
    SettingsCacheOff(const SettingsCacheOff&) = delete;
    SettingsCacheOff& operator=(const SettingsCacheOff&) = delete;
};

}  // namespace

AppStarter::AppStarter(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    m_quitTimer.setSingleShot(true);
    // Closing all windows emits lastWindowClosed, which launchAppStarter connects to quit.
    QObject::connect(&m_quitTimer, &QTimer::timeout, qApp, &QApplication::closeAllWindows);
}

AppStarter::~AppStarter() = default;

// Always returns true. A later choice replaces the earlier parameters and restarts the timer.
bool AppStarter::startKWTWithParam(const QStringList& parameters) {
    m_currentParams = parameters;
    stopAnimation();
    startQuitTimer();
    return true;
}

void AppStarter::startMode(const QString& mode, const QString& file) {
    cWzqWinIni::theInstance().setModus(Encoding::fromQString(mode));
    startJVX(file);
}

// Example: Parameter "-x" and no file give ["-x", "-n"]. An empty Parameter and a file f give [f].
void AppStarter::startJVX(const QString& file) {
    const QString parameter =
        Encoding::toQString(cConfiguration::theInstance()->GetString("ModusEinstellungen", "Parameter", ""));
    QStringList parameters;
    if (!parameter.isEmpty()) parameters << parameter;
    parameters << (file.isEmpty() ? QStringLiteral("-n") : file);
    startKWTWithParam(parameters);
}

void AppStarter::startQuitTimer() { m_quitTimer.start(kQuitDelayMs); }

// m_animation is a QPointer, so it is already null if the label was destroyed elsewhere. Setting
// it to null after the delete makes repeated calls do nothing.
void AppStarter::stopAnimation() {
    if (!m_animation) return;
    delete m_animation;
    m_animation = nullptr;
}

void AppStarter::setAnimation(QLabel* animation) { m_animation = animation; }

std::unique_ptr<AppStarter> AppStarterFactory::create() {
    // An installed maker wins. Without one, the mode-choice window is made.
    if (installedMaker()) return installedMaker()();
    return std::make_unique<ModeChoiceStarter>();
}

AppStarterFactory::Maker AppStarterFactory::install(Maker maker) {
    // The swap hands back the old maker, so a caller can install its own and later restore the
    // previous one.
    std::swap(installedMaker(), maker);
    return maker;
}

void launchAppStarter(int&, char**) {
    // The cache stays off until this function returns, which covers the whole start center loop.
    SettingsCacheOff cacheOff;
    applyStartStyleAndPalette();
    std::unique_ptr<AppStarter> window = AppStarterFactory::create();
    window->raise();
    window->show();
    // Only for this loop: the main program's own loop ends another way.
    const QMetaObject::Connection quitOnClose =
        QObject::connect(qApp, &QApplication::lastWindowClosed, qApp, &QCoreApplication::quit);
    QApplication::exec();
    QObject::disconnect(quitOnClose);
    // The list is empty when the window closed without a choice, so nothing is added then.
    QApplicationAccess::theQApp()->addCmdLineParams(window->getCurrentParams());
}
