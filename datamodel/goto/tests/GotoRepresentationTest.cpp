// Executing jump targets: index expressions evaluated over the data model,
// root and default branch elements, destination controls, error texts and
// copies that outlive their client.

#include "testkit/model/InterpreterTestTree.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/goto/TdlPathMgrClient.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace GotoNavigation;

namespace {

std::string pathText(const GotoRepresentation& rep) { return rep.toString(); }

}  // namespace

// Each text is executed against the test tree and must come back valid, with its source kept
// verbatim and its index expressions replaced by their values. For example, "/.A.(1+1)" gives
// "(2)", and with [B] reading 2 in the tree, "([B] * 2)" gives "(4)".
TEST(GotoRepresentationTest, ExecutesTargetsIntoPathTexts) {
    interptest::Tree tree;
    struct Case {
        const char* text;
        int defaultBranch;
        const char* expected;
    };
    const Case cases[] = {
        {"/.A.(1+1)", -1, "Pfad=/.A.(2)"},
        {"A", 2, "Pfad=@(2)A"},
        {"@(1)A", 2, "Pfad=@(1)A"},
        {"/.A", 3, "Pfad=@(3)/.A"},
        {"/.A.B ? C", -1, "Pfad=/.A.B ? C"},
        {"A !", -1, "Pfad=A ! "},
        {"a ! b ? c", -1, "Pfad=a ! b ? c"},
        {"^.*.x.([B] * 2)", -1, "Pfad=^.*.x.(4)"},
        {"A->Feld.([A]+1).Spalte", -1, "Pfad=A->Feld.(2).Spalte"},
        {"A->Feld", -1, "Pfad=A->Feld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExecuteContext context(nullptr, tree.root.get());
        // A default branch of -1 adds nothing; any other value is printed as an "@(n)" prefix, so
        // 2 on "A" gives "@(2)A", while an explicit "@(1)" wins over the default.
        context.defaultBranch = c.defaultBranch;
        GotoRepresentation rep(c.text, context);
        EXPECT_TRUE(rep.isValid());
        EXPECT_EQ("", rep.getErrorMsg());
        EXPECT_EQ(c.text, rep.getSourceString());
        EXPECT_EQ(c.expected, pathText(rep));
    }
}

TEST(GotoRepresentationTest, ElementsAndControlOfAPath) {
    interptest::Tree tree;
    ExecuteContext context(nullptr, tree.root.get());
    context.defaultBranch = 3;
    // The default branch 3 becomes the first element, then come the root, the name A and record
    // index 2; the part after "->" is not an element but the control, with its row and column.
    GotoRepresentation rep("/.A.(2)->Feld.(2).Spalte", context);
    ASSERT_EQ(1, rep.getPathCount());
    const auto& elements = rep.getPath(0).getElements();
    ASSERT_EQ(4u, elements.size());
    const std::uint32_t kinds[] = {E_ElementBranch, E_ElementRoot, E_ElementName, E_ElementRecordIndex};
    const int values[] = {3, 0, 0, 2};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kinds[i], elements[i].kind);
        EXPECT_EQ(values[i], elements[i].value);
    }
    EXPECT_EQ("A", elements[2].name);
    ASSERT_NE(nullptr, rep.getPath(0).getControl());
    EXPECT_EQ("Feld", rep.getPath(0).getControl()->controlName);
    EXPECT_EQ(2, rep.getPath(0).getControl()->row);
    EXPECT_EQ("Spalte", rep.getPath(0).getControl()->columnName);
}

// Invalid results hold no path and an error text: for a non-integer index, for an expression with
// no current node, or for a syntax error, whose text names the column and marks the spot.
TEST(GotoRepresentationTest, FailuresLeaveNoPathsAndAnErrorText) {
    interptest::Tree tree;
    struct Case {
        const char* text;
        bool withNode;
        std::string error;
    };
    const Case cases[] = {
        {"A.([S])", true, "INT erwartet. Wert:[S]"},
        {"A.(1) ! B.(1.5)", true, "INT erwartet. Wert:1.5"},
        {"A.(1)", false, "executeContext.pCurrentNode == NULL"},
        {"A->F.(1)", false, "executeContext.pCurrentNode == NULL"},
        {"A->F.([S])", true, "Ausdruck liefert kein INT:[S]"},
        {"A..B", true, "Konnte den Ausdruck 'A..B' nicht auswerten\r\n.Unerwarteter . (Punkt).  ( Spalte 3 )\r\nA..*B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A null node fails even "A.(1)", whose index is a constant.
        ExecuteContext context(nullptr, c.withNode ? tree.root.get() : nullptr);
        GotoRepresentation rep(c.text, context);
        EXPECT_FALSE(rep.isValid());
        EXPECT_EQ(0, rep.getPathCount());
        EXPECT_EQ(c.error, rep.getErrorMsg());
    }
    // Without expressions no node is needed.
    EXPECT_TRUE(GotoRepresentation("A", ExecuteContext(nullptr, nullptr)).isValid());
}

// The client keeps its expression and executes it anew on each call; a copy of the result no
// longer follows the data.
TEST(GotoRepresentationTest, ClientReexecutesAndCopiesStayIntact) {
    interptest::Tree tree;
    TdlPathMgrClient client;
    EXPECT_EQ("GOTO-ERROR! Kein Sprungziel gesetzt", client.toString());
    ExecuteContext context(nullptr, tree.root.get());
    client.setGotoExpression("T.([A])->X.([B])");
    // Taken by value, so it keeps T.(1) after A changes below.
    GotoRepresentation copy = client.execute(context);
    EXPECT_EQ("Pfad=T.(1)->X.(2)", copy.toString());

    // The next execution follows the data; the copy keeps its values.
    tree.A->set(DataType(2), NDX(), 0);
    EXPECT_EQ("Pfad=T.(2)->X.(2)", client.execute(context).toString());
    EXPECT_EQ("Pfad=T.(1)->X.(2)", copy.toString());

    // A failed execution keeps the last good source text.
    client.setGotoExpression("T..");
    const GotoRepresentation& failed = client.execute(context);
    EXPECT_FALSE(failed.isValid());
    EXPECT_EQ("T.([A])->X.([B])", failed.getSourceString());
    copy = failed;
    // Assignment carries the invalid state and the error text over a good copy.
    EXPECT_FALSE(copy.isValid());
    EXPECT_EQ(failed.getErrorMsg(), copy.getErrorMsg());
}

namespace {
// Resolves only id 7, to the string that context points at; every other id gives an empty string.
std::string textOfId(std::uint16_t id, void* context) {
    return id == 7 ? *static_cast<std::string*>(context) : std::string();
}
}  // namespace

TEST(GotoRepresentationTest, TargetsReadAsStringIds) {
    interptest::Tree tree;
    ExecuteContext context(nullptr, tree.root.get());

    std::istringstream zero(std::string("\0\0", 2));
    TdlPathMgrClient empty;
    ASSERT_TRUE(empty.read(zero, DMStringRes()));
    EXPECT_EQ("GOTO-ERROR! Kein Sprungziel gesetzt", empty.toString());
    // A client with no target executes to an invalid result with an empty error text, unlike a
    // parse failure.
    const GotoRepresentation& none = empty.execute(context);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ("", none.getErrorMsg());

    DMStringRes table;
    ASSERT_EQ(2, table.addString("/.B.(2)"));
    std::istringstream two(std::string("\x02\x00\x63\x00", 4));
    TdlPathMgrClient fromTable;
    // Each read takes the next id from the shared stream: the first reader gets the id addString
    // returned, the second gets one the table lacks, and a third finds nothing left.
    ASSERT_TRUE(fromTable.read(two, table));
    EXPECT_EQ("Pfad=/.B.(2)", fromTable.execute(context).toString());
    TdlPathMgrClient unknownId;
    ASSERT_TRUE(unknownId.read(two, table));  // id 99: the table holds none
    EXPECT_FALSE(unknownId.execute(context).isValid());
    EXPECT_FALSE(unknownId.read(two, table));  // stream exhausted

    std::string target = "A.(3)";
    // The converter holds a pointer to target, so each lookup sees later changes to it.
    const StringIdToString converter{&textOfId, &target};
    std::istringstream seven(std::string("\x07\x00", 2));
    TdlPathMgrClientLateExpansion late;
    ASSERT_TRUE(late.readLateExpansion(seven));
    // Late expansion stores the id unresolved, so the plain toString still reports no target,
    // while toString with the converter gives the raw text rather than a "Pfad=" path.
    EXPECT_EQ("GOTO-ERROR! Kein Sprungziel gesetzt", late.TdlPathMgrClient::toString());
    EXPECT_EQ("A.(3)", late.toString(converter));
    target = "A.(4)";
    // The id is resolved at execution, so the changed target "A.(4)" is what gets executed.
    EXPECT_EQ("Pfad=A.(4)", late.executeLateExpansion(ExecuteContextStringConv(nullptr, tree.root.get(), converter)).toString());
}
