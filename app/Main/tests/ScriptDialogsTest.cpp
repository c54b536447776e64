// The answers to the data model's questions for the user: script message
// boxes, list windows, file dialogs and the password prompt, answered by a
// driver that works the dialogs as a person would; and their registration
// with the data model.

#include "ScriptDialogsSupport.h"

#include "app/Core/DMUICallbacks.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DmInterpreterEx.h"
#include "app/Core/SystemEventObserver.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/ScriptDialogs/DMFileDialogImpl.h"
#include "app/Main/ScriptDialogs/DMListWindowImpl.h"
#include "app/Main/ScriptDialogs/DMMessageBoxImpl.h"
#include "app/Main/ScriptDialogs/DMProgressBoxImpl.h"
#include "app/Main/ScriptDialogs/DM_PasswordConsole.h"
#include "app/Main/ScriptDialogs/ScriptDialogs.h"
#include "datamodel/host/DMUIManager.h"
#include "services/Encoding.h"
#include "testkit/ModalDialogDriver.h"
#include "ScriptedChoosers.h"
#include "testkit/SchemaBuilder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>
#include <vector>

using maintest::ScriptDialogsTest;
using testkit::ModalDialogDriver;

namespace {

// The buttons of a message box, in order, and the default one.
struct BoxButtons {
    QStringList texts;
    QString defaultText;
};

// Lists the buttons in the box's own order; the default text is that of the push button marked
// default, and stays empty when none is.
BoxButtons buttonsOf(QWidget& dialog) {
    BoxButtons seen;
    // The cast to a reference throws std::bad_cast when the dialog is no QMessageBox.
    auto& box = dynamic_cast<QMessageBox&>(dialog);
    for (QAbstractButton* button : box.buttons()) {
        seen.texts << button->text();
        if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault()) seen.defaultText = push->text();
    }
    return seen;
}

// Records the modal reports of the event bus; can throw at the first one.
class ModalReports : public SystemEventObserver {
public:
    // Registers on construction and unregisters on destruction, so the event bus never keeps a
    // pointer past the object's scope.
    ModalReports() { SystemEvents::theInstance()->registerObserver(this); }
    ~ModalReports() override { SystemEvents::theInstance()->unregisterObserver(this); }
    void notifyModalDialogShown(const void* dialog) override {
        // Records before throwing, so the test still sees the box reported shown.
        shown.push_back(dialog);
        if (throwOnShown) throw std::runtime_error("observer failed");
    }
    void notifyModalDialogHidden(const void* dialog) override { hidden.push_back(dialog); }

    std::vector<const void*> shown;
    std::vector<const void*> hidden;
    bool throwOnShown = false;
};

// Finds the list and OK button by object name; both dereference without a check, so use them only
// on the list window.
QTreeWidget& listOf(QWidget& dialog) { return *dialog.findChild<QTreeWidget*>("m_pTwItems"); }
QPushButton& okOf(QWidget& dialog) { return *dialog.findChild<QPushButton*>("m_pBtnOK"); }

}  // namespace

TEST_F(ScriptDialogsTest, MessageBoxShowsTheTextButtonsAndAnswersThePressedOne) {
    BoxButtons seen;
    QString title;
    ModalDialogDriver driver;
    // Reads the open box before the queued press answers it.
    driver.act([&](QWidget& dialog) {
        seen = buttonsOf(dialog);
        title = dialog.windowTitle();
    });
    driver.press("Nein");
    // The number 5 in the list is no text and gets no button.
    const DataType buttons = list({DataType("Ja"), DataType("Nein"), DataType(5)});
    // The title arrives in Windows-1252 and must show as the Unicode "Rückfrage".
    EXPECT_EQ(DMMessageBoxImpl::theInstance()->execute(w1252("Rückfrage"), "Val-Fehler", "Weiter?", buttons, "Nein"),
              "Nein");
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_EQ(seen.texts, QStringList({"Ja", "Nein"})) << "the number is no button";
    EXPECT_EQ(seen.defaultText, "Nein");
    EXPECT_EQ(title, QString::fromUtf8("Rückfrage"));
}

TEST_F(ScriptDialogsTest, MessageBoxDefaultButtonAnswersReturn) {
    struct Case {
        const char* defaultButton;
        const char* answer;
    };
    // A default text that names no button leaves the choice to Qt, which
    // takes the first.
    for (const Case& c : {Case{"Nein", "Nein"}, Case{"nein", "Ja"}, Case{"Vielleicht", "Ja"}}) {
        ModalDialogDriver driver;
        // Return presses the box's default button.
        driver.key(Qt::Key_Return);
        EXPECT_EQ(DMMessageBoxImpl::theInstance()->execute("Frage", "", "Weiter?",
                                                           list({DataType("Ja"), DataType("Nein")}), c.defaultButton),
                  c.answer)
            << c.defaultButton;
        EXPECT_TRUE(driver.finished()) << driver.report();
    }
}

TEST_F(ScriptDialogsTest, MessageBoxWithoutTextButtonsHasTheOkButton) {
    // Only a list with texts at its top makes buttons: a lone string, a list of a number and a
    // nested list, and an empty value each fall back to a single OK, whose text is the answer.
    for (const DataType& buttons : {DataType("Ja"), list({DataType(1), list({DataType("Ja")})}), DataType()}) {
        BoxButtons seen;
        ModalDialogDriver driver;
        driver.act([&](QWidget& dialog) { seen = buttonsOf(dialog); }).press("OK");
        EXPECT_EQ(DMMessageBoxImpl::theInstance()->execute("Hinweis", "", "Fertig.", buttons, "Ja"), "OK")
            << buttons.typeName();
        EXPECT_TRUE(driver.finished()) << driver.report();
        EXPECT_EQ(seen.texts, QStringList({"OK"}));
    }
}

TEST_F(ScriptDialogsTest, MessageBoxRunsWithTheArrowAndReportsItself) {
    ModalReports reports;
    // The program's wait cursor is up before the box, to see it swapped for the arrow while the
    // box shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape during = Qt::BlankCursor;
    const void* box = nullptr;
    ModalDialogDriver driver;
    driver.act([&](QWidget& dialog) {
        during = QApplication::overrideCursor()->shape();
        box = &dialog;
        // When the box is up it has been reported shown once and not yet hidden.
        EXPECT_EQ(reports.shown, std::vector<const void*>{box});
        EXPECT_TRUE(reports.hidden.empty());
    });
    driver.press("Ja");
    DMMessageBoxImpl::theInstance()->execute("Frage", "", "Weiter?", list({DataType("Ja")}), "");
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "the program's cursor is back";
    EXPECT_EQ(reports.hidden, std::vector<const void*>{box});

    // An observer that fails at the report of the box ends the run; the box
    // is still reported hidden and the cursor restored.
    reports.shown.clear();
    reports.hidden.clear();
    // The next box's shown report throws, and execute must pass the exception on.
    reports.throwOnShown = true;
    EXPECT_THROW(DMMessageBoxImpl::theInstance()->execute("Frage", "", "Weiter?", list({DataType("Ja")}), ""),
                 std::runtime_error);
    ASSERT_EQ(reports.shown.size(), 1u);
    // The box is reported hidden even though its shown report failed.
    EXPECT_EQ(reports.hidden, reports.shown);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Pops the wait cursor pushed at the start of the test.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ScriptDialogsTest, ListWindowSelectsTheStartChoiceOnlyWhenItExists) {
    const DataType items = list({DataType("Erster"), DataType("Zweiter"), DataType("Dritter")});
    struct Case {
        long start;
        int selectedRow;
    };
    // The start choice counts from 1: 2 selects row 1; 0, 4 past the three items and -1 select
    // nothing.
    for (const Case& c : {Case{2, 1}, Case{0, -1}, Case{4, -1}, Case{-1, -1}}) {
        int selectedRow = -2;
        bool okEnabled = false;
        QStringList rows;
        ModalDialogDriver driver;
        driver.act([&](QWidget& dialog) {
            QTreeWidget& tree = listOf(dialog);
            for (int i = 0; i < tree.topLevelItemCount(); ++i) rows << tree.topLevelItem(i)->text(0);
            const QList<QTreeWidgetItem*> selected = tree.selectedItems();
            selectedRow = selected.isEmpty() ? -1 : tree.indexOfTopLevelItem(selected.first());
            okEnabled = okOf(dialog).isEnabled();
        });
        driver.press("Abbrechen");
        // Cancel answers -1 whatever row was selected.
        EXPECT_EQ(DMListWindowImpl::theInstance()->execute("Auswahl", "Bitte eine Zeile:", items, c.start), -1);
        EXPECT_TRUE(driver.finished()) << driver.report();
        EXPECT_EQ(rows, QStringList({"Erster", "Zweiter", "Dritter"}));
        EXPECT_EQ(selectedRow, c.selectedRow) << c.start;
        // OK is enabled only while a row is selected.
        EXPECT_EQ(okEnabled, c.selectedRow >= 0) << c.start;
    }
}

TEST_F(ScriptDialogsTest, ListWindowAnswersTheChosenNumber) {
    // The 2.5 checks how numbers show as rows.
    const DataType items = list({DataType("a"), DataType(2.5), DataType("c")});
    {
        ModalDialogDriver driver;
        driver.act([](QWidget& dialog) {
            QTreeWidget& tree = listOf(dialog);
            const QRect row = tree.visualItemRect(tree.topLevelItem(2));
            // A double click as the item view sees it: press, release, then
            // the double click.
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
            QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        });
        // Double-clicking the third row answers 3, counting from 1, and ends the window without
        // OK.
        EXPECT_EQ(DMListWindowImpl::theInstance()->execute("Auswahl", "", items, 0), 3);
        EXPECT_TRUE(driver.finished()) << driver.report();
    }
    {
        QString secondRow;
        ModalDialogDriver driver;
        driver.act([&](QWidget& dialog) {
            QTreeWidget& tree = listOf(dialog);
            secondRow = tree.topLevelItem(1)->text(0);
            // Start choice 0 selects nothing, so OK starts disabled.
            EXPECT_FALSE(okOf(dialog).isEnabled());
            tree.topLevelItem(0)->setSelected(true);
            // Selecting a row enables OK at once.
            EXPECT_TRUE(okOf(dialog).isEnabled());
        });
        driver.press("OK");
        // With row 0 selected, OK answers 1.
        EXPECT_EQ(DMListWindowImpl::theInstance()->execute("Auswahl", "", items, 0), 1);
        EXPECT_TRUE(driver.finished()) << driver.report();
        EXPECT_EQ(secondRow, "2.50") << "numbers with two decimals, unformatted";
    }
}

TEST_F(ScriptDialogsTest, ListWindowOfNoListOrNestedListsStillAnswers) {
    // A string, an empty value and an empty list show no rows, and Cancel still answers -1.
    for (const DataType& items : {DataType("kein Container"), DataType(), list({})}) {
        int rows = -1;
        ModalDialogDriver driver;
        driver.act([&](QWidget& dialog) { rows = listOf(dialog).topLevelItemCount(); }).press("Abbrechen");
        EXPECT_EQ(DMListWindowImpl::theInstance()->execute("Auswahl", "", items, 1), -1);
        EXPECT_TRUE(driver.finished()) << driver.report();
        EXPECT_EQ(rows, 0);
    }
    ModalDialogDriver driver;
    QString nested;
    driver.act([&](QWidget& dialog) { nested = listOf(dialog).topLevelItem(0)->text(0); }).press("OK");
    // A list holding one list shows one row, and with start choice 1 OK answers 1.
    EXPECT_EQ(DMListWindowImpl::theInstance()->execute("Auswahl", "", list({list({DataType("x")})}), 1), 1);
    EXPECT_TRUE(driver.finished()) << driver.report();
    EXPECT_FALSE(nested.isEmpty()) << "a nested list shows as its text";
}

TEST_F(ScriptDialogsTest, ListWindowReopensWhereTheUserLeftIt) {
    const DataType items = list({DataType("a"), DataType("b")});
    // A geometry set by hand; the list window keeps it in the mode's user settings below the
    // isolated home, and the next open takes it back.
    const QRect chosen(150, 160, 420, 380);
    ModalDialogDriver first;
    first.act([&](QWidget& dialog) { dialog.setGeometry(chosen); }).press("Abbrechen");
    DMListWindowImpl::theInstance()->execute("Auswahl", "", items, 1);
    EXPECT_TRUE(first.finished()) << first.report();

    QRect reopened;
    ModalDialogDriver second;
    second.act([&](QWidget& dialog) { reopened = dialog.geometry(); }).press("Abbrechen");
    DMListWindowImpl::theInstance()->execute("Auswahl", "", items, 1);
    EXPECT_TRUE(second.finished()) << second.report();
    EXPECT_EQ(reopened, chosen);
}

TEST_F(ScriptDialogsTest, CancelledFileDialogKeepsTheLastFileAndPreselectsTheStartName) {
    // Records each file dialog request and its parent; with no answers given, as here, every
    // dialog ends cancelled.
    maintest::ScriptedFiles files;
    struct Case {
        const char* startName;
        const char* preselected;
    };
    for (const Case& c : {Case{"Steuer.stf", "Steuer.stf"}, Case{"Steuer", "Steuer"}}) {
        const DMFileName before = DMFileDialogImpl::theInstance()->getFileName();
        EXPECT_FALSE(DMFileDialogImpl::theInstance()->executeOpenDialog(
            "Datei laden", DMFileName(std::string("/daten/faelle/") + c.startName), "Steuerfall (*.stf)|*.stf", "stf"));
        // The start name is split: the folder keeps its trailing slash, and the name stays whole
        // with or without suffix.
        const FileDialogRequest& asked = files.requests.back();
        EXPECT_EQ(asked.operation, JVX_FilesAndPaths::Open);
        EXPECT_EQ(asked.caption, "Datei laden");
        EXPECT_EQ(asked.filter, "Steuerfall (*.stf)|*.stf");
        EXPECT_EQ(asked.defaultSuffix, "stf");
        EXPECT_EQ(asked.initialDir, "/daten/faelle/");
        EXPECT_EQ(asked.selection, c.preselected);
        // An open question gets the main widget as its parent.
        EXPECT_EQ(files.parents.back(), QApplicationAccess::getMainWidget());
        // A cancelled dialog leaves the last file name as it was.
        EXPECT_EQ(DMFileDialogImpl::theInstance()->getFileName(), before);
    }
}

TEST_F(ScriptDialogsTest, SaveDialogGivesTheChosenFile) {
    maintest::ScriptedFiles files;
    files.answers = {"/daten/faelle/Neu.stf"};
    ASSERT_TRUE(DMFileDialogImpl::theInstance()->executeSaveDialog("", DMFileName("/daten/Alt.stf"),
                                                                   "Steuerfall (*.stf)|*.stf", "stf"));
    // The chosen path becomes the file name, composed back into one string.
    EXPECT_EQ(DMFileDialogImpl::theInstance()->getFileName().compose(), "/daten/faelle/Neu.stf");
    EXPECT_EQ(files.requests.back().operation, JVX_FilesAndPaths::Save);
    // An empty caption is replaced by the save dialog's default caption.
    EXPECT_EQ(files.requests.back().caption, JVX_FileDialog::defaultCaption(JVX_FilesAndPaths::Save));
    EXPECT_EQ(files.parents.back(), nullptr) << "a save question has no parent";
}

TEST_F(ScriptDialogsTest, CancelledPasswordPromptKeepsTheEarlierPassword) {
    const std::string prompt = w1252("Bitte geben Sie zum Öffnen der Datei das Passwort ein.");
    maintest::ScriptedPasswords passwords;
    // The empty second answer makes the second prompt fail.
    passwords.answers = {"Geheim-42", ""};
    ASSERT_TRUE(DM_PasswordConsole::theInstance()->askForPassword(prompt));
    EXPECT_EQ(DM_PasswordConsole::theInstance()->getPassword(), "Geheim-42");
    // The password came from the prompt, not from elsewhere.
    EXPECT_TRUE(DM_PasswordConsole::theInstance()->answeredByPerson());
    ASSERT_EQ(passwords.requests.size(), 1u);
    EXPECT_EQ(passwords.requests[0].mode, PasswordDlg::ModeAsk);
    EXPECT_EQ(passwords.requests[0].text, prompt);
    EXPECT_EQ(passwords.parents[0], QApplicationAccess::getMainWidget());

    // A failed prompt answers false and keeps the earlier password.
    EXPECT_FALSE(DM_PasswordConsole::theInstance()->askForPassword(prompt));
    EXPECT_EQ(DM_PasswordConsole::theInstance()->getPassword(), "Geheim-42");
}

TEST_F(ScriptDialogsTest, TheGatewayRegistersTheScriptDialogsForScriptsAtItsNextInit) {
    // Restores the callbacks at scope end so later tests do not keep the script dialogs installed
    // here.
    const maintest::RestoredUICallbacks restored;
    installScriptDialogs();
    // Clearing one pointer shows that Init registers the dialogs again, not that an earlier state
    // survived.
    DMUIManager::sm_messageBoxInterface = nullptr;
    testkit::SchemaBuilder schema;
    // One string node is all the schema needs for Init to succeed.
    schema.root().add(testkit::SchemaNode::string("Name"));
    const std::string file = programFolder() + "/test.ddb";
    ASSERT_TRUE(schema.write(file));
    // Init of the data management is where the installed dialogs reach DMUIManager's pointers.
    cDataManagement::theInstance()->Init(file.c_str());
    EXPECT_EQ(DMUIManager::sm_passwordInterface, DM_PasswordConsole::theInstance());
    EXPECT_EQ(DMUIManager::sm_fileDialogInterface, DMFileDialogImpl::theInstance());
    EXPECT_EQ(DMUIManager::sm_messageBoxInterface, DMMessageBoxImpl::theInstance());
    EXPECT_EQ(DMUIManager::sm_progressBoxInterface, DMProgressBoxImpl::theInstance());
    EXPECT_EQ(DMUIManager::sm_listWindowInterface, DMListWindowImpl::theInstance());

    // Scripts reach them through their functions.
    cDmInterpreterEx interpreter;
    Node* root = cDataManagement::theInstance()->GetRoot();
    ModalDialogDriver driver;
    // The two presses are queued for the two modal dialogs the scripts open next, in that order.
    driver.press("Nein").press("Abbrechen");
    EXPECT_EQ(interpreter.Interpret(
                  "callExtension(messageBox, \"Frage\", \"\", \"Weiter?\", makeList(\"Ja\", \"Nein\"), \"Ja\")", root),
              DataType("Nein"));
    EXPECT_EQ(interpreter.Interpret("callExtension(listWindow, \"Auswahl\", \"\", makeList(\"a\", \"b\"), 1)", root),
              DataType(-1));
    EXPECT_TRUE(driver.finished()) << driver.report();
    // Progress boxes need no driver: Open with maximum 4, Update to 2 and Close each answer true,
    // and Exists answers false once the box is closed.
    EXPECT_EQ(interpreter.Interpret("callExtension(progressBox, \"Open\", \"Lauf\", \"Rechnet\", 4)", root),
              DataType(true));
    EXPECT_EQ(interpreter.Interpret("callExtension(progressBox, \"Update\", \"Lauf\", 2)", root), DataType(true));
    EXPECT_EQ(interpreter.Interpret("callExtension(progressBox, \"Close\", \"Lauf\")", root), DataType(true));
    EXPECT_EQ(interpreter.Interpret("callExtension(progressBox, \"Exists\", \"Lauf\")", root), DataType(false));
}
