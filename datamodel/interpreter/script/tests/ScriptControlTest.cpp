// The control statements: loops, branches, node selection, TRY and ERROR,
// Define, Assign, RETURN and DELETE.

#include "datamodel/interpreter/script/DMScriptControlElements.h"
#include "datamodel/interpreter/script/tests/ScriptTestSupport.h"
#include "datamodel/model/DMExternalDataBuffer.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeData.h"
#include "testkit/ScriptAssemblerStatements.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using testkit::ScriptElement;
namespace sc = testkit::script;
using scripttest::program;
using scripttest::Script;

namespace {

// Loads the statements and runs them, keeping the root block's variables.
struct ScriptRun : Script {
    // The constructor loads the program and runs it at once, so each test only reads the finished
    // run; when loading fails, root stays null, errors() shows why, and result keeps -1.
    explicit ScriptRun(const std::vector<ScriptElement>& statements) : Script(program(statements)) {
        EXPECT_NE(root, nullptr) << errors();
        // runKeepingVariables keeps the root block's variable table after the run, which is what
        // lets the tests read var(...) once execution is over.
        if (root) result = runKeepingVariables();
    }
    // -1 marks a run that never started because the program did not load; the tests' own result
    // checks use 0, 2 and 3.
    int result = -1;
};

// Reads the INT cell "F" of row number row under the tree's node T; the SELECT tests use it to see
// which row a body wrote to.
int rowValue(interptest::Tree& tree, std::uint16_t row) {
    return tree.T->getNodeNum(row)->getNode(NDX("F"))->get().getInt();
}

}  // namespace

// The loop increments i from 0 until i < 5 fails, so i ends at 5, the run returns 0 and no error
// text is written.
TEST(ScriptWhile, CountsUntilTheConditionFails) {
    ScriptRun run({sc::define(sc::K_INT, "i", "0"), sc::whileLoop("i < 5", sc::assign("i = i + 1"))});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.var("i").getInt(), 5);
    EXPECT_EQ(run.errors(), "");
}

// INT 1 is no BOOL: the error is written once and the context stops, so neither the loop body nor
// the following assignment to [B] runs, and A and B keep their tree values 1 and 2.
TEST(ScriptWhile, ConditionThatIsNoBoolIsReportedOnce) {
    ScriptRun run({sc::whileLoop("1", sc::assign("[A] = 9")), sc::assign("[B] = 9")});
    EXPECT_EQ(run.errors(), "Fehler: Der Bedingungsausdruck (1) im WHILE Befehl ergibt keinen BOOL.\r\n");
    EXPECT_TRUE(run.context->stop());
    EXPECT_EQ(run.tree.A->get().getInt(), 1);
    EXPECT_EQ(run.tree.B->get().getInt(), 2);
}

// With a false condition the body never runs and the result depends only on the output stream's
// state; the same program returns 3 once that stream has failed.
TEST(ScriptWhile, FalseConditionEndsWithTheStreamCheck) {
    ScriptRun clean({sc::whileLoop("~F", sc::assign("[A] = 9"))});
    EXPECT_EQ(clean.result, 0);
    EXPECT_EQ(clean.tree.A->get().getInt(), 1);

    Script failed(program({sc::whileLoop("~F", sc::assign("[A] = 9"))}));
    ASSERT_NE(failed.root, nullptr);
    failed.out.setstate(std::ios::failbit);
    EXPECT_EQ(failed.run(), 3);
}

// Each case gives the bounds, how often the body runs and the last value seen in i; a first bound
// above the last, as in 1..0, runs the body zero times.
TEST(ScriptFor, RangesRunFromFirstToLastInclusive) {
    struct Case {
        std::string first;
        std::string last;
        int runs;
        int lastValue;
    } cases[] = {
        {"1", "0", 0, 0},
        {"3", "3", 1, 3},
        {"1", "5", 5, 5},
        {"-2", "0", 3, 0},
        // The counter must not wrap around after the largest INT.
        {std::to_string(INT_MAX) + " - 1", std::to_string(INT_MAX), 2, INT_MAX},
    };
    for (const Case& c : cases) {
        // For INT_MAX - 1 .. INT_MAX the body must run exactly twice, ending at INT_MAX instead of
        // wrapping past it and going on.
        SCOPED_TRACE(c.first + ".." + c.last);
        ScriptRun run({sc::define(sc::K_INT, "n", "0"), sc::define(sc::K_INT, "seen", "0"),
                       sc::forRange(sc::K_INT, "i", c.first, c.last,
                                    sc::block({sc::assign("n = n + 1"), sc::assign("seen = i")}))});
        EXPECT_EQ(run.result, 0) << run.errors();
        EXPECT_EQ(run.var("n").getInt(), c.runs) << run.errors();
        EXPECT_EQ(run.var("seen").getInt(), c.lastValue);
        // A loop variable that FOR defines itself belongs to the loop, so after the run it is not
        // in the root table.
        EXPECT_FALSE(run.var("i").valid());
    }
}

TEST(ScriptFor, WithoutOwnVariableTheLoopUsesAnOuterOne) {
    // K_NONE makes FOR define no variable and count with the outer k, which is left at the last
    // bound, 3.
    ScriptRun run({sc::define(sc::K_INT, "k", "0"), sc::forRange(sc::K_NONE, "k", "1", "3", sc::block())});
    EXPECT_EQ(run.errors(), "");
    EXPECT_EQ(run.var("k").getInt(), 3);
}

// INPUT replaces the variable's entry in its table; the next turn must set
// the variable the body then reads, not the entry it held before.
TEST(ScriptFor, TheLoopVariableFollowsABodyThatReplacesIt) {
    // Each turn reads "100" into i with INPUT of kind INT and length 3; s reaches 1 + 2 + 3 = 6
    // only if the loop writes 2 and then 3 into the entry the body reads after INPUT replaced it.
    Script script(program({sc::define(sc::K_INT, "s", "0"), sc::define(sc::K_INT, "i", "0"),
                           sc::forRange(sc::K_NONE, "i", "1", "3",
                                        sc::block({sc::assign("s = s + i"), sc::input(2, "i", "3")}))}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    script.in.str("100100100");
    EXPECT_EQ(script.runKeepingVariables(), 0);
    EXPECT_EQ(script.errors(), "");
    EXPECT_EQ(script.var("s").getInt(), 6);
}

// Each bad FOR reports its own message and the run still ends with result 0, so these errors do
// not abort execution.
TEST(ScriptFor, RangeErrors) {
    struct Case {
        const char* what;
        ScriptElement loop;
        std::string message;
    } cases[] = {
        {"undefined outer variable", sc::forRange(sc::K_NONE, "nope", "1", "2", sc::block()),
         "Fehler: FOR-Variable ist nicht definiert\r\n"},
        {"DOUBLE variable", sc::forRange(sc::K_DOUBLE, "d", "1", "2", sc::block()),
         "Fehler: FOR-Variable ist kein INT\r\n"},
        {"text bound", sc::forRange(sc::K_INT, "i", "1", "\"2\"", sc::block()),
         "Fehler: FOR-Bereichs-Definition hat falschen Typ\r\n"},
        {"each over an INT", sc::forEach(sc::K_NONE, "v", "5", sc::block()),
         "Fehler: FOR-EACH-Ausdruck ist kein CONTAINER\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run({c.loop});
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.errors(), c.message);
    }
}

TEST(ScriptFor, EachGivesTheElementsWithTheirOwnKind) {
    // Although v is declared CHAR, each list element keeps its own kind, so the two-letter texts
    // join to "abcdef" instead of being cut to single characters.
    ScriptRun run({sc::define(sc::K_STRING, "s", "\"\""),
                   sc::forEach(sc::K_CHAR, "v", "makeList(\"ab\", \"cd\", \"ef\")", sc::assign("s = s + v"))});
    EXPECT_EQ(run.errors(), "");
    EXPECT_EQ(run.var("s").getString(), "abcdef");

    // An empty list runs the body zero times and is no error, so n stays 0.
    ScriptRun empty({sc::define(sc::K_INT, "n", "0"), sc::forEach(sc::K_NONE, "v", "makeList()", sc::assign("n = 1"))});
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.var("n").getInt(), 0);
}

// Value 1 matches a case without body and falls into case 2's body, giving "A"; 5 matches the last
// bodiless case and reaches the default, or nothing without one; 4 matches no case and takes only
// the default.
TEST(ScriptSwitchCase, EqualCaseRunsItsBodyOrFallsThrough) {
    struct Case {
        const char* value;
        bool withDefault;
        const char* ran;
    } cases[] = {
        {"1", true, "A"}, {"2", true, "A"}, {"3", true, "B"}, {"4", true, "D"},
        {"4", false, ""}, {"5", true, "D"}, {"5", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " default " << c.withDefault);
        // ScriptElement::none() stands for the missing default, so cases without default leave r
        // as defined, empty.
        const ScriptElement fallback = c.withDefault ? sc::assign("r = \"D\"") : ScriptElement::none();
        ScriptRun run({sc::define(sc::K_STRING, "r"),
                       sc::switchCase(c.value,
                                      {{"1", ScriptElement::none()},
                                       {"2", sc::assign("r = \"A\"")},
                                       {"3", sc::assign("r = \"B\"")},
                                       // An equal last case without body falls through to the default.
                                       {"5", ScriptElement::none()}},
                                      fallback)});
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.var("r").getString(), c.ran);
    }
}

// A non-BOOL condition reports its error and runs neither branch, so A keeps its tree value 1, yet
// the run still returns 0.
TEST(ScriptIfElse, BranchesAndConditionErrors) {
    struct Case {
        const char* condition;
        bool withElse;
        int a;
        const char* message;
    } cases[] = {
        {"~T", true, 10, ""},
        {"~F", true, 20, ""},
        {"~F", false, 1, ""},
        {"1", true, 1, "Fehler: Der IF-Ausdruck (1) liefert keinen BOOL.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        ScriptRun run({c.withElse ? sc::ifElse(c.condition, sc::assign("[A] = 10"), sc::assign("[A] = 20"))
                                  : sc::ifElse(c.condition, sc::assign("[A] = 10"))});
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.tree.A->get().getInt(), c.a);
        EXPECT_EQ(run.errors(), c.message);
    }
}

// ERROR inside TRY ends the TRY body before [A] = 9, sets _tryFailed and stores the message with
// its line ending in _tryErrorMsg; the error is counted as handled, written nowhere and does not
// stop the context, so [B] = 9 still runs.
TEST(ScriptTry, CaughtErrorIsMovedIntoVariablesAndTheRunGoesOn) {
    ScriptRun run({sc::tryBlock(sc::block({sc::error("\"kaputt\""), sc::assign("[A] = 9")})), sc::assign("[B] = 9")});
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.var("_tryFailed").getBool());
    EXPECT_EQ(run.var("_tryErrorMsg").getString(), "kaputt\r\n");
    EXPECT_EQ(run.errors(), "");
    EXPECT_FALSE(run.context->stop());
    EXPECT_EQ(run.context->handledErrorCount(), 1);
    EXPECT_EQ(run.tree.A->get().getInt(), 1);
    EXPECT_EQ(run.tree.B->get().getInt(), 9);
}

TEST(ScriptTry, WithoutErrorOnlyTheFailedFlagIsWritten) {
    // When the TRY body succeeds only _tryFailed is written, as false, so a _tryErrorMsg defined
    // before keeps "alt".
    ScriptRun run({sc::define(sc::K_STRING, "_tryErrorMsg", "\"alt\""), sc::tryBlock(sc::assign("[A] = 3"))});
    EXPECT_FALSE(run.var("_tryFailed").getBool());
    EXPECT_EQ(run.var("_tryErrorMsg").getString(), "alt");
    EXPECT_EQ(run.tree.A->get().getInt(), 3);
}

TEST(ScriptTry, ReturnPassesThroughAndAnEarlierStopStays) {
    // RETURN inside TRY is not caught: the run ends with result 2, the returned 4 lands in the
    // static sm_lastReturnValue, and [B] = 9 never runs.
    ScriptRun run({sc::tryBlock(sc::ret("4")), sc::assign("[B] = 9")});
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(DMScriptElementReturn::sm_lastReturnValue.getInt(), 4);
    EXPECT_EQ(run.tree.B->get().getInt(), 2);
}

TEST(ScriptError, ReportsTheValueAsTextAndAborts) {
    // ERROR writes its value as text, here the DOUBLE 1.5 as "1.50", and aborts with result 3
    // before [A] = 9.
    ScriptRun run({sc::error("1.5"), sc::assign("[A] = 9")});
    EXPECT_EQ(run.result, 3);
    EXPECT_EQ(run.errors(), "1.50\r\n");
    EXPECT_EQ(run.tree.A->get().getInt(), 1);
}

// An empty initial text gives the kind's zero, INT 2 becomes DOUBLE 2.0 in a DOUBLE variable, and
// 2.5 cannot initialise an INT, so the message names the text and i stays INT 0.
TEST(ScriptDefine, InitialValuesFollowTheVariableKind) {
    struct Case {
        std::uint8_t kind;
        const char* initial;
        DataType expected;
        const char* message;
    } cases[] = {
        {sc::K_INT, "", DataType(0), ""},
        {sc::K_INT, "7", DataType(7), ""},
        {sc::K_DOUBLE, "2", DataType(2.0), ""},
        {sc::K_INT, "2.5", DataType(0), "Fehler: Initialisierung einer Variablen ist fehlgeschlagen: i = 2.5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        ScriptRun run({sc::define(c.kind, "i", c.initial)});
        EXPECT_EQ(run.errors(), c.message);
        EXPECT_EQ(run.var("i").getType(), c.expected.getType());
        EXPECT_TRUE(run.var("i") == c.expected);
    }
}

TEST(ScriptDefine, InitialValueSeesTheOuterVariableOfTheSameName) {
    // The inner definition's initial value x + 1 is evaluated while only the outer x exists, so it
    // reads 5 and [A] becomes 6.
    ScriptRun run({sc::define(sc::K_INT, "x", "5"),
                   sc::block({sc::define(sc::K_INT, "x", "x + 1"), sc::assign("[A] = x")}),
                   sc::define(sc::K_INT, "x", "99")});
    EXPECT_EQ(run.tree.A->get().getInt(), 6);
    // A second definition in the same table leaves the first value.
    EXPECT_EQ(run.var("x").getInt(), 99);
}

TEST(ScriptSelect, SelectsTheNodeOfTheFirstTrueCase) {
    // SELECT takes the first case whose condition is TRUE: ~F is passed over, INT 1 counts as not
    // TRUE without an error, so T is selected and SELECTNUM 2 writes row 2; afterwards the
    // selection is back at the root.
    ScriptRun run({sc::select("", {{"~F", "A"}, {"1", "B"}, {"~T", "T"}}, sc::selectNum("2", sc::assign("[F] = 99")))});
    EXPECT_EQ(run.errors(), "");
    EXPECT_EQ(rowValue(run.tree, 2), 99);
    EXPECT_EQ(rowValue(run.tree, 1), 10);
    EXPECT_EQ(run.context->selNode(), run.tree.root.get());
}

TEST(ScriptSelect, FirstTrueCaseWithMissingPathIsAnError) {
    // Only the first TRUE case counts: its path "Nope" does not resolve, so the error is reported
    // and the body skipped even though the next case would resolve.
    ScriptRun run({sc::select("T", {{"~T", "Nope"}, {"~T", "T"}}, sc::assign("[A] = 9"))});
    // Only the start and the end of the message are fixed here, not the path text in between.
    EXPECT_EQ(run.errors().rfind("Fehler: Der Knoten in >", 0), 0u) << run.errors();
    EXPECT_NE(run.errors().find("< konnte nicht selektiert werden.\r\n"), std::string::npos);
    EXPECT_EQ(run.tree.A->get().getInt(), 1);

    // With no TRUE case the statement falls back to its own path "T", so SELECTNUM 1 writes row 1.
    ScriptRun byDefault({sc::select("T", {{"~F", "A"}}, sc::selectNum("1", sc::assign("[F] = 5")))});
    EXPECT_EQ(byDefault.errors(), "");
    EXPECT_EQ(rowValue(byDefault.tree, 1), 5);
}

TEST(ScriptSelectNum, IndexOutsideTheRowsIsAnError) {
    // Only rows 1 and 2 of T exist, so 0, 3, -1 and 70000 each fail with the index echoed in the
    // message, and the selection returns to the root.
    for (const char* index : {"0", "3", "-1", "70000"}) {
        SCOPED_TRACE(index);
        ScriptRun run({sc::select("T", {}, sc::selectNum(index, sc::assign("[F] = 5")))});
        EXPECT_EQ(run.errors(),
                  std::string("Fehler: Der Knoten-Index (") + index + ") konnte nicht selektiert werden.\r\n");
        EXPECT_EQ(run.context->selNode(), run.tree.root.get());
    }
}

TEST(ScriptSelect, BodyErrorKeepsTheStackBalanced) {
    // ERROR in a SELECT body aborts the run with result 3, and the selection still returns to the
    // root node.
    ScriptRun run({sc::select("T", {}, sc::error("\"x\""))});
    EXPECT_EQ(run.result, 3);
    EXPECT_EQ(run.context->selNode(), run.tree.root.get());
}

TEST(ScriptDelete, ResetsTheSelectedNodeOrTheNamedOne) {
    // DELETE without a name resets the node SELECT chose (A to 0, B untouched), with a name it
    // resets that node, and an unknown name only reports an error.
    ScriptRun self({sc::select("A", {}, sc::del())});
    EXPECT_EQ(self.errors(), "");
    EXPECT_EQ(self.tree.A->get().getInt(), 0);
    EXPECT_EQ(self.tree.B->get().getInt(), 2);

    ScriptRun named({sc::del("B")});
    EXPECT_EQ(named.tree.B->get().getInt(), 0);

    ScriptRun missing({sc::del("Nope")});
    EXPECT_EQ(missing.errors(), "Fehler: DELETE-Knoten nicht gefunden\r\n");
}

TEST(ScriptAssign, FailureNamesTheText) {
    // A STRING cannot go into the INT node A; the message repeats the whole assignment text.
    ScriptRun run({sc::assign("[A] = \"text\"")});
    EXPECT_EQ(run.errors(), "Fehler: Zuweisung ist fehlgeschlagen: [A] = \"text\"\r\n");
}

TEST(ScriptAssign, AValueTheExternalStoreRefusesIsNotTaken) {
    // Ext is marked external with a user store, whose slot gets a buffer without a file; the
    // refused write must leave the value, the node's clean state and the data file's Unchanged
    // state as they were.
    Script script(program({sc::assign("[Ext] = 7")}));
    ASSERT_TRUE(script.loaded) << script.errors();
    auto* external = script.tree.root->add<NodeInt>("Ext");
    external->options(Node::OPT_EXTERNAL | Node::OPT_EXT_USER, true);
    // A store without a file keeps values in memory and refuses every write.
    script.tree.context.m_externalData[DMSchemaContext::externalBufferIndex(false, true, false)].reset(
        new DMExternalDataBuffer);
    // setClean and setDataState(Unchanged) set the baseline that the three checks after the run
    // compare against.
    script.tree.root->setClean();
    DataFile& file = script.tree.context.getDataFile();
    file.setDataState(DataFile::Unchanged);

    script.runKeepingVariables();
    EXPECT_EQ(script.errors(), "Fehler: Zuweisung ist fehlgeschlagen: [Ext] = 7\r\n");
    EXPECT_EQ(external->value(), 0);
    EXPECT_FALSE(external->isDirty());
    EXPECT_EQ(file.getDataState(), DataFile::Unchanged);
}

TEST(ScriptElements, ReportTheirTypesAndNames) {
    struct Case {
        std::unique_ptr<DMScriptElement> element;
        int type;
        const char* name;
    };
    // type() and typeName() answer per element class without loaded content, so elements built
    // with a null argument are enough.
    Case cases[] = {
        {std::make_unique<DMScriptElementWhile>(nullptr), 2, "WHILE"},
        {std::make_unique<DMScriptElementSelect>(nullptr), 3, "SELECT"},
        {std::make_unique<DMScriptElementSelectNum>(nullptr), 4, "SELECTNUM"},
        {std::make_unique<DMScriptElementIfElse>(nullptr), 5, "IF ELSE"},
        {std::make_unique<DMScriptElementAssign>(nullptr), 6, "Assign"},
        {std::make_unique<DMScriptElementError>(nullptr), 10, "ERROR"},
        {std::make_unique<DMScriptElementDefine>(nullptr), 11, "Variablendeklaration"},
        {std::make_unique<DMScriptElementReturn>(nullptr), 14, "RETURN"},
        {std::make_unique<DMScriptElementFor>(nullptr), 15, "FOR"},
        {std::make_unique<DMScriptElementSwitchCase>(nullptr), 16, "SWITCH_CASE"},
        {std::make_unique<DMScriptElementTry>(nullptr), 18, "TRY"},
        {std::make_unique<DMScriptElementDelete>(nullptr), 19, "DELETE"},
        {std::make_unique<DMScriptElementBlock>(nullptr), 1, "Block"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.element->type(), c.type);
        EXPECT_STREQ(c.element->typeName(), c.name);
    }
}

// String id 999 lies outside the program's string table and reads as empty text, so each statement
// fails with its usual message around an empty text while the run still returns 0.
TEST(ScriptElements, StringIdsOutsideTheTableReadAsEmptyTexts) {
    struct Case {
        const char* what;
        ScriptElement statement;
        std::string message;
    } cases[] = {
        {"WHILE", ScriptElement(sc::WHILE).u16(999).child(sc::block()),
         "Fehler: Der Bedingungsausdruck () im WHILE Befehl ergibt keinen BOOL.\r\n"},
        {"Assign", ScriptElement(sc::ASSIGN).u16(999), "Fehler: Zuweisung ist fehlgeschlagen: \r\n"},
        {"SELECT", ScriptElement(sc::SELECT).u16(999).u16(1).u16(999).u16(999).child(sc::block()),
         "Fehler: Der Knoten in >"},
        {"DELETE", ScriptElement(sc::DELETE).u16(999), "Fehler: DELETE-Knoten nicht gefunden\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run({c.statement});
        EXPECT_EQ(run.result, 0);
        // Only the message's start is compared, since SELECT's message goes on past the empty
        // path.
        EXPECT_EQ(run.errors().substr(0, c.message.size()), c.message);
    }
}
