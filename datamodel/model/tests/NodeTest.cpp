// The node base: paths, dirty propagation, structure questions, deletion,
// meta data, defaults and value conversion, over a small test tree.

#include "testkit/model/NodeTestTree.h"

#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/TransitiveNodeDependencyCollector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using nodetest::Composite;
using nodetest::Computed;
using nodetest::Recorder;

namespace {

// root "/" > a > (b: int, c: string); root > d (a list of its own)
class NodeTreeTest : public ::testing::Test {
protected:
    // Marks the data file as not new, because meta changes only move the data state of a file that
    // is not new, as the two meta tests show.
    void SetUp() override {
        ctx.getDataFile().m_newFile = false;
        root.reset(new Composite(ctx));
        // Gives the top node the root id, so it appears as "/" in paths and events.
        root->setIndex(Node::ID_ROOT);
        a = root->add<Composite>("a");
        b = a->add<NodeInt>("b");
        c = a->add<NodeString>("c");
        d = root->add<Composite>("d");
    }
    // Deleting root also deletes the nodes it owns, so a, b, c and d are not freed one by one.
    void TearDown() override { root.reset(); }

    // Every node starts a test clean, so only the test's own changes send notices.
    void cleanAll() {
        for (Node* n : {static_cast<Node*>(root.get()), static_cast<Node*>(a), static_cast<Node*>(b),
                        static_cast<Node*>(c), static_cast<Node*>(d)})
            n->setClean();
    }

    DMSchemaContext ctx;
    std::unique_ptr<Composite> root;
    Composite* a = nullptr;
    NodeInt* b = nullptr;
    NodeString* c = nullptr;
    Composite* d = nullptr;
};

// Remembers the ids it was asked for.
class Probe : public Composite {
public:
    using Composite::Composite;
    // Records each id before the normal lookup, so a test can see whether getNodeNum asked for
    // anything at all.
    Node* getNodeOfIndex(std::uint16_t id) override {
        m_asked.push_back(id);
        return Composite::getNodeOfIndex(id);
    }
    std::vector<std::uint16_t> m_asked;
};

}  // namespace

TEST_F(NodeTreeTest, PathsResolveByNameRootOwnerAndPosition) {
    // "^" steps up to the owner, "/" jumps to the root and a number picks a child by position; "^"
    // from the root, a position past the end and an unknown name all give null.
    const struct {
        Node* from;
        NDX path;
        Node* expected;
    } cases[] = {
        {b, NDX(), b},
        {root.get(), NDX("a.b"), b},
        {b, NDX("/.d"), d},
        {b, NDX("^.c"), c},
        {b, NDX("^.^.a.^.d"), d},
        {root.get(), NDX("a.2"), c},
        {root.get(), NDX("a.3"), nullptr},
        {root.get(), NDX("a.unknownName"), nullptr},
        {root.get(), NDX("^"), nullptr},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.path.asString());
        EXPECT_EQ(tc.from->getNode(tc.path), tc.expected);
    }
}

TEST_F(NodeTreeTest, ElementZeroEndsTheWalkWithNull) {
    NDX path("a");
    // A name of 0 stops the walk with null, even when it comes after a valid element.
    path.appendName(0);
    EXPECT_EQ(root->getNode(path), nullptr);
    NDX zeroFirst;
    zeroFirst.appendName(0);
    EXPECT_EQ(root->getNode(zeroFirst), nullptr);
}

TEST_F(NodeTreeTest, PositionsOutsideOneTo30000GiveNull) {
    Probe probe(ctx);
    // Position 0 and positions above 30000 fail before any lookup, so Probe records nothing.
    EXPECT_EQ(probe.getNodeNum(0), nullptr);
    EXPECT_EQ(probe.getNodeNum(30001), nullptr);
    EXPECT_EQ(probe.getNodeNum(65535), nullptr);
    EXPECT_TRUE(probe.m_asked.empty());
    EXPECT_EQ(probe.getNodeNum(30000), nullptr);
    ASSERT_EQ(probe.m_asked.size(), 1u);
    // The test expects position 30000 to be looked up as id 60000.
    EXPECT_EQ(probe.m_asked[0], 60000);
    EXPECT_EQ(root->getNodeNum(2), d);
}

TEST_F(NodeTreeTest, PathNamesFromTheTopAndRelative) {
    EXPECT_EQ(b->getVQName().asString(), "/.a.b");
    EXPECT_EQ(root->getVQName().asString(), "/");
    EXPECT_EQ(b->getRQName(root.get()).asString(), "a.b");
    EXPECT_EQ(b->getRQName(a).asString(), "b");
    // A node that is not above gives the full path.
    EXPECT_EQ(b->getRQName(d).asString(), "/.a.b");
    EXPECT_EQ(b->getRelName().asString(), "b");
    // The root has no relative name.
    EXPECT_TRUE(root->getRelName().isEmpty());
    EXPECT_EQ(b->getRoot(), root.get());
    EXPECT_EQ(b->getName(), std::string("b"));
}

TEST_F(NodeTreeTest, LoopingOwnerChainEndsWalks) {
    Composite x(ctx), y(ctx);
    x.setIndex(NodeNameTable::instance()->define("x"));
    y.setIndex(NodeNameTable::instance()->define("y"));
    // x and y each own the other, so walking upward never reaches a root.
    ASSERT_TRUE(x.connectOwner(&y));
    ASSERT_TRUE(y.connectOwner(&x));
    // Each upward walk ends and gives null, empty or zero instead of running on forever.
    EXPECT_EQ(x.getRoot(), nullptr);
    EXPECT_EQ(x.getNodeOfIndex(Node::ID_ROOT), nullptr);
    EXPECT_TRUE(x.getVQName().isEmpty());
    EXPECT_EQ(x.getTableIndex(), 0);
    EXPECT_FALSE(x.notifyStructureChanged(&x));
    // Undoes the loop before the two local nodes go out of scope.
    x.disconnectOwner(&y);
    y.disconnectOwner(&x);
}

TEST_F(NodeTreeTest, TableIndexIsTheRowAboveTheNode) {
    Composite* table = root->add<Composite>("t");
    // Only a node of table kind counts as a table: the plain Composite t gives 0 below.
    Composite table2(ctx, Node::KIND_TABLE);
    // A row is named by its position.
    auto* row = new Composite(ctx);
    row->setIndex(Node::POSITION_BASE + 7);
    table2.connect(row);
    auto* cell = row->add<NodeInt>("cell");
    // The cell reports the position of the row it sits in, 7, and so does the row itself.
    EXPECT_EQ(cell->getTableIndex(), 7);
    EXPECT_EQ(row->getTableIndex(), 7);
    EXPECT_EQ(table2.getTableIndex(), 0);
    EXPECT_EQ(table->getTableIndex(), 0);
}

TEST_F(NodeTreeTest, ConnectOwnerRefusesNullAndItself) {
    // Null and the node itself are refused as owners, and disconnecting an owner that is not
    // connected fails.
    EXPECT_FALSE(b->connectOwner(nullptr));
    EXPECT_FALSE(b->connectOwner(b));
    EXPECT_FALSE(b->disconnectOwner(nullptr));
    EXPECT_FALSE(b->disconnectOwner(d));
    const int generation = ctx.cleaningGeneration();
    EXPECT_TRUE(b->connectOwner(d));
    // Connecting an owner changes the context's cleaning generation.
    EXPECT_NE(ctx.cleaningGeneration(), generation);
    // d becomes a further owner, while a stays the owner that getOwner returns.
    EXPECT_EQ(b->getOwner(), a);
    EXPECT_TRUE(b->isOwner(a));
    EXPECT_FALSE(b->isOwner(d));
    EXPECT_TRUE(b->disconnectOwner(d));
}

TEST_F(NodeTreeTest, SetDirtyTwiceNotifiesAndCountsOnce) {
    cleanAll();
    Recorder rec;
    rec.attachToNode(b);
    const std::uint16_t counter = b->changeCounter();
    // Only the first setDirty is a change: one notice and one step of the counter.
    b->setDirty();
    b->setDirty();
    EXPECT_EQ(rec.m_events, std::vector<std::string>{"dirty:b"});
    EXPECT_EQ(b->changeCounter(), counter + 1);
    // Both the changed bit and the dirty bit are set.
    EXPECT_EQ(b->status() & (Node::STATUS_CHANGED | Node::STATUS_DIRTY), Node::STATUS_CHANGED | Node::STATUS_DIRTY);
}

TEST_F(NodeTreeTest, DirtinessReachesEveryOwnerAndComputedNodes) {
    Computed sum(ctx);
    sum.setIndex(NodeNameTable::instance()->define("sum"));
    // sum depends on b and c, so dirtiness in b must reach sum as well as b's owners.
    ASSERT_TRUE(sum.connect(b));
    ASSERT_TRUE(sum.connect(c));
    cleanAll();
    // sum is not in cleanAll's list, so it is cleaned here.
    sum.setClean();
    Recorder rec;
    rec.attachToNode(root.get());
    rec.attachToNode(&sum);
    b->setDirty();
    EXPECT_TRUE(a->isDirty());
    EXPECT_TRUE(root->isDirty());
    EXPECT_TRUE(sum.isDirty());
    EXPECT_FALSE(d->isDirty());
    EXPECT_FALSE(c->isDirty());
    // Only the root and sum are watched; a turns dirty without being watched, while c and d are
    // not above b and stay clean.
    EXPECT_EQ(rec.m_events, (std::vector<std::string>{"dirty:/", "dirty:sum"}));
}

TEST_F(NodeTreeTest, CleanNotifiesOnlyWhenDirty) {
    Recorder rec;
    rec.attachToNode(b);
    // b starts dirty, so the first setClean notifies and the second one does not.
    b->setClean();
    b->setClean();
    EXPECT_EQ(rec.m_events, std::vector<std::string>{"clean:b"});
    EXPECT_TRUE(b->bgSetClean());
    // The changed bit stays until the node is clean and it is cleared.
    b->setDirty();
    // Clearing fails while the node is dirty, succeeds once it is clean, and then fails because
    // the bit is gone.
    EXPECT_FALSE(b->clearChangedBit());
    b->setClean();
    EXPECT_TRUE(b->clearChangedBit());
    EXPECT_FALSE(b->clearChangedBit());
}

TEST_F(NodeTreeTest, StructureChangesClimbUntilAnObserverHandlesThem) {
    Composite lone(ctx);
    // A node with no owner and no observer gives false.
    EXPECT_FALSE(lone.notifyStructureChanged(&lone));

    Recorder atRoot, atA;
    atRoot.attachToNode(root.get());
    atA.attachToNode(a);
    // Recorders do not handle the change by default, so it climbs from b past a to the root and
    // the call returns false.
    EXPECT_FALSE(b->notifyStructureChanged(b));
    // Each owner is asked with itself as the changed node.
    EXPECT_EQ(atA.m_events, std::vector<std::string>{"structure:a"});
    EXPECT_EQ(atRoot.m_events, std::vector<std::string>{"structure:/"});

    atA.m_handleStructure = true;
    atRoot.m_events.clear();
    // Once a's observer handles it, the call returns true and the root is no longer asked.
    EXPECT_TRUE(b->notifyStructureChanged(b));
    EXPECT_TRUE(atRoot.m_events.empty());
}

TEST_F(NodeTreeTest, DeletionTellsEachObserverOnceAndOwnersLetGo) {
    Computed sum(ctx);
    sum.connect(b);
    Recorder twice;
    b->attach(&twice);
    b->attach(&twice);
    DMSingleNodeObserverAdapter single(b);
    const DataType nodeValue(static_cast<Node*>(b));
    DataType copied = nodeValue;
    EXPECT_EQ(b->numberOfConnectedObservers(), 5u);
    const int nodes = ctx.nodeCount();

    delete b;
    // The recorder attached twice hears only one delete notice.
    EXPECT_EQ(twice.m_events, std::vector<std::string>{"delete:b"});
    EXPECT_EQ(single.getNode(), nullptr);
    EXPECT_EQ(nodeValue.getType(), DataType::NODE);
    // Values that held b keep the NODE type but now point to null, and the copy does too.
    EXPECT_EQ(nodeValue.getNode(), nullptr);
    EXPECT_EQ(copied.getNode(), nullptr);
    EXPECT_EQ(ctx.nodeCount(), nodes - 1);
    // a's child count drops from 2 to 1, and below sum loses its dependency on b.
    EXPECT_EQ(a->count(), 1);
    EXPECT_EQ(root->getNode(NDX("a.b")), nullptr);
    std::unique_ptr<NodeIterator> deps(sum.createDependencyIterator());
    EXPECT_EQ(deps->next(), nullptr);
    // Its owners learnt that something changed.
    EXPECT_TRUE(a->isDirty());
    EXPECT_TRUE(sum.isDirty());
}

TEST_F(NodeTreeTest, DeletingACompositeDeletesOnlyWhatItOwns) {
    Composite other(ctx);
    auto* shared = other.add<NodeInt>("shared");
    ASSERT_TRUE(d->connect(shared));
    Recorder rec;
    rec.attachToNode(shared);
    const int nodes = ctx.nodeCount();

    // d is only a further owner of shared, so deleting d frees d alone and shared is left with
    // other as its single owner.
    delete root->getNode(NDX("d"));
    EXPECT_EQ(ctx.nodeCount(), nodes - 1);
    EXPECT_EQ(std::count(rec.m_events.begin(), rec.m_events.end(), "delete:shared"), 0);
    EXPECT_EQ(shared->owners().size(), 1u);
    EXPECT_EQ(shared->getOwner(), &other);
    EXPECT_EQ(root->count(), 1);
}

TEST_F(NodeTreeTest, SetDefaultLeavesSharedChildrenToTheirPrimaryOwner) {
    Composite other(ctx);
    auto* shared = other.add<NodeInt>("shared");
    ASSERT_TRUE(d->connect(shared));
    ASSERT_TRUE(shared->set(DataType(5), NDX(), 0));
    ASSERT_TRUE(b->set(DataType(6), NDX(), 0));

    // Resets what the tree owns, so b goes to 0, but shared keeps 5 because d is not its primary
    // owner.
    root->setDefault();
    EXPECT_EQ(shared->value(), 5);
    EXPECT_EQ(b->value(), 0);
    // Its primary owner does reset it.
    other.setDefault();
    EXPECT_EQ(shared->value(), 0);
}

TEST_F(NodeTreeTest, SetWalksThePathToTheLeaf) {
    EXPECT_TRUE(root->set(DataType(9), NDX("a.b"), 0));
    EXPECT_EQ(b->value(), 9);
    // An unknown name and an empty path are both refused.
    EXPECT_FALSE(root->set(DataType(9), NDX("a.nothing"), 0));
    EXPECT_FALSE(root->set(DataType(9), NDX(), 0));
    EXPECT_EQ(root->createPath(NDX("a.c"), 0, 0), c);
    // The missing a.x, with 5 as the second argument, gives null.
    EXPECT_EQ(root->createPath(NDX("a.x"), 5, 0), nullptr);
}

TEST_F(NodeTreeTest, SetOptionsActsOnTheNodeAtThePath) {
    // Returns the options the node had before: 0 the first time, then OPT_READONLY; an unknown
    // path gives 0.
    EXPECT_EQ(root->setOptions(Node::OPT_READONLY, true, NDX("a.b")), 0);
    EXPECT_EQ(b->options(), Node::OPT_READONLY);
    EXPECT_EQ(root->setOptions(Node::OPT_READONLY, false, NDX("a.b")), Node::OPT_READONLY);
    EXPECT_EQ(b->options(), 0);
    EXPECT_EQ(root->setOptions(Node::OPT_READONLY, true, NDX("a.none")), 0);
}

TEST_F(NodeTreeTest, MetaDataAndTheDataFileState) {
    DataFile& file = ctx.getDataFile();
    // Clearing meta that is not there leaves the data state Unchanged.
    b->clearMeta();
    EXPECT_FALSE(b->clearMeta("x"));
    EXPECT_EQ(file.getDataState(), DataFile::Unchanged);

    file.setDataState(DataFile::DataChanged);
    // A state that is already DataChanged stays that way after a meta change.
    EXPECT_TRUE(b->setMeta("note", DataType("text")));
    EXPECT_EQ(file.getDataState(), DataFile::DataChanged);

    file.setDataState(DataFile::Unchanged);
    EXPECT_TRUE(b->setMeta("mark", DataType(1)));
    // From Unchanged, a meta change moves the state to SettingsChanged.
    EXPECT_EQ(file.getDataState(), DataFile::SettingsChanged);
    EXPECT_TRUE(b->hasMeta());
    EXPECT_EQ(b->getMeta("mark").getInt(), 1);
    // Both note and mark are held.
    EXPECT_EQ(b->getMeta().countLocal(), 2);
    EXPECT_EQ(b->getMeta("missing").getType(), DataType::INVALID);

    file.setDataState(DataFile::Unchanged);
    EXPECT_TRUE(b->clearMeta("mark"));
    EXPECT_EQ(file.getDataState(), DataFile::SettingsChanged);
    EXPECT_FALSE(b->clearMeta("mark"));

    // A table without variables clears the meta data.
    b->setMeta(DMIVariable());
    EXPECT_FALSE(b->hasMeta());
    DMIVariable table;
    table.defineValue("k", DataType(2));
    // A table holding a variable replaces c's meta.
    c->setMeta(table);
    EXPECT_EQ(c->getMeta("k").getInt(), 2);
}

TEST_F(NodeTreeTest, SettingsChangesDoNotMakeANewFileChanged) {
    DataFile& file = ctx.getDataFile();
    file.m_newFile = true;
    b->setMeta("x", DataType(1));
    // A new file stays Unchanged when its meta changes.
    EXPECT_EQ(file.getDataState(), DataFile::Unchanged);
}

TEST(NodeConversionTest, OldValuesBecomeTheNodesKind) {
    DMSchemaContext ctx;
    NodeCurrency amount(ctx);
    NodeBool flag(ctx);
    NodeInt number(ctx);
    // A double goes into a currency node and an int into a bool node; text into currency, a bool
    // into bool and a double into int are all refused.
    const struct {
        Node* node;
        DataType value;
        bool accepted;
    } cases[] = {
        {&amount, DataType(1.95583), true},
        {&flag, DataType(7), true},
        {&amount, DataType("1.95583"), false},
        {&flag, DataType(true), false},
        {&number, DataType(2.0), false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.node->typeName() + " <- " + tc.value.typeName());
        EXPECT_EQ(tc.node->setOldToNewDataTypes(tc.value), tc.accepted);
    }
    // The test expects the accepted double to be stored as a currency value near 1.0.
    EXPECT_NEAR(amount.value().getValue(), 1.0, 1e-9);
    EXPECT_TRUE(flag.value());
    // A zero int gives false, where 7 gave true.
    ASSERT_TRUE(flag.setOldToNewDataTypes(DataType(0)));
    EXPECT_FALSE(flag.value());
}

TEST(NodeTypeNameTest, KindsHaveTheirNames) {
    const struct {
        unsigned kind;
        const char* name;
    } cases[] = {{2, "INT"}, {8, "CONTAINER"}, {32, "EXPRESSION"}, {36, "REFERENCE-DUMMY"},
                 {40, "OUTPUT"}, {41, "NOTYPE"}, {255, "NOTYPE"}};
    // Kinds beyond the named ones, such as 41 and 255, give "NOTYPE".
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.kind);
        EXPECT_EQ(Node::typeName(static_cast<std::uint8_t>(tc.kind)), tc.name);
    }
    DMSchemaContext ctx;
    // The instance method gives the node's own kind name.
    EXPECT_EQ(NodeDate(ctx).typeName(), "DATE");
}

TEST_F(NodeTreeTest, ForceRefreshMakesExpressionsAndEventsDirty) {
    auto* expr = new Computed(ctx);
    auto* event = new Computed(ctx, Node::KIND_EVENT);
    a->connect(expr);
    a->connect(event);
    cleanAll();
    expr->setClean();
    event->setClean();
    // Dirties a's expression and event children, but not the plain value c or the unrelated d.
    a->forceRefresh();
    EXPECT_TRUE(expr->isDirty());
    EXPECT_TRUE(event->isDirty());
    EXPECT_FALSE(c->isDirty());
    EXPECT_FALSE(d->isDirty());
}

TEST_F(NodeTreeTest, DependencyCollectorFollowsChainsAndEndsCycles) {
    Computed first(ctx), third(ctx, Node::KIND_MODULE_OUT);
    first.setIndex(NodeNameTable::instance()->define("first"));
    auto* second = a->add<Computed>("second");
    first.connect(second);
    second->connect(b);
    // The collector must stop at this cycle instead of looping.
    second->connect(&first);  // a cycle
    first.connect(&third);
    second->m_value = DataType(4);

    TransitiveNodeDependencyCollector collector;
    collector.findDependencies(&first);
    EXPECT_TRUE(collector.isDependentOf(second));
    EXPECT_TRUE(collector.isDependentOf(b));
    EXPECT_TRUE(collector.isDependentOf(&first));
    EXPECT_TRUE(collector.isDependentOf(&third));
    EXPECT_FALSE(collector.isDependentOf(c));
    // The four are second, b, first (reached again through the cycle) and third; c is never
    // reached.
    EXPECT_EQ(collector.nodes().size(), 4u);

    // Only computed nodes with a valid value stay; of tables, those that
    // keep a sum.
    NodeTable withSum(ctx), withoutSum(ctx);
    withSum.setIndex(NodeNameTable::instance()->define("withSum"));
    withSum.setSummary(NDX("v"), DataType::INT);
    first.connect(&withSum);
    first.connect(&withoutSum);
    collector.findDependencies(&first);
    // The two tables bring the total to six.
    ASSERT_EQ(collector.nodes().size(), 6u);
    collector.reduceToInvalidNodes();
    // Of the six, only second (holding 4) and withSum are left.
    EXPECT_EQ(collector.nodes(), (std::set<Node*>{second, &withSum}));
    const std::string list = collector.getNodeListAsString();
    const std::string secondLine = "/.a.second\n", tableLine = "/.a.second.first.withSum\n";
    // A std::set of pointers is ordered by address, so either line may come first.
    EXPECT_TRUE(list == secondLine + tableLine || list == tableLine + secondLine) << list;

    // From the references of an expression text.
    NodeNameTable::instance()->define("absent");
    TransitiveNodeDependencyCollector fromText;
    // [absent] names no node and adds nothing, [d] adds d, and [a.second] adds second and
    // everything it reaches.
    fromText.findDependencies("[a.second] + [d] + [absent]", root.get());
    EXPECT_EQ(fromText.nodes(), (std::set<Node*>{second, b, &first, &third, &withSum, &withoutSum, d}));

    TransitiveNodeDependencyCollector none;
    // A null text, a null node and a node with no dependencies (b) all give nothing.
    none.findDependencies(nullptr, root.get());
    none.findDependencies(nullptr);
    none.findDependencies(b);
    EXPECT_TRUE(none.nodes().empty());
    // Stops second owning first before first, a local, goes away.
    second->disconnect(&first);
}

TEST_F(NodeTreeTest, IdleCleaningReachesACleanTree) {
    // Two computed nodes that depend on each other must not keep the
    // cleaning going forever.
    auto* first = a->add<Computed>("first");
    auto* second = d->add<Computed>("second");
    first->connect(second);
    second->connect(first);
    first->connect(b);
    // cleanDirtyNodes works from the context's root.
    ctx.m_root = root.get();

    // Caps the loop at 1000 steps, so a cleaning that never ends fails the test instead of
    // hanging.
    const auto cleanToTheEnd = [this] {
        int steps = 0;
        while (ctx.cleanDirtyNodes() && steps < 1000) ++steps;
        return steps;
    };
    const int steps = cleanToTheEnd();
    EXPECT_LT(steps, 1000);
    for (Node* n : {static_cast<Node*>(root.get()), static_cast<Node*>(a), static_cast<Node*>(b),
                    static_cast<Node*>(c), static_cast<Node*>(d), static_cast<Node*>(first),
                    static_cast<Node*>(second)})
        EXPECT_FALSE(n->isDirty()) << n->getName();
    // A clean tree gives false: there is nothing left to do.
    EXPECT_FALSE(ctx.cleanDirtyNodes());

    // A change starts the cleaning again; a deleted root ends it.
    b->set(DataType(3), NDX(), 0);
    // The change in b reaches first, which depends on it.
    EXPECT_TRUE(first->isDirty());
    EXPECT_TRUE(ctx.cleanDirtyNodes());
    second->disconnect(first);
    cleanToTheEnd();
    EXPECT_FALSE(root->isDirty());

    root.reset();
    // Deleting the root clears the context's pointer to it, and cleaning then has nothing to work
    // on.
    EXPECT_EQ(ctx.m_root, nullptr);
    EXPECT_FALSE(ctx.cleanDirtyNodes());
}

TEST_F(NodeTreeTest, VisitsRunPreOrderOverOwnedNodes) {
    struct Trail : DMNodeVisitorInterface {
        void onEnter(Node* node) override { steps += std::string("+") + node->getName(); }
        void onLeave(Node* node) override { steps += std::string("-") + node->getName(); }
        // Decides whether the walk also enters nodes reached through a further owner.
        bool doFollowLinks() const override { return follow; }
        std::string steps;
        bool follow = false;
    };
    ASSERT_TRUE(d->connect(b));  // a further owner of b
    Trail trail;
    trail.visit(root.get());
    // Pre-order: each node is entered before its children and left after them; b appears only
    // under a, because links are not followed.
    EXPECT_EQ(trail.steps, "+/+a+b-b+c-c-a+d-d-/");
    trail.steps.clear();
    trail.follow = true;
    trail.visit(d);
    // With links followed, d's further-owned b is visited.
    EXPECT_EQ(trail.steps, "+d+b-b-d");
    trail.visit(nullptr);
    // visit(nullptr) adds nothing.
    EXPECT_EQ(trail.steps, "+d+b-b-d");

    // The defaults do nothing and follow no links.
    DMNodeVisitorInterface plain;
    EXPECT_FALSE(plain.doFollowLinks());
    // The base visitor's hooks do nothing, so this only walks the tree.
    plain.visit(root.get());

    DMNodeVisitorStack stack;
    stack.push(a);
    stack.push(b);
    // isInStack checks every entry, not just the top.
    EXPECT_TRUE(stack.isInStack(a));
    EXPECT_FALSE(stack.isInStack(c));
    stack.pop();
    EXPECT_FALSE(stack.isInStack(b));
    EXPECT_EQ(stack.top(), a);
    // Removes d as an owner of b again.
    d->disconnect(b);
}

TEST_F(NodeTreeTest, ListIteratorWalksTheEntriesOnce) {
    NodeEntryList entries{a, b, c};
    NodeListIterator it(root.get(), entries);
    // Before the first next, value gives null.
    EXPECT_EQ(it.value(), nullptr);
    std::vector<Node*> seen;
    while (Node* n = it.next()) {
        EXPECT_EQ(it.value(), n);
        seen.push_back(n);
    }
    EXPECT_EQ(seen, (std::vector<Node*>{a, b, c}));
    EXPECT_EQ(it.value(), nullptr);
    // After the end, both value and operator() give null; after reset, operator() steps forward
    // like next and gives a.
    EXPECT_EQ(it(), nullptr);
    it.reset();
    EXPECT_EQ(it.value(), nullptr);
    EXPECT_EQ(it(), a);

    const NodeEntryList none;
    NodeListIterator empty(root.get(), none);
    EXPECT_EQ(empty.next(), nullptr);
    EXPECT_EQ(empty.next(), nullptr);
    // A leaf has neither a child iterator nor a dependency iterator.
    EXPECT_EQ(b->createIterator(), nullptr);
    EXPECT_EQ(b->createDependencyIterator(), nullptr);
}
