// What a topic shows: caption, visibility, availability and data from its
// expressions at the last refresh, and its note and explanation counts.

#include "NavigationFixture.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/values/DataType.h"

#include <gtest/gtest.h>

namespace {

class NodeDataTest : public NavigationFixture {
protected:
    // The topic is added under the root and refreshed once, so its expressions have been evaluated
    // before the caller reads it.
    cRef<cTDLNode> refreshed(const Topic& topic) {
        cRef<cTDLNode> node = add(root(), topic);
        node->Refresh();
        return node;
    }
};

// Before the first refresh the caption is the raw text. After a refresh, a text that does not
// parse is kept as written, a string result is shown without quotes, a number shows as empty, and
// an expression over data is evaluated. For example, "Eins" plus " (Notiz)" shows "Eins (Notiz)".
TEST_F(NodeDataTest, CaptionsAsWrittenOrAsEvaluated) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    const Case cases[] = {
        {"Allgemeine Angaben", "Allgemeine Angaben"},  // no valid expression: the text as written
        {"\"Kinder\"", "Kinder"},                      // a text result
        {"1 + 2", ""},                                  // a number shows nothing
        {"[/.T1.Notiz] + \" (Notiz)\"", "Eins (Notiz)"},
    };
    set("/.T1.Notiz", DataType("Eins"));
    for (const Case& c : cases) {
        cRef<cTDLNode> node = add(root(), Topic("/.T1").caption(c.caption));
        EXPECT_EQ(node->GetCaption(), c.caption) << "before the first refresh";
        node->Refresh();
        EXPECT_EQ(node->GetCaption(), c.shown) << c.caption;
    }
}

TEST_F(NodeDataTest, VisibilityFromTheExpression) {
    struct Case {
        const char* expression;
        bool visible;
    };
    // Only a boolean true shows the topic, and an empty expression also shows it. "1" and an unset
    // Flag field both hide it, while the unparsable ")(" leaves it visible.
    const Case cases[] = {
        {"", true}, {"~T", true}, {"~F", false}, {"1", false}, {"[/.T1.Flag]", false}, {")(", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refreshed(Topic("/.T1").visibleIf(c.expression))->IsVisible(), c.visible) << c.expression;

    // A condition that stops evaluating keeps its last result.
    set("/.T1.Wert", DataType(2));
    // With Wert 2 the condition is true. With Wert 0 the division gives no result and the earlier
    // true is kept. With -1 the topic hides, and with 1 it shows again.
    cRef<cTDLNode> node = refreshed(Topic("/.T1").visibleIf("1 / [/.T1.Wert] > 0"));
    EXPECT_TRUE(node->IsVisible());
    set("/.T1.Wert", DataType(0));
    node->Refresh();
    EXPECT_TRUE(node->IsVisible()) << "no result now: the last one holds";
    set("/.T1.Wert", DataType(-1));
    node->Refresh();
    EXPECT_FALSE(node->IsVisible());
    set("/.T1.Wert", DataType(1));
    node->Refresh();
    EXPECT_TRUE(node->IsVisible());
}

// Availability follows the same rules as visibility: absent or unparsable means available, while
// ~F or a text result means not available. A dataIf expression that is true makes HasData true and
// sets the origin visit state to HAS_DATA.
TEST_F(NodeDataTest, AvailabilityAndDataFromTheirExpressions) {
    EXPECT_TRUE(refreshed(Topic("/.T1"))->IsAvailable());
    EXPECT_FALSE(refreshed(Topic("/.T1").availableIf("~F"))->IsAvailable());
    EXPECT_FALSE(refreshed(Topic("/.T1").availableIf("\"ja\""))->IsAvailable());
    EXPECT_TRUE(refreshed(Topic("/.T1").availableIf(")("))->IsAvailable());

    cRef<cTDLNode> plain = refreshed(Topic("/.T1"));
    EXPECT_FALSE(plain->HasData());
    EXPECT_FALSE(plain->HasDataExistCondition());
    set("/.T2.Wert", DataType(5));
    cRef<cTDLNode> filled = refreshed(Topic("/.T2").dataIf("[/.T2.Wert] > 0"));
    EXPECT_TRUE(filled->HasData());
    EXPECT_TRUE(filled->HasDataExistCondition());
    EXPECT_EQ(filled->GetOriginState().GetVisitState(), cTDLNodeState::HAS_DATA);
}

// A person-1 topic shows only while ShowSpouse is true; person 0 is unaffected. After the schema
// is reloaded through describeDefault(schema, false), a person-1 topic shows again and its own
// visibility expression decides.
TEST_F(NodeDataTest, TheSpouseShowsOnlyWhileTheSwitchIsOn) {
    cRef<cTDLNode> spouse = refreshed(Topic("/.T1").person(1).visibleIf("~T"));
    EXPECT_TRUE(spouse->IsVisible());
    set("/.System.Program.Navigation.ShowSpouse", DataType(false));
    spouse->Refresh();
    EXPECT_FALSE(spouse->IsVisible());
    EXPECT_TRUE(refreshed(Topic("/.T1").person(0))->IsVisible()) << "the first person is not affected";

    loadSchema([](testkit::SchemaBuilder& schema) { describeDefault(schema, false); });
    EXPECT_TRUE(refreshed(Topic("/.T1").person(1))->IsVisible()) << "a missing switch shows the spouse";
    EXPECT_FALSE(refreshed(Topic("/.T1").person(1).visibleIf("~F"))->IsVisible()) << "and evaluates";
}

TEST_F(NodeDataTest, NoteAndExplanationCountOnTheNodeAndItsParents) {
    set("/.T1.Notiz", DataType("Beleg fehlt"));
    set("/.T1.Erklaerung", DataType("Siehe Anlage"));
    cRef<cTDLNode> parent = add(root(), Topic("/.T2"));
    cRef<cTDLNode> child = add(parent, Topic("/.T1"));
    // Refreshing the whole tree from the root lets the parent gather the child's counts.
    CallAndRecurse(root(), True, Refresh);
    // Note plus explanation gives a count of 2 on the child and a state of 1. The parent reports
    // state 2 and carries the child's 2 as its branch count.
    EXPECT_EQ(child->getNoteExplainCount(), 2);
    EXPECT_EQ(child->getNoteExplainState(), 1);
    EXPECT_EQ(parent->getNoteExplainState(), 2);
    EXPECT_EQ(parent->getBranchNoteExplainCount(), 2);
    EXPECT_EQ(child->GetNote(), "Beleg fehlt");
    EXPECT_EQ(child->GetExplanation(), "Siehe Anlage");

    // New static data keep the counts the tree maintains.
    *child = data(Topic("/.T3").caption("Neu"));
    EXPECT_EQ(child->GetCaption(), "Neu");
    EXPECT_EQ(child->getBranchNoteExplainCount(), 2);
}

}  // namespace
