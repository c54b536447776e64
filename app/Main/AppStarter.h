#pragma once
// The start center's window inside the main program, for the store edition
// that has no start center program of its own: the user picks a mode (and
// possibly a tax file), the window closes, and the choice becomes further
// start parameters of the main program. While it is shown it is the active
// mode chooser, so a tax file opened from the desktop starts its mode here.
//
// A choice ends the window: the parameters are kept, the animation stops,
// and a 10 ms timer closes all windows, which ends the start center's
// event loop. Closed without a choice, the parameters stay empty.
//
// The start center's pages come with the start center itself; until then
// launchAppStarter makes its window through AppStarterFactory, whose
// stand-in shows the mode choice. GUI thread only.

#include "app/Core/SelectModeInterface.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class AppStarter : public QWidget, public SelectModeInterface {
public:
    explicit AppStarter(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~AppStarter() override;

    // Keeps the parameters, stops the animation and starts the quit timer.
    bool startKWTWithParam(const QStringList& parameters);
    QStringList getCurrentParams() const { return m_currentParams; }

    // A tax file from the desktop: the settings switch to its mode, which
    // starts with the file.
    void startMode(const QString& mode, const QString& file) override;
    // The mode's start parameter ("ModusEinstellungen"/"Parameter") and the
    // file, or "-n" for a new case without one; an empty start parameter is
    // left out.
    void startJVX(const QString& file);
    void startQuitTimer();

    // The start center program's update and configuration steps have no
    // place inside the main program.
    void startOnlineUpdate() {}
    void showOnlineConfiguration() {}
    void checkUpdateResult() {}

    // Removes the animation, once.
    void stopAnimation();

protected:
    // The label that shows the animation; owned by the window.
    void setAnimation(QLabel* animation);
    QLabel* animation() const { return m_animation; }

private:
    QStringList m_currentParams;
    QTimer m_quitTimer;
    QPointer<QLabel> m_animation;
};

// Makes the window launchAppStarter shows.
class AppStarterFactory {
public:
    using Maker = std::function<std::unique_ptr<AppStarter>()>;

    static std::unique_ptr<AppStarter> create();
    // Installs a maker (null: the stand-in) and gives the previous one back.
    static Maker install(Maker maker);
};

// Shows the start center's window in the program's style and runs the
// application's event loop until it closes, with the settings cache off
// meanwhile; its parameters are then added to the start parameters. The
// program start has prepared folders, settings and translations already.
void launchAppStarter(int& argc, char** argv);
