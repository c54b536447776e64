// Convert scripts end to end: the manager reads a "QMORCNB05" file written
// by the test kit and runs it over a schema tree with an import tree of old
// values as its source.

#include "datamodel/interpreter/convert/DMConvertScriptManager.h"
#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/interpreter/convert/tests/ConvertTestSupport.h"
#include "datamodel/model/NodeData.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/ScriptAssemblerStatements.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using converttest::nodeAt;
using converttest::valueAt;
using testkit::ScriptElement;
using testkit::addChild;
using testkit::nameId;
namespace cv = testkit::convert;
namespace sc = testkit::script;

namespace {

// Fixture for whole script runs: a schema root with five leaves the scripts write (Out, Flag,
// Flag2, Sum, Log), a temporary directory for script files, and one manager per test. The manager
// is made on first use, so a test can choose how it is made.
class ConvertScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every name a test path uses is entered in the name table first, because the value buffer
        // refuses a path element that names nothing; "Import" is also the name of the import tree
        // the manager makes.
        for (const char* name : {"Import", "A", "B", "C", "D", "E", "P", "Q", "T", "X", "Nope", "Alt"}) nameId(name);
        Node& root = *context.m_root;
        out = addChild<NodeInt>(root, "Out");
        flag = addChild<NodeBool>(root, "Flag");
        flag2 = addChild<NodeBool>(root, "Flag2");
        sum = addChild<NodeInt>(root, "Sum");
        log = addChild<NodeString>(root, "Log");
    }

    // A manager over the schema, made on first use unless made before.
    DMConvertScriptManager& manager(bool fresh = true) {
        // The flag counts only on the first call. buffer(), importRoot(), load() and run() all
        // call manager() with true, so a test that wants a manager over an existing or missing
        // import tree must call manager(false) before any of them.
        if (!m_manager) m_manager.reset(new DMConvertScriptManager(context, fresh));
        return *m_manager;
    }
    // The manager's own buffer; its import root is null when manager(false) found no "Import"
    // node.
    DMConvertValueBuffer& buffer() { return *manager().getValueBuffer(); }
    Node* importRoot() { return buffer().getImportRoot(); }

    bool load(const testkit::ScriptAssembler& assembler, const std::string& name = "script.cnb") {
        // The path is kept so tests can build the expected messages, which quote it.
        path = dir.write(name, assembler.bytes());
        return manager().read(path);
    }
    // Loads and runs the statements; the result of execute.
    bool run(const std::vector<ScriptElement>& statements) {
        // A script that fails to load counts as a test failure with the manager's message, so a
        // faulty assembler is not taken for a failing run.
        if (!load(cv::program(statements))) {
            ADD_FAILURE() << manager().dmScriptErrorMsg();
            return false;
        }
        // Load and execute share one error text: messages of the run are appended after whatever
        // the read left, as TheRootMustBeABlock shows.
        return manager().execute();
    }
    std::string errors() { return manager().dmScriptErrorMsg(); }

    DMSchemaContext context;
    testkit::TempDir dir;
    std::string path;
    NodeInt* out = nullptr;
    NodeBool* flag = nullptr;
    NodeBool* flag2 = nullptr;
    NodeInt* sum = nullptr;
    NodeString* log = nullptr;

private:
    // Declared after context, so it is destroyed before the schema context the manager works on.
    std::unique_ptr<DMConvertScriptManager> m_manager;
};

// --- reading ----------------------------------------------------------------

TEST_F(ConvertScriptTest, VersionsAbove258AreRefused) {
    // 258 is 0x102, the highest version read; 259 (0x103) is refused, and the message names both
    // numbers.
    EXPECT_TRUE(load(cv::program({}, 258))) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_FALSE(load(cv::program({}, 259)));
    EXPECT_EQ(errors(), "Fehler beim Lesen der DMScript-Datei >" + path +
                            "<: Falsche Versionsnummer: 0x103 statt 0x102\r\n");
    // A refused file leaves the manager without a root element, so a later execute has nothing to
    // run.
    EXPECT_EQ(manager().getRootElement(), nullptr);
}

TEST_F(ConvertScriptTest, TheRootMustBeABlock) {
    const struct {
        ScriptElement root;
        const char* message;
    } cases[] = {
        {cv::move("A"), "Fehler beim Lesen der DMScript-Objektbeschreibungen: Basisobjekt hat falschen Typ.\r\n"},
        {cv::with({"A"}, {}, ScriptElement::none()),
         "Fehler beim Lesen der DMScript-Objektbeschreibungen: Basisobjekt hat falschen Typ.\r\n"},
        {ScriptElement::none(), "Fehler beim Lesen der DMScript-Objektbeschreibungen.\r\n"},
    };
    // All cases use the same manager. Each read starts a new error text (the message equals the
    // case's alone), and the failing execute then appends its own line to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        testkit::ScriptAssembler assembler = cv::program({});
        assembler.root = c.root;
        EXPECT_FALSE(load(assembler));
        EXPECT_EQ(errors(), c.message);
        // Execute after a failed read still fails, now with the extra line saying no object
        // descriptions are present.
        EXPECT_FALSE(manager().execute());
        EXPECT_EQ(errors(), std::string(c.message) + "Fehler: Keine DMConvertScript-Objektbeschreibungen verf\xfcgbar.\r\n");
    }
}

TEST_F(ConvertScriptTest, OtherDialectsAndDamagedFilesAreRefused) {
    testkit::ScriptAssembler other = cv::program({});
    // Only the file-type text is checked here; the rest of the message is left open.
    other.magic = "QMOREDB";
    EXPECT_FALSE(load(other));
    EXPECT_NE(errors().find("Falscher Dateityp."), std::string::npos) << errors();

    const std::string bytes = cv::program({cv::with({"A"}, {"B"}, sc::block({cv::import("X")}))}).bytes();
    // Every proper prefix of a valid file, from no bytes to one short of the end, must be refused
    // with some message; the same manager reads them all in turn.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        path = dir.write("cut.cnb", bytes.substr(0, length));
        EXPECT_FALSE(manager().read(path));
        EXPECT_FALSE(errors().empty());
    }
}

TEST_F(ConvertScriptTest, ExecuteWithoutAnyScriptFails) {
    // With nothing ever read, execute fails without adding any message, unlike after a failed
    // read.
    EXPECT_FALSE(manager().execute());
    EXPECT_EQ(errors(), "");
}

// --- running ----------------------------------------------------------------

TEST_F(ConvertScriptTest, VersionsAreVariablesOfTheScriptAndLeavesOfTheImportTree) {
    ASSERT_TRUE(load(cv::program({sc::assign("[Out] = majorSource"), sc::assign("[Sum] = minorDest")})));
    // Set after reading and before executing. With 7, 3, 8, 1 the script sees majorSource 7 and
    // minorDest 1, and majorDest 8 appears as an INT leaf of the import tree.
    manager().setConvertVersions(7, 3, 8, 1);
    EXPECT_TRUE(manager().execute()) << errors();
    EXPECT_EQ(errors(), "");
    // An INT leaf takes only an INT.
    EXPECT_EQ(out->get().getInt(), 7);
    EXPECT_EQ(sum->get().getInt(), 1);
    const DataType majorDest = valueAt(importRoot(), "majorDest");
    EXPECT_EQ(majorDest.getType(), DataType::INT);
    EXPECT_EQ(majorDest.getInt(), 8);
    EXPECT_EQ(valueAt(importRoot(), "majorSource").getInt(), 7);
    // A run that did its work logs only the start and end lines.
    EXPECT_EQ(manager().getConvertMessages(), "Starte Konvertierung\nKonvertierung beendet\n");
}

TEST_F(ConvertScriptTest, ImportSelectsItsSourceBelowTheEnclosingWithSteps) {
    // Three values at paths ending in B.X at different depths, so each case shows by its number
    // which source the import took.
    ASSERT_TRUE(buffer().insert("B.X", DataType(1)));
    ASSERT_TRUE(buffer().insert("A.B.X", DataType(2)));
    ASSERT_TRUE(buffer().insert("A.C.B.X", DataType(3)));
    const ScriptElement importB = cv::import("B", sc::assign("[Out] = impX"));
    const cv::WithOptions sourceOnly{false, false, true};
    const struct {
        const char* where;
        ScriptElement statement;
        int expected;
    } cases[] = {
        {"outside any WITH", importB, 1},
        {"inside WITH A", cv::with({"A"}, {}, importB, sourceOnly), 2},
        {"inside WITH A and WITH C", cv::with({"A"}, {}, cv::with({"C"}, {}, importB, sourceOnly), sourceOnly), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Out is reset per case so a stale value from the case before cannot pass.
        out->set(DataType(0), NDX(), 0);
        EXPECT_TRUE(run({c.statement}));
        EXPECT_EQ(errors(), "");
        EXPECT_EQ(out->get().getInt(), c.expected);
    }
    // The source of the innermost case is the import root followed by A, C and B, the WITH steps
    // in order.
    EXPECT_NE(manager().getConvertMessages().find("Importiere /.Import.A.C.B\n"), std::string::npos)
        << manager().getConvertMessages();
}

TEST_F(ConvertScriptTest, ImportMakesVariablesOfTheDataNodesDirectlyBelowTheSource) {
    // A.X is a data node and A.C a list, both directly below the source A.
    ASSERT_TRUE(buffer().insert("A.X", DataType(4)));
    ASSERT_TRUE(buffer().insert("A.C.X", DataType(5)));
    // Without a body the variables go to the enclosing block.
    EXPECT_TRUE(run({cv::import("A"), sc::assign("[Out] = impX"), sc::assign("[Flag] = valid(impC)"),
                     sc::assign("[Flag2] = valid(impX)")}));
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(out->get().getInt(), 4);
    EXPECT_FALSE(flag->get().getBool());
    EXPECT_TRUE(flag2->get().getBool());

    // A data node as the source is imported itself.
    EXPECT_TRUE(run({cv::import("A.C.X", sc::assign("[Out] = impX + 1"))}));
    EXPECT_EQ(out->get().getInt(), 6);
    // A missing source is no error.
    EXPECT_TRUE(run({cv::import("Nope", sc::assign("[Out] = 99"))}));
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(out->get().getInt(), 6);
}

TEST_F(ConvertScriptTest, WithUsesTheDestinationEntriesAndThenTheSourceNames) {
    ASSERT_TRUE(buffer().insert("P.X", DataType(1)));
    ASSERT_TRUE(buffer().insert("Q.X", DataType(2)));
    Node& root = *context.m_root;
    // D.X and Q.X are in the tax data. There is no D in the import tree and no P in the tax data.
    NodeInt* dx = addChild<NodeInt>(*addChild<NodeList>(root, "D"), "X");
    NodeInt* qx = addChild<NodeInt>(*addChild<NodeList>(root, "Q"), "X");
    // MOVE without a destination copies onto the same path.
    EXPECT_TRUE(run({cv::with({"P", "Q"}, {"D"}, cv::move("X"))})) << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(dx->get().getInt(), 1);
    EXPECT_EQ(qx->get().getInt(), 2);
    const std::string messages = manager().getConvertMessages();
    EXPECT_NE(messages.find("Bearbeite Knoten P\nMove: Source = /.Import.P.X\nMove: Dest = /.D.X Anzahl: 1\n"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("Bearbeite Knoten Q\n"), std::string::npos) << messages;
}

TEST_F(ConvertScriptTest, ErrorsAreCollectedAndTheRunGoesOn) {
    ASSERT_TRUE(buffer().insert("P.X", DataType(1)));
    // The destination Nope cannot be selected, so the WITH body never sets Sum. The error is
    // collected, the next statement still sets Out, and execute still reports success.
    EXPECT_TRUE(run({cv::with({"P"}, {"Nope"}, sc::assign("[/.Sum] = 5")), sc::assign("[Out] = 3")}));
    // The message names the missing entry and the VQ name of the node it was looked for in, here
    // the schema root.
    EXPECT_EQ(errors(), "Konnte >Nope< in >" + context.m_root->getVQName().asString() + "< nicht selektieren.\r\n");
    EXPECT_EQ(sum->get().getInt(), 0);
    EXPECT_EQ(out->get().getInt(), 3);
}

TEST_F(ConvertScriptTest, WithoutAnImportTreeEverySourceLookupIsReported) {
    ASSERT_EQ(nodeAt(context.m_root, "Import"), nullptr);
    // Made before buffer() is ever called, so the manager looks up "Import" instead of making it,
    // and finds none.
    manager(false);
    ASSERT_EQ(importRoot(), nullptr);
    // Import and move each report the missing import root once, hence two lines; the plain
    // assignment runs regardless.
    EXPECT_TRUE(run({cv::import("A"), cv::move("A"), sc::assign("[Out] = 3")}));
    EXPECT_EQ(errors(), "Fehler: Kein Rootknoten f\xfcr Import angegeben\r\n"
                        "Fehler: Kein Rootknoten f\xfcr Import angegeben\r\n");
    EXPECT_EQ(out->get().getInt(), 3);
}

TEST_F(ConvertScriptTest, AnExistingImportTreeIsUsedWithoutTheFreshFlag) {
    {
        // The first manager makes and fills an import tree and is destroyed at the end of the
        // block; the tree stays below the schema root.
        DMConvertScriptManager first(context, true);
        ASSERT_TRUE(first.getValueBuffer()->insert("A.X", DataType(8)));
    }
    // Without the fresh flag, the second manager takes over that tree with its value 8.
    manager(false);
    ASSERT_NE(importRoot(), nullptr);
    EXPECT_EQ(valueAt(importRoot(), "A.X").getInt(), 8);
    EXPECT_TRUE(run({cv::import("A", sc::assign("[Out] = impX"))}));
    EXPECT_EQ(out->get().getInt(), 8);
}

// --- table mode -------------------------------------------------------------

class ConvertTableModeTest : public ConvertScriptTest {
protected:
    // Three source records hold 1, 10 and 100, so visiting every record once sums to 111. D starts
    // with one record, which create(1) confirms.
    void SetUp() override {
        ConvertScriptTest::SetUp();
        ASSERT_TRUE(buffer().insert("T.1.X", DataType(1)));
        ASSERT_TRUE(buffer().insert("T.2.X", DataType(10)));
        ASSERT_TRUE(buffer().insert("T.3.X", DataType(100)));
        destination = addChild<NodeTable>(*context.m_root, "D");
        ASSERT_EQ(destination->create(1), 1);
    }

    // Per step: the imported value summed up, the selected record logged.
    ScriptElement program(bool append) {
        // An empty import path takes the current step's source record itself. Sum adds its X, and
        // Log appends the destination's VQ name.
        const ScriptElement body = cv::import("", sc::block({sc::assign("[/.Sum] = [/.Sum] + impX"),
                                                             sc::assign("[/.Log] = [/.Log] + vqName() + \";\"")}));
        return cv::with({"T"}, {"D"}, cv::withTable(body, append));
    }

    NodeTable* destination = nullptr;
};

// Without append, source record n goes to destination record n, reusing D.1 and making D.2 and
// D.3. With append, new records follow the existing one, so D.2 to D.4 are made and D has four.
TEST_F(ConvertTableModeTest, RecordsAreMatchedByNumberAndMissingOnesMade) {
    const struct {
        bool append;
        int records;
        const char* visited;
    } cases[] = {
        {false, 3, "/.D.1;/.D.2;/.D.3;"},
        {true, 4, "/.D.2;/.D.3;/.D.4;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.append);
        while (destination->count() > 1) destination->destroy(destination->count(), false);
        sum->set(DataType(0), NDX(), 0);
        log->set(DataType(""), NDX(), 0);
        EXPECT_TRUE(run({program(c.append)})) << errors();
        EXPECT_EQ(errors(), "");
        EXPECT_EQ(destination->count(), c.records);
        EXPECT_EQ(sum->get().getInt(), 111);
        EXPECT_EQ(log->get().getString(), c.visited);
    }
}

TEST_F(ConvertTableModeTest, TheDestinationMustBeATableEvenForAnEmptySource) {
    // An empty table E directly below the import root, to show the check happens even with no
    // record to visit.
    addChild<NodeTable>(*importRoot(), "E");
    for (const char* source : {"T", "E"}) {
        SCOPED_TRACE(source);
        // Log is a string leaf, not a table. The table body never runs (Out stays 0), but the run
        // goes on and sets Sum.
        EXPECT_TRUE(run({cv::with({source}, {"Log"}, cv::withTable(sc::assign("[/.Out] = 9"))),
                         sc::assign("[Sum] = 4")}));
        EXPECT_EQ(errors(), "Zielknoten ist keine Tabelle\r\n");
        EXPECT_EQ(out->get().getInt(), 0);
        EXPECT_EQ(sum->get().getInt(), 4);
    }
    // A source that is no table leaves nothing to do.
    EXPECT_TRUE(run({cv::with({"T"}, {"D"}, cv::with({"1"}, {"1"}, cv::withTable(sc::assign("[/.Out] = 9"))))}));
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(out->get().getInt(), 0);
}

// --- reading another tax file ----------------------------------------------

class ConvertReadToBufferTest : public ConvertScriptTest {
protected:
    // A file name must reach the script as a string literal; unquoted text such as 17 evaluates to
    // a number.
    std::string quoted(const std::string& text) { return "\"" + text + "\""; }
};

TEST_F(ConvertReadToBufferTest, TheBodyReadsFromTheFilesImportTree) {
    // The manager's tree holds A.X = 1 and the file holds A.X = 5, so each import shows by its
    // value which tree it read.
    ASSERT_TRUE(buffer().insert("A.X", DataType(1)));
    const std::string file = dir.write("vorjahr.stf", converttest::taxFileBytes({{"A.X", DataType(5)}}));
    EXPECT_TRUE(run({cv::readToBuffer(quoted(file), "Alt", cv::import("A", sc::assign("[Out] = impX"))),
                     cv::import("A", sc::assign("[Sum] = impX"))}))
        << errors();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(out->get().getInt(), 5);
    // Afterwards the manager's own import tree is the source again; the
    // file's tree stays below the schema root.
    EXPECT_EQ(sum->get().getInt(), 1);
    EXPECT_EQ(valueAt(context.m_root, "Alt.A.X").getInt(), 5);
}

TEST_F(ConvertReadToBufferTest, FailuresAbortTheRunWithAMessage) {
    const std::string file = dir.write("vorjahr.stf", converttest::taxFileBytes({{"A.X", DataType(5)}}));
    const std::string broken = dir.write("kaputt.stf", "QMOR");
    // A path in the temp directory that is never written.
    const std::string missing = dir.path() + "/fehlt.stf";
    const struct {
        ScriptElement statement;
        std::string message;
    } cases[] = {
        {cv::readToBuffer("17", "Alt", sc::assign("[Out] = 1")),
         "Ausdruck f\xfcr Dateiname liefert keinen STRING: 17\r\n"},
        {cv::readToBuffer(quoted(missing), "Alt"), "Quelldatei >" + missing + "< existiert nicht\r\n"},
        {cv::readToBuffer(quoted(broken), "Alt", sc::assign("[Out] = 1")),
         "Falsches Dateiformat: Dateiheader ist fehlerhaft in >" + broken +
             "<.\r\nDie Daten konnten nicht aus der Datei gelesen werden\r\n"},
        // The tree the run reads from is not replaced under it.
        {cv::readToBuffer(quoted(file), "Import", sc::assign("[Out] = 1")),
         "Der Importknoten >Import< ist in Gebrauch.\r\n"},
    };
    // Each failure ends execute with false, so the following Sum assignment never runs. The same
    // manager is used throughout, yet every case's message stands alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(run({c.statement, sc::assign("[Sum] = 2")}));
        EXPECT_EQ(errors(), c.message);
        EXPECT_EQ(out->get().getInt(), 0);
        EXPECT_EQ(sum->get().getInt(), 0);
    }
    // The refused attempt to read into "Import" left the manager's import tree in place below the
    // schema root.
    EXPECT_NE(importRoot(), nullptr);
    EXPECT_EQ(nodeAt(context.m_root, "Import"), importRoot());
}

TEST_F(ConvertReadToBufferTest, WithoutABodyTheFileIsOnlyLookedFor) {
    const std::string broken = dir.write("kaputt.stf", "QMOR");
    // Without a body the damaged file is not read: there is no message and no Alt node, and the
    // run goes on.
    EXPECT_TRUE(run({cv::readToBuffer(quoted(broken), "Alt"), sc::assign("[Out] = 1")}));
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(out->get().getInt(), 1);
    EXPECT_EQ(nodeAt(context.m_root, "Alt"), nullptr);
}

}  // namespace
