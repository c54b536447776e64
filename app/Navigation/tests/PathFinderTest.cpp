// Jump paths resolved against the tree: root, parent, names per person,
// records and the placeholder, searches, and paths that may end early.

#include "FixedNodes.h"
#include "app/Navigation/TdlPathFinder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using namespace GotoNavigation;

// Builds one path element from a kind constant, casting it to the unsigned kind field; the helpers
// below fill only what each kind uses: a number for records and persons, a name for name steps,
// nothing for root, up and search.
TdlPathElement element(std::int32_t kind, std::int32_t value = 0, const std::string& name = std::string()) {
    TdlPathElement e;
    e.kind = static_cast<std::uint32_t>(kind);
    e.value = value;
    e.name = name;
    return e;
}
TdlPathElement rootElement() { return element(E_ElementRoot); }
TdlPathElement up() { return element(E_ElementUp); }
TdlPathElement named(const std::string& name) { return element(E_ElementName, 0, name); }
TdlPathElement record(int number) { return element(E_ElementRecordIndex, number); }
TdlPathElement person(int number) { return element(E_ElementBranch, number); }
TdlPathElement search() { return element(E_ElementSearch); }

// Allgemein (Person [his, spouse: hers], Haus [no spouse], Kinder group with
// two records, each with Angaben), Versteckt hidden (Unten)
class PathFinderTest : public ::testing::Test {
protected:
    // Builds the tree sketched above; the second Person and Beruf are made directly with fixedData
    // instead of nodes.node, and ParentsAndPeople expects person(1) to reach the second Person,
    // while Beruf points at his one way only.
    void SetUp() override {
        allgemein = nodes.node("Allgemein");
        his = nodes.node("Person", allgemein);
        hers = new FixedNode(fixedData("Person", 0, 1), nodes.tree.GetPtr());
        allgemein->AddChild(cRef<cTDLNode>(hers));
        his->SetSpouseNode(hers);
        hers->SetSpouseNode(his);
        onlyHers = new FixedNode(fixedData("Beruf", 0, 1), nodes.tree.GetPtr());
        allgemein->AddChild(cRef<cTDLNode>(onlyHers));
        onlyHers->SetSpouseNode(his);
        haus = nodes.node("Haus", allgemein);
        kinder = nodes.group("Kinder", allgemein, 2);
        for (int i = 0; i < 2; ++i) nodes.node("Angaben", nodes.record(kinder, i));
        versteckt = nodes.node("Versteckt");
        unten = nodes.node("Unten", versteckt);
        // Versteckt is hidden after Unten is attached, so every test starts with that whole branch
        // unreachable by name and Unten's parent hidden.
        hide(versteckt);
    }

    // Adds the elements in order, sets the rule, and resolves the path from start, or from the
    // root when start is null; the default E_RuleExclamation makes any missing step give null for
    // the whole path.
    cTDLNode* find(std::initializer_list<TdlPathElement> elements, cTDLNode* start = nullptr,
                   E_PathSearchRule rule = E_RuleExclamation) {
        TdlPathInit path;
        for (const TdlPathElement& e : elements) path.addElement(e);
        path.setRule(rule);
        return TdlPathFinder().findNode(path, start ? start : nodes.root().GetPtr());
    }

    FixedTree nodes;
    FixedNode *allgemein, *his, *hers, *onlyHers, *haus, *versteckt, *unten;
    FixedGroup* kinder;
};

TEST_F(PathFinderTest, RootNamesAndTheEmptyPath) {
    EXPECT_EQ(find({rootElement()}), nullptr) << "\"/\" alone names nothing";
    EXPECT_EQ(find({rootElement(), named("Allgemein"), named("Haus")}, unten), haus);
    EXPECT_EQ(find({}, unten), unten) << "the empty path names its start, hidden or not";
    EXPECT_EQ(find({named("Allgemein"), named("Garten")}), nullptr);
    EXPECT_EQ(find({named("Allgemein"), element(E_ElementInvalid)}), nullptr);
    EXPECT_EQ(find({named("Versteckt")}), nullptr) << "hidden nodes are not reached";
    EXPECT_EQ(find({named("Allgemein")}, nullptr), allgemein);
    // A path with no elements and a null start gives null, unlike the empty path from unten above,
    // which returned its start.
    TdlPathInit path;
    EXPECT_EQ(TdlPathFinder().findNode(path, nullptr), nullptr);
}

TEST_F(PathFinderTest, ParentsAndPeople) {
    EXPECT_EQ(find({up(), named("Haus")}, his), haus);
    EXPECT_EQ(find({up()}, unten), nullptr) << "a hidden parent";
    // person(1) switches to the second person's branch, so the same name Person picks hers instead
    // of his.
    EXPECT_EQ(find({named("Allgemein"), person(1), named("Person")}), hers);
    EXPECT_EQ(find({named("Allgemein"), person(0), named("Person")}), his);
    EXPECT_EQ(find({named("Allgemein"), person(0), named("Beruf")}), nullptr)
        << "only in the other person's branch";
    EXPECT_EQ(find({named("Allgemein"), person(1), named("Haus")}), haus) << "no spouse: for both";
    EXPECT_EQ(find({named("Allgemein"), named("Person")}), his) << "without a person: the first";
}

TEST_F(PathFinderTest, RecordsAndThePlaceholder) {
    cTDLNode* second = nodes.record(kinder, 1);
    cTDLNode* placeholder = nodes.placeholder(kinder);
    // Record numbers count from 1: record(2) is the record at index 1.
    EXPECT_EQ(find({named("Allgemein"), named("Kinder"), record(2)}), second);
    EXPECT_EQ(find({named("Allgemein"), named("Kinder"), record(2), named("Angaben")}), second->GetFirstChild().GetPtr());
    // Any number that names no existing record (0, negative, or past the two records) falls back
    // to the group's placeholder.
    for (int number : {0, -1, 3, 9})
        EXPECT_EQ(find({named("Allgemein"), named("Kinder"), record(number)}), placeholder) << number;
    EXPECT_EQ(find({named("Allgemein"), record(1)}), nullptr) << "no group";
    // With the first record hidden, record(1) gives null instead of falling back to the
    // placeholder or moving on to the second record.
    hide(nodes.record(kinder, 0));
    EXPECT_EQ(find({named("Allgemein"), named("Kinder"), record(1)}), nullptr);
}

TEST_F(PathFinderTest, SearchesAnywhereBelow) {
    EXPECT_EQ(find({search(), named("Haus")}), haus);
    // The search finds Kinder, then record(1) picks its first record, so the result is the first
    // record's Angaben.
    EXPECT_EQ(find({search(), named("Kinder"), record(1), named("Angaben")}),
              nodes.record(kinder, 0)->GetFirstChild().GetPtr());
    // The search itself passes through hidden nodes; the steps after it
    // reach only visible ones.
    EXPECT_EQ(find({search(), named("Unten")}), unten);
    // Once the target itself is hidden, the search no longer returns it.
    hide(unten);
    EXPECT_EQ(find({search(), named("Unten")}), nullptr);
    EXPECT_EQ(find({named("Allgemein"), search()}), nullptr) << "a search as the last element";
    // Started from allgemein, the search goes down into Kinder's records and returns the Angaben
    // of the first record.
    EXPECT_EQ(find({search(), named("Angaben")}, allgemein), nodes.record(kinder, 0)->GetFirstChild().GetPtr());
}

TEST_F(PathFinderTest, PathsThatMayEndEarly) {
    // E_RuleQuestion keeps the deepest node reached when a later step fails, here Allgemein; the
    // same path under E_RuleExclamation gives null.
    EXPECT_EQ(find({named("Allgemein"), named("Garten")}, nullptr, E_RuleQuestion), allgemein);
    EXPECT_EQ(find({named("Allgemein"), named("Garten")}, nullptr, E_RuleExclamation), nullptr);
    EXPECT_EQ(find({named("Garten")}, nullptr, E_RuleLastQuestion), nullptr) << "it would end at the root";
    // A failing step after a search gives null even under E_RuleQuestion.
    EXPECT_EQ(find({search(), named("Garten")}, nullptr, E_RuleQuestion), nullptr);
}

}  // namespace
