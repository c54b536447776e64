// The demo tax content end to end through the data manager: a new case is
// edited, an edit undone, the case saved, opened again, and a previous
// year's case taken over with its script.

#include "testkit/democontent/DemoContentNames.h"

#include "datamodel/values/DMCurrency.h"
#include "datamodel/model/DMDataFileInfo.h"
#include "datamodel/model/DMUndoCommand.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "services/CrossPlatformApi.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

// Returns an empty string when JVX_TEST_BIN_DIR is unset. SetUp's file check then fails with a
// message that shows the folder it looked in.
std::string demoFolder() {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    if (!binaries) return std::string();
    return QDir::cleanPath(QString::fromLocal8Bit(binaries) + "/" + democontent::kFolderFromBinaries).toStdString();
}

class DemoContentTest : public ::testing::Test {
protected:
    // The schema is loaded before newFile creates a case from it. An ASSERT failure here stops the
    // test before any of these steps run.
    void SetUp() override {
        content = demoFolder();
        ASSERT_TRUE(QFileInfo(QString::fromStdString(content + "/" + democontent::kSchemaFile)).isFile())
            << "no demo content in >" << content << "<";
        ASSERT_TRUE(manager.loadSchemaFile(content + "/" + democontent::kSchemaFile));
        manager.newFile();
        // As the program's idle processing does, so that events know the
        // values they start from.
        cleanAll();
    }
    // The explicit reset before cleanUp keeps this order. A DataManager the test made itself, such
    // as reopened, is already destroyed by the time this runs.
    ~DemoContentTest() override {
        // The process-wide tables go only after the last tree that uses them.
        owned.reset();
        DataManager::cleanUp();
    }

    Node* node(const char* path) { return manager.getNode(NDX(path)); }
    // A path that does not resolve gives a default DataType, so the comparison fails instead of
    // dereferencing null.
    DataType value(const char* path) {
        Node* found = node(path);
        return found ? found->get() : DataType();
    }
    // As the program edits: through the undo stack.
    bool edit(const char* path, const DataType& newValue) {
        Node* found = node(path);
        // Returns false when the path does not resolve; otherwise returns whatever the push
        // reports.
        return found && manager.getDataFile()->m_undoStack.push(new DMUndoCmdEdit(found, newValue, nullptr));
    }
    void cleanAll() {
        // Cleans one node per call for as long as makeNextNodeClean reports work. The cap of 10000
        // steps keeps the loop from running forever if cleaning never ends.
        for (int steps = 0; manager.makeNextNodeClean() && steps < 10000; ++steps) {
        }
    }

    testkit::IsolatedHome home;
    testkit::TempDir dir;
    std::string content;
    // Members are built in declaration order, so owned must stay above manager, which binds to it.
    std::unique_ptr<DataManager> owned = std::make_unique<DataManager>();
    DataManager& manager = *owned;
};

TEST_F(DemoContentTest, ACaseIsEditedUndoneSavedAndOpenedAgain) {
    // The schema carries what loading, saving and the file lists rely on.
    for (const char* path : {"/.System.File.Name", "/.System.File.Drive", "/.System.File.Path", "/.System.File.Ext",
                             "/.System.File.BaseName", "/.System.File.IsBackup", "/.System.File.Restored",
                             "/.System.Config.DefaultYear", "/.QuickViewInfo.Public", "/.QuickViewInfo.Protected",
                             "/.Steuerberechnung.Output.Steuer"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(nullptr, node(path));
    }
    // The schema's default year equals the demo content's major version.
    EXPECT_EQ(DataType(static_cast<int>(democontent::kMajorVersion)), value("/.System.Config.DefaultYear"));

    const std::string name = w1252("Max Müller");
    ASSERT_TRUE(edit("/.Person.Name", DataType(name)));
    ASSERT_TRUE(edit("/.Person.Einkommen", DataType(DMCurrency(50000))));
    ASSERT_TRUE(edit("/.Person.Geburtsdatum", DataType(DMDate(5, 1, 1975))));
    ASSERT_TRUE(edit("/.Person.Verheiratet", DataType(true)));
    auto* kinder = static_cast<NodeTable*>(node("/.Kinder"));
    ASSERT_NE(nullptr, kinder);
    // The new row must come back as 1, since the edits below address /.Kinder.1.
    ASSERT_EQ(1, kinder->create(1));
    ASSERT_TRUE(edit("/.Kinder.1.Vorname", DataType("Lena")));
    ASSERT_TRUE(edit("/.Kinder.1.Kindergeld", DataType(DMCurrency(3000))));
    // Bank and city come from the code-lookup library beside the program.
    ASSERT_TRUE(edit("/.Person.Bankleitzahl", DataType("20050550")));
    ASSERT_TRUE(edit("/.Person.PLZ", DataType("80331")));
    // Computed nodes are read only after cleaning; Gesamtbetrag is expected as 50000 income plus
    // 3000 child benefit, which gives 53000.
    cleanAll();
    EXPECT_EQ(DataType("Haspa Hamburg"), value("/.Person.Bank"));
    EXPECT_EQ(DataType(w1252("München")), value("/.Person.Ort"));
    EXPECT_EQ(DataType(2), value("/.Person.Bundesland"));
    EXPECT_EQ(DataType(DMCurrency(53000)), value("/.Gesamtbetrag"));
    EXPECT_EQ(DataType("Zusammenveranlagung"), value("/.Person.Veranlagung"));
    // Edits leave the case marked as changed until it is saved.
    EXPECT_EQ(DataFile::DataChanged, manager.getDataFile()->getDataState());

    ASSERT_TRUE(edit("/.Person.Einkommen", DataType(DMCurrency(61000))));
    // Undo takes the income back from 61000 to 50000, which is the value the save below writes.
    ASSERT_TRUE(manager.getDataFile()->m_undoStack.undo());
    EXPECT_EQ(DataType(DMCurrency(50000)), value("/.Person.Einkommen"));

    // A folder whose name has an umlaut, as the program's users have them.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("Fälle"))));
    // The path goes through w1252, like the other texts with umlauts here.
    const DMFileName file(w1252(dir.file("Fälle/Fall.stf")));
    ASSERT_TRUE(manager.writeDataFile(file)) << manager.getErrorMsg();
    // A successful save marks the case as unchanged and records the file name in the system node.
    EXPECT_EQ(DataFile::Unchanged, manager.getDataFile()->getDataState());
    EXPECT_EQ(DataType(w1252(dir.file("Fälle/Fall.stf"))), value("/.System.File.Name"));

    // A second manager loads its own schema, so the values checked come from the file and not from
    // memory.
    DataManager reopened;
    ASSERT_TRUE(reopened.loadSchemaFile(content + "/" + democontent::kSchemaFile));
    ASSERT_TRUE(reopened.readDataFile(file)) << reopened.getErrorMsg();
    const struct {
        const char* path;
        DataType expected;
    } saved[] = {
        {"/.Person.Name", DataType(name)},
        {"/.Person.Einkommen", DataType(DMCurrency(50000))},
        {"/.Person.Geburtsdatum", DataType(DMDate(5, 1, 1975))},
        {"/.Person.Verheiratet", DataType(true)},
        {"/.Person.Veranlagung", DataType("Zusammenveranlagung")},
        {"/.Kinder.1.Vorname", DataType("Lena")},
        {"/.Kinder", DataType(DMCurrency(3000))},
        {"/.Gesamtbetrag", DataType(DMCurrency(53000))},
        {"/.System.File.IsBackup", DataType(false)},
    };
    // The table's own value is checked as 3000, the child benefit of its one row.
    for (const auto& entry : saved) {
        SCOPED_TRACE(entry.path);
        Node* found = reopened.getNode(NDX(entry.path));
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(entry.expected, found->get());
    }
    // Reading a file leaves it unchanged, just as a save does.
    EXPECT_EQ(DataFile::Unchanged, reopened.getDataFile()->getDataState());
}

TEST_F(DemoContentTest, APreviousYearsCaseIsTakenOver) {
    // Its data version is not the schema's: opening it is refused, taking
    // it over with its script converts it.
    const DMFileName previous(content + "/" + democontent::kPreviousYearCase);
    // Opening it directly fails; the same manager then imports it.
    EXPECT_FALSE(manager.readDataFile(previous));

    const DMFileName script(content + "/" + democontent::kTakeOverScript);
    ASSERT_TRUE(manager.importDataFile(previous, script)) << manager.getErrorMsg();
    EXPECT_EQ(DataFile::Unchanged, manager.getDataFile()->getDataState());
    // The computed nodes follow the taken-over values.
    cleanAll();
    const struct {
        const char* path;
        DataType expected;
    } takenOver[] = {
        {"/.Person.Name", DataType(w1252("Erika Müller"))},
        {"/.Person.Einkommen", DataType(DMCurrency(42000.50))},
        {"/.Person.Geburtsdatum", DataType(DMDate(12, 8, 1980))},
        {"/.Person.Verheiratet", DataType(true)},
        {"/.Kinder.1.Vorname", DataType("Lena")},
        {"/.Kinder.2.Vorname", DataType("Paul")},
        {"/.Kinder", DataType(DMCurrency(6000))},
        {"/.Gesamtbetrag", DataType(DMCurrency(48000.50))},
        {"/.Person.Veranlagung", DataType("Zusammenveranlagung")},
        {"/.Person.Bankleitzahl", DataType("85050300")},
        {"/.Person.PLZ", DataType("01067")},
        {"/.Person.Bank", DataType(w1252("Ostsächsische Spk Dresden"))},
        {"/.Person.Ort", DataType("Dresden")},
        {"/.Person.Bundesland", DataType(13)},
    };
    // Gesamtbetrag is checked as 42000.50 income plus 6000 for the two children, which gives
    // 48000.50. Each failure names its path.
    for (const auto& entry : takenOver) {
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(entry.expected, value(entry.path));
    }
    // The table must hold exactly the two taken-over rows.
    EXPECT_EQ(2, node("/.Kinder")->count());
}

}  // namespace

namespace {

// The items of the plain quick-view block, as a file list reads them.
std::set<std::string> quickViewItems(const DMFileName& file) {
    DMDataFileInfo info;
    std::set<std::string> names;
    // A file that cannot be read gives an empty set, which no expected set here equals. The path
    // is converted to the file system encoding first.
    if (!info.readFile(CrossPlatformApi::fileSystemEncoding(file.compose()).c_str())) return names;
    char name[256];
    for (int i = 0; i < info.getItemCount(); ++i)
        if (info.getItemName(i, name, sizeof name) > 0) names.insert(name);
    return names;
}

TEST_F(DemoContentTest, AProtectedCaseShowsOnlyHarmlessItemsInTheClear) {
    ASSERT_TRUE(edit("/.Person.Name", DataType(w1252("Max Müller"))));
    ASSERT_TRUE(edit("/.Person.Einkommen", DataType(DMCurrency(50000))));
    cleanAll();
    // These items appear in every saved case, with or without a password.
    const std::set<std::string> standard = {"svCrypted", "svCurrency", "svLastSaved", "svMajorVersion",
                                            "svMinorVersion", "Steuerjahr", "Titel"};
    const struct {
        const char* password;
        std::set<std::string> shown;
    } cases[] = {{"", {"Name", "Einkommen"}}, {"geheim", {"Veranlagung"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // The password stays set on the manager for the save in this iteration; the next case sets
        // its own.
        manager.setPassword(c.password);
        // The password goes into the file name, giving Fall.stf and Fallgeheim.stf, so the second
        // save does not overwrite the first.
        const DMFileName file(dir.file(std::string("Fall") + c.password + ".stf"));
        ASSERT_TRUE(manager.writeDataFile(file)) << manager.getErrorMsg();
        std::set<std::string> expected = standard;
        expected.insert(c.shown.begin(), c.shown.end());
        // The whole set is compared, so an extra item in the clear fails just as a missing one
        // does.
        EXPECT_EQ(quickViewItems(file), expected);
    }
}

}  // namespace
