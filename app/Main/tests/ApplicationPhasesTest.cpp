// The application object's phases on the demo installation: the modules
// init builds and the steps it reports, what replaces the splash, a schema
// that does not load, and the order in which shutDown takes it all down.

#include "app/Main/JVX_Application.h"

#include "ApplicationTestSupport.h"
#include "app/CommandHandler/CommandNOOP.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/Configuration.h"
#include "app/Core/Mode.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/OpenErrorsDialog.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/TDLNode.h"
#include "app/Main/MainLayoutWindow.h"
#include "app/Main/TaxDocOperations.h"
#include "app/Main/TaxDocument.h"
#include "app/Main/standins/Engines.h"
#include "app/Navigation/NavMan.h"
#include "app/QtExtensions/JVXThread.h"
#include "app/QtExtensions/JVXThreadManager.h"
#include "app/dialogs/StartWindow.h"
#include "base/IniFile.h"
#include "base/Trace.h"
#include "base/TraceStrategy.h"
#include "base/WzqWinIni.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

// Collects the command framework's trace lines.
class TraceRecorder : public cTraceStrategy {
public:
    std::vector<std::string> lines;

protected:
    // Keeps each trace line that passes the filter, in order.
    void TraceImplementation(const char* text) override { lines.push_back(text); }
};

// The application object on the demo installation; whatever a test built
// is taken down again, and the next test finds a current document.
class ApplicationPhasesTest : public testing::Test {
protected:
    // Uses the demo installation, lets each test decide whether Shift counts as held, and lets
    // only the command trace group through to the recorder; the old filter is kept for the
    // destructor.
    ApplicationPhasesTest() {
        maintest::useDemoInstallation();
        app.setShiftKeyQuery([this] { return shiftHeld; });
        previousFilter = cTrace::theInstance().getFilter();
        cTrace::theInstance().setFilter(new cFilterPassMatched<int>({kCommandTraceGroup}));
        cTrace::theInstance().add(recorder);
    }
    // Shuts down if a test left a main window, runs the pending deferred deletions, and sets a new
    // empty document when none is current. It also removes the "Support" commands, registers a
    // CommandNOOP and undoes the Shift query, splash, recorder and filter.
    ~ApplicationPhasesTest() override {
        if (QApplicationAccess::getMainWidget()) app.shutDown();
        // Deferred deletions run only through the event loop; sending them here finishes the
        // deleteLater calls still pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!app.getCurrentTaxDoc())
            app.setCurrentTaxDoc(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), ""));
        CommandRegistry::theInstance()->removeCommands("Support");
        CommandRegistry::theInstance()->addCommand(new CommandNOOP);
        app.setShiftKeyQuery({});
        StartWindow::destroyStartWindow();
        cTrace::theInstance().remove(recorder);
        cTrace::theInstance().setFilter(previousFilter);
    }

    bool traced(const std::string& text) const {
        const auto& lines = recording->lines;
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    JVX_Application& app = maintest::application();
    testkit::RecordingResponder responder;
    bool shiftHeld = false;
    // A plain pointer to the recorder that recorder owns through cRef, so the tests can read and
    // clear its lines.
    TraceRecorder* recording = new TraceRecorder;
    cRef<cTraceStrategy> recorder{recording};
    cRef<cFilter<int>> previousFilter;
};

// Init on mode normal shows the splash with the mode's picture and reports seven steps in this
// order. The print system's preview is the application's, its dialogs exist, and
// SetDefaultSettings is not traced.
TEST_F(ApplicationPhasesTest, InitBuildsTheModulesAndReportsEachStep) {
    maintest::ScopedStartArguments start({"-mnormal"});
    ASSERT_TRUE(app.init("normal"));
    EXPECT_TRUE(StartWindow::isShown());
    EXPECT_EQ(StartWindow::getPictureName(), "einblender_normal");
    EXPECT_EQ(StartWindow::getReportedSteps(), (Steps{"mru_geladen", "ddf_geladen", "lexor_ready", "main_menu",
                                                      "main_toolbar", "mainwnd_ready", "app_initialized"}));
    EXPECT_NE(app.getNavMan(), nullptr);
    EXPECT_NE(app.getDialogSystem(), nullptr);
    ASSERT_NE(app.getPrintSystem(), nullptr);
    EXPECT_EQ(app.getPrintSystem()->getPreview(), app.getPrintPreview());
    EXPECT_NE(app.getPrintSystem()->getPrintFilterUI(), nullptr) << "the print system owns its dialogs";
    EXPECT_NE(app.getPrintSystem()->getJustificationUI(), nullptr);
    EXPECT_NE(dynamic_cast<MainLayoutWindow*>(QApplicationAccess::getMainWidget()), nullptr);
    EXPECT_TRUE(app.isIdleEnabled());
    const std::vector<int>& ready = SystemEvents::theInstance()->getReadyModules();
    // The application reported itself ready on the event bus.
    EXPECT_NE(std::find(ready.begin(), ready.end(), SystemModules::Application), ready.end());
    EXPECT_NE(CommandRegistry::theInstance()->getCommand("IDU_Starten"), nullptr) << "the built-in commands";
    EXPECT_FALSE(traced("SetDefaultSettings"));
}

// Two ways past the splash, Shift held at init and the -d option with Shift up, both trace
// SetDefaultSettings; in between the test restores a current document as the destructor would.
TEST_F(ApplicationPhasesTest, ShiftOrTheStartOptionResetTheSettingsInsteadOfTheSplash) {
    shiftHeld = true;
    {
        maintest::ScopedStartArguments start({"-mnormal"});
        ASSERT_TRUE(app.init("normal"));
    }
    EXPECT_FALSE(StartWindow::isShown());
    EXPECT_TRUE(traced("SetDefaultSettings"));
    app.shutDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.setCurrentTaxDoc(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), ""));

    shiftHeld = false;
    recording->lines.clear();
    maintest::ScopedStartArguments start({"-mnormal", "-d"});
    ASSERT_TRUE(app.init("normal"));
    EXPECT_FALSE(StartWindow::isShown());
    EXPECT_TRUE(traced("SetDefaultSettings"));
}

TEST_F(ApplicationPhasesTest, WithoutTheStartPictureSettingNoSplash) {
    // StartPic 0 suppresses the splash without resetting settings; it is written back to 1 right
    // after init, so later tests see it on.
    cConfiguration::theInstance()->Write("Start", "StartPic", 0);
    maintest::ScopedStartArguments start({"-mnormal"});
    ASSERT_TRUE(app.init("normal"));
    cConfiguration::theInstance()->Write("Start", "StartPic", 1);
    EXPECT_FALSE(StartWindow::isShown());
    EXPECT_FALSE(traced("SetDefaultSettings"));
}

TEST_F(ApplicationPhasesTest, ReceiptsNeedNeitherNavigationNorDialogs) {
    const std::string demoSchema = maintest::programFolder() + "ddf/demo.ddb";
    // A mode "belege" of its own on the demo schema gets neither a navigation manager nor a dialog
    // system, and its print system has no navigation.
    maintest::OwnMode receipts("belege", {{"ModusEinstellungen", "Schema", demoSchema}});
    ASSERT_TRUE(app.init("belege"));
    EXPECT_EQ(app.getNavMan(), nullptr);
    EXPECT_EQ(app.getDialogSystem(), nullptr);
    ASSERT_NE(app.getPrintSystem(), nullptr);
    EXPECT_EQ(app.getPrintSystem()->getNavigation(), nullptr);
    app.shutDown();
}

// A file that is not a schema makes init fail after one critical box titled "Fehler". The box
// names the file and ends with the cannot-start sentence; 43 is that ending's length with its two
// newlines (2 + 41).
TEST_F(ApplicationPhasesTest, ASchemaThatDoesNotLoadStopsInitWithABox) {
    testkit::TempDir junk;
    const std::string schema = junk.write("kaputt.ddb", "kein Schema");
    maintest::OwnMode broken("kaputt", {{"ModusEinstellungen", "Schema", schema}});
    EXPECT_FALSE(app.init("kaputt"));
    ASSERT_EQ(responder.requests().size(), 1u);
    const MessageBoxRequest& box = responder.requests()[0];
    EXPECT_EQ(box.caption, "Fehler");
    EXPECT_TRUE(box.critical);
    EXPECT_NE(box.text.find("kaputt.ddb"), std::string::npos) << box.text;
    EXPECT_EQ(box.text.substr(box.text.size() - 43), "\n\nDas Programm kann nicht gestartet werden.");
    EXPECT_EQ(QApplicationAccess::getMainWidget(), nullptr) << "no window for a program that cannot run";
}

// What the application looks like when the event bus tells of its close.
class CloseWitness : public SystemEventObserver {
public:
    // Registers itself on construction and unregisters on destruction, so it is told only during
    // its lifetime.
    explicit CloseWitness(JVX_Application& app) : SystemEventObserver(10), m_app(app) {
        SystemEvents::theInstance()->registerObserver(this);
    }
    ~CloseWitness() override { SystemEvents::theInstance()->unregisterObserver(this); }
    // Notes the state at the moment the close is told: idle, window visibility, the FileSave
    // command and the dialog system.
    void notifyCloseApp() override {
        told = true;
        idleWasEnabled = m_app.isIdleEnabled();
        QWidget* window = QApplicationAccess::getMainWidget();
        windowWasVisible = window && window->isVisible();
        commandsWereThere = CommandRegistry::theInstance()->getCommand("FileSave") != nullptr;
        engineWasThere = m_app.getDialogSystem() != nullptr;
    }
    bool told = false;
    bool idleWasEnabled = true;
    bool windowWasVisible = true;
    bool commandsWereThere = false;
    bool engineWasThere = false;

private:
    JVX_Application& m_app;
};

// Idle is off and the window hidden before the close is told, while commands and the dialog engine
// still exist. Afterwards the document, commands, navigation, dialog and print systems, the
// preview and the main window are gone; with no threads this takes under a second.
TEST_F(ApplicationPhasesTest, ShutDownTakesTheModulesDownInOrder) {
    maintest::ScopedStartArguments start({"-mnormal"});
    ASSERT_TRUE(app.init("normal"));
    CloseWitness witness(app);
    QElapsedTimer clock;
    clock.start();
    app.shutDown();
    EXPECT_LT(clock.elapsed(), 1000) << "no thread, no wait";
    ASSERT_TRUE(witness.told);
    EXPECT_FALSE(witness.idleWasEnabled);
    EXPECT_FALSE(witness.windowWasVisible);
    EXPECT_TRUE(witness.commandsWereThere) << "the commands go after the close is told";
    EXPECT_TRUE(witness.engineWasThere);
    EXPECT_EQ(app.getCurrentTaxDoc(), nullptr) << "the application's own observer deleted it";
    EXPECT_EQ(CommandRegistry::theInstance()->getCommand("FileSave"), nullptr);
    EXPECT_EQ(app.getNavMan(), nullptr);
    EXPECT_EQ(app.getDialogSystem(), nullptr);
    EXPECT_EQ(app.getPrintSystem(), nullptr);
    EXPECT_EQ(app.getPrintPreview(), nullptr);
    EXPECT_EQ(QApplicationAccess::getMainWidget(), nullptr);
}

// A registered thread makes shutDown wait at least 1000 ms but less than 1900, so a single wait.
// The thread is asked to end but still counts as running, and the test unregisters it.
TEST_F(ApplicationPhasesTest, ShutDownGivesRunningThreadsOneSecondAndEndsNone) {
    maintest::ScopedStartArguments start({"-mnormal"});
    ASSERT_TRUE(app.init("normal"));
    JVXThread worker("Rechner");
    JVXThreadManager& threads = *JVXThreadManager::theInstance();
    threads.registerThread(&worker);
    QElapsedTimer clock;
    clock.start();
    app.shutDown();
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(clock.elapsed(), 1900) << "once";
    EXPECT_TRUE(worker.terminationRequested());
    EXPECT_EQ(threads.numRunningThreads(), 1) << "asked, not forced";
    threads.unregisterThread(&worker);
}

// The first document the start chooses: init, then run with the event loop
// ended as soon as it runs.
class FirstDocumentTest : public ApplicationPhasesTest {
protected:
    // Copies the demo's current-year case into a temporary folder as Musterfall.stf, so saving in
    // a test leaves the demo content unchanged.
    FirstDocumentTest() {
        QFile::copy(QString::fromLocal8Bit((maintest::programFolder() + democontent::kFolderFromBinaries + "/" +
                                            democontent::kCurrentYearCase)
                                               .c_str()),
                    QString::fromLocal8Bit(musterfall.c_str()));
    }

    // The base name of the current document's file after the start; empty
    // for a new case.
    std::string startWith(std::initializer_list<std::string> arguments) {
        maintest::ScopedStartArguments start(arguments);
        if (!app.init("normal")) return "init failed";
        return runToTheLoop();
    }
    std::string runToTheLoop() {
        // The quit is queued before run, so the loop ends at its first pass, after run's start
        // work.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        EXPECT_EQ(app.run(), 0);
        TaxDocument* document = app.getCurrentTaxDoc();
        // "no document" tells a missing document apart from a new case, whose name is empty.
        return document ? document->getFileName().getName() : "no document";
    }

    testkit::TempDir cases;
    const std::string musterfall = cases.file("Musterfall.stf");
};

TEST_F(FirstDocumentTest, TheNamedFileElseANewCase) {
    EXPECT_EQ(startWith({"-mnormal", musterfall}), "Musterfall.stf");
    EXPECT_TRUE(responder.requests().empty());
    app.shutDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.setCurrentTaxDoc(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), ""));
    // The same file with "-n" in front gives a new case, whose name is empty.
    EXPECT_EQ(startWith({"-mnormal", "-n", musterfall}), "") << "\"-n\" wins over the file";
}

// The demo case opens at its start topic; after going to Sonderausgaben and saving, a restart
// opens there again.
TEST_F(FirstDocumentTest, TheDemoCaseOpensAtTheStartTopicAndReturnsWhereItWasSaved) {
    ASSERT_EQ(startWith({"-mnormal", musterfall}), "Musterfall.stf");
    ASSERT_NE(app.getNavMan(), nullptr);
    ASSERT_NE(app.getNavMan()->getActiveNode(), nullptr);
    EXPECT_EQ(app.getNavMan()->getActiveNode()->GetNodeNameID(), democontent::kStartTopicName);
    ASSERT_TRUE(app.getNavMan()->gotoDialog(std::string("/.Sonderausgaben"), false));
    ASSERT_TRUE(TaxDocOperations(app.getCurrentTaxDoc(), nullptr).taxDocSave());
    app.shutDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.setCurrentTaxDoc(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), ""));

    ASSERT_EQ(startWith({"-mnormal", musterfall}), "Musterfall.stf");
    ASSERT_NE(app.getNavMan()->getActiveNode(), nullptr);
    EXPECT_EQ(app.getNavMan()->getActiveNode()->GetNodeNameID(), "Sonderausgaben");
    EXPECT_TRUE(responder.requests().empty());
}

// The mode's tree file is pointed at a missing file for the start, then restored. The case still
// opens, the first box begins with the tree error, and the active node is null or has no parent.
TEST_F(FirstDocumentTest, WithoutItsTreeFileTheProgramStartsAndSaysSo) {
    cWzqWinIni& settings = cWzqWinIni::theInstance();
    const std::string tree = settings.GetString(cszModeSettings, cszModeTdb, "");
    settings.WriteString(cszModeSettings, cszModeTdb, "ddf\\tdl\\fehlt.tdb");
    EXPECT_EQ(startWith({"-mnormal", musterfall}), "Musterfall.stf");
    settings.WriteString(cszModeSettings, cszModeTdb, tree.c_str());
    ASSERT_FALSE(responder.requests().empty());
    EXPECT_EQ(responder.requests()[0].text.rfind("Fehler beim Aufbau des Navigationsbaums:\nKonnte die Datei ", 0), 0u)
        << responder.requests()[0].text;
    cRef<cTDLNode> active = app.getNavMan()->getActiveNode();
    EXPECT_TRUE(active == nullptr || !active->HasParent()) << "no topic to go to";
}

// A file with junk content leaves a new case, and the first message holds the could-not-open text
// in w1252 form.
TEST_F(FirstDocumentTest, AFileThatCannotBeReadLeavesANewCaseAndSaysSo) {
    const std::string broken = cases.write("kaputt.stf", "kein Steuerfall");
    EXPECT_EQ(startWith({"-mnormal", broken}), "");
    ASSERT_FALSE(responder.requests().empty());
    EXPECT_NE(responder.requests()[0].text.find(w1252("konnte nicht geöffnet werden.")), std::string::npos)
        << responder.requests()[0].text;
}

// A new case starts on a guide page with no dialog loaded, and going to Allgemein loads its dialog
// without a message. The jump onward is refused: the prompt lists the missing first name, is
// rejected, and the active node and loaded dialog stay.
TEST_F(FirstDocumentTest, TheActiveNodesDialogIsShownAndGuardsLeavingIt) {
    EXPECT_EQ(startWith({"-mnormal", "-n"}), "");
    ASSERT_NE(app.getDialogSystem(), nullptr);
    EXPECT_EQ(app.getDialogSystem()->getLoadedRoot(), nullptr) << "the start topic is a guide page";
    ASSERT_TRUE(SystemFunctions::theInstance()->gotoDialog(std::string("/.Allgemein"), true));
    ADL_Control* shown = app.getDialogSystem()->getLoadedRoot();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), democontent::kDialogAllgemeinName);
    EXPECT_TRUE(responder.requests().empty()) << "the dialog loads without a message";

    SystemFunctions* navigation = SystemFunctions::theInstance();
    cTDLNode* start = navigation->getActiveNode().GetPtr();
    testkit::RecordingRunner prompts;
    std::vector<std::string> listed;
    // Reads the prompt's validation lines before rejecting it and returns the rejected result as
    // the dialog's answer.
    prompts.then([&listed](QDialog& prompt) {
        ValidationPreview* checker = dynamic_cast<OpenErrorsDialog&>(prompt).getValidationPreview();
        for (int i = 0; i < checker->topLevelItemCount(); ++i)
            listed.push_back(Encoding::fromQString(checker->topLevelItem(i)->text(0)));
        prompt.reject();
        return prompt.result();
    });
    EXPECT_FALSE(navigation->gotoDialog(std::string(democontent::kDialogArbeitJump), true));
    EXPECT_EQ(navigation->getActiveNode().GetPtr(), start) << "a new case has no name yet";
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(listed, std::vector<std::string>{"Bitte geben Sie zuerst Ihren Vornamen an."});
    EXPECT_EQ(app.getDialogSystem()->getLoadedRoot()->getName(), democontent::kDialogAllgemeinName);
}

// With no file named, the newest recent file opens. With LoadLastFall 0 a new case opens, and "-l"
// brings the file back anyway; the setting is written back to 1 at the end.
TEST_F(FirstDocumentTest, WithoutANameTheNewestRecentFileAsTheSettingOrOptionSays) {
    app.getMRUList()->add(FilePath(CrossPlatformApi::internalEncoding(musterfall)));
    EXPECT_EQ(startWith({"-mnormal"}), "Musterfall.stf") << "\"LoadLastFall\" is 1 unless set";
    app.shutDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.setCurrentTaxDoc(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), ""));

    cConfiguration::theInstance()->Write("Start", "LoadLastFall", 0);
    EXPECT_EQ(startWith({"-mnormal"}), "");
    app.shutDown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.setCurrentTaxDoc(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), ""));
    EXPECT_EQ(startWith({"-mnormal", "-l"}), "Musterfall.stf");
    cConfiguration::theInstance()->Write("Start", "LoadLastFall", 1);
}

// The take-over start that made and opened its own document.
class TakeOverStart : public Command {
public:
    // Registered under the built-in start command's id; execute opens nothing and reports success.
    TakeOverStart() : Command("IDU_Starten", "App") {}
    bool isExecutable() const override { return true; }
    bool execute() override { return true; }
};

// With "-c" and a file, the document current before the run stays current after it, so the named
// file does not replace it.
TEST_F(FirstDocumentTest, ATakeOverThatMadeItsDocumentLeavesItCurrent) {
    maintest::ScopedStartArguments start({"-mnormal", "-c", musterfall});
    ASSERT_TRUE(app.init("normal"));
    CommandRegistry::theInstance()->addCommand(new TakeOverStart);
    TaxDocument* before = app.getCurrentTaxDoc();
    EXPECT_EQ(runToTheLoop(), "");
    EXPECT_EQ(app.getCurrentTaxDoc(), before);
}

TEST_F(ApplicationPhasesTest, AForcedQuitStopsWhenTheCaseIsNotLetGo) {
    maintest::ScopedStartArguments start({"-mnormal"});
    ASSERT_TRUE(app.init("normal"));
    QWidget* window = QApplicationAccess::getMainWidget();
    // Writing a name into the data makes the current document modified.
    ASSERT_TRUE(cDataManagement::theInstance()->Set(NDX("/.Person.Name"), w1252("Erika Müller")));
    TaxDocument* changed = app.getCurrentTaxDoc();
    ASSERT_TRUE(changed->isModified());

    // "Abbrechen" to the save question keeps both the case and the window; "Verwerfen" then lets
    // the case go, and the main window disappears while events are processed.
    responder.answerWith("Abbrechen");
    app.forceQuitApp();
    maintest::processEventsFor(50);
    EXPECT_EQ(app.getCurrentTaxDoc(), changed) << "the case stays";
    EXPECT_EQ(QApplicationAccess::getMainWidget(), window) << "the program stays";
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("speichern?"), std::string::npos);

    responder.answerWith("Verwerfen");
    app.forceQuitApp();
    EXPECT_TRUE(maintest::processEventsUntil([] { return QApplicationAccess::getMainWidget() == nullptr; }))
        << "let go, the window closes the usual way";
}

}  // namespace
