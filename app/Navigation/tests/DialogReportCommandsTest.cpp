// The searches over every dialog: the open validations collected afresh,
// and the developers' reports: which nodes the engine examines, the old
// report removed, the message and the editor started with the report.

#include "NavManFixture.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Navigation/DialogReportCommands.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DialogInterface.h"
#include "base/WzqException.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

// Tests the commands that run over all dialogs: SearchValidations, which must rebuild the
// inspector's validation table on each run, and the report commands SearchDialogErrors and
// SearchDialogDependencies, which write a file, announce it and open it in the configured editor.
// The fixture replaces the editor launcher with a recorder, so no process starts; the recorder
// answers with editorStarts, and TearDown removes it again. Hooks on the dialog interface stand in
// for the engine, and each test sets the hook its command calls before executing the command.
class DialogReportCommandsTest : public NavManFixture {
protected:
    void SetUp() override {
        NavManFixture::SetUp();
        // Records the program first and then each argument, so a test can compare a whole launch
        // as one vector.
        EditorLauncher::setLauncher([this](const std::string& program, const std::vector<std::string>& arguments) {
            launches.push_back(program);
            launches.insert(launches.end(), arguments.begin(), arguments.end());
            return editorStarts;
        });
    }
    void TearDown() override {
        EditorLauncher::setLauncher(nullptr);
        NavManFixture::TearDown();
    }
    // Looks the command up by name in the registry. The dynamic_cast on a reference throws
    // std::bad_cast if the registered command has another type.
    CommandDialogReport& report(const char* name) {
        return dynamic_cast<CommandDialogReport&>(*CommandRegistry::theInstance()->getCommand(name));
    }
    // Opens the file in append mode, so repeated calls add lines and the first call creates the
    // file.
    static void append(const std::string& path, const std::string& line) { std::ofstream(path, std::ios::app) << line << "\n"; }
    static bool exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

    std::vector<std::string> launches;
    bool editorStarts = true;
};

// The engine lists each dialog once until it forgets the examined ones, as
// the real engine does per data node and dialog.
class ValidationSearchTest : public DialogReportCommandsTest {
protected:
    // The hooks imitate the engine. The clear hook forgets the examined dialogs, and the search
    // hook adds a row only for a caption not yet in searched. A command that skipped the clear
    // would therefore add no rows for dialogs seen before.
    void SetUp() override {
        DialogReportCommandsTest::SetUp();
        dialogs.onClearSearchedDialogs = [this] { searched.clear(); };
        dialogs.onSearchValidations = [this](cTDLNode* node) {
            if (searched.insert(node->GetCaption()).second) addRow(node->GetCaption());
        };
    }
    NodeTable& table() {
        return dynamic_cast<NodeTable&>(*cDataManagement::theInstance()->GetNode(NDX(cszInspectorValidationsPath)));
    }
    void addRow(const std::string& dialog) {
        // Rows are numbered from 1, so the next row is count + 1, and create must return that same
        // number.
        const auto row = static_cast<std::uint16_t>(table().count() + 1);
        ASSERT_EQ(table().create(row), row);
        ASSERT_TRUE(cDataManagement::theInstance()->Set(table().getNodeNum(row), NDX("DialogName"), dialog));
    }
    // Reads the DialogName of rows 1 to count, in order.
    std::vector<std::string> rows() {
        std::vector<std::string> names;
        for (std::uint16_t row = 1; row <= table().count(); ++row)
            names.push_back(table().getNodeNum(row)->getNode(NDX("DialogName"))->get().getString());
        return names;
    }
    Command& search() { return *CommandRegistry::theInstance()->getCommand("SearchValidations"); }

    std::set<std::string> searched;
};

// The table starts with a stale row, and Arbeit is already marked as searched. The command must
// both empty the table and clear the examined set before it searches.
TEST_F(ValidationSearchTest, EveryRunCollectsTheSameTableAfresh) {
    startManager();
    addRow("vom letzten Mal");
    searched.insert("Arbeit");
    EXPECT_TRUE(search().isExecutable());
    EXPECT_EQ(search().getDescription(), "Alle offenen Validierungen in allen Dialogen aufsammeln.");

    ASSERT_TRUE(search().execute());
    const std::vector<std::string> first = rows();
    EXPECT_EQ(std::count(first.begin(), first.end(), "Arbeit"), 1) << "examined anew despite an earlier search";
    EXPECT_EQ(std::count(first.begin(), first.end(), "Arbeitgeber"), 1);
    EXPECT_EQ(std::find(first.begin(), first.end(), "vom letzten Mal"), first.end()) << "the old rows are gone";
    EXPECT_EQ(std::find(first.begin(), first.end(), "Versteckt"), first.end()) << "an invisible topic";

    // A second run must give the same list: old rows doubled would show a missing table reset, and
    // an empty table would show a missing clear of the examined set.
    ASSERT_TRUE(search().execute());
    EXPECT_EQ(rows(), first) << "neither doubled nor emptied";
    EXPECT_TRUE(messages().empty());
}

// An old report line is written first. With a hook that writes nothing, the command deletes the
// file and neither announces nor opens anything.
TEST_F(DialogReportCommandsTest, WithoutErrorsTheOldReportGoesAndNothingIsShown) {
    startManager();
    CommandDialogReport& errors = report("SearchDialogErrors");
    append(errors.reportPath(), "alt");
    std::vector<std::string> examined;
    dialogs.onSearchDialogErrors = [&](cTDLNode* node) { examined.push_back(node->GetCaption()); };
    EXPECT_TRUE(errors.execute());
    EXPECT_FALSE(exists(errors.reportPath()));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(launches.empty());
    EXPECT_NE(std::find(examined.begin(), examined.end(), "Arbeitgeber"), examined.end());
    EXPECT_EQ(std::find(examined.begin(), examined.end(), "Versteckt"), examined.end()) << "an invisible topic";
}

// The configured editor command contains a space, yet the launch shows it as a single program name
// followed by the report path as a single argument.
TEST_F(DialogReportCommandsTest, AWrittenReportIsAnnouncedAndOpenedAsOneArgument) {
    startManager();
    cConfiguration::theInstance()->Write("Debug", "SourceEditorCommand", "mein editor");
    CommandDialogReport& dependencies = report("SearchDialogDependencies");
    int entries = 0;
    dialogs.onSearchDialogDependencies = [&](cTDLNode* node) {
        append(dependencies.reportPath(), node->GetCaption());
        ++entries;
    };
    EXPECT_TRUE(dependencies.execute());
    EXPECT_GT(entries, 0);
    // The message gives the report path between guillemets after a line break.
    EXPECT_EQ(messages(), std::vector<std::string>{w1252("Die Liste der abhängigen Controls für die Dialoge wurde "
                                                         "gespeichert in<br>»") +
                                                   dependencies.reportPath() + w1252("«.")});
    EXPECT_EQ(launches, (std::vector<std::string>{"mein editor", dependencies.reportPath()}));
}

// Only the Arbeit dialog writes a line, so a report exists. With editorStarts false the launch
// fails and execute throws xWzqMessageExc. One message is still recorded and the report stays on
// disk, so the test removes the file itself at the end.
TEST_F(DialogReportCommandsTest, AnEditorThatDoesNotStartRaisesTheMessageAndTheReportStays) {
    startManager();
    editorStarts = false;
    CommandDialogReport& errors = report("SearchDialogErrors");
    dialogs.onSearchDialogErrors = [&](cTDLNode* node) {
        if (node->GetCaption() == "Arbeit") append(errors.reportPath(), "Fehler in Arbeit");
    };
    try {
        errors.execute();
        FAIL() << "no exception";
    } catch (const xWzqMessageExc& e) {
        EXPECT_EQ(std::string(e.what()), w1252("Die Datei konnte nicht geöffnet werden.\n\n"));
    }
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(exists(errors.reportPath()));
    QFile::remove(QString::fromStdString(errors.reportPath()));
}

}  // namespace
