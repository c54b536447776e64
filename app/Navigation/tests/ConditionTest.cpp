// Conditions on nodes: the state tests, the dialog test, the relevance of a
// node for a jump, and the eight navigator filters.

#include "FixedNodes.h"
#include "app/Navigation/TDLNodeConditionRelevantForGoto.h"
#include "app/Navigation/TDLNodeConditions.h"
#include "app/Navigation/TDLNodeSearchConditions.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using S = cTDLNodeState;

class ConditionTest : public ::testing::Test {
protected:
    // Hands back the fixture's node for "n" with its origin field set directly, so a condition
    // sees exactly the given stored state.
    FixedNode* withOrigin(S state) {
        FixedNode* node = nodes.node("n");
        node->origin = state;
        return node;
    }
    FixedTree nodes;
};

TEST_F(ConditionTest, StateTestsAcceptExactlyOneState) {
    struct Case {
        const char* condition;
        cRef<cTDLNodeCondition> test;
        S state;
        bool accepted;
    };
    // Each condition accepts its own flag and rejects the neighbouring ones, above all the child
    // version: CHILD_VISITED is not VISITED. The two-argument states set a visit part and a ready
    // part.
    const Case cases[] = {
        {"Visited", new cTDLNodeConditionVisited, S(S::VISITED), true},
        {"Visited", new cTDLNodeConditionVisited, S(S::HAS_DATA), false},
        {"Visited", new cTDLNodeConditionVisited, S(S::CHILD_VISITED), false},
        {"NotVisited", new cTDLNodeConditionNotVisited, S(S::NOT_VISITED), true},
        {"HasData", new cTDLNodeConditionHasData, S(S::HAS_DATA), true},
        {"HasData", new cTDLNodeConditionHasData, S(S::CHILD_HAS_DATA), false},
        {"HasOldData", new cTDLNodeConditionHasOldData, S(S::HAS_OLD_DATA), true},
        {"MarkedReady", new cTDLNodeConditionMarkedReady, S(S::NOT_VISITED, S::READY), true},
        {"MarkedReady", new cTDLNodeConditionMarkedReady, S(S::NOT_VISITED, S::CHILD_READY), false},
        {"MarkedNotReady", new cTDLNodeConditionMarkedNotReady, S(S::NOT_VISITED, S::NOT_READY), true},
        {"MarkedNotReady", new cTDLNodeConditionMarkedNotReady, S(S::NOT_VISITED, S::CHILD_NOT_READY), false},
    };
    for (const Case& c : cases) {
        cRef<cTDLNodeCondition> test = c.test;
        // The message names the condition and the state's integer form, so a failing row can be
        // found among the rows that share a name.
        EXPECT_EQ((*test)(cRef<cTDLNode>(withOrigin(c.state))), c.accepted) << c.condition << " " << c.state.ToInt();
    }
}

TEST_F(ConditionTest, DialogSightAndGuidedTopicTests) {
    // The third argument is the dialog number the condition compares. cTDLNodeConditionIsDialog(0)
    // accepts only the node numbered 0 and rejects a null node, while the always-true condition
    // accepts even null.
    FixedNode* guidePage = nodes.node("g", nullptr, 0);
    FixedNode* dialog = nodes.node("d", nullptr, 12);
    cTDLNodeConditionIsDialog noDialog(0);
    EXPECT_TRUE(noDialog(cRef<cTDLNode>(guidePage)));
    EXPECT_FALSE(noDialog(cRef<cTDLNode>(dialog)));
    EXPECT_FALSE(noDialog(cRef<cTDLNode>()));
    EXPECT_TRUE(cTDLNodeConditionIsDialog(12)(cRef<cTDLNode>(dialog)));
    EXPECT_TRUE(cTDLNodeConditionAlwaysTrue()(cRef<cTDLNode>()));

    // An unavailable node stays visible: visibility and availability are tested apart, so changing
    // one leaves the other.
    dialog->available = false;
    EXPECT_TRUE(cTDLNodeConditionIsVisible()(cRef<cTDLNode>(dialog)));
    EXPECT_FALSE(cTDLNodeConditionIsAvailable()(cRef<cTDLNode>(dialog)));
    EXPECT_FALSE(TDLNodeConditionHasRedThreadTopicName()(cRef<cTDLNode>(dialog)));
}

// ---- relevance for a jump ---------------------------------------------------------------

class RelevantForGotoTest : public ::testing::Test {
protected:
    // g gets two records, so its placeholder sits at child index 2; p belongs to no group.
    void SetUp() override {
        group = nodes.group("g", nullptr, 2);
        plain = nodes.node("p");
    }
    bool relevant(cTDLNodeConditionRelevantForGoto& condition, cTDLNode* node) {
        return condition(cRef<cTDLNode>(node));
    }
    using R = cTDLNodeConditionRelevantForGoto;
    FixedTree nodes;
    FixedGroup* group = nullptr;
    FixedNode* plain = nullptr;
};

TEST_F(RelevantForGotoTest, TheRecordTest) {
    // Record number 2 is 1-based: it matches the record at index 1, not the one at index 0. Nodes
    // that are no record, the group included, pass.
    R second(2, R::ANY, false);
    EXPECT_TRUE(relevant(second, nodes.record(group, 1)));
    EXPECT_FALSE(relevant(second, nodes.record(group, 0)));
    EXPECT_TRUE(relevant(second, plain)) << "other kinds pass the record test";
    EXPECT_TRUE(relevant(second, group));
    // The placeholder stands for every record from its own number on.
    EXPECT_FALSE(relevant(second, nodes.placeholder(group))) << "at index 2";
    // With one record, the placeholder sits at index 1 and stands for records 2 onward, so record
    // number 2 matches it.
    FixedGroup* small = nodes.group("s", nullptr, 1);
    EXPECT_TRUE(relevant(second, nodes.placeholder(small))) << "at index 1";
    // Record numbers 0 and -1 both mean any record, so records and placeholder alike pass.
    for (int anyRecord : {0, -1}) {
        R any(anyRecord, R::ANY, false);
        EXPECT_TRUE(relevant(any, nodes.record(group, 0))) << anyRecord;
        EXPECT_TRUE(relevant(any, nodes.placeholder(group))) << anyRecord;
    }
}

TEST_F(RelevantForGotoTest, ThePersonTest) {
    // hers and wife both have his as spouse. They differ only in the data wife is built from, and
    // that alone makes wife the spouse's node, rejected by FIRST_PERSON.
    FixedNode* hers = nodes.node("h");
    FixedNode* his = nodes.node("m");
    hers->SetSpouseNode(his);
    auto* wife = new FixedNode(fixedData("w", 0, 1), nodes.tree.GetPtr());
    nodes.root()->AddChild(cRef<cTDLNode>(wife));
    wife->SetSpouseNode(his);
    R first(0, R::FIRST_PERSON, false);
    R second(0, R::SECOND_PERSON, false);
    EXPECT_FALSE(relevant(first, wife)) << "a person-specific node of the spouse";
    EXPECT_TRUE(relevant(second, wife));
    EXPECT_TRUE(relevant(first, hers));
    EXPECT_TRUE(relevant(first, plain)) << "no spouse and no mark: any person";
    EXPECT_TRUE(relevant(second, plain));
}

TEST_F(RelevantForGotoTest, SightAndUse) {
    plain->available = false;
    // With nearest set, an unavailable node still counts if it is visible; once hidden, it fails
    // even then.
    R strict(0, R::ANY, false);
    R nearest(0, R::ANY, true);
    EXPECT_FALSE(relevant(strict, plain));
    EXPECT_TRUE(relevant(nearest, plain));
    hide(plain);
    EXPECT_FALSE(relevant(nearest, plain));
}

TEST_F(RelevantForGotoTest, TheRecordNumberWhileTheConditionWorks) {
    FixedGroup* three = nodes.group("t", nullptr, 3);
    FixedRecord* third = nodes.record(three, 2);
    // Rejecting the hidden third record lowers the working record number to 1 and saves the
    // asked-for 3. A copy takes the working number but no saved one, and the next call, here on p,
    // restores 3.
    hide(third);
    R condition(3, R::ANY, false);
    EXPECT_FALSE(relevant(condition, third));
    EXPECT_EQ(condition.GetRecordNumber(), 1);
    EXPECT_EQ(condition.GetSavedRecordNumber(), 3);
    R copy(condition);
    EXPECT_EQ(copy.GetRecordNumber(), 1);
    EXPECT_EQ(copy.GetSavedRecordNumber(), -1);
    EXPECT_TRUE(relevant(condition, plain));
    EXPECT_EQ(condition.GetRecordNumber(), 3);

    std::ostringstream text;
    // The stream form shows the record number, the person selector as its number (FIRST_PERSON
    // prints 1) and nearest as 0 or 1.
    text << R(2, R::FIRST_PERSON, false);
    EXPECT_EQ(text.str(), "{Rec=2, Sex=1, Nearest=0}");
}

TEST_F(RelevantForGotoTest, APersonSelectorOutOfRangeMatchesNoPersonSpecificNode) {
    FixedNode* his = nodes.node("m");
    FixedNode* hers = nodes.node("h");
    his->SetSpouseNode(hers);
    // Selectors 3, -1 and 255 are out of range. In a debug build the condition must die with a
    // message containing "selector"; in a release build it must answer no for the person-specific
    // node and yes for p.
    const auto outOfRange = [&](int selector) {
        R condition(0, static_cast<R::Sex>(selector), false);
        return std::make_pair(relevant(condition, his), relevant(condition, plain));
    };
    for (int selector : {3, -1, 255}) {
        EXPECT_DEBUG_DEATH(
            {
                const auto answers = outOfRange(selector);
                EXPECT_FALSE(answers.first) << selector;
                EXPECT_TRUE(answers.second) << selector;
            },
            "selector");
    }
}

// ---- navigator filters ------------------------------------------------------------------

TEST(SearchConditionsTest, TheEightFiltersByNumber) {
    using C = cTDLNodeSearchConditions;
    struct Row {
        int filter;
        std::string text;
        const char* picture;
    };
    // Filters 0 to 7 each have a text and picture of their own; 8 and -1 fall back to those of
    // filter 0. The texts with umlauts are built through w1252 to match what getDisplayName
    // returns.
    const Row rows[] = {
        {0, "alle Dialoge", "filter-alle"},
        {1, "unfertig markiert", "ReadyMarkUnfertig"},
        {2, "fertig markiert", "ReadyMarkFertig"},
        {3, "noch nicht besucht", "NavStateNichtBesucht"},
        {4, "bereits besucht", "filter-besucht"},
        {5, "Daten erfasst", "NavStateHatDaten"},
        {6, w1252("übernommene Daten"), "NavStateHatUebernommeneDaten"},
        {7, w1252("Notiz/Erläuterung"), "NoteMarkErfasst"},
        {8, "alle Dialoge", "filter-alle"},
        {-1, "alle Dialoge", "filter-alle"},
    };
    for (const Row& row : rows) {
        const auto filter = static_cast<C::SearchCondition>(row.filter);
        EXPECT_EQ(C::getDisplayName(filter), row.text) << row.filter;
        EXPECT_STREQ(C::getPixmapName(filter), row.picture) << row.filter;
    }
    // An unknown filter number gets the same condition as ALL, and asking twice for one filter
    // gives equal answers.
    EXPECT_EQ(C::getCondition(static_cast<C::SearchCondition>(8)), C::getCondition(C::ALL));
    EXPECT_EQ(C::getCondition(C::MARKED_READY), C::getCondition(C::MARKED_READY));
}

TEST_F(ConditionTest, FiltersTestTheDisplayedState) {
    using C = cTDLNodeSearchConditions;
    // Only the display field is set here: the filters read the shown state, not the stored origin
    // that the state tests above read.
    const auto shown = [this](S state) {
        FixedNode* node = nodes.node("n");
        node->display = state;
        return cRef<cTDLNode>(node);
    };
    // HAS_DATA alone does not satisfy VISITED, and CHILD_READY does not satisfy MARKED_READY.
    EXPECT_FALSE((*C::getCondition(C::VISITED))(shown(S(S::HAS_DATA))));
    EXPECT_TRUE((*C::getCondition(C::HAS_DATA))(shown(S(S::HAS_DATA))));
    EXPECT_TRUE((*C::getCondition(C::VISITED))(shown(S(S::VISITED))));
    EXPECT_FALSE((*C::getCondition(C::MARKED_READY))(shown(S(S::NOT_VISITED, S::CHILD_READY))));
    EXPECT_TRUE((*C::getCondition(C::MARKED_READY))(shown(S(S::NOT_VISITED, S::READY))));
    // With no node, a real filter rejects while ALL accepts.
    EXPECT_FALSE((*C::getCondition(C::MARKED_READY))(cRef<cTDLNode>()));
    EXPECT_TRUE((*C::getCondition(C::ALL))(cRef<cTDLNode>()));
}

}  // namespace
