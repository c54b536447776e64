// The status bar: the loading message and wait cursor, failed loads and
// saves, the lock, and the computed refund or back payment.

#include "app/Main/MainStatusBar.h"

#include "ApplicationTestSupport.h"
#include "app/Core/DataManagement.h"
#include "app/Main/SteuererstattungsWidget.h"
#include "app/Main/TaxDocument.h"
#include "app/dialogs/StartWindow.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// A status bar in a window of its own over the demo's schema, or a schema
// of the test's own.
class StatusBarTest : public testing::Test {
protected:
    // The constructor body runs after every member is built, and each test starts from the demo
    // installation and schema; loadProgram replaces that schema later by calling Init again.
    StatusBarTest() {
        maintest::useDemoInstallation();
        maintest::loadDemoSchema();
    }
    // Qt keeps override cursors on a stack, so a load that a test leaves unfinished can leave wait
    // cursors behind; popping until none remains keeps them out of the next test.
    ~StatusBarTest() override {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }

    // The program record's switches and the online result's nodes.
    void loadProgram(const std::vector<N>& appModules, const std::vector<N>& onlineInfo) {
        // Builds a System.Program record holding the file-name setting, the given module switches
        // and the given online-info nodes, writes it into the temporary folder and loads it as the
        // whole data model.
        testkit::SchemaBuilder schema;
        const N fileNames = N::record("FileNames", {N::string("FileName", "\"Steuerfall\"")});
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("AppConfig", {fileNames}), N::record("AppModules", appModules),
                                             N::record("OnlineInfo", onlineInfo)})}));
        // ASSERT_TRUE inside a void helper only leaves the helper, so after a failed write the
        // calling test still runs on, without the new schema.
        ASSERT_TRUE(schema.write(folder.file("status.ddb")));
        cDataManagement::theInstance()->Init(folder.file("status.ddb").c_str());
        cDataManagement::updateCurrencySign();
    }

    // The bar is built only on demand, so loadProgram can set the switches before the bar reads
    // them; the window takes ownership through setStatusBar, which is why only a raw pointer is
    // kept.
    MainStatusBar& open() {
        bar = new MainStatusBar(&window);
        window.setStatusBar(bar);
        return *bar;
    }

    // First: the widgets need the application.
    JVX_Application& app = maintest::application();
    testkit::TempDir folder;
    // Collects what the code under test would show the user; the tests read each request's text
    // through requests().
    testkit::RecordingResponder responder;
    QMainWindow window;
    MainStatusBar* bar = nullptr;
    // Starts without a file name, which the first test needs to get the new-case message rather
    // than the loading one.
    TaxDocument document{cDataManagement::theInstance()->GetDataManager(), ""};
};

TEST_F(StatusBarTest, WhileAFileLoadsTheBarSaysSoUnderTheWaitCursor) {
    MainStatusBar& status = open();
    status.notifyBeginLoadFile(&document);
    EXPECT_EQ(status.busyLabel()->text(), "Neuer Steuerfall wird bereitgestellt ...");
    EXPECT_TRUE(status.busyLabel()->isVisibleTo(&status));
    EXPECT_FALSE(status.ticker()->isVisibleTo(&status));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A second begin before any end must not add a second wait cursor: the single success call
    // below has to leave none.
    status.notifyBeginLoadFile(&document);
    status.notifyNewFileSuccess(&document);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one wait cursor, taken back once";
    EXPECT_TRUE(status.ticker()->isVisibleTo(&status));

    // Once the document has a file name, the same begin call reports loading an existing case
    // instead of preparing a new one.
    document.setFileName("/daten/Fall.stf");
    status.notifyBeginLoadFile(&document);
    EXPECT_EQ(status.busyLabel()->text(), "Steuerfall wird geladen ...");
    status.notifyLoadFileSuccess(&document);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Neither the new case nor the loaded file may ask the user anything.
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(StatusBarTest, FailedLoadsAndSavesAreReportedWithTheFileAndTheReason) {
    MainStatusBar& status = open();
    // The umlaut and the percent sign in the name must come out unchanged in both messages below.
    document.setFileName(w1252("/daten/Müller 100%.stf"));
    document.setErrorMsg("Datei kann nicht gelesen werden");
    // The splash is opened so the test can check that the failure closes it.
    StartWindow::createStartWindow("einblender_normal");
    status.notifyBeginLoadFile(&document);
    status.notifyLoadFileFail(&document);
    EXPECT_FALSE(StartWindow::isShown()) << "the splash goes before the box";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A failed save needs no begin call before it, and it reuses the document's error text, which
    // is still set.
    status.notifySaveFileFail(&document);
    ASSERT_EQ(responder.requests().size(), 2u);
    // Each message is "Die Datei:", the file name and the verb on their own lines, then a blank
    // line and the reason.
    EXPECT_EQ(responder.requests()[0].text,
              w1252("Die Datei:\n/daten/Müller 100%.stf\nkonnte nicht geöffnet werden.\n\nDatei kann nicht gelesen "
                    "werden"));
    EXPECT_EQ(responder.requests()[1].text,
              w1252("Die Datei:\n/daten/Müller 100%.stf\nkonnte nicht gespeichert werden.\n\nDatei kann nicht gelesen "
                    "werden"));
}

TEST_F(StatusBarTest, ALoadThatWarnsClosesTheSplashBeforeTheWarning) {
    MainStatusBar& status = open();
    document.setErrorMsg("Einige Werte wurden angepasst.");
    StartWindow::createStartWindow("einblender_normal");
    // A success while an error message is set counts as a warning: the splash closes and the text
    // is shown as it stands, without the file frame of the failure messages.
    status.notifyLoadFileSuccess(&document);
    EXPECT_FALSE(StartWindow::isShown());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text, "Einige Werte wurden angepasst.");
}

TEST_F(StatusBarTest, TheLockShowsThePasswordState) {
    MainStatusBar& status = open();
    QLabel* lock = status.passwordLabel();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->objectName(), "pwd");
    EXPECT_EQ(lock->width(), 20);
    // The open lock's picture is taken before any state is set, so the comparison below only shows
    // that activating changes the picture.
    const QImage open = lock->pixmap(Qt::ReturnByValue).toImage();
    status.setPasswordActive(true);
    EXPECT_EQ(lock->toolTip(), "Passwortschutz aktiviert!");
    EXPECT_NE(lock->pixmap(Qt::ReturnByValue).toImage(), open) << "shut and open look different";
    status.setPasswordActive(false);
    EXPECT_EQ(lock->toolTip(), "Passwortschutz aktivieren...");
}

TEST_F(StatusBarTest, SwitchedOffTheBarIsBuiltButHidden) {
    // Both switches are written as false ("~F"), so the bar is built without its lock and its
    // result display.
    loadProgram({N::boolean("StatuszeileEnabled", "~F"), N::boolean("ErgebnisAnzeigeEnabled", "~F")}, {});
    // The window is shown first, so isVisible below reflects the bar's own hiding and not a hidden
    // parent.
    window.show();
    MainStatusBar& status = open();
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(status.passwordLabel(), nullptr);
    EXPECT_EQ(status.resultWidget(), nullptr);
    // With no lock built, this call must still return without failing.
    status.setPasswordActive(true);
}

// The result node of the test's schema, written and computed.
class RefundTest : public StatusBarTest {
protected:
    // Each call rebuilds the schema with a currency Result node and the labels that are given,
    // reloads the model and opens a new bar; std::nullopt leaves that label node out entirely.
    void loadLabels(std::optional<std::string> positive, std::optional<std::string> negative) {
        std::vector<N> online = {N::currency("Result")};
        // Labels are written as quoted string values, in the same way as the FileName setting.
        if (positive) online.push_back(N::string("ResultLabelPositiv", "\"" + *positive + "\""));
        if (negative) online.push_back(N::string("ResultLabelNegativ", "\"" + *negative + "\""));
        loadProgram({N::boolean("StatuszeileEnabled", "~T"), N::boolean("ErgebnisAnzeigeEnabled", "~T")}, online);
        result = cDataManagement::theInstance()->GetNode(NDX("/.System.Program.OnlineInfo.Result"));
        ASSERT_NE(result, nullptr);
        refund = open().resultWidget();
        ASSERT_NE(refund, nullptr);
    }
    // After the value is set, the node goes dirty and then clean, as in a finished computation;
    // the recompute test shows how the widget reacts to each step.
    void compute(double amount) {
        result->set(DataType(DMCurrency(amount)), NDX(), 0);
        result->setDirty();
        result->setClean();
    }
    // WindowText is the palette role the label draws its text with.
    QColor colourOf(const QLabel* label) const { return label->palette().color(QPalette::WindowText); }

    Node* result = nullptr;
    SteuererstattungsWidget* refund = nullptr;
    // The expected refund and back-payment colours as RGB triples.
    const QColor refundColour{140, 230, 140};
    const QColor paymentColour{255, 190, 120};
    // Read when the fixture is built, for the currency sign that every formatted amount ends with.
    const QString sign = Encoding::toQString(DMCurrency::getCurrencySign(DMCurrency::EUR));
};

TEST_F(RefundTest, ARefundShowsTheAmountWithoutSignInTheRefundColour) {
    loadLabels("Erstattung:", "Nachzahlung:");
    EXPECT_EQ(refund->valueLabel()->text(), "") << "nothing before the first computation";
    // A negative result is a refund: -1234.5 shows as "1.234,50", with a dot for thousands, a
    // comma for decimals and no minus sign, followed by the currency sign and a trailing space.
    compute(-1234.5);
    EXPECT_EQ(refund->valueLabel()->text(), "1.234,50 " + sign + " ");
    // The label text is padded with one space on each side.
    EXPECT_EQ(refund->textLabel()->text(), " Erstattung: ");
    EXPECT_EQ(colourOf(refund->valueLabel()), refundColour);
    EXPECT_TRUE(refund->valueLabel()->font().bold());

    // A positive result is a back payment: the digits are the same, but the label changes and only
    // the value takes the payment colour.
    compute(1234.5);
    EXPECT_EQ(refund->valueLabel()->text(), "1.234,50 " + sign + " ");
    EXPECT_EQ(refund->textLabel()->text(), " Nachzahlung: ");
    EXPECT_EQ(colourOf(refund->valueLabel()), paymentColour);
    EXPECT_EQ(colourOf(refund->textLabel()), refundColour) << "the label keeps the refund colour";

    // Zero falls on the refund side, so it gets the refund label and colour.
    compute(0);
    EXPECT_EQ(refund->textLabel()->text(), " Erstattung: ") << "nothing to pay counts as a refund";
    EXPECT_EQ(colourOf(refund->valueLabel()), refundColour);
}

TEST_F(RefundTest, WhileTheResultIsRecomputedTheOldTextStaysGreyAndItalic) {
    loadLabels("Erstattung:", "Nachzahlung:");
    compute(-10);
    // Marking the node dirty without a new value keeps the old "10,00" text but shows it in grey
    // italics until the node is clean again.
    result->setDirty();
    EXPECT_EQ(refund->valueLabel()->text(), "10,00 " + sign + " ");
    EXPECT_EQ(colourOf(refund->valueLabel()), QColor(128, 128, 128));
    EXPECT_TRUE(refund->valueLabel()->font().italic());
    EXPECT_TRUE(refund->textLabel()->font().italic());
    result->setClean();
    EXPECT_FALSE(refund->valueLabel()->font().italic());
}

TEST_F(RefundTest, OneLabelServesBothSignsAndWithoutLabelsThereIsNoColour) {
    // With only the negative label present, that one label is used for both signs.
    loadLabels(std::nullopt, "Ergebnis:");
    compute(-5);
    EXPECT_EQ(refund->textLabel()->text(), " Ergebnis: ");
    compute(5);
    EXPECT_EQ(refund->textLabel()->text(), " Ergebnis: ");

    // Reloading with no labels at all hides the text label; the value still shows, but in neither
    // sign colour.
    loadLabels(std::nullopt, std::nullopt);
    EXPECT_FALSE(refund->textLabel()->isVisibleTo(refund));
    compute(-5);
    EXPECT_EQ(refund->valueLabel()->text(), "5,00 " + sign + " ");
    EXPECT_NE(colourOf(refund->valueLabel()), refundColour) << "no sign colour without labels";
    EXPECT_NE(colourOf(refund->valueLabel()), paymentColour);
}

}  // namespace
