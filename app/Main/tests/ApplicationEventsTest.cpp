// How the application object handles Qt's events: file-open requests of
// the desktop, what's-this help, the panel over the main window while modal
// dialogs are open, exceptions during event delivery, and Qt's texts.

#include "app/Main/JVX_Application.h"

#include "ApplicationTestSupport.h"
#include "app/Core/SelectModeInterface.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/ProgramStart.h"
#include "app/Main/WzqStartParams.h"
#include "app/Main/standins/ContextHelpViewer.h"
#include "base/IniFile.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DataType.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QFileOpenEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QWhatsThis>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using maintest::ScopedStartArguments;

// An installation of the test's own: the valid modes and each mode's
// pattern of the files it opens.
class ModeInstallation {
public:
    // Writes JVXKonf.ini with ValidModes and one <mode>.ini per pattern into a temporary folder,
    // and points the application directory at it for the object's lifetime.
    ModeInstallation(const std::string& validModes, const std::vector<std::pair<std::string, std::string>>& patterns)
        : m_appDir(folder.path()) {
        cIniFile(folder.file("JVXKonf.ini"), true).WriteString("Modes", "ValidModes", validModes.c_str());
        for (const auto& [mode, pattern] : patterns)
            cIniFile(folder.file(mode + ".ini"), true).WriteString("FileExtensions", "Open", pattern.c_str());
    }

private:
    // Declared before m_appDir, so the folder exists before the directory switches to it and is
    // removed only after the switch is undone.
    testkit::TempDir folder;
    maintest::ScopedAppDir m_appDir;
};

// Traced through the patterns: "*.stf" gives stf to normal, then "Fest*.STF" gives it to fest,
// lower-cased, the later winning. "*.v$$.vst" claims what follows its last dot. "ohnepunkt" has no
// dot and ".eur" has its only dot first, so neither claims anything; the empty entry names no
// mode.
TEST(SuffixMapTest, EachModeClaimsTheSuffixOfItsPatternTheLaterWinning) {
    JVX_Application& app = maintest::application();
    ModeInstallation installation("normal,,fest,vorweg,zulage,einur",
                                  {{"normal", "*.stf"}, {"fest", "Fest*.STF"}, {"vorweg", "*.v$$.vst"},
                                   {"zulage", "ohnepunkt"}, {"einur", ".eur"}});
    const QMap<QString, QString> expected{{"stf", "fest"}, {"vst", "vorweg"}};
    EXPECT_EQ(app.getSuffixMap(), expected) << "no dot, or the only dot first, claims nothing";
}

// A mode chooser that records what it is asked to start.
class RecordingChooser : public SelectModeInterface {
public:
    // Records instead of starting, so the test sees which mode and file the application chose for
    // the request.
    void startMode(const QString& mode, const QString& file) override { started.push_back({mode, file}); }
    std::vector<std::pair<QString, QString>> started;
};

TEST(FileOpenTest, AFileOfAKnownSuffixStartsItsModeWhateverTheCase) {
    JVX_Application& app = maintest::application();
    ModeInstallation installation("normal,vorweg", {{"normal", "*.stf"}, {"vorweg", "*.vst"}});
    {
        // While this chooser exists the request goes to it; the upper-case ".VST" still maps to
        // vorweg.
        RecordingChooser chooser;
        QFileOpenEvent open(QStringLiteral("/daten/Fall 2026.VST"));
        app.event(&open);
        ASSERT_EQ(chooser.started.size(), 1u);
        EXPECT_EQ(chooser.started[0].first, "vorweg");
        EXPECT_EQ(chooser.started[0].second, "/daten/Fall 2026.VST");
    }
    // Once the chooser is gone, the request lands in the start parameters; the name comes back as
    // w1252 gives it.
    ScopedStartArguments none({});
    QFileOpenEvent open(QString::fromUtf8("/daten/Müller.stf"));
    app.event(&open);
    EXPECT_EQ(WzqStartParams::theInstance()->getMode(), "normal") << "without a chooser the start reads it";
    EXPECT_EQ(WzqStartParams::theInstance()->getFilename(), w1252("/daten/Müller.stf"));
}

TEST(FileOpenTest, AnUnknownSuffixIsRefusedSilently) {
    JVX_Application& app = maintest::application();
    ModeInstallation installation("normal", {{"normal", "*.stf"}});
    RecordingChooser chooser;
    ScopedStartArguments none({});
    QFileOpenEvent open(QStringLiteral("/daten/brief.pdf"));
    // A suffix no mode claims makes event() return false, and nothing is recorded: no chooser call
    // and no non-switch start argument.
    EXPECT_FALSE(app.event(&open));
    EXPECT_TRUE(chooser.started.empty());
    EXPECT_EQ(WzqStartParams::theInstance()->getCmdLineParams()->getNoSwitchCount(), 0);
}

TEST(StartModeTest, AFileOpenRequestDuringTheStartBringsTheMode) {
    maintest::application();
    ModeInstallation installation("normal,vorweg", {{"normal", "*.stf"}, {"vorweg", "*.vst"}});
    ScopedStartArguments none({});
    // Posted, not sent, so it waits in the queue until waitForStartMode processes events.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(QStringLiteral("/daten/a.vst")));
    EXPECT_EQ(waitForStartMode(), "vorweg");
    EXPECT_EQ(WzqStartParams::theInstance()->getFilename(), "/daten/a.vst");
}

TEST(StartModeTest, WithoutARequestTheWaitEndsAfterTwoShortPasses) {
    maintest::application();
    ModeInstallation installation("normal", {{"normal", "*.stf"}});
    ScopedStartArguments none({});
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(waitForStartMode(), "");
    // With nothing queued the result is empty, and the 400 ms bound shows the wait stays short.
    EXPECT_LT(waited.elapsed(), 400);
}

TEST(StartModeTest, AFileNamedWithoutAModeBringsItsModeBySuffix) {
    maintest::application();
    ModeInstallation installation("normal,vorweg", {{"normal", "*.stf"}, {"vorweg", "*.vst"}});
    {
        // A bare file with no -m switch: its suffix, case aside, gives the mode and sets it on the
        // start parameters; ".txt" belongs to no mode and gives empty.
        ScopedStartArguments named({"/daten/Fall.VST"});
        EXPECT_EQ(takeModeFromStartFile(), "vorweg");
        EXPECT_EQ(WzqStartParams::theInstance()->getMode(), "vorweg");
    }
    ScopedStartArguments unknown({"/daten/Fall.txt"});
    EXPECT_EQ(takeModeFromStartFile(), "");
}

// Both a non-numeric id and a number naming no process make waitForStartProcess return true
// instead of blocking.
TEST(StartModeTest, TheProcessToWaitForIsANumber) {
    maintest::application();
    {
        ScopedStartArguments junk({"-pzwei"});
        EXPECT_TRUE(waitForStartProcess());
    }
    ScopedStartArguments gone({"-p2147483000"});
    EXPECT_TRUE(waitForStartProcess()) << "no such process: nothing to wait for";
}

TEST(StartModeTest, TheScriptsLearnThatThePartnerEditionIsNotActive) {
    // Removed first, so the test sees definePartnerEditionVariable define it as a boolean false.
    DMInterpreter::sm_globalVars.undefine("pmvIsActive");
    definePartnerEditionVariable();
    ASSERT_TRUE(DMInterpreter::sm_globalVars.isDefined("pmvIsActive"));
    const DataType value = DMInterpreter::sm_globalVars.get("pmvIsActive");
    EXPECT_EQ(value.getType(), DataType::BOOL);
    EXPECT_FALSE(value.getBool());
}

// The main window of these tests, registered as the application's.
class MainWidgetTest : public testing::Test {
protected:
    // Shows a 640×480 window and makes it the application's main widget, keeping the previous one;
    // the destructor restores that one and unblocks the main application, so a panel a test left
    // does not reach the next test.
    MainWidgetTest() : app(maintest::application()) {
        window.resize(640, 480);
        window.show();
        previous = QApplicationAccess::getMainWidget();
        QApplicationAccess::setMainWidget(&window);
    }
    ~MainWidgetTest() override {
        QApplicationAccess::setMainWidget(previous);
        app.unblockMainApp();
    }

    JVX_Application& app;
    QWidget window;
    QWidget* previous = nullptr;
};

using BlockPanelTest = MainWidgetTest;

// Addresses of ints stand for dialogs: first lays the panel and the nested second does not. Hiding
// an address that never showed changes nothing, and only hiding first takes the panel away.
TEST_F(BlockPanelTest, NestedModalDialogsLayThePanelOnceUntilTheFirstCloses) {
    int first = 0;
    int second = 0;
    int foreign = 0;
    SystemEvents& events = *SystemEvents::theInstance();
    events.onModalDialogShown(&first);
    QWidget* panel = app.getBlockPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), &window);
    // The panel covers the whole window, black at alpha 130, and takes no focus.
    EXPECT_EQ(panel->geometry(), QRect(QPoint(0, 0), window.size()));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0, 0, 0, 130));
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);

    events.onModalDialogShown(&second);
    events.onModalDialogHidden(&second);
    EXPECT_TRUE(panel->isVisible()) << "the inner dialog did not lay it";
    events.onModalDialogHidden(&foreign);
    EXPECT_TRUE(panel->isVisible()) << "an address that laid nothing changes nothing";
    events.onModalDialogHidden(&first);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(app.getBlockPanel(), panel) << "made once";
}

using WhatsThisTest = MainWidgetTest;

// The label has no topic, so the window's is found. The second tab has its own; the first has
// none, so the lookup goes through the widgets and reaches the window's topic.
TEST_F(WhatsThisTest, TheNearestTopicOfTheWidgetOrItsParentsIsShown) {
    window.setWhatsThis("HauptfensterThema");
    auto* label = new QLabel("ohne Hilfe", &window);
    label->setGeometry(10, 10, 100, 30);
    label->show();
    auto* tabs = new QTabBar(&window);
    tabs->addTab("Eins");
    tabs->addTab("Zwei");
    tabs->setTabWhatsThis(1, "ZweiterReiter");
    tabs->setGeometry(10, 100, 300, 30);
    tabs->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    JVXContextHelpViewer& viewer = *JVXContextHelpViewer::theInstance();

    viewer.clear();
    const QPoint onLabel = label->mapToGlobal(QPoint(5, 5));
    QHelpEvent askLabel(QEvent::WhatsThis, QPoint(5, 5), onLabel);
    EXPECT_TRUE(QApplication::sendEvent(label, &askLabel));
    EXPECT_EQ(viewer.getTopic(), "HauptfensterThema") << "the parent's topic";
    // The help is placed 2 pixels right of and below the global point that was asked at.
    EXPECT_EQ(viewer.getPosition(), onLabel + QPoint(2, 2));

    viewer.clear();
    const QPoint onSecondTab = tabs->mapToGlobal(tabs->tabRect(1).center());
    QHelpEvent askTab(QEvent::WhatsThis, tabs->tabRect(1).center(), onSecondTab);
    QApplication::sendEvent(tabs, &askTab);
    EXPECT_EQ(viewer.getTopic(), "ZweiterReiter") << "the tab's own topic";

    viewer.clear();
    const QPoint onFirstTab = tabs->mapToGlobal(tabs->tabRect(0).center());
    QHelpEvent askFirstTab(QEvent::WhatsThis, tabs->tabRect(0).center(), onFirstTab);
    QApplication::sendEvent(tabs, &askFirstTab);
    EXPECT_EQ(viewer.getTopic(), "HauptfensterThema") << "a tab without topic: the widgets' way";
}

// Counts the releases it gets.
class ReleaseCounter : public QWidget {
public:
    using QWidget::QWidget;
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// In What's This mode the release is consumed: sendEvent reports it handled, the mode ends and the
// widget's handler is not called. The next release reaches it.
TEST_F(WhatsThisTest, AReleaseInWhatsThisModeOnlyEndsTheMode) {
    auto* target = new ReleaseCounter(&window);
    target->setGeometry(0, 0, 50, 50);
    target->show();
    QWhatsThis::enterWhatsThisMode();
    ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
    // Left button released with no buttons held afterwards, as after a real click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(target, &release));
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(target->releases, 0);
    QMouseEvent later(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &later);
    EXPECT_EQ(target->releases, 1) << "outside the mode releases arrive";
}

// Throws from its event handler.
class Thrower : public QObject {
public:
    bool event(QEvent* event) override {
        // Throws only for QEvent::User; every other event goes to QObject as usual.
        if (event->type() == QEvent::User) throw std::runtime_error("Knoten fehlt");
        return QObject::event(event);
    }
};

// notify catches the exception, writes its text to standard error and reports the event handled,
// so it does not unwind through the event loop.
TEST(NotifyTest, AnExceptionFromAnEventHandlerIsNotedAndTheProgramGoesOn) {
    JVX_Application& app = maintest::application();
    Thrower thrower;
    QEvent event(QEvent::User);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(app.notify(&thrower, &event));
    const std::string noted = testing::internal::GetCapturedStderr();
    EXPECT_NE(noted.find("Knoten fehlt"), std::string::npos) << noted;
}

TEST(TranslatorTest, QtSpeaksGermanAndTheFileDialogsTypeLabelIsShort) {
    maintest::application();
    // The short "Typ:" is checked first; "&Öffnen" needs the system's German Qt catalog, and the
    // assertion names the package that installs it.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), "Typ:");
    const QString systemCatalog = QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
    ASSERT_TRUE(QFile::exists(systemCatalog)) << "installed by install-deps.sh (qttranslations5-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Öffnen"));
}

TEST(TranslatorTest, AFileBesideTheProgramIsLoadedFromThere) {
    JVX_Application& app = maintest::application();
    testkit::TempDir folder;
    maintest::ScopedAppDir appDir(folder.path());
    // With no file beside the program setTranslator gives false; once the system catalog is copied
    // there as qt_de.qm it gives true and translates.
    EXPECT_FALSE(app.setTranslator("qt_de.qm"));
    const QString systemCatalog = QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
    ASSERT_TRUE(QFile::copy(systemCatalog, QString::fromLocal8Bit(folder.file("qt_de.qm").c_str())));
    EXPECT_TRUE(app.setTranslator("qt_de.qm"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), "Typ:");
}

}  // namespace
