// The start center's window inside the program: a choice ends it and
// becomes start parameters, a file from the desktop starts its mode, and
// closing it without a choice leaves the parameters empty.

#include "app/Main/AppStarter.h"

#include "ApplicationTestSupport.h"
#include "app/Main/WzqStartParams.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileOpenEvent>
#include <QLabel>

#include <functional>
#include <string>

namespace {

// A window that does, once it is shown, what the test says; it notes
// whether the settings cache was on meanwhile.
class ScriptedStarter : public AppStarter {
public:
    // The step runs from a zero-delay timer, so only once events are processed while the window is
    // up; the cache state is noted first, then the step runs.
    explicit ScriptedStarter(std::function<void(ScriptedStarter&)> step) {
        // The label serves as the animation, so the tests can see whether stopping removes it.
        setAnimation(new QLabel(this));
        QTimer::singleShot(0, this, [this, step] {
            cacheWhileShown = cWzqWinIni::theInstance().isCacheEnabled();
            step(*this);
        });
    }
    bool animating() const { return animation() != nullptr; }

    static bool cacheWhileShown;
};
// Starts true, so a test expecting false fails if the step never ran.
bool ScriptedStarter::cacheWhileShown = true;

// An installation with the modes "normal" (".stf", no start parameter)
// and "fest" (".fst", start parameter "-mfest").
class AppStarterTest : public testing::Test {
protected:
    // Points the program directory at a temporary installation, loads its global ini with the mode
    // emptied, then selects "normal"; the old directory, mode and factory maker are kept for
    // TearDown.
    void SetUp() override {
        maintest::application();
        app.write("JVXKonf.ini",
                  "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Home/\r\n[Modus]\r\nnormal=normal.ini\r\n"
                  "fest=fest.ini\r\n[Modes]\r\nValidModes=normal,fest\r\n");
        app.write("normal.ini", "[FileExtensions]\r\nOpen=*.stf\r\n");
        app.write("fest.ini", "[FileExtensions]\r\nOpen=*.fst\r\n[ModusEinstellungen]\r\nParameter=-mfest\r\n");
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(app.path());
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        m_oldMode = settings.getModus();
        settings.setModus("");
        ASSERT_TRUE(settings.setGlobalIniName(cszWzqWinIniName));
        settings.setModus("normal");
        // install returns the maker it replaces; TearDown puts that one back.
        m_previousMaker = AppStarterFactory::install(nullptr);
        // Nothing here may wait for a person.
        m_watchdog.setSingleShot(true);
        // A step that leaves a window open would block the run; closing all windows after ten
        // seconds ends the wait.
        QObject::connect(&m_watchdog, &QTimer::timeout, qApp, &QApplication::closeAllWindows);
        m_watchdog.start(10000);
    }
    void TearDown() override {
        AppStarterFactory::install(m_previousMaker);
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
        cWzqWinIni::theInstance().setModus(m_oldMode);
    }

    // Runs the start center with a scripted window; the parameters it left.
    QStringList launchWith(std::function<void(ScriptedStarter&)> step) {
        QStringList parameters;
        // The window copies its parameters out at the end of its step; parameters is captured by
        // reference, which is valid because launch() returns before this function does.
        AppStarterFactory::install([&parameters, step]() -> std::unique_ptr<AppStarter> {
            return std::make_unique<ScriptedStarter>([&parameters, step](ScriptedStarter& starter) {
                step(starter);
                parameters = starter.getCurrentParams();
            });
        });
        launch();
        return parameters;
    }
    static void launch() {
        // argc 0 with a null argv: nothing is passed on the command line here.
        int argc = 0;
        launchAppStarter(argc, nullptr);
    }
    static WzqStartParams& start() { return *WzqStartParams::theInstance(); }

    testkit::IsolatedHome home;
    testkit::TempDir app;
    // Each test starts with empty start arguments, so start() shows only what the start center
    // set.
    maintest::ScopedStartArguments args{{}};

private:
    std::string m_oldAppDir;
    std::string m_oldMode;
    AppStarterFactory::Maker m_previousMaker;
    QTimer m_watchdog;
};

// "-mfest -n" must give mode fest and a forced new document; the settings cache is off while the
// window shows and on again afterwards.
TEST_F(AppStarterTest, AChoiceEndsTheWindowAndBecomesStartParameters) {
    bool animatingAfterChoice = true;
    launchWith([&](ScriptedStarter& starter) {
        EXPECT_TRUE(starter.startKWTWithParam({"-mfest", "-n"}));
        animatingAfterChoice = starter.animating();
    });
    EXPECT_FALSE(animatingAfterChoice);
    EXPECT_EQ(start().getMode(), "fest");
    EXPECT_TRUE(start().getForceNewDoc());
    EXPECT_FALSE(ScriptedStarter::cacheWhileShown);
    EXPECT_TRUE(cWzqWinIni::theInstance().isCacheEnabled());
}

TEST_F(AppStarterTest, ClosingWithoutAChoiceLeavesNoParameters) {
    // Closing leaves getCurrentParams empty, and the start parameters keep no mode.
    const QStringList parameters = launchWith([](ScriptedStarter& starter) { starter.close(); });
    EXPECT_TRUE(parameters.isEmpty());
    EXPECT_EQ(start().getMode(), "");
    EXPECT_FALSE(start().getForceNewDoc());
    EXPECT_TRUE(cWzqWinIni::theInstance().isCacheEnabled());
}

TEST_F(AppStarterTest, AFileFromTheDesktopStartsItsMode) {
    // The suffix ".fst" belongs to "fest" by fest.ini's pattern; the space in the name must
    // survive.
    const std::string file = app.write("Fall 2025.fst", "x");
    launchWith([&](ScriptedStarter&) {
        QFileOpenEvent event(QString::fromStdString(file));
        // Sent to the application while the window shows; it switches the global mode to fest and
        // names the file as the start file.
        QCoreApplication::sendEvent(qApp, &event);
    });
    EXPECT_EQ(cWzqWinIni::theInstance().getModus(), "fest");
    EXPECT_EQ(start().getMode(), "fest");
    EXPECT_EQ(start().getFilename(), file);
}

TEST_F(AppStarterTest, ANewCaseFromAModePageLeavesAnEmptyStartParameterOut) {
    QStringList parameters;
    launchWith([&](ScriptedStarter& starter) {
        starter.startJVX(QString());
        parameters = starter.getCurrentParams();
    });
    // normal.ini has no Parameter in [ModusEinstellungen], so only "-n" remains; for fest,
    // "-mfest" comes before "-n".
    EXPECT_EQ(parameters, QStringList({"-n"})) << "the mode \"normal\" has no start parameter";
    parameters.clear();
    launchWith([&](ScriptedStarter& starter) {
        starter.startMode("fest", QString());
        parameters = starter.getCurrentParams();
    });
    EXPECT_EQ(parameters, QStringList({"-mfest", "-n"}));
}

// Built directly, without the start center; a second stopAnimation after the first leaves it
// stopped.
TEST_F(AppStarterTest, TheAnimationStopsOnce) {
    ScriptedStarter starter([](ScriptedStarter&) {});
    EXPECT_TRUE(starter.animating());
    starter.stopAnimation();
    EXPECT_FALSE(starter.animating());
    // No QLabel child remains, so the animation was removed from the window, not only hidden.
    EXPECT_EQ(starter.findChildren<QLabel*>().size(), 0);
    starter.stopAnimation();
    EXPECT_FALSE(starter.animating());
}

TEST_F(AppStarterTest, TheStandInOffersTheModeChoice) {
    // Only "normal" is valid and no maker is installed, so the start gets that single mode and a
    // forced new document.
    app.write("JVXKonf.ini", "[Modus]\r\nnormal=normal.ini\r\n[Modes]\r\nValidModes=normal\r\n");
    launch();
    EXPECT_EQ(start().getMode(), "normal");
    EXPECT_TRUE(start().getForceNewDoc());
}

}  // namespace
