// The assessment check and the tax checker: their buttons by page, the
// check run again, and the jumps back into the input dialogs.

#include "AssistentFixture.h"

#include "app/Assistenten/AssistentBescheidCheckDialog.h"
#include "app/Assistenten/AssistentTaxCheckerDialog.h"
#include "services/Encoding.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QUrl>

using namespace assisttest;

namespace {

// Adds helpers for opening the tax checker and following viewer links.
class CheckerAssistantsTest : public AssistentFixture {
protected:
    // The cast yields null if the id does not belong to a tax checker, which callers assert
    // against.
    AssistentTaxCheckerDialog* openChecker() {
        const int id = manager.showSteuerprueferAssistent("Pruefung", "inspect", nullptr);
        EXPECT_GT(id, 0);
        return dynamic_cast<AssistentTaxCheckerDialog*>(manager.findAssistent(id));
    }
    // Emitting anchorClicked stands for a click on a link in the viewer.
    static void followLink(AssistentenViewerDialog& dialog, const char* topic) {
        emit dialog.getViewer()->anchorClicked(QUrl(QString::fromLatin1(topic)));
    }
    // Closes and deletes the modeless checkers before the base TearDown clears the navigation and
    // removes the commands they use.
    void TearDown() override {
        manager.notifyCloseFile(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AssistentFixture::TearDown();
    }
};

}  // namespace

TEST_F(CheckerAssistantsTest, WithoutInspectorTextsTheHomeButtonClosesTheReturn) {
    std::vector<std::string> runs;
    // Registered before opening, so the single logged run shows the data refresh happens while the
    // window is created.
    registry().addCommand(new LoggingCommand("UpdateTaxcheckData", runs));
    AssistentTaxCheckerDialog* checker = openChecker();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(runs, std::vector<std::string>{"UpdateTaxcheckData"}) << "the data before the window";
    EXPECT_EQ(checker->homeButton()->text(), QString::fromUtf8("&Steuererklärung abschließen"));
    EXPECT_EQ(checker->homeButton()->toolTip(), QString::fromUtf8("Die Steuererklärung abschließen."));
    EXPECT_TRUE(checker->homeButton()->isVisible());
    EXPECT_TRUE(checker->rightCheckButton()->isVisible());
    EXPECT_FALSE(checker->leftCheckButton()->isVisible());
    EXPECT_EQ(checker->rightCheckButton()->text(), QString::fromUtf8("&Erneut prüfen"));
    // Without FileNames in the model, the tag in the tooltip is left unreplaced.
    EXPECT_EQ(checker->rightCheckButton()->toolTip(), QString::fromUtf8("Den [[FileNames.FileName]] erneut überprüfen."))
        << "a tag the content does not fill stays";
    EXPECT_EQ(checker->whatsThis(), QStringLiteral("ToolbarTaxChecker"));

    const int id = checker->getId();
    // The home button closes the checker and jumps to {/.tdlEnde}, asking for the leave check.
    checker->homeButton()->click();
    EXPECT_FALSE(manager.isAssistentActive(id));
    // targetText turns the text into the same form the navigation recorded, so the two compare
    // equal.
    EXPECT_EQ(navigation.jumps, std::vector<std::string>{targetText("{/.tdlEnde}")});
    EXPECT_EQ(navigation.checkedLeave, std::vector<bool>{true});
}

TEST_F(CheckerAssistantsTest, TheContentsHomeTextAndAnEmptyOne) {
    // The Inspector node supplies the home text, tip and target. FileNames.FileName fills the
    // tooltip tag.
    loadModel({N::record("Inspector", {N::string("HomeButtonText", quoted("&Fertig")),
                                       N::string("HomeButtonTip", quoted("Zum Schluss")),
                                       N::string("HomeButtonPath", quoted("{/.tdlSchluss}"))}),
               N::record("AppConfig", {N::record("FileNames", {N::string("FileName", quoted("Steuerfall"))})})});
    AssistentTaxCheckerDialog* checker = openChecker();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->homeButton()->text(), QStringLiteral("&Fertig"));
    EXPECT_EQ(checker->homeButton()->toolTip(), QStringLiteral("Zum Schluss"));
    EXPECT_EQ(checker->rightCheckButton()->toolTip(), QString::fromUtf8("Den Steuerfall erneut überprüfen."));
    // finish jumps to the configured path, as the home button does.
    checker->finish();
    EXPECT_EQ(navigation.jumps, std::vector<std::string>{targetText("{/.tdlSchluss}")});

    // An empty home text hides the button and disables it. A later refresh keeps it disabled.
    loadModel({N::record("Inspector", {N::string("HomeButtonText", quoted(""))})});
    checker = openChecker();
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(checker->homeButton()->isVisible());
    EXPECT_FALSE(checker->homeButton()->isEnabled());
    checker->refresh();
    EXPECT_FALSE(checker->homeButton()->isEnabled()) << "the overview shows it, still disabled";
}

TEST_F(CheckerAssistantsTest, ALinkTurnsTheLeftButtonIntoTheWayBackWhichChecksAgain) {
    std::vector<std::string> runs;
    AssistentTaxCheckerDialog* checker = openChecker();
    ASSERT_NE(checker, nullptr);
    // Registered after opening, so the refresh run at creation is not logged.
    registry().addCommand(new LoggingCommand("SearchValidations", runs));
    registry().addCommand(new LoggingCommand("UpdateTaxcheckData", runs));
    // On a linked detail page, the left button becomes the way back. The home and re-check buttons
    // are hidden.
    followLink(*checker, "Einzelheit");
    EXPECT_TRUE(checker->leftCheckButton()->isVisible());
    EXPECT_EQ(checker->leftCheckButton()->text(), QString::fromUtf8("&Zurück zur Übersicht"));
    EXPECT_EQ(checker->leftCheckButton()->toolTip(), QString::fromUtf8("Zurück zur Übersicht."));
    EXPECT_FALSE(checker->homeButton()->isVisible());
    EXPECT_FALSE(checker->rightCheckButton()->isVisible());
    EXPECT_TRUE(checker->historyButtons().previous->isEnabled());

    // Going back runs SearchValidations and then UpdateTaxcheckData, returns to the opening topic,
    // and restores the overview buttons. The history now offers next instead of previous.
    checker->leftCheckButton()->click();
    EXPECT_EQ(runs, (std::vector<std::string>{"SearchValidations", "UpdateTaxcheckData"}));
    EXPECT_EQ(checker->getViewer()->currentTopic().getTopicName(), QStringLiteral("Pruefung"));
    EXPECT_FALSE(checker->leftCheckButton()->isVisible());
    EXPECT_TRUE(checker->rightCheckButton()->isVisible());
    EXPECT_TRUE(checker->homeButton()->isVisible());
    EXPECT_FALSE(checker->historyButtons().previous->isEnabled());
    EXPECT_TRUE(checker->historyButtons().next->isEnabled());

    const int id = checker->getId();
    // Closing by the close button jumps nowhere.
    checker->closeButton()->click();
    EXPECT_FALSE(manager.isAssistentActive(id));
    EXPECT_TRUE(navigation.jumps.empty());
}

// The back button jumps to the Navigator's BescheidPrueferPfad wrapped in braces, and closes the
// check.
TEST_F(CheckerAssistantsTest, TheAssessmentCheckLeadsBackToItsDialog) {
    loadModel({}, {N::string("BescheidPrueferPfad", quoted("/.tdlBescheid.tdlPruefung"))});
    const int id = manager.showBescheidPrueferAssistent("BescheidHilfe", nullptr);
    ASSERT_GT(id, 0);
    auto* check = dynamic_cast<AssistentBescheidCheckDialog*>(manager.findAssistent(id));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->backButton()->text(), QString::fromUtf8("&Zurück zur Bescheidprüfung"));
    EXPECT_EQ(check->size(), QSize(540, 360));
    check->backButton()->click();
    EXPECT_FALSE(manager.isAssistentActive(id));
    EXPECT_EQ(navigation.jumps, std::vector<std::string>{targetText("{/.tdlBescheid.tdlPruefung}")});

    // Without that node, back uses the default assessment-check target.
    loadModel({});
    const int second = manager.showBescheidPrueferAssistent("BescheidHilfe", nullptr);
    dynamic_cast<AssistentBescheidCheckDialog*>(manager.findAssistent(second))->back();
    EXPECT_EQ(navigation.jumps.back(), targetText("{/.tdlEnde.tdlBescheid.tdlBescheidPruefung}"));

    // A path that is no jump target leads nowhere.
    loadModel({}, {N::string("BescheidPrueferPfad", quoted("(("))});
    // The path "((" is not a jump target, so back only closes and the jump count stays at 2.
    const int third = manager.showBescheidPrueferAssistent("BescheidHilfe", nullptr);
    dynamic_cast<AssistentBescheidCheckDialog*>(manager.findAssistent(third))->back();
    EXPECT_FALSE(manager.isAssistentActive(third));
    EXPECT_EQ(navigation.jumps.size(), 2u);
}
