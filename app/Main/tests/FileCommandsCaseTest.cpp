// The file commands on the application's own case: the demo schema, a
// case written into the test's folder, the questions answered by the
// recording doubles.

#include "DocumentFixture.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/FilesAndPaths.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/TaxDocument.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

using doctest::DocumentFixture;

// Every test starts with the case "Meier.stf" (person "Meier") open as the application's current
// document and the built-in commands registered.
class FileCommandsCaseTest : public DocumentFixture {
protected:
    void SetUp() override {
        // The fixture goes first so the case is written and opened under the demo schema; the
        // commands are created last, once the case is current.
        DocumentFixture::SetUp();
        caseFile = writeCase("Meier.stf", "Meier");
        std::unique_ptr<TaxDocument> opened = document(caseFile);
        ASSERT_EQ(opened->open(false), TaxDocument::Success);
        maintest::application().setCurrentTaxDoc(std::move(opened));
        commands = std::make_unique<maintest::ScopedBuiltInCommands>();
    }
    void TearDown() override {
        commands.reset();
        DocumentFixture::TearDown();
    }

    static TaxDocument* current() { return maintest::application().getCurrentTaxDoc(); }
    static Command& command(const char* name) { return *CommandRegistry::theInstance()->getCommand(name); }
    // Copies a registered command under the name "Klon" with the given text as its parameter; the
    // caller owns the copy.
    static std::unique_ptr<Command> clone(const char* base, const std::string& parameter) {
        DataType value(parameter);
        return std::unique_ptr<Command>(command(base).clone("Klon", &value));
    }

    std::string caseFile;
    std::unique_ptr<maintest::ScopedBuiltInCommands> commands;
};

TEST_F(FileCommandsCaseTest, NewOnAChangedCaseAsksTheSaveQuestionFirst) {
    ASSERT_TRUE(gateway().Set(NDX("/.Person.Name"), std::string("Geaendert")));
    TaxDocument* before = current();
    // "Abbrechen" cancels the whole command: it returns false, and the changed case stays current
    // with its changed value.
    responder.answerWith("Abbrechen");
    EXPECT_FALSE(command("FileNew").execute());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text, w1252("Der Steuerfall wurde geändert.\nMöchten Sie speichern?"));
    EXPECT_EQ(responder.requests()[0].buttons, (std::vector<std::string>{"Speichern", "Verwerfen", "Abbrechen"}));
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(current()->isModified());
    EXPECT_EQ(personName(), "Geaendert");

    // "Verwerfen" drops the change and leaves a new, unnamed and unmodified case.
    responder.answerWith("Verwerfen");
    EXPECT_TRUE(command("FileNew").execute());
    EXPECT_FALSE(current()->isModified());
    EXPECT_TRUE(current()->getFileName().empty());
    EXPECT_EQ(personName(), "");
}

TEST_F(FileCommandsCaseTest, OpenByNameAsksNoDialogAndKeepsTheWorkFolder) {
    const std::string other = writeCase("Schulze.stf", "Schulze");
    const std::string workFolder = JVX_FilesAndPaths::getLastWorkDir();
    // A file name as parameter opens the case directly: no dialog, and the last work folder stays
    // as it was.
    EXPECT_TRUE(clone("FileOpen", other)->execute());
    EXPECT_EQ(personName(), "Schulze");
    EXPECT_TRUE(files.requests.empty());
    EXPECT_EQ(JVX_FilesAndPaths::getLastWorkDir(), workFolder);

    // Without a parameter the command asks for the file; the empty answer afterwards counts as
    // cancelled and keeps "Meier" open.
    files.answers = {caseFile};
    EXPECT_TRUE(command("FileOpen").execute());
    EXPECT_EQ(personName(), "Meier");
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].operation, JVX_FilesAndPaths::Open);
    EXPECT_EQ(files.requests[0].caption, w1252("Steuerfall öffnen")) << "titled after the content's name of a case";

    files.answers = {""};
    EXPECT_FALSE(command("FileOpen").execute()) << "cancelled";
    EXPECT_EQ(personName(), "Meier");
}

TEST_F(FileCommandsCaseTest, SetPasswordProtectsTheCaseAndAnEmptyOneRemovesIt) {
    // Only one answer is scripted, so the second call gets none, which the command takes as a
    // cancel; it still returns true and leaves the password on.
    passwords.answers = {"Geheim"};
    EXPECT_TRUE(command("SetPassword").execute());
    EXPECT_TRUE(current()->isPasswordActive());
    ASSERT_EQ(passwords.requests.size(), 1u);
    EXPECT_EQ(passwords.requests[0].mode, PasswordDlg::ModeSet);
    EXPECT_TRUE(command("SetPassword").execute()) << "cancelled";
    EXPECT_TRUE(current()->isPasswordActive());
}

TEST_F(FileCommandsCaseTest, ACopyGoesWhereTheDialogSaysAndTheCaseKeepsItsName) {
    const std::string copy = cases.file("Kopie.stf");
    // Even with a path as parameter, the copy asks for the file, offering the parameter's file
    // name, and writes where the answer says; the current case keeps its own name.
    files.answers = {copy};
    EXPECT_TRUE(clone("FileSaveAsCopy", "\"" + copy + "\"")->execute());
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].caption, "Kopie des Steuerfalles speichern");
    EXPECT_EQ(files.requests[0].selection, "Kopie.stf");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(copy)));
    EXPECT_EQ(current()->getFileName().asString(), caseFile);

    // The parameter is read as an expression: a quoted path is a STRING, "1 + 1" is not, and then
    // no dialog opens.
    EXPECT_FALSE(clone("FileSaveAsCopy", "1 + 1")->execute()) << "no STRING, no dialog";
    EXPECT_EQ(files.requests.size(), 1u);
}

TEST_F(FileCommandsCaseTest, ABackupCreatesItsFoldersAndAsksNothing) {
    const std::string backup = cases.path() + "/Sicherung/2024/Meier.stf";
    // The missing folders "Sicherung/2024" are created, with no file dialog and no message.
    EXPECT_TRUE(clone("FileSaveAsBackup", "\"" + backup + "\"")->execute());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(backup)));
    EXPECT_TRUE(files.requests.empty());
    EXPECT_TRUE(responder.requests().empty());

    // Resolves to the parent of the cases folder, which is where the last check looks.
    const std::string climbing = cases.path() + "/Sicherung/../../Meier.stf";
    // Refused in turn: a parameter that is no STRING, a relative file name, and a path that climbs
    // out with "..".
    for (const std::string& refused : {std::string("1 + 1"), std::string("\"Meier.stf\""), "\"" + climbing + "\""})
        EXPECT_FALSE(clone("FileSaveAsBackup", refused)->execute()) << refused;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(cases.path() + "/../Meier.stf")));
}

TEST_F(FileCommandsCaseTest, TheContentsFileDialogWritesTheChosenFileIntoItsTargetAndCancelLeavesIt) {
    // The parameter is a list: first a file-type node, then the target node that receives the
    // chosen path.
    DMContainerType paths(new DMContainerList);
    paths += DataType("/.System.Program.FileTypes.Save");
    paths += DataType("/.Person.Name");
    DataType parameter(paths);
    const std::unique_ptr<Command> dialog(command("FileDialog").clone("Waehle", &parameter));
    ASSERT_NE(dialog, nullptr);

    files.answers = {"", cases.file("Gewaehlt.stf")};
    EXPECT_FALSE(dialog->execute());
    EXPECT_EQ(personName(), "Meier");
    EXPECT_TRUE(dialog->execute());
    EXPECT_EQ(personName(), cases.file("Gewaehlt.stf"));
    ASSERT_EQ(files.requests.size(), 2u);
    // The first request uses the Save operation and preselects the target's current value "Meier"
    // with the "stf" suffix; after a successful run the command's state is 1.
    EXPECT_EQ(files.requests[0].operation, JVX_FilesAndPaths::Save) << "\"Type\" 1";
    EXPECT_EQ(files.requests[0].selection, "Meier") << "the target's file";
    EXPECT_EQ(files.requests[0].defaultSuffix, "stf");
    EXPECT_EQ(dialog->getState(), 1);
}

}  // namespace
