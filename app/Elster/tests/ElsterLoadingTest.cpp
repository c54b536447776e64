/*
 * Tests how the Elster controller loads its filing plug-in and what state and text it reports for
 * each outcome. The fixture builds a separate installation in a temporary folder: a linked test
 * plug-in, a control ini that the plug-in finds through an environment variable, and a checksum
 * file over the program's Elster folder. Each test constructs an Elster object after SetUp and
 * checks its state, its texts or the plug-in's log. Each test ends with notifyCloseApp. The log
 * named in the control file is how a test sees which interface calls reached the plug-in.
 */
#include "app/Elster/Elster.h"
#include "app/Elster/ElsterThreads.h"

#include "app/Core/Configuration.h"
#include "app/Core/IniFileCRC.h"
#include "app/Core/MessageBox.h"
#include "app/Core/PasswordDlg.h"
#include "base/ApplicationInfo.h"
#include "base/FolderManager.h"
#include "base/WzqWinIni.h"
#include "filing/common/ElsterData.h"
#include "filing/common/FilingSecrets.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"
#include "testkit/ScopedValue.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Answers the PIN question as scripted and notes the prompt.
class ScriptedPin : public PasswordChooser {
public:
    // Every prompt is recorded, even one that is then cancelled. An empty scripted answer counts
    // as cancelling: the password is left untouched and false is returned.
    bool ask(const PasswordRequest& request, QWidget*, std::string& password) override {
        prompts.push_back(request.text);
        if (answer.empty()) return false;
        password = answer;
        return true;
    }
    std::string answer;
    std::vector<std::string> prompts;
};

// An installation of its own: the program folder "app/", the plug-in in
// "Frameworks/" beside it (a link to a scripted test plug-in), the
// company and common settings below the home, and a control file for the
// plug-in.
class ElsterLoading : public ::testing::Test {
protected:
    // Points the program folder and the settings symbols into the temporary folder and resets the
    // control file to its log line. It also switches off the start-up loading thread, empties the
    // WsEnabled setting and writes a matching checksum file, so each test starts from the same
    // local installation.
    void SetUp() override {
        cWzqWinIni& ini = cWzqWinIni::theInstance();
        ini.setGlobalIniName(cszWzqWinIniName);
        ini.setModus("normal");
        // Kept so that TearDown can restore the app folder for later tests in the same process.
        m_previousAppDir = cApplicationInfo::theInstance().getAppDir();
        std::filesystem::create_directories(folder.file("app/Elster"));
        std::filesystem::create_directories(folder.file("Frameworks"));
        std::filesystem::create_directories(folder.file("company"));
        std::filesystem::create_directories(folder.file("common"));
        cApplicationInfo::theInstance().setAppDir(folder.file("app"));
        FolderManager::theInstance().setSymbol("COMPANYSETTINGS", folder.file("company"));
        FolderManager::theInstance().setSymbol("COMMONSETTINGS", folder.file("common"));
        FolderManager::theInstance().setSymbol("BASEDIR", folder.file("app"));
        // The scripted plug-in reads this variable to find its control file. The overwrite flag 1
        // replaces any value left from an earlier test.
        setenv("ELSTER_TEST_PLUGIN_CONTROL", folder.file("control.ini").c_str(), 1);
        control("");
        cConfiguration::theInstance()->Write("Start", "ElsterThread", 0);
        // Left empty so that the company settings file can decide WsEnabled, as the third test
        // relies on.
        cConfiguration::theInstance()->Write("ELSTER", "WsEnabled", "");
        writeChecksums();
        // Routes every PIN question to the scripted chooser instead of a dialog. TearDown removes
        // it because pin is destroyed with the fixture.
        PasswordDlg::setChooser(&pin);
    }
    void TearDown() override {
        PasswordDlg::setChooser(nullptr);
        unsetenv("ELSTER_TEST_PLUGIN_CONTROL");
        cApplicationInfo::theInstance().setAppDir(m_previousAppDir);
    }

    // Links a compiled variant of the test plug-in under the file name the controller loads.
    // create_symlink throws if that name already exists, so callers remove an old link first.
    void install(const std::string& variant, const std::string& name = "libFilingLocal.so") {
        std::filesystem::create_symlink(std::string(ELSTER_TEST_PLUGINS) + "/libelster_test_" + variant + ".so",
                                        folder.file("Frameworks/" + name));
    }
    // Rewrites the whole control file with the log line first, so every variant keeps logging,
    // followed by the test's own keys. Example: control("Ohne=1\n") makes getCapabilities return
    // an empty answer.
    void control(const std::string& lines) {
        folder.write("control.ini", "Protokoll=" + folder.file("plugin.log") + "\n" + lines);
    }
    std::string pluginLog() const { return testkit::readFile(folder.file("plugin.log")); }
    // Writes a fixed file under app/Elster and a fresh app/elster.csf that holds its CRC and the
    // ini's own CRC. The old checksum file is removed first so no stale entry survives. Changing
    // elster.txt afterwards, as the third test does, leaves the local plug-in NotLoaded.
    void writeChecksums() {
        folder.write("app/Elster/elster.txt", "ELSTER-Dateien");
        const std::string file = folder.file("app/elster.csf");
        std::filesystem::remove(file);
        CIniFileCRC checksums(file.c_str(), cszChecksumSection, cszChecksumKey);
        ASSERT_TRUE(checksums.WriteFileCRC(folder.file("app/Elster/elster.txt")));
        ASSERT_TRUE(checksums.WriteIniCRC());
    }

    // Members are built in declaration order, so the isolated home is in place before the
    // temporary folder is made.
    testkit::IsolatedHome home;
    testkit::TempDir folder;
    ScriptedPin pin;

private:
    std::string m_previousAppDir;
};

// A null variant means no plug-in file and "text" means a file that is not a library. "norelease"
// lacks releaseClient, and "nullclient" makes no client, which leaves the state at Loading with no
// text. The scripted cases cover an error text, an answer without capabilities, and a full answer.
TEST_F(ElsterLoading, EachWayAPluginCanFailHasItsStateAndText) {
    const struct {
        const char* variant;
        const char* controlLines;
        int state;
        std::string text;
    } cases[] = {
        {nullptr, "", Elster::PluginMissing,
         w1252("Das ELSTER Modul wurde nicht gefunden, wurde es bei der Installation abgewählt?.")},
        {"text", "", Elster::NotLoadable, "Das ELSTER Modul konnte nicht geladen werden."},
        {"norelease", "", Elster::FunctionsMissing, "Es konnten nicht alle Funktionen von ELSTER geladen werden."},
        {"nullclient", "", Elster::Loading, ""},
        {"scripted", "Fehler=Dienst antwortet nicht\n", Elster::ConnectionFailed,
         "Fehler bei der Verbindung zum ELSTER-Dienst.<br><br>Dienst antwortet nicht<br><br>"},
        {"scripted", "Ohne=1\n", Elster::ConnectionFailed, "Fehler bei der Verbindung zum ELSTER-Dienst.<br><br>"},
        {"scripted", "", Elster::Ready, ""},
    };
    // The link is removed at the start of each case because create_symlink fails on an existing
    // name and because the first case needs no file at all.
    for (const auto& c : cases) {
        std::filesystem::remove(folder.file("Frameworks/libFilingLocal.so"));
        if (c.variant && std::string(c.variant) == "text")
            folder.write("Frameworks/libFilingLocal.so", "kein ELF");
        else if (c.variant)
            install(c.variant);
        control(c.controlLines);
        Elster elster;
        // The streamed variant name shows which case failed.
        EXPECT_EQ(elster.getState(), c.state) << (c.variant ? c.variant : "none");
        EXPECT_EQ(elster.getWrapperStatusText(), c.text) << (c.variant ? c.variant : "none");
        // Each controller is closed before it goes out of scope and the next case links another
        // variant.
        elster.notifyCloseApp();
    }
}

// With FehlerEinmal=1 only the first getCapabilities call fails. Construction therefore ends in
// ConnectionFailed, and the first transaction retries and succeeds.
TEST_F(ElsterLoading, AFailedConnectionIsRetriedByTheNextTransaction) {
    install("scripted");
    control("Fehler=vorübergehend\nFehlerEinmal=1\n");
    Elster elster;
    ASSERT_EQ(elster.getState(), Elster::ConnectionFailed);
    // The return value is the new nesting depth, 1 here.
    EXPECT_EQ(elster.beginElsterTransaction(), 1);
    EXPECT_EQ(elster.getState(), Elster::Ready);
    // The scripted plug-in stores the states under key "0" and the offices of state 9 under key
    // "9".
    EXPECT_EQ(elster.getBundeslandMap().getString("9"), "Bayern");
    EXPECT_EQ(elster.getFinanzamtMap(9).getString("9181"), "Musterstadt");
    // Nested: no loading, no block window; down to 0 and not below.
    EXPECT_EQ(elster.beginElsterTransaction(), 2);
    EXPECT_EQ(elster.endElsterTransaction(), 1);
    EXPECT_EQ(elster.endElsterTransaction(), 0);
    // An extra end leaves the depth at 0.
    EXPECT_EQ(elster.endElsterTransaction(), 0);
    // Ready: a transaction passes the proxy again and shows no block window.
    const std::string before = pluginLog();
    EXPECT_EQ(elster.beginElsterTransaction(), 1);
    // No widget is grabbing the keyboard, so no blocking window is up.
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    // The scripted init logs host and port, so "init :" means both were empty.
    EXPECT_NE(pluginLog().substr(before.size()).find("init :"), std::string::npos);
    elster.endElsterTransaction();
    elster.notifyCloseApp();
    // Closing returns the controller to NotLoaded and reaches the plug-in's cleanup.
    EXPECT_EQ(elster.getState(), Elster::NotLoaded);
    EXPECT_NE(pluginLog().find("cleanup"), std::string::npos);
}

// WsEnabled=1 in the company settings selects the remote plug-in name, which loads to Ready even
// without a checksum file.
TEST_F(ElsterLoading, TheRemotePluginNeedsNoChecksumsButTheLocalOneDoes) {
    install("scripted", "libFilingRemote.so");
    std::filesystem::remove(folder.file("app/elster.csf"));
    folder.write("company/ElsterSettings.ini", "[ELSTER]\nWsEnabled=1\n");
    {
        Elster elster;
        EXPECT_EQ(elster.getState(), Elster::Ready);
        EXPECT_TRUE(elster.checkElsterStatus(false));
        elster.notifyCloseApp();
    }
    // The program's settings win over the file.
    cConfiguration::theInstance()->Write("ELSTER", "WsEnabled", 0);
    install("scripted");
    // The changed content no longer matches the stored CRC, so the local plug-in is not loaded.
    folder.write("app/Elster/elster.txt", "verändert");
    Elster local;
    EXPECT_EQ(local.getState(), Elster::NotLoaded);
    EXPECT_EQ(local.getWrapperStatusText(), "Das ELSTER-Modul ist noch nicht initialisiert ...");
    EXPECT_FALSE(local.checkElsterStatus(false));
    local.notifyCloseApp();
}

// ElsterThread=1 makes construction start a loading thread. The first transaction waits for it, so
// afterwards the thread has ended and the state is Ready. The progress callback set during loading
// shows up in the log.
TEST_F(ElsterLoading, TheStartUpThreadLoadsAndATransactionWaitsForIt) {
    install("scripted");
    cConfiguration::theInstance()->Write("Start", "ElsterThread", 1);
    Elster elster;
    EXPECT_EQ(elster.beginElsterTransaction(), 1);
    EXPECT_FALSE(elster.isLoadingThreadRunning());
    EXPECT_EQ(elster.getState(), Elster::Ready);
    EXPECT_NE(pluginLog().find("progress callback"), std::string::npos);
    elster.endElsterTransaction();
    elster.notifyCloseApp();
}

// The plug-in asks from its worker thread; the GUI thread shows the question.
TEST_F(ElsterLoading, ThePinIsAskedOnTheGuiThreadAndAnEmptyOneMeansCancelled) {
    install("scripted");
    Elster elster;
    ASSERT_EQ(elster.getState(), Elster::Ready);
    // Once with a PIN and once with an empty answer, which the chooser treats as cancelling.
    for (const std::string& answer : {std::string("1234"), std::string()}) {
        pin.answer = answer;
        // The request is an empty ElsterData encoded with the communication key, the same format
        // the plug-in answers in.
        auto* send = new SendAndPrintBackgroundThread(&elster, ElsterData().toXml(FilingSecrets::communicationKey()));
        // BlockingQueuedConnection holds the worker until getPinFromUser has run on the GUI
        // thread, so the plug-in's PIN callback gets its answer synchronously.
        QObject::connect(send, &SendAndPrintBackgroundThread::pinRequired, &elster, &Elster::getPinFromUser,
                         Qt::BlockingQueuedConnection);
        send->start();
        QElapsedTimer timer;
        timer.start();
        while (!send->isFinished() && timer.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(send->isFinished());
        const ElsterData reply(send->getResult(), FilingSecrets::communicationKey());
        EXPECT_EQ(reply.getString("PinGegeben"), answer.empty() ? "0" : "1");
        delete send;
    }
    ASSERT_EQ(pin.prompts.size(), 2u);
    EXPECT_EQ(pin.prompts[0], "Bitte geben geben Sie Ihre PIN ein.");
    // The PIN itself never reaches the plug-in's log.
    EXPECT_EQ(pluginLog().find("1234"), std::string::npos);
    elster.notifyCloseApp();
}

// Deleting an older send thread leaves a newer one's PIN registration.
TEST_F(ElsterLoading, AnOldSendThreadDoesNotUnregisterANewerOne) {
    install("scripted");
    Elster elster;
    // Both threads register with the controller, and the one created last becomes current.
    auto* older = new SendAndPrintBackgroundThread(&elster, "");
    auto* newer = new SendAndPrintBackgroundThread(&elster, "");
    const std::string before = pluginLog();
    // Deleting the older thread writes nothing to the log, so the plug-in's PIN callback is
    // untouched.
    delete older;
    EXPECT_EQ(pluginLog(), before);
    EXPECT_EQ(SendAndPrintBackgroundThread::current(), newer);
    delete newer;
    // Only deleting the current thread clears the plug-in's PIN callback.
    EXPECT_NE(pluginLog().substr(before.size()).find("pin callback null"), std::string::npos);
    elster.notifyCloseApp();
}

// The debug switches in the company settings come back in a short form. SigCards.ini entries with
// Type=1 count as sticks and entries without Type as cards. The entry without a library ("ohne")
// appears in neither list.
TEST_F(ElsterLoading, SettingsChecksAndSignatureMedia) {
    folder.write("company/ElsterSettings.ini", "[ELSTERDebug]\nTestmerker=4\nEnableAll=1\nSimulation=1\n");
    folder.write("app/SigCards.ini",
                 "[stick-b]\nName=Stick B\nmac32dllintl=libb.so\nType=1\n[stick-a]\nName=Stick A\n"
                 "mac32dllintl=liba.so\nType=1\n[karte]\nName=Karte\nmac32dllintl=libk.so\n[ohne]\nName=Ohne\nType=1\n");
    Elster elster;
    EXPECT_EQ(elster.getDebugSwitchInfo(), "|T4|Enable|Sim");
    EXPECT_EQ(elster.getSupportedSigSticks(), (MetaInfos{{"stick-a", "Stick A"}, {"stick-b", "Stick B"}}));
    EXPECT_EQ(elster.getSupportedSigCards(), (MetaInfos{{"karte", "Karte"}}));
    EXPECT_EQ(elster.getSignatureDll("karte"), "libk.so");
    cConfiguration::theInstance()->Write("ELSTER", "SignatureDll", "/opt/treiber.so");
    // An unknown medium falls back to the configured SignatureDll. The next line clears it so
    // later checks are not affected.
    EXPECT_EQ(elster.getSignatureDll("unbekannt"), "/opt/treiber.so");
    cConfiguration::theInstance()->Write("ELSTER", "SignatureDll", "");

    const std::string pfx = folder.write("Zertifikat.PFX", "x");
    const std::string p12 = folder.write("Zertifikat.p12", "x");
    // A .PFX file is accepted, while a .p12 file is rejected with its path appended to the text.
    EXPECT_EQ(elster.checkCertificate(pfx), "");
    EXPECT_EQ(elster.checkCertificate(p12), w1252("Die angegebene Datei ist kein »ELSTER Software-Zertifikat«!<br>") + p12);
    EXPECT_EQ(elster.checkCertificate(""), w1252("Es wurde kein »ELSTER Software-Zertifikat« angegeben."));
    EXPECT_NE(elster.checkDll(folder.file("fehlt.so")), "");
    EXPECT_EQ(elster.checkDll(""), "Es ist noch keine Signaturkarte/Stick ausgewählt.");
    std::string reason = "x";
    // Transfer type 0 passes and clears the reason.
    EXPECT_TRUE(elster.checkTransferInfo(reason, 0, "egal"));
    EXPECT_EQ(reason, "");
    elster.notifyCloseApp();
}

}  // namespace
