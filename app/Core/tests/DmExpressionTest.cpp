// Expressions with a kept result, the interpreter with variables of its
// own, and node attributes.

#include "app/Core/DmAttribute.h"
#include "app/Core/DmExpression.h"
#include "app/Core/DmInterpreterEx.h"

#include "GatewayFixture.h"
#include "datamodel/model/Node.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DmExpressionTest : public GatewayFixture {
protected:
    // Werte holds one child of each kind the tests read, while Anderes holds only Text, so an
    // expression evaluated below Anderes misses Zahl.
    void SetUp() override {
        GatewayFixture::SetUp();
        loadNodes({N::record("Werte", {N::integer("Zahl", "3"), N::real("Quote", "2.5"), N::string("Text", "\"abc\""),
                                       N::currency("Betrag", "12.50c"), N::boolean("Flag", "~T")}),
                   N::record("Anderes", {N::string("Text", "\"x\"")})});
    }
    Node* node(const char* path) { return gateway().GetNode(NDX(path)); }

    // One interpreter, held by cRef and shared by every expression made in a test, so variables
    // set on it are seen by all of them.
    cRef<cDmInterpreterEx> interpreter{new cDmInterpreterEx};
};

TEST_F(DmExpressionTest, EvaluateTellsWhetherTheValueChanged) {
    cDmExpression expression("[Zahl] * 2", interpreter);
    // An expression has no value until its first evaluation.
    EXPECT_FALSE(expression.IsValid());
    // Evaluate returns true only when the result differs from the kept one: 3 * 2 gives 6 the
    // first time and the same 6 the second time.
    EXPECT_TRUE(expression.Evaluate(node("/.Werte")));
    EXPECT_FALSE(expression.Evaluate(node("/.Werte"))) << "nothing changed";
    EXPECT_EQ(expression.GetLong(), 6);

    ASSERT_TRUE(gateway().Set(NDX("/.Werte.Zahl"), 5));
    // After Zahl becomes 5, the result changes from 6 to 10.
    EXPECT_TRUE(expression.Evaluate(node("/.Werte")));
    EXPECT_EQ(expression.GetLong(), 10);

    // Below a node without "Zahl" the text fails: the last value stays.
    EXPECT_FALSE(expression.Evaluate(node("/.Anderes")));
    EXPECT_TRUE(expression.IsValid());
    EXPECT_EQ(expression.GetLong(), 10);

    // Without an interpreter no evaluation happens and Evaluate reports no change.
    EXPECT_FALSE(cDmExpression("1", cRef<cDmInterpreterEx>()).Evaluate(nullptr)) << "no interpreter";
}

TEST_F(DmExpressionTest, ClearAndCopiesStartWithoutAValue) {
    cDmExpression expression("[Text]", interpreter);
    ASSERT_TRUE(expression.Evaluate(node("/.Werte")));

    const cDmExpression copy(expression);
    EXPECT_EQ(copy.GetExpression(), "[Text]");
    // A copy takes only the expression text, not the kept result.
    EXPECT_FALSE(copy.IsValid()) << "a copy is evaluated on its own";

    cDmExpression assigned("1", interpreter);
    // A constant needs no node, so a null node is allowed here.
    ASSERT_TRUE(assigned.Evaluate(nullptr));
    assigned = copy;
    EXPECT_EQ(assigned.GetExpression(), "[Text]");
    // Assignment replaces the text but keeps the previous result, 1, until the next evaluation.
    EXPECT_EQ(assigned.GetLong(), 1) << "assignment keeps the own value";

    // Clear empties the text and the result, and the typed getters then give 0 and an empty
    // string.
    expression.Clear();
    EXPECT_TRUE(expression.IsEmpty());
    EXPECT_FALSE(expression.IsValid());
    EXPECT_EQ(expression.GetLong(), 0);
    EXPECT_EQ(expression.GetString(), "");
}

TEST_F(DmExpressionTest, TypedAccessTakesTheKindOfTheResult) {
    cDmExpression number("[Zahl]", interpreter);
    ASSERT_TRUE(number.Evaluate(node("/.Werte")));
    double real = -1.0;
    // The INT result converts into a double; asking for a string fails and leaves the target as it
    // was.
    EXPECT_TRUE(number.Get(real));
    EXPECT_EQ(real, 3.0) << "an INT goes into a double";
    EXPECT_TRUE(number.IsLong());
    EXPECT_FALSE(number.IsDouble());
    std::string text = "unverändert";
    EXPECT_FALSE(number.Get(text));
    EXPECT_EQ(text, "unverändert");

    cDmExpression quote("[Quote]", interpreter);
    ASSERT_TRUE(quote.Evaluate(node("/.Werte")));
    int whole = -1;
    // The DOUBLE result does not narrow into an int, so the target stays -1, and reading it as a
    // bool gives false.
    EXPECT_FALSE(quote.Get(whole)) << "a DOUBLE does not go into an int";
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(quote.GetDouble(), 2.5);
    EXPECT_FALSE(quote.GetBool());

    cDmExpression flag("[Flag]", interpreter);
    ASSERT_TRUE(flag.Evaluate(node("/.Werte")));
    EXPECT_TRUE(flag.GetBool());
    EXPECT_TRUE(flag.IsBool());
    // Read as a double, the boolean result gives 0.0.
    EXPECT_EQ(flag.GetDouble(), 0.0);
}

TEST_F(DmExpressionTest, ExpressionsSharingAnInterpreterSeeItsVariables) {
    cDmExpression doubled("faktor * 2", interpreter);
    cDmExpression named("name + \"!\"", interpreter);
    // The variables are set after the expressions were made; evaluating without a node gives 4 * 2
    // = 8 and "Lena" + "!".
    interpreter->SetVar("faktor", 4);
    interpreter->SetVar("name", "Lena");
    ASSERT_TRUE(doubled.Evaluate(nullptr));
    ASSERT_TRUE(named.Evaluate(nullptr));
    EXPECT_EQ(doubled.GetLong(), 8);
    EXPECT_EQ(named.GetString(), "Lena!");

    // A second SetVar replaces kind and value.
    interpreter->SetVar("faktor", 1.5);
    // With faktor now 1.5 the result is the double 3.0, a change, so Evaluate returns true.
    EXPECT_TRUE(doubled.Evaluate(nullptr));
    EXPECT_EQ(doubled.GetDouble(), 3.0);
    interpreter->SetVar("faktor", true);
    EXPECT_EQ(interpreter->Interpret("faktor"), DataType(true));
    interpreter->SetVar("name", std::string("Paul"));
    EXPECT_EQ(interpreter->Interpret("name"), DataType("Paul"));
}

TEST_F(DmExpressionTest, AFailedInterpretationIsInvalidAndThrowsNothing) {
    cDmInterpreterEx own;
    // Each of these texts gives an INVALID value, with and without a root node, and no exception.
    for (const char* text : {"1 +", "", "[/.Gibtsnicht]", "(((", "unbekannt", "gibtsnicht(1)"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(own.Interpret(text, gateway().GetRoot()).getType(), DataType::INVALID);
        EXPECT_EQ(own.Interpret(text).getType(), DataType::INVALID);
    }
    EXPECT_EQ(own.Interpret(nullptr).getType(), DataType::INVALID);
    EXPECT_EQ(own.Interpret(nullptr, gateway().GetRoot()).getType(), DataType::INVALID);

    // Against the loaded schema, with the own or a given variable table.
    EXPECT_EQ(own.Interpret("[/.Werte.Text]", gateway().GetRoot()), DataType("abc"));
    // A given variable table takes precedence over the interpreter's own: v + 1 gives 8 with the
    // given v of 7 and 2 with the own v of 1.
    DMIVariable given;
    given.defineValue("v", DataType(7));
    own.SetVar("v", 1);
    EXPECT_EQ(own.Interpret("v + 1", &given), DataType(8));
    EXPECT_EQ(own.Interpret("v + 1", gateway().GetRoot(), &given), DataType(8));
    EXPECT_EQ(own.Interpret("v + 1"), DataType(2));
}

TEST_F(DmExpressionTest, AssignmentsAndParameterLists) {
    cDmInterpreterEx own;
    own.SetVar("v", 1);
    // Assign updates a variable already defined in the own table, fails for an unknown name and
    // fails for a null text.
    EXPECT_TRUE(own.Assign("v = 5", nullptr, nullptr));
    EXPECT_EQ(own.GetDMIVariable()->get("v"), DataType(5));
    EXPECT_FALSE(own.Assign("gibtsnicht = 5", nullptr, nullptr));
    EXPECT_FALSE(own.Assign(nullptr, nullptr, nullptr));

    // Each parameter is interpreted separately, so the failing "1 +" yields an INVALID element
    // instead of failing the list.
    const DataType list = own.containerFromParamList("1, \"a\", 1 +", nullptr, nullptr, false);
    ASSERT_EQ(list.getType(), DataType::CONTAINER);
    ASSERT_EQ(list.size(), 3);
    // Elements are addressed from 1 here: index 2 is the text and index 3 the failing element.
    EXPECT_EQ(list.getContainer().getConstRef(2), DataType("a"));
    EXPECT_EQ(list.getContainer().getConstRef(3).getType(), DataType::INVALID) << "a failing element";
}

TEST_F(DmExpressionTest, AttributesReadAndWriteBelowTheNodeTheyAreGiven) {
    cDmAttribute amount("Betrag");
    // The CURRENCY literal "12.50c" reads as the amount 12.5.
    EXPECT_EQ(amount.GetDouble(node("/.Werte")), 12.5) << "a CURRENCY's amount below a node";
    EXPECT_EQ(amount.GetDouble(nullptr), 0.0);
    EXPECT_EQ(cDmAttribute("Text").GetString(nullptr), "");
    EXPECT_EQ(cDmAttribute("Text").GetString(node("/.Anderes")), "x");
    EXPECT_EQ(cDmAttribute(NDX("Zahl")).GetLong(node("/.Werte")), 3);
    // A missing child and a null node give zero or an empty string instead of failing.
    EXPECT_EQ(cDmAttribute(std::string("Zahl")).GetLong(node("/.Anderes")), 0);
    EXPECT_TRUE(cDmAttribute("Flag").GetBool(node("/.Werte")));

    cDmAttribute text("Text");
    // The write goes below the given node only: Anderes' Text changes while Werte's keeps "abc",
    // and a null node refuses the write.
    EXPECT_TRUE(text.Set(node("/.Anderes"), "neu"));
    EXPECT_FALSE(text.Set(nullptr, "nirgends"));
    EXPECT_EQ(text.GetString(node("/.Anderes")), "neu");
    EXPECT_EQ(text.GetString(node("/.Werte")), "abc");
    EXPECT_TRUE(cDmAttribute("Zahl").Set(node("/.Werte"), 9));
    EXPECT_TRUE(cDmAttribute("Quote").Set(node("/.Werte"), 0.5));
    EXPECT_TRUE(cDmAttribute("Flag").Set(node("/.Werte"), false));
    EXPECT_EQ(cDmAttribute("Quote").GetDouble(node("/.Werte")), 0.5);

    // SetDmPath redirects the attribute to Zahl, which holds the 9 written above; ResetDmPath sets
    // the path to the root.
    text.SetDmPath("Zahl");
    EXPECT_EQ(text.GetLong(node("/.Werte")), 9);
    text.ResetDmPath();
    EXPECT_EQ(text.GetDmPath(), NDX("/"));
}

}  // namespace
