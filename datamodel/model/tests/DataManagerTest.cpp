// The data manager: node lookup with and without a schema, filling empty
// tables, the format settings it applies at start-up, and the error text
// of script calls.

#include "datamodel/model/DataManager.h"

#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/Node.h"
#include "services/DMCrypt.h"
#include "services/DMFileEnvironment.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/ElsterScriptAssembler.h"
#include "testkit/Environment.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaNode;
using testkit::SchemaTable;

// Each test gets its own home directory, its own temporary folder and a fresh manager. Schema
// files are written into the temporary folder.
class DataManagerTest : public ::testing::Test {
protected:
    ~DataManagerTest() override {
        // The process-wide tables go only after the last tree that uses them.
        owned.reset();
        DataManager::cleanUp();
    }

    // Two tables, one that starts with a row and one that starts empty, and
    // a record holding a third, empty table.
    bool loadTablesSchema() {
        SchemaBuilder schema;
        // The id of the row record, used as the row template of all three tables.
        const std::uint16_t row = schema.definition(SchemaNode::record("Zeile", {SchemaNode::string("Text")}));
        SchemaTable withRow;
        // Only this table starts with a row. The other two start with none.
        withRow.minRows = 1;
        withRow.rowTemplate = row;
        SchemaTable empty;
        empty.rowTemplate = row;
        schema.root()
            .add(SchemaNode::table("Voll", withRow))
            .add(SchemaNode::table("Leer", empty))
            .add(SchemaNode::record("Gruppe", {SchemaNode::table("Innen", empty)}));
        const std::string file = dir.file("tabellen.ddb");
        // The schema is loaded only if writing the file succeeded.
        return schema.write(file) && manager.loadSchemaFile(file);
    }

    testkit::IsolatedHome home;
    testkit::TempDir dir;
    // Held by pointer, so the destructor can destroy the manager before cleanUp. The manager
    // reference must be declared after owned, because it is bound to *owned.
    std::unique_ptr<DataManager> owned = std::make_unique<DataManager>();
    DataManager& manager = *owned;
};

TEST_F(DataManagerTest, NodesAreFoundOnlyInALoadedSchema) {
    // Before any schema is loaded, every lookup gives null.
    EXPECT_EQ(nullptr, manager.getNode(NDX("/.Voll")));
    ASSERT_TRUE(loadTablesSchema());
    EXPECT_NE(nullptr, manager.getNode(NDX("/.Voll")));
    EXPECT_EQ(nullptr, manager.getNode(NDX("/.Gibtsnicht")));

    EXPECT_TRUE(manager.deleteAllNodes());
    // Deleting all nodes makes even existing paths unreachable again.
    EXPECT_EQ(nullptr, manager.getNode(NDX("/.Voll")));
}

TEST_F(DataManagerTest, EmptyTablesGetOneRowOnce) {
    ASSERT_TRUE(loadTablesSchema());
    // Counts the rows it creates: Leer and Gruppe.Innen get one each, while Voll already has one,
    // giving 2. A second call finds no empty table and gives 0.
    EXPECT_EQ(2, manager.createTblEntries());
    for (const char* path : {"/.Voll", "/.Leer", "/.Gruppe.Innen"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(nullptr, manager.getNode(NDX(path)));
        EXPECT_EQ(1, manager.getNode(NDX(path))->count());
    }
    EXPECT_EQ(0, manager.createTblEntries());
}

TEST_F(DataManagerTest, IdleCleaningEndsOnACleanTree) {
    ASSERT_TRUE(loadTablesSchema());
    int steps = 0;
    while (manager.makeNextNodeClean() && steps < 1000) ++steps;
    EXPECT_LT(steps, 1000);
    EXPECT_FALSE(manager.makeNextNodeClean());
}

TEST_F(DataManagerTest, EditionImportWithoutItsNodeChangesNothing) {
    ASSERT_TRUE(loadTablesSchema());
    manager.newFile();
    // This schema has no node for the edition import, so the call must leave the state Unchanged
    // and the table at its one row.
    manager.pmvImport();
    EXPECT_EQ(DataFile::Unchanged, manager.getDataFile()->getDataState());
    EXPECT_EQ(1, manager.getNode(NDX("/.Voll"))->count());
}

// The format's vector and key constant come from the settings file that
// ships beside the program; a settings file may name others, and values of
// the wrong form are refused.
class FormatSettingsTest : public ::testing::Test {
protected:
    // The settings are process-wide, so each test ends by applying the shipped file again for the
    // tests that follow.
    ~FormatSettingsTest() override { DataManager::applyFormatSettings(DataManager::formatSettingsFile()); }

    std::string settings(const std::string& lines) {
        const std::string file = dir.file("format.ini");
        // Every settings file gets the section header followed by the given lines.
        std::ofstream(file) << "[Verschluesselung]\n" << lines;
        return file;
    }

    testkit::TempDir dir;
};

TEST_F(FormatSettingsTest, TheShippedSettingsHoldTheFormatsValues) {
    EXPECT_EQ("7A3E91C05B2D8F46E3A70C19D54B28F6", DMCryptRijndael::defaultInitVector());
    EXPECT_EQ(6u, DMCryptedObjectContainer::defaultKeyConstant().size());
    // Constructing a manager applies the shipped settings, so the active values equal the
    // defaults.
    DataManager manager;
    EXPECT_EQ(DMCryptRijndael::defaultInitVector(), DMCryptRijndael::initVector());
    EXPECT_EQ(DMCryptedObjectContainer::defaultKeyConstant(), DMCryptedObjectContainer::keyConstant());
}

TEST_F(FormatSettingsTest, SettingsReplaceTheValuesOnlyInTheirForm) {
    // 32 hexadecimal digits, the form a vector must have to be accepted.
    const std::string otherVector(32, 'A');
    const struct {
        const char* name;
        std::string lines;
        bool applied;
        std::string vector;
        std::string constant;
    } cases[] = {
        {"both set", "InitVector=" + otherVector + "\nKeyConstant=ABCDEF\n", true, otherVector, "ABCDEF"},
        {"missing keys take the shipped values", "", true, DMCryptRijndael::defaultInitVector(),
         DMCryptedObjectContainer::defaultKeyConstant()},
        {"short vector", "InitVector=00\n", false, DMCryptRijndael::defaultInitVector(),
         DMCryptedObjectContainer::defaultKeyConstant()},
        {"vector not hexadecimal", "InitVector=" + std::string(31, '0') + "g\nKeyConstant=ABCDEF\n", false,
         DMCryptRijndael::defaultInitVector(), "ABCDEF"},
        {"long constant", "KeyConstant=ABCDEFG\n", false, DMCryptRijndael::defaultInitVector(),
         DMCryptedObjectContainer::defaultKeyConstant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the shipped values, so a rejected setting is seen to leave the
        // defaults in place.
        ASSERT_TRUE(DataManager::applyFormatSettings(DataManager::formatSettingsFile()));
        EXPECT_EQ(c.applied, DataManager::applyFormatSettings(settings(c.lines)));
        // Each key is checked on its own. In the not-hexadecimal case the bad vector is refused
        // but ABCDEF still replaces the constant. A constant of seven characters is refused, while
        // the shipped one has six.
        EXPECT_EQ(c.vector, DMCryptRijndael::initVector());
        EXPECT_EQ(c.constant, DMCryptedObjectContainer::keyConstant());
    }
}

TEST_F(DataManagerTest, ImportScriptErrorsAreKeptUntilTheNextCall) {
    ASSERT_TRUE(loadTablesSchema());
    EXPECT_FALSE(manager.callImportScript(dir.file("fehlt.cnb"), DataType()));
    // The error names the missing script. A later successful call clears it.
    EXPECT_NE(std::string::npos, manager.m_scriptErrorMsg.find("fehlt.cnb")) << manager.m_scriptErrorMsg;

    const std::string script = dir.file("leer.cnb");
    // A program with no statements, which must run without error.
    ASSERT_TRUE(testkit::convert::program({}).writeFile(script));
    EXPECT_TRUE(manager.callImportScript(script, DataType(1)));
    EXPECT_EQ("", manager.m_scriptErrorMsg);
}

// An assessment is taken whole or not at all.
class AssessmentImportTest : public DataManagerTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadTablesSchema());
        // Voll starts with one row, so this path exists without any table being filled.
        ASSERT_NE(nullptr, manager.getNode(NDX("/.Voll.1.Text")));
    }
    std::string elsterScript(const std::vector<testkit::ScriptElement>& statements) {
        const std::string file = dir.file("bescheid.edb");
        EXPECT_TRUE(testkit::elster::assembler(statements).writeFile(file));
        return file;
    }
    bool bescheid(const std::string& script) {
        std::istringstream assessment("Bescheiddaten");
        return manager.elsterBescheid(script, assessment);
    }
    DataType text() { return manager.getNode(NDX("/.Voll.1.Text"))->get(); }
};

TEST_F(AssessmentImportTest, AFailingScriptLeavesValuesAndStateAsBefore) {
    namespace sc = testkit::script;
    const struct {
        const char* name;
        bool newFile;
    } cases[] = {{"saved case", false}, {"new case", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.newFile();
        ASSERT_TRUE(manager.getNode(NDX("/.Voll.1.Text"))->set(DataType("vorher"), NDX(), 0));
        // Both flags are set directly, so the test can show that a failed assessment restores them
        // exactly.
        manager.getDataFile()->m_newFile = c.newFile;
        manager.getDataFile()->m_dataState = DataFile::Unchanged;

        // The script assigns a value and then raises an error. The assignment it already made must
        // be undone.
        const std::string failing = elsterScript(
            {sc::assign("[/.Voll.1.Text] = \"halb\""), sc::error("\"Abbruch\"")});
        EXPECT_FALSE(bescheid(failing));
        EXPECT_NE(std::string::npos, manager.m_scriptErrorMsg.find("Abbruch")) << manager.m_scriptErrorMsg;
        EXPECT_EQ(DataType("vorher"), text());
        EXPECT_EQ(DataFile::Unchanged, manager.getDataFile()->getDataState());
        EXPECT_EQ(c.newFile, manager.getDataFile()->isNewFile());
    }
}

TEST_F(AssessmentImportTest, ASucceedingScriptKeepsItsValuesAndClearsAnEarlierError) {
    // A missing script leaves an error text, which the next successful call must clear.
    EXPECT_FALSE(bescheid(dir.file("fehlt.edb")));
    EXPECT_NE("", manager.m_scriptErrorMsg);

    EXPECT_TRUE(bescheid(elsterScript({testkit::script::assign("[/.Voll.1.Text] = \"Bescheid\"")})))
        << manager.m_scriptErrorMsg;
    EXPECT_EQ("", manager.m_scriptErrorMsg);
    EXPECT_EQ(DataType("Bescheid"), text());
    // A successful assessment marks the data as changed.
    EXPECT_EQ(DataFile::DataChanged, manager.getDataFile()->getDataState());
}

TEST(DataManagerOnline, TheBasePathBecomesTheProgramFolderAndFindsTheSymbols) {
    DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
    // The file environment is global, so it is copied here and restored at the end of the test.
    const DMFileEnvironment saved = environment;
    testkit::TempDir dir;
    // The symbols file maps BELEGE to a path that still holds the symbol <SYS_BASEDIR>. getSymbol
    // returns it as written, not expanded.
    dir.write("DirectorySymbols.dat", "BELEGE=<SYS_BASEDIR>Belege\n");

    DataManagerOnline manager;
    manager.setupBasePathAndReadSymbols(dir.path() + "/");
    // The base path, with its closing separator, becomes the schema context's program folder.
    EXPECT_EQ(dir.path() + "/", manager.getSchemaContext().m_appDir.compose());
    EXPECT_EQ("<SYS_BASEDIR>Belege", environment.getSymbol("BELEGE"));
    environment = saved;
    DataManager::cleanUp();
}

TEST_F(DataManagerTest, ElsterCallsReportAMissingScriptAndRunAnEmptyOne) {
    const std::string empty = dir.file("leer.edb");
    // An empty program, which both calls must run without error.
    ASSERT_TRUE(testkit::elster::assembler({}).writeFile(empty));
    const std::string missing = dir.file("fehlt.edb");
    const struct {
        const char* name;
        // Two different script calls that must report a missing script and clear the error on
        // success in the same way.
        std::function<bool(DataManager&, const std::string&)> call;
    } calls[] = {
        {"free script",
         [](DataManager& m, const std::string& script) {
             std::istringstream in;
             std::ostringstream out;
             return m.callElsterScript(script, in, out, true, DataType(1));
         }},
        {"transfer",
         [](DataManager& m, const std::string& script) {
             std::ostringstream out;
             return m.elsterTransfer(script, out, false);
         }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call(manager, missing));
        EXPECT_NE(std::string::npos, manager.m_scriptErrorMsg.find("fehlt.edb")) << manager.m_scriptErrorMsg;
        EXPECT_TRUE(c.call(manager, empty)) << manager.m_scriptErrorMsg;
        EXPECT_EQ("", manager.m_scriptErrorMsg);
    }
}

}  // namespace
