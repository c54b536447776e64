// Leaf nodes: which values each kind takes, what a change does to the node
// and to the tax file, read-only rules, the year rule of dates, external
// values and defaults.

#include "testkit/model/NodeTestTree.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeData.h"
#include "services/BinaryStream.h"
#include "testkit/ScopedValue.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

using nodetest::Composite;
using nodetest::Recorder;

namespace {

class NodeLeafTest : public ::testing::Test {
protected:
    // Each test gets a fresh context, a root composite with the root index and one composite child
    // named group, so leaves made here have paths such as /.group.user, which the store lookups
    // below use.
    void SetUp() override {
        file().m_newFile = false;
        root.reset(new Composite(ctx));
        root->setIndex(Node::ID_ROOT);
        group = root->add<Composite>("group");
    }

    DataFile& file() { return ctx.getDataFile(); }

    template <class N>
    N* leaf(const char* name, std::uint16_t options = 0) {
        N* node = group->add<N>(name);
        node->options(options, true);
        node->setClean();
        return node;
    }

    DMSchemaContext ctx;
    std::unique_ptr<Composite> root;
    Composite* group = nullptr;
};

using LeafFactory = std::function<NodeData*(DMSchemaContext&)>;

// Returns a factory so one table can make leaves of several kinds; each call allocates a new node
// with no parent that the caller owns.
template <class N>
LeafFactory make() {
    return [](DMSchemaContext& c) -> NodeData* { return new N(c); };
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST_F(NodeLeafTest, EachKindTakesItsOwnValuesOnly) {
    DMContainerType list(new DMContainerList());
    // Kinds do not convert into each other, except that a double leaf takes an int and stores 3 as
    // 3.0; char and string, int and double, date and int, bool and int, currency and double, and
    // an invalid value are refused.
    const struct {
        const char* what;
        LeafFactory factory;
        DataType value;
        bool accepted;
    } cases[] = {
        {"char", make<NodeChar>(), DataType('x'), true},
        {"char <- string", make<NodeChar>(), DataType("x"), false},
        {"int", make<NodeInt>(), DataType(3), true},
        {"int <- double", make<NodeInt>(), DataType(3.0), false},
        {"double", make<NodeDouble>(), DataType(2.5), true},
        {"double <- int", make<NodeDouble>(), DataType(3), true},
        {"double <- string", make<NodeDouble>(), DataType("3"), false},
        {"string", make<NodeString>(), DataType("Text"), true},
        {"string <- char", make<NodeString>(), DataType('T'), false},
        {"date", make<NodeDate>(), DataType(DMDate(1, 2, 2009)), true},
        {"date <- int", make<NodeDate>(), DataType(20090201), false},
        {"bool", make<NodeBool>(), DataType(true), true},
        {"bool <- int", make<NodeBool>(), DataType(1), false},
        {"currency", make<NodeCurrency>(), DataType(DMCurrency(12.5)), true},
        {"currency <- double", make<NodeCurrency>(), DataType(12.5), false},
        {"container", make<NodeContainer>(), DataType(list), true},
        {"container <- invalid", make<NodeContainer>(), DataType(), false},
        {"int <- invalid", make<NodeInt>(), DataType(), false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        std::unique_ptr<NodeData> node(tc.factory(ctx));
        const DataType before = node->get();
        node->setClean();
        EXPECT_EQ(node->set(tc.value, NDX(), 0), tc.accepted);
        // The dirty flag follows acceptance, so a refused set leaves the node clean and its value
        // as before.
        EXPECT_EQ(node->isDirty(), tc.accepted);
        const DataType after = node->get();
        EXPECT_EQ(after.getType(), node->getType());
        if (tc.accepted) {
            DataType expected = tc.value;
            // An accepted value is stored in the node's kind, so DataType(3) is compared as 3.0
            // for the double leaf.
            expected.convert(node->getType());
            EXPECT_TRUE(after == expected);
        } else {
            EXPECT_TRUE(after == before);
        }
    }
}

TEST_F(NodeLeafTest, NewLeavesHoldTheirKindsDefault) {
    const LeafFactory factories[] = {make<NodeChar>(),   make<NodeInt>(),  make<NodeDouble>(),
                                     make<NodeString>(), make<NodeDate>(), make<NodeBool>(),
                                     make<NodeCurrency>(), make<NodeContainer>()};
    // The factories follow the order of the kinds from CHAR upward, so kind++ gives each node's
    // expected kind.
    std::uint16_t kind = DataType::CHAR;
    for (const auto& factory : factories) {
        std::unique_ptr<NodeData> node(factory(ctx));
        SCOPED_TRACE(node->typeName());
        EXPECT_EQ(node->getType(), kind++);
        EXPECT_TRUE(node->isDataNode());
        EXPECT_EQ(node->count(), 0);
        // Leaves take no children, so connecting and disconnecting another node are refused.
        EXPECT_FALSE(node->connect(root.get()));
        EXPECT_FALSE(node->disconnect(root.get()));
        const DataType value = node->get();
        EXPECT_TRUE(value == DataType::getDefaultValue(node->getType()));
        EXPECT_TRUE(node->getDefaultValue() == value);
        EXPECT_EQ(node->getDefaultValueSpec(), nullptr);
    }
}

TEST_F(NodeLeafTest, WritingTheSameValueChangesNothing) {
    auto* number = leaf<NodeDouble>("number");
    // Setting int 3 stores 3.0, the value the later writes are compared against.
    ASSERT_TRUE(number->set(DataType(3), NDX(), 0));
    EXPECT_EQ(number->value(), 3.0);
    number->setClean();
    group->setClean();
    file().setDataState(DataFile::Unchanged);
    Recorder rec;
    rec.attachToNode(number);
    // The counter is read after the first write so only the repeated writes below could move it.
    const std::uint16_t counter = number->changeCounter();

    // Both the double and the int form of the same value report success yet count as no change: no
    // dirty flag on the leaf or its group, no counter step, no event and no file state change.
    EXPECT_TRUE(number->set(DataType(3.0), NDX(), 0));
    EXPECT_TRUE(number->set(DataType(3), NDX(), 0));
    EXPECT_FALSE(number->isDirty());
    EXPECT_FALSE(group->isDirty());
    EXPECT_EQ(number->changeCounter(), counter);
    EXPECT_TRUE(rec.m_events.empty());
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
}

TEST_F(NodeLeafTest, ANaNAlwaysCountsAsAChange) {
    auto* number = leaf<NodeDouble>("number");
    auto* amount = leaf<NodeCurrency>("amount");
    // The second round writes NaN over NaN and must still mark both leaves dirty.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        number->setClean();
        amount->setClean();
        EXPECT_TRUE(number->set(DataType(kNaN), NDX(), 0));
        EXPECT_TRUE(amount->set(DataType(DMCurrency(kNaN)), NDX(), 0));
        EXPECT_TRUE(number->isDirty());
        EXPECT_TRUE(amount->isDirty());
    }
    EXPECT_TRUE(std::isnan(number->value()));
}

TEST_F(NodeLeafTest, ChangesMoveTheDataFileState) {
    auto* setting = leaf<NodeInt>("setting", Node::OPT_SETTINGS);
    auto* data = leaf<NodeInt>("data");
    auto* quiet = leaf<NodeInt>("quiet", Node::OPT_QUIET);
    auto* quietSetting = leaf<NodeInt>("quietSetting", Node::OPT_SETTINGS | Node::OPT_QUIET);
    // A settings leaf raises Unchanged to SettingsChanged but does not lower DataChanged; a plain
    // leaf gives DataChanged from either state; a quiet leaf, settings or not, leaves the state
    // alone.
    const struct {
        NodeInt* node;
        DataFile::DataState before;
        DataFile::DataState after;
    } cases[] = {
        {setting, DataFile::Unchanged, DataFile::SettingsChanged},
        {setting, DataFile::DataChanged, DataFile::DataChanged},
        {data, DataFile::SettingsChanged, DataFile::DataChanged},
        {data, DataFile::Unchanged, DataFile::DataChanged},
        {quiet, DataFile::Unchanged, DataFile::Unchanged},
        {quietSetting, DataFile::Unchanged, DataFile::Unchanged},
    };
    // Each case writes a new value, 1, 2, 3 and so on, since writing the value a leaf already
    // holds would leave the file state as it is.
    int value = 1;
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.node->getName()) + " from " + std::to_string(tc.before));
        file().setDataState(tc.before);
        EXPECT_TRUE(tc.node->set(DataType(value++), NDX(), 0));
        EXPECT_EQ(file().getDataState(), tc.after);
    }
}

TEST_F(NodeLeafTest, ReadOnlyNodesAndReadOnlyFilesRefuse) {
    auto* fixed = leaf<NodeInt>("fixed", Node::OPT_READONLY);
    EXPECT_FALSE(fixed->set(DataType(1), NDX(), 0));
    EXPECT_EQ(fixed->value(), 0);

    {
        // The flag only has to hold while setReadOnly is called; the file stays read-only after
        // the scoped value is restored.
        const testkit::ScopedValue<bool> enabled(DataFile::sm_isReadOnlyEnabled, true);
        file().setReadOnly(true);
    }
    ASSERT_TRUE(file().isReadOnly());
    auto* data = leaf<NodeInt>("data");
    EXPECT_FALSE(data->set(DataType(1), NDX(), 0));
    EXPECT_EQ(data->value(), 0);

    // An external value is still written; the tax file stays unchanged.
    testkit::TempDir dir;
    auto* store = new DMExternalDataBuffer(DMFileName(dir.path() + "/Extern.dmc"));
    ASSERT_TRUE(store->read());  // a missing file: the store may write it
    // The store goes into slot 0 of the context's external buffers, the one the OPT_EXTERNAL leaf
    // below writes to and getExternalData with three false flags reads.
    ctx.m_externalData[0].reset(store);
    auto* external = leaf<NodeInt>("external", Node::OPT_EXTERNAL);
    EXPECT_TRUE(external->set(DataType(5), NDX(), 0));
    EXPECT_EQ(external->value(), 5);
    EXPECT_EQ(ctx.getExternalData(false, false, false, external->getVQName()).getInt(), 5);
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
    file().setReadOnly(false);
    EXPECT_FALSE(file().isReadOnly());
}

TEST_F(NodeLeafTest, TheYearRuleKeepsDatesInTheDefaultYear) {
    ctx.m_defaultYear = 2009;
    auto* date = leaf<NodeDate>("date", Node::OPT_YEAR_RULE);
    // With 2009 as the default year a 2008 date is refused and the leaf keeps its empty date.
    EXPECT_FALSE(date->set(DataType(DMDate(15, 3, 2008)), NDX(), 0));
    EXPECT_TRUE(date->get().getDate().isEmpty());
    EXPECT_TRUE(date->set(DataType(DMDate(15, 3, 2009)), NDX(), 0));
    EXPECT_EQ(date->value().Year(), 2009u);
    // An empty date passes the year rule, so a leaf with the rule can still be cleared.
    EXPECT_TRUE(date->set(DataType(DataType::DEF_DATE), NDX(), 0));
    EXPECT_TRUE(date->value().isEmpty());
    // Without the option any year is taken.
    auto* free = leaf<NodeDate>("free");
    EXPECT_TRUE(free->set(DataType(DMDate(15, 3, 2008)), NDX(), 0));
}

TEST_F(NodeLeafTest, GetCleansAndMarksTheNodeRead) {
    auto* text = leaf<NodeString>("text");
    text->set(DataType("abc"), NDX(), 0);
    ASSERT_TRUE(text->isDirty());
    // Reading through get clears the dirty flag and sets STATUS_READ, so get is not free of side
    // effects.
    EXPECT_EQ(text->get().getString(), "abc");
    EXPECT_FALSE(text->isDirty());
    EXPECT_TRUE(text->status() & Node::STATUS_READ);

    // A container value shares the node's handle.
    auto* box = leaf<NodeContainer>("box");
    DMContainerType list(new DMContainerList());
    list += DataType(1);
    ASSERT_TRUE(box->set(DataType(list), NDX(), 0));
    // Setting the same list again still reports success.
    EXPECT_TRUE(box->set(DataType(list), NDX(), 0));
    EXPECT_EQ(box->get().getContainer().size(), 1);
}

TEST_F(NodeLeafTest, ExternalWritesReportTheStoresAnswer) {
    auto* plain = leaf<NodeInt>("plain");
    auto* fixed = leaf<NodeInt>("fixedExternal", Node::OPT_EXTERNAL | Node::OPT_READONLY);
    auto* user = leaf<NodeInt>("user", Node::OPT_EXTERNAL | Node::OPT_EXT_USER);
    // Nodes without OPT_EXTERNAL, and external ones marked read-only, refuse both ways of taking
    // an external value.
    EXPECT_FALSE(plain->setExternal(DataType(1)));
    EXPECT_FALSE(fixed->setExternal(DataType(1)));
    EXPECT_FALSE(plain->setFromExternal(DataType(1)));
    EXPECT_FALSE(fixed->setFromExternal(DataType(1)));

    // Without a store there is nothing to fail.
    EXPECT_TRUE(user->setExternal(DataType(1)));
    // The store keeps the value but cannot save it: the write reports that,
    // and the node keeps the value and state it had.
    auto* store = new DMExternalDataBuffer;
    // externalBufferIndex with only its second flag set picks the slot this OPT_EXT_USER leaf
    // writes to, as the 7 later found in the store shows.
    ctx.m_externalData[DMSchemaContext::externalBufferIndex(false, true, false)].reset(store);
    user->setClean();
    file().setDataState(DataFile::Unchanged);
    EXPECT_FALSE(user->set(DataType(7), NDX(), 0));
    EXPECT_EQ(user->value(), 0);
    EXPECT_FALSE(user->isDirty());
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
    EXPECT_EQ(store->getValue(NDX("/.group.user")).getInt(), 7);
    // The stored value again needs no write.
    EXPECT_TRUE(user->setExternal(DataType(7)));
    // A different value needs a save again, which this store cannot do, so 8 is refused.
    EXPECT_FALSE(user->setExternal(DataType(8)));
}

TEST_F(NodeLeafTest, ValuesFromTheExternalStoreLeaveTheFileAlone) {
    auto* user = leaf<NodeDouble>("user", Node::OPT_EXTERNAL | Node::OPT_EXT_USER);
    file().setDataState(DataFile::Unchanged);
    // setFromExternal keeps the kind rules of set: a double leaf refuses a string but stores int 2
    // as 2.0.
    EXPECT_FALSE(user->setFromExternal(DataType("1")));
    EXPECT_TRUE(user->setFromExternal(DataType(2)));
    EXPECT_EQ(user->value(), 2.0);
    // The leaf turns dirty while the file state stays Unchanged, unlike after an ordinary set.
    EXPECT_TRUE(user->isDirty());
    EXPECT_EQ(file().getDataState(), DataFile::Unchanged);
}

TEST_F(NodeLeafTest, SetDefaultPrefersAnExternalValueOfTheNodesKind) {
    auto* store = new DMExternalDataBuffer;
    // externalBufferIndex with only its first flag set picks the slot that OPT_EXT_GLOBAL leaves
    // read from.
    ctx.m_externalData[DMSchemaContext::externalBufferIndex(true, false, false)].reset(store);
    auto* good = leaf<NodeInt>("good", Node::OPT_EXTERNAL | Node::OPT_EXT_GLOBAL);
    auto* wrongKind = leaf<NodeInt>("wrongKind", Node::OPT_EXTERNAL | Node::OPT_EXT_GLOBAL);
    // Both leaves first hold 1, so that taking a default shows.
    good->set(DataType(1), NDX(), 0);
    wrongKind->set(DataType(1), NDX(), 0);
    // The store holds an int for good but a string for wrongKind, which an int leaf cannot take.
    store->setValue(NDX("/.group.good"), DataType(42), DMIVariable());
    store->setValue(NDX("/.group.wrongKind"), DataType("42"), DMIVariable());
    good->setMeta("m", DataType(1));

    // good takes the stored 42 and loses the meta value set above; for wrongKind the stored string
    // is passed over and the int kind's 0 is used.
    good->setDefault();
    wrongKind->setDefault();
    EXPECT_EQ(good->value(), 42);
    EXPECT_FALSE(good->hasMeta());
    EXPECT_EQ(wrongKind->value(), 0);
}

TEST_F(NodeLeafTest, SetDefaultWithoutSpecificationTakesTheKindsValue) {
    auto* text = leaf<NodeString>("text");
    auto* flag = leaf<NodeBool>("flag");
    auto* sign = leaf<NodeChar>("sign");
    text->set(DataType("abc"), NDX(), 0);
    flag->set(DataType(true), NDX(), 0);
    sign->set(DataType('x'), NDX(), 0);
    // setDefault on the group reaches the leaves under it; with no specification each takes its
    // kind's value: empty text, false, and a space for a char.
    group->setDefault();
    EXPECT_EQ(text->value(), "");
    EXPECT_FALSE(flag->value());
    EXPECT_EQ(sign->value(), ' ');
}

TEST_F(NodeLeafTest, ReadTakesHeaderOptionsAndDefaultSpecification) {
    DMStringRes strings;
    strings.addString("");
    const std::uint16_t specId = strings.addString("7");
    ctx.m_pStringRes = &strings;
    const std::uint16_t nameId = NodeNameTable::instance()->define("readLeaf");

    // Builds a leaf record: an optional 32-bit debug word, then the 16-bit name id, options and
    // default specification id.
    const auto record = [&](std::uint16_t name, std::uint16_t options, std::uint16_t spec, bool debug) {
        std::ostringstream out;
        if (debug) writeU32(out, 0xDEADBEEF);
        writeU16(out, name);
        writeU16(out, options);
        writeU16(out, spec);
        return out.str();
    };
    // A name id of 0 is refused, and so is a record cut inside the options or ending before the
    // specification id.
    const struct {
        const char* what;
        std::string bytes;
        bool debug;
        bool ok;
    } cases[] = {
        {"plain", record(nameId, 0, 0, false), false, true},
        {"debug position", record(nameId, 0, 0, true), true, true},
        {"name 0", record(0, 0, 0, false), false, false},
        {"cut in the options", record(nameId, 0, 0, false).substr(0, 3), false, false},
        {"no specification id", record(nameId, 0, 0, false).substr(0, 4), false, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // sm_fileHasDebugInfo is static and tells read whether the debug word comes first, so it
        // is set for each case and cleared after the loop lest it carry into other tests.
        DMTreeLoader::sm_fileHasDebugInfo = tc.debug ? 1 : 0;
        NodeInt node(ctx);
        std::istringstream in(tc.bytes);
        EXPECT_EQ(node.read(in), tc.ok);
        if (tc.ok) {
            EXPECT_EQ(node.getIndex(), nameId);
        }
    }
    DMTreeLoader::sm_fileHasDebugInfo = 0;

    // A read-only node gets its default once, while it is read.
    NodeInt fixed(ctx);
    fixed.options(Node::OPT_READONLY, false);
    // The record carries the read-only option and the id of the text '7' in the string table set
    // on the context above.
    std::istringstream in(record(nameId, Node::OPT_READONLY, specId, false));
    ASSERT_TRUE(fixed.read(in));
    EXPECT_STREQ(fixed.getDefaultValueSpec(), "7");
    // The specification is evaluated during read, giving 7, although set is refused afterwards.
    EXPECT_EQ(fixed.value(), 7);
    EXPECT_EQ(fixed.options(), Node::OPT_READONLY);
    EXPECT_FALSE(fixed.set(DataType(1), NDX(), 0));
    // The context must not keep pointing at strings, which is local to this test.
    ctx.m_pStringRes = nullptr;
}

TEST_F(NodeLeafTest, DefaultSpecificationsAreEvaluatedFromTheOwner) {
    auto* base = leaf<NodeInt>("base");
    base->set(DataType(5), NDX(), 0);
    auto* twice = leaf<NodeInt>("twice");
    // A specification is an expression over other nodes: [base] names the sibling holding 5, so
    // this one gives 10.
    twice->setDefaultValueSpec("[base] * 2");
    auto* text = leaf<NodeInt>("text");
    text->setDefaultValueSpec("\"abc\"");
    auto* broken = leaf<NodeDouble>("broken");
    broken->setDefaultValueSpec("[base] +");

    // The default value is whatever the text gives, of any kind.
    EXPECT_EQ(twice->getDefaultValue().getInt(), 10);
    EXPECT_EQ(text->getDefaultValue().getString(), "abc");
    // A specification that does not parse gives an INVALID value rather than an error.
    EXPECT_EQ(broken->getDefaultValue().getType(), DataType::INVALID);

    // Setting the default falls back to the kind's value when the node
    // refuses the result.
    twice->setDefault();
    text->set(DataType(3), NDX(), 0);
    // The text specification yields a string the int leaf refuses, so the 3 set above becomes the
    // int kind's 0; broken's INVALID value likewise gives 0.0.
    text->setDefault();
    broken->set(DataType(1.5), NDX(), 0);
    broken->setDefault();
    EXPECT_EQ(twice->value(), 10);
    EXPECT_EQ(text->value(), 0);
    EXPECT_EQ(broken->value(), 0.0);
    // The evaluating flag is cleared again once the default has been computed.
    EXPECT_FALSE(twice->status() & Node::STATUS_EVALUATING);
}
