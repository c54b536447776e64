// The data statements: OUTPUT, PRINT, INPUT, TABLE, TABEDIT and
// FILE_DIALOG, run over the interpreter test tree with a table "Tab" whose
// rows hold an INT cell "V".

#include "datamodel/interpreter/script/DMScriptDataElements.h"
#include "testkit/model/RecordingHost.h"
#include "datamodel/interpreter/script/tests/ScriptTestSupport.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"
#include "testkit/model/NodeTreeBuilding.h"
#include "testkit/ScriptAssemblerStatements.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using testkit::ScriptElement;
namespace sc = testkit::script;
using scripttest::program;
using scripttest::Script;

namespace {

// A script over the test tree plus a table "Tab" with rows V = 1 .. rows.
struct TableScript : Script {
    // The table is added after the program loads, so "Tab" only has to resolve when the script
    // runs; rows get V = 1 .. rows in order.
    TableScript(const std::vector<ScriptElement>& statements, int rows) : Script(program(statements)) {
        EXPECT_NE(root, nullptr) << errors();
        table = tree.root->add<NodeTable>("Tab");
        for (int v = 1; v <= rows; ++v) {
            Node* row = table->append();
            testkit::addChild<NodeInt>(*row, "V")->set(DataType(v), NDX(), 0);
        }
    }
    // Returns -1 without running when the program did not load.
    int runKeeping() { return root ? runKeepingVariables() : -1; }
    // Reads V of rows 1 .. count() by the path "p.V"; a row without that cell counts as 0.
    std::vector<int> values() const {
        std::vector<int> result;
        for (std::uint16_t p = 1; p <= table->count(); ++p) {
            Node* cell = table->getNode(NDX(std::to_string(p) + ".V"));
            result.push_back(cell ? cell->get().getInt() : 0);
        }
        return result;
    }
    NodeTable* table = nullptr;
};

// OUTPUT of each expression in turn.
std::vector<ScriptElement> outputs(const std::vector<std::string>& expressions) {
    std::vector<ScriptElement> statements;
    for (const std::string& e : expressions) statements.push_back(sc::output(e));
    return statements;
}

}  // namespace

TEST(ScriptTable, RunsTheBodyForMarkedRecordsWithCountAndIndex) {
    // Only rows with V 2 and 4 run the body: idx counts the visited records 1 and 2, while n holds
    // the number of marked records, 2, on every turn, giving "1:2/2;2:4/2;".
    TableScript script({sc::table("Tab", "n", "idx", "[V] == 2 | [V] == 4",
                                  sc::block(outputs({"idx", "\":\"", "[V]", "\"/\"", "n", "\";\""})))},
                       5);
    EXPECT_EQ(script.runKeeping(), 0) << script.errors();
    EXPECT_EQ(script.out.str(), "1:2/2;2:4/2;");
    EXPECT_FALSE(script.var("n").valid()) << "the count lives only while the statement runs";

    // without a path the selected node is the table
    TableScript selected({sc::select("Tab", {}, sc::table("", "", "", "", sc::output("[V]")))}, 5);
    EXPECT_EQ(selected.runKeeping(), 0) << selected.errors();
    EXPECT_EQ(selected.out.str(), "12345");
}

// Each case ends with result 0 and no output: an empty table gives the body no record, while a
// non-BOOL condition and a path that is no table report errors instead.
TEST(ScriptTable, RefusalsAndEmptyTables) {
    struct Case {
        const char* what;
        ScriptElement statement;
        int rows;
        std::string errors;
    } cases[] = {
        {"no records", sc::table("Tab", "n", "idx", "", sc::output("n")), 0, ""},
        {"condition gives an INT", sc::table("Tab", "n", "", "[V]", sc::output("n")), 3,
         "Fehler: Der Bedingungsausdruck ([V]) in der Tabelle ergibt keinen BOOL.\r\n"},
        {"no table", sc::table("A", "", "", "", sc::output("1")), 3,
         "Fehler: Der angegebene Tabellenknoten >A< konnte nicht selektiert werden.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableScript script({c.statement}, c.rows);
        EXPECT_EQ(script.runKeeping(), 0);
        EXPECT_EQ(script.out.str(), "") << "no body runs";
        EXPECT_EQ(script.errors(), c.errors);
    }
}

TEST(ScriptTable, RecordsDeletedByTheBodyArePassedOver) {
    // Record k deletes record 6 - k: records 5 and 4 go before their turn,
    // record 3 deletes itself.
    TableScript script({sc::table("Tab", "", "idx", "",
                                  sc::block({sc::output("[V]"), sc::tabEditDeleteAt("^", "", "6 - idx")}))},
                       5);
    EXPECT_EQ(script.runKeeping(), 0) << script.errors();
    EXPECT_EQ(script.out.str(), "123");
    EXPECT_EQ(script.values(), (std::vector<int>{1, 2}));
}

TEST(ScriptTable, RecordsDeletedAnywhereInTheRunAreNeverTouchedAgain) {
    // Records ahead of the run, behind it and left out by the condition go
    // while the body runs; none of them may be visited or touched again.
    struct Case {
        const char* what;
        std::string condition;
        ScriptElement body;
        std::string out;
        std::vector<int> left;
    } cases[] = {
        {"the first deletes all the others", "", sc::block({sc::output("[V]"), sc::tabEditDeleteWhere("^", "[V] > 1")}),
         "1", {1}},
        {"each deletes those before it", "",
         sc::block({sc::output("[V]"), sc::tabEditDeleteWhere("^", "[V] < idx")}), "12345", {5}},
        {"records left out go", "[V] == 1 | [V] == 5",
         sc::block({sc::output("[V]"), sc::tabEditDeleteWhere("^", "[V] > 1 & [V] < 5")}), "15", {1, 5}},
        {"all go, the running one too", "", sc::block({sc::output("[V]"), sc::tabEditDeleteWhere("^", "~T")}), "1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableScript script({sc::table("Tab", "", "idx", c.condition, c.body)}, 5);
        EXPECT_EQ(script.runKeeping(), 0) << script.errors();
        EXPECT_EQ(script.out.str(), c.out);
        EXPECT_EQ(script.values(), c.left);
    }
}

// The next index is the value the body left plus one: 1, then 1 + 10 + 1 = 12, then 12 + 10 + 1 =
// 23.
TEST(ScriptTable, TheIndexCountsOnFromWhatTheBodyLeavesInIt) {
    struct Case {
        const char* what;
        ScriptElement body;
        std::string out;
    } cases[] = {
        {"the body adds to it", sc::block({sc::output("idx"), sc::output("\",\""), sc::assign("idx = idx + 10")}),
         "1,12,23,"},
        // A name of the body's own block hides the index from the body only.
        {"the body defines the name", sc::block({sc::output("idx"), sc::define(DataType::INT, "idx", "100")}), "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableScript script({sc::table("Tab", "", "idx", "", c.body)}, 3);
        EXPECT_EQ(script.runKeeping(), 0) << script.errors();
        EXPECT_EQ(script.out.str(), c.out);
    }
}

// A non-INT count reports an error and inserts one row, a non-INT position reports an error and
// appends, and position 9 on 3 rows is refused so nothing is inserted.
TEST(ScriptTableEdit, InsertRecords) {
    struct Case {
        const char* what;
        std::string count;
        std::string position;
        int expectedRows;
        std::string errors;
    } cases[] = {
        {"one at the end", "", "", 4, ""},
        {"count 0 inserts nothing", "0", "", 3, ""},
        {"STRING count inserts one", "\"x\"", "", 4, w1252("Ungültige Anzahl Datensätze\r\n")},
        {"two at the front", "2", "1", 5, ""},
        {"STRING position appends", "", "\"x\"", 4, w1252("Ungültige Einfügeposition in Tabelle\r\n")},
        {"beyond the end is refused", "", "9", 3, "Datensatz kann nicht erzeugt werden\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableScript script({sc::tabEditInsert("Tab", c.count, c.position)}, 3);
        EXPECT_EQ(script.runKeeping(), 0);
        EXPECT_EQ(script.table->count(), c.expectedRows);
        EXPECT_EQ(script.errors(), c.errors);
    }
    // Inserting 2 at position 1 puts the new rows, read as 0, in front of 1, 2, 3.
    TableScript front({sc::tabEditInsert("Tab", "2", "1")}, 3);
    front.runKeeping();
    EXPECT_EQ(front.values(), (std::vector<int>{0, 0, 1, 2, 3}));
}

TEST(ScriptTableEdit, AHugeInsertCountEndsWithTheRowPositions) {
    // With a maximum of 7 rows the 5-row table takes only 2 more; the error count of MAX_POSITIONS
    // - 2 shows the attempts stop at the row positions instead of running INT_MAX times.
    TableScript script({sc::tabEditInsert("Tab", std::to_string(INT_MAX), "")}, 5);
    script.table->setRowLimits(0, 7);
    EXPECT_EQ(script.runKeeping(), 0);
    EXPECT_EQ(script.table->count(), 7);
    EXPECT_EQ(script.context->errorCount(), Node::MAX_POSITIONS - 2);
}

// Deleting 10 from position 2 takes as many rows as exist from there; positions 0 and 5 on 4 rows
// are refused; a STRING count reports an error and deletes one.
TEST(ScriptTableEdit, DeleteRecords) {
    struct Case {
        const char* what;
        ScriptElement statement;
        std::vector<int> remaining;
        std::string errors;
    } cases[] = {
        {"at 2, ten of them", sc::tabEditDeleteAt("Tab", "10", "2"), {1}, ""},
        {"at 2, one", sc::tabEditDeleteAt("Tab", "", "2"), {1, 3, 4}, ""},
        {"at 0", sc::tabEditDeleteAt("Tab", "", "0"), {1, 2, 3, 4}, w1252("Ungültige Löschposition in Tabelle\r\n")},
        {"beyond the end", sc::tabEditDeleteAt("Tab", "", "5"), {1, 2, 3, 4},
         w1252("Ungültige Löschposition in Tabelle\r\n")},
        {"STRING count deletes one", sc::tabEditDeleteAt("Tab", "\"x\"", "4"), {1, 2, 3},
         w1252("Ungültige Anzahl Datensätze\r\n")},
        {"where 1 and 3", sc::tabEditDeleteWhere("Tab", "[V] == 1 | [V] == 3"), {2, 4}, ""},
        {"where gives no BOOL", sc::tabEditDeleteWhere("Tab", "[V]"), {1, 2, 3, 4},
         w1252("Löschbedingung liefert keinen BOOL\r\n")},
        {"not a table", sc::tabEditDeleteAt("A", "", "1"), {1, 2, 3, 4}, "Knoten ist keine Tabelle\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableScript script({c.statement}, 4);
        EXPECT_EQ(script.runKeeping(), 0);
        EXPECT_EQ(script.values(), c.remaining);
        EXPECT_EQ(script.errors(), c.errors);
    }
    // With a minimum of 3 rows, deleting where ~T removes row 4 first, then the next deletion is
    // refused with one error and rows 1 to 3 stay.
    TableScript atMinimum({sc::tabEditDeleteWhere("Tab", "~T")}, 4);
    atMinimum.table->setRowLimits(3, 0);
    atMinimum.runKeeping();
    EXPECT_EQ(atMinimum.values(), (std::vector<int>{1, 2, 3})) << "deleted from the highest down until refused";
    EXPECT_EQ(atMinimum.errors(), w1252("Datensatz kann nicht gelöscht werden\r\n"));
}

TEST(ScriptTableEdit, SortsByAnExpression) {
    for (std::uint16_t direction : {1, 2}) {
        SCOPED_TRACE(direction);
        // The key 0 - [V] reverses V's order, so direction 1 gives 4, 3, 2, 1 and direction 2
        // leaves 1, 2, 3, 4.
        TableScript script({sc::tabEditSort("Tab", "0 - [V]", direction)}, 4);
        EXPECT_EQ(script.runKeeping(), 0) << script.errors();
        EXPECT_EQ(script.values(), direction == 1 ? (std::vector<int>{4, 3, 2, 1}) : (std::vector<int>{1, 2, 3, 4}));
    }
}

TEST(ScriptTableEdit, UnknownOperationDoesNotLoad) {
    // Operation code 5 is no known TABEDIT operation, so loading fails, root stays empty and the
    // error text names TABEDIT.
    Script script(program({ScriptElement(sc::TABEDIT).u8(5).u16(0).u16(0)}));
    EXPECT_FALSE(script.root);
    EXPECT_NE(script.errors().find("TABEDIT"), std::string::npos) << script.errors();
}

// INT skips leading blanks and stops at the first non-digit, STRING stops at a zero byte, an empty
// name only skips bytes, and an existing variable of another kind is replaced by the value read.
TEST(ScriptInput, ReadsBytesByKind) {
    struct Case {
        const char* what;
        std::string input;
        std::vector<ScriptElement> statements;
        DataType expected;  // of variable v
    } cases[] = {
        {"INT after blanks", "  42x", {sc::input(2, "v", "5")}, DataType(42)},
        {"STRING up to a zero byte", std::string("ab\0cd", 5), {sc::input(3, "v", "5")}, DataType("ab")},
        {"CHAR", "xyz", {sc::input(1, "v", "3")}, DataType('x')},
        {"skipped bytes", "abcdef", {sc::input(3, "", "2"), sc::input(3, "v", "2")}, DataType("cd")},
        {"an existing variable of another kind", "7",
         {sc::define(sc::K_STRING, "v", "\"old\""), sc::input(2, "v", "1")}, DataType(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script(program(c.statements));
        ASSERT_NE(script.root, nullptr) << script.errors();
        script.in.str(c.input);
        EXPECT_EQ(script.runKeepingVariables(), 0) << script.errors();
        EXPECT_TRUE(script.var("v") == c.expected) << script.var("v").asString();
    }
}

// A negative or non-INT length aborts with result 3; a length far beyond the input fails the read
// with an error but ends with 0; v keeps 1 each time.
TEST(ScriptInput, BadLengthsFailWithAMessage) {
    struct Case {
        std::string length;
        int result;
        std::string errors;
    } cases[] = {
        {"-1", 3, w1252("Fehler: INPUT-Länge ist negativ: -1\r\n")},
        {"\"5\"", 3, w1252("Fehler: INPUT-Länge ist kein INT.\r\n")},
        // far more than the input holds: nothing of that size is allocated
        {std::to_string(INT_MAX), 0, "Fehler: Eingabedatei konnte nicht gelesen werden\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Script script(program({sc::define(sc::K_INT, "v", "1"), sc::input(2, "v", c.length)}));
        script.in.str("12345");
        EXPECT_EQ(script.runKeepingVariables(), c.result);
        EXPECT_EQ(script.errors(), c.errors);
        EXPECT_TRUE(script.var("v") == DataType(1)) << "the variable is left alone";
    }
}

// parseInt skips leading blanks, takes one sign right before the digits, stops at the first
// non-digit and clamps to INT_MAX or INT_MIN; "- 3" and texts without digits give 0.
TEST(ScriptInput, ParsesDecimalIntegers) {
    struct Case {
        std::string bytes;
        int expected;
    } cases[] = {
        {"  42x", 42}, {"-7", -7},          {"+5", 5},
        {"abc", 0},    {"", 0},             {"99999999999", INT_MAX},
        {"- 3", 0},    {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DMScriptElementInput::parseInt(c.bytes), c.expected);
    }
}

TEST(ScriptOutput, WritesValuesAsText) {
    // DOUBLE prints with two decimals and BOOL as TRUE or FALSE; with badbit set the same kind of
    // program ends with result 3.
    Script script(program(outputs({"1.5", "\"|\"", "~T", "\"|\"", "7", "\"|\"", "~F"})));
    ASSERT_NE(script.root, nullptr);
    EXPECT_EQ(script.run(), 0);
    EXPECT_EQ(script.out.str(), "1.50|TRUE|7|FALSE");

    Script failed(program(outputs({"1"})));
    failed.out.setstate(std::ios::badbit);
    EXPECT_EQ(failed.run(), 3);
}

TEST(ScriptPrint, EvaluatesForItsSideEffectsOnly) {
    // PRINT evaluates its expression, an extension call that leaves 42 in the selected node A, and
    // writes nothing to the output.
    Script script(program({sc::select("A", {}, sc::print("callExtension(test, 42)"))}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    EXPECT_EQ(script.run(), 0);
    EXPECT_EQ(script.out.str(), "");
    EXPECT_EQ(script.tree.A->get().getInt(), 42);
}

TEST(ScriptFileDialog, AsksTheHostAndKeepsTheAnswer) {
    const std::vector<ScriptElement> statements = {
        sc::fileDialog(1, "\"Open\"", "\"/tmp/start.txt\"", "\"*.txt\"", "\"txt\"")};
    {
        // Without a host dialog the run ends with 3 and _fileName is never set.
        Script noHost(program(statements));
        EXPECT_EQ(noHost.runKeepingVariables(), 3);
        EXPECT_FALSE(noHost.var("_fileName").valid());
    }
    // Created before the scripts below, the dialog records each request it gets and answers with
    // chosen.
    hosttest::RecordingFileDialog dialog;
    {
        // Kind 1 asks for an "open" dialog; cancelling sets _fileDialogCanceled and leaves the
        // initial file in _fileName.
        Script cancelled(program(statements));
        EXPECT_EQ(cancelled.runKeepingVariables(), 0);
        EXPECT_TRUE(cancelled.var("_fileDialogCanceled") == DataType(true));
        EXPECT_TRUE(cancelled.var("_fileName") == DataType("/tmp/start.txt"));
        ASSERT_EQ(dialog.calls.size(), 1u);
        EXPECT_EQ(dialog.calls[0].kind, "open");
        EXPECT_EQ(dialog.calls[0].caption, "Open");
        EXPECT_EQ(dialog.calls[0].initialFile, DMFileName("/tmp/start.txt").compose());
        EXPECT_EQ(dialog.calls[0].filter, "*.txt");
        EXPECT_EQ(dialog.calls[0].suffix, "txt");
    }
    // Once chosen is set the dialog answers with that file, so kind 2, a "save" dialog, stores its
    // composed name and cancel false.
    dialog.chosen = DMFileName("/tmp/chosen.txt");
    {
        Script chosen(program({sc::fileDialog(2, "\"\"", "\"/tmp/start.txt\"", "\"\"", "\"\"")}));
        EXPECT_EQ(chosen.runKeepingVariables(), 0);
        EXPECT_TRUE(chosen.var("_fileDialogCanceled") == DataType(false));
        EXPECT_TRUE(chosen.var("_fileName") == DataType(dialog.chosen.compose()));
        EXPECT_EQ(dialog.calls.back().kind, "save");
    }
    // Kind 3 and a non-STRING caption both end with 3 and no error text, and neither reaches the
    // dialog, as the unchanged call count shows.
    const std::size_t calls = dialog.calls.size();
    for (const ScriptElement& refused : {sc::fileDialog(3, "\"\"", "\"a\"", "\"\"", "\"\""),
                                         sc::fileDialog(1, "1", "\"a\"", "\"\"", "\"\"")}) {
        Script script(program({refused}));
        EXPECT_EQ(script.runKeepingVariables(), 3);
        EXPECT_EQ(script.errors(), "");
    }
    EXPECT_EQ(dialog.calls.size(), calls);
}
