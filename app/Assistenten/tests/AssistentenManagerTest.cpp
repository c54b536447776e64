// The manager: which assistants may show, switching them off and on, their
// sounds, and the register of the open modeless ones.

#include "AssistentFixture.h"

#include "app/Assistenten/AssistentHilfeDialog.h"
#include "app/Assistenten/AssistentenDialog.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/JVX_Sound.h"
#include "app/Core/MacSystemException.h"
#include "app/Core/SearchParameter.h"
#include "app/Core/SoundOutput.h"
#include "app/Core/SystemEvents.h"
#include "app/QtExtensions/CheckBox.h"
#include "services/Encoding.h"
#include "testkit/WavWriter.h"

#include <QPointer>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace assisttest;

namespace {

// Adds per-name sound files to the shared fixture so a test can tell which named sound was started
// last.
class AssistentenManagerTest : public AssistentFixture {
protected:
    // A sound file of its own for each name, so the test can tell which
    // one played last.
    void installSounds(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // A running counter gives each name its own file, even when several tests install
            // sounds.
            const std::string file = app.write("klang_" + std::to_string(m_sounds++) + ".wav",
                                               testkit::waveFile(testkit::tone(440, 20)));
            // The sound's setting under "Sounds" is keyed by the name and holds the file path,
            // passed through Encoding.
            settings().Write("Sounds", name.c_str(), Encoding::fromQString(QString::fromStdString(file)).c_str());
            // Kept for the reverse lookup in lastSound.
            m_files[name] = QString::fromStdString(file);
        }
    }
    // The sound started last, if it is one of this test's.
    std::string lastSound() const {
        // Null when no sound was started; that reads as "".
        const SoundEffect* current = JVX_Sound::theInstance()->current();
        if (!current) return "";
        // Matches by file path, so a sound from another file also yields "".
        for (const auto& entry : m_files)
            if (entry.second == current->file()) return entry.first;
        return "";
    }

    std::map<std::string, QString> m_files;
    int m_sounds = 0;
};

}  // namespace

// With assistants switched off, plain help and general assistants return false without a window. A
// yes/no question returns true unseen. Help-always and the three validation kinds still show, for
// four windows in all.
TEST_F(AssistentenManagerTest, SwitchedOffOnlyTheKindsThatAreTestedStayAway) {
    settings().Write("Assist", "AssiOn", 0);
    std::vector<QWidget*> shown;
    {
        testkit::ModalDialogDriver driver;
        closeNext(driver, shown);
        EXPECT_FALSE(manager.showHelpAssistent("Hilfe", nullptr));
        EXPECT_TRUE(manager.showJaNeinAssistent("Frage", nullptr, true)) << "a suppressed question counts as yes";
        EXPECT_FALSE(manager.showAllgemeinAssistent("Allgemein", nullptr));
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(manager.showHelpAlwaysAssistent("Hilfe", nullptr));
        EXPECT_TRUE(driver.finished()) << driver.report();
    }
    // Each validation kind gets its own driver, so each show call must consume exactly one queued
    // answer.
    for (const auto& show : std::vector<std::function<bool()>>{
             [&] { return manager.showValidierungInfoAssistent("valInfo", "Text", "Titel", nullptr, false); },
             [&] { return manager.showValidierungErrorAssistent("valFehler", "Text", "Titel", nullptr, false); },
             [&] { return manager.showValidierungsAssistent(HelpTopic("valSyntax", ""), nullptr, false); }}) {
        testkit::ModalDialogDriver driver;
        closeNext(driver, shown);
        EXPECT_TRUE(show());
        EXPECT_TRUE(driver.finished()) << driver.report();
    }
    EXPECT_EQ(shown.size(), 4u);
    // The tax checker and the assessment checker are modeless and still open with positive ids
    // while assistants are switched off.
    EXPECT_GT(manager.showSteuerprueferAssistent("Pruefer", "inspect", nullptr), 0);
    EXPECT_GT(manager.showBescheidPrueferAssistent("Bescheid", nullptr), 0);
    // The overview stays showable while the plain help is not.
    EXPECT_TRUE(manager.isAssistentShowable("AssistentenUebersicht"));
    EXPECT_FALSE(manager.isAssistentShowable("Hilfe"));
    // Closes the modeless checkers opened above.
    manager.notifyCloseFile(nullptr);
}

// A help shown once without a ticked box stays away for the rest of the run and counts as
// disabled. enableAllAssistents lifts that, so the same topic shows a second time.
TEST_F(AssistentenManagerTest, AHelpTopicShowsOncePerRunUntilAllAreSwitchedOnAgain) {
    std::vector<QWidget*> shown;
    testkit::ModalDialogDriver driver;
    closeNext(driver, shown);
    EXPECT_TRUE(manager.showHelpAssistent("Einmal", nullptr));
    // No window appears here, so the second queued answer is first consumed by the show after the
    // re-enable.
    EXPECT_FALSE(manager.showHelpAssistent("Einmal", nullptr)) << "the box was not ticked, still once";
    EXPECT_TRUE(manager.anyAssistentsDisabled());
    manager.enableAllAssistents();
    EXPECT_FALSE(manager.anyAssistentsDisabled());
    closeNext(driver, shown);
    EXPECT_TRUE(manager.showHelpAssistent("Einmal", nullptr));
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_EQ(shown.size(), 2u);
}

// Ticking the box and rejecting returns false and stores the name wrapped in bars. Disabling it
// again adds nothing, and each new name gets its own bars, giving "|Frage||Zweite|".
TEST_F(AssistentenManagerTest, ATickedBoxSwitchesTheAssistantOffOnceAndExactly) {
    testkit::ModalDialogDriver driver;
    driver.act([](QWidget& window) {
        auto& dialog = dynamic_cast<AssistentenDialog&>(window);
        EXPECT_TRUE(dialog.getCheckbox()->isVisible());
        dialog.setCheckbox(true);
        dialog.reject();
    });
    EXPECT_FALSE(manager.showJaNeinAssistent("Frage", nullptr, true)) << "closed: no";
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_EQ(settings().GetString("Assist", "DisabledAssis", ""), "|Frage|");
    manager.disableAssistent("Frage");
    manager.disableAssistent("Zweite");
    EXPECT_EQ(settings().GetString("Assist", "DisabledAssis", ""), "|Frage||Zweite|");
    // Matching uses whole names, so a prefix or suffix of a stored name stays showable.
    EXPECT_TRUE(manager.isAssistentShowable("Frag")) << "a prefix of a switched-off name";
    EXPECT_TRUE(manager.isAssistentShowable("rage"));
    EXPECT_FALSE(manager.isAssistentShowable("Zweite"));
    manager.enableAllAssistents();
    // Re-enabling empties the stored list and also sets the tips' ShowTip setting to 1.
    EXPECT_EQ(settings().GetString("Assist", "DisabledAssis", ""), "");
    EXPECT_EQ(settings().GetInt("TipsTricks", "ShowTip", 0), 1);
}

// With no topic the name is "FalscheAngaben.wav". With a topic it is the topic name. A second
// argument is appended after "#", so 7 gives "valBetrag#7", and a third argument is ignored.
TEST_F(AssistentenManagerTest, SoundNamesFollowTheTopicAndItsSecondArgument) {
    HelpTopic none;
    EXPECT_EQ(AssistentenManager::getSoundName(none), "FalscheAngaben.wav");
    HelpTopic one("valBetrag", "");
    one.addArgument(DataType("12a"));
    EXPECT_EQ(AssistentenManager::getSoundName(one), "valBetrag");
    HelpTopic two("valBetrag", "");
    two.addArgument(DataType("12a"));
    two.addArgument(DataType(7));
    two.addArgument(DataType("drei"));
    EXPECT_EQ(AssistentenManager::getSoundName(two), "valBetrag#7");
}

// While sounds are on, help plays "Assistenten" and the tips play "Tipps und Tricks". After
// KlaengeAbspielen is set to 0, neither the warning nor the tips replace the current sound.
TEST_F(AssistentenManagerTest, SoundsPlayOnlyWhileSwitchedOnTheTipsIncluded) {
    installSounds({"Assistenten", "Tipps und Tricks", "Warnung"});
    std::vector<QWidget*> shown;
    {
        testkit::ModalDialogDriver driver;
        closeNext(driver, shown);
        ASSERT_TRUE(manager.showHelpAlwaysAssistent("Klang", nullptr));
        EXPECT_EQ(lastSound(), "Assistenten");
        closeNext(driver, shown);
        ASSERT_TRUE(manager.showTippsAssistent("", nullptr, true));
        EXPECT_EQ(lastSound(), "Tipps und Tricks");
        EXPECT_TRUE(driver.finished()) << driver.report();
    }
    settings().Write("Sounds", "KlaengeAbspielen", 0);
    // The direct play makes "Assistenten" the current sound, which is the marker for the final
    // check.
    JVX_Sound::theInstance()->play("Assistenten", false);
    testkit::ModalDialogDriver driver;
    closeNext(driver, shown);
    int answer = -1;
    // "Warnung" is installed, so the check also covers the validation warning being silent.
    ASSERT_TRUE(manager.showValidierungAssistent("valWarnung", "Text", "Titel", answer, nullptr, true));
    closeNext(driver, shown);
    ASSERT_TRUE(manager.showTippsAssistent("", nullptr, true));
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_EQ(lastSound(), "Assistenten") << "nothing played after it";
}

// The take-over assistant refuses a second copy while open, returning 0. It is also found by the
// name "ConvStart". A close-file event closes every modeless assistant and hides it at once, but
// deletes it only through the event loop.
TEST_F(AssistentenManagerTest, TheTakeOverAssistantOpensOnceAndClosingTheFileClosesEveryAssistant) {
    const int takeOver = manager.showDatenuebernahmeAssistent(nullptr);
    ASSERT_GT(takeOver, 0);
    EXPECT_EQ(manager.showDatenuebernahmeAssistent(nullptr), 0);
    const QPointer<AssistentenDialog> dialog = manager.findAssistent(takeOver);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(manager.isAssistentActive(std::string("ConvStart")));
    const int help = manager.showHelpViewerAssistent("Suche", "assist", nullptr, cRef<SearchParameter>(), false);
    const int checker = manager.showSteuerprueferAssistent("Pruefer", "inspect", nullptr);
    ASSERT_GT(help, 0);
    ASSERT_GT(checker, 0);

    // An id that was never handed out is ignored.
    manager.closeAssistent(takeOver + 1000);
    EXPECT_TRUE(manager.isAssistentActive(takeOver)) << "an unknown id changes nothing";

    SystemEvents::theInstance()->onCloseFile(nullptr);
    EXPECT_FALSE(manager.isAssistentActive());
    EXPECT_EQ(manager.findAssistent(help), nullptr);
    // The QPointer is still set here because deletion is deferred.
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "deleted through the event loop";
    // Closing an id that is already gone is harmless.
    manager.closeAssistent(checker);
    // A new take-over gets a higher id than the first.
    EXPECT_GT(manager.showDatenuebernahmeAssistent(nullptr), takeOver) << "opens again after it closed";
    manager.notifyCloseFile(nullptr);
}

// A forced help shows no box, and ticking and rejecting it does not switch its topic off. A normal
// help passes the same search parameter object to its viewer. Ticking and rejecting it switches
// the topic off, so a further call returns 0.
TEST_F(AssistentenManagerTest, AModelessHelpWhoseBoxIsTickedSwitchesItsTopicOff) {
    const int forced = manager.showHelpViewerAssistent("Gezwungen", "assist", nullptr, cRef<SearchParameter>(), true);
    ASSERT_GT(forced, 0);
    AssistentenDialog* dialog = manager.findAssistent(forced);
    EXPECT_FALSE(dialog->getCheckbox()->isVisible()) << "forced: no box";
    dialog->setCheckbox(true);
    dialog->reject();
    EXPECT_TRUE(manager.isAssistentShowable("Gezwungen"));

    cRef<SearchParameter> search(new SearchParameter({"Kind"}));
    const int id = manager.showHelpViewerAssistent("Suche", "assist", nullptr, search, false);
    ASSERT_GT(id, 0);
    auto* help = dynamic_cast<AssistentHilfeDialog*>(manager.findAssistent(id));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getViewer()->getSearchParam().GetPtr(), search.GetPtr());
    help->setCheckbox(true);
    help->reject();
    EXPECT_FALSE(manager.isAssistentActive(id));
    EXPECT_FALSE(manager.isAssistentShowable("Suche"));
    EXPECT_EQ(manager.showHelpViewerAssistent("Suche", "assist", nullptr, search, false), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The manager with a window that fails while it is built.
class ManagerWithFailingWindow : public AssistentenManagerUI {
public:
    // showModeless and runModal are given a factory. Here the factory throws instead of returning
    // a window.
    int showFailingModeless(bool crash) { return showModeless([crash] { return failing(crash); }, false, ""); }
    bool showFailingModal(bool crash) { return runModal([crash] { return failing(crash); }, false, "", nullptr); }

private:
    // Covers both exception kinds: the platform's MacSystemException and a standard runtime_error.
    static AssistentenDialog* failing(bool crash) {
        if (crash) throw MacSystemException("Speicherzugriffsfehler");
        throw std::runtime_error("kaputt");
    }
};

}  // namespace

TEST_F(AssistentenManagerTest, AWindowThatFailsWhileBuiltGivesTheFailureAndNoEntry) {
    ManagerWithFailingWindow failing;
    // For either kind, modeless gives -1 and modal gives false, and no assistant is left
    // registered.
    for (bool crash : {true, false}) {
        EXPECT_EQ(failing.showFailingModeless(crash), -1);
        EXPECT_FALSE(failing.showFailingModal(crash));
        EXPECT_FALSE(failing.isAssistentActive());
    }
}
