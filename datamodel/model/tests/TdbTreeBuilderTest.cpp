/*
 * Tests TdbTreeBuilder by giving it a Builder whose createNode turns each record into a NavNode.
 * Each new node is attached under the parent it is given, or at top level when there is no parent.
 * shape prints the resulting tree so that its structure can be compared as a single string.
 */
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/TdbTreeBuilder.h"
#include "services/Encoding.h"
#include "testkit/NavigationTreeWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace TdbService;

struct NavNode {
    std::string caption;
    int type = 0;
    std::vector<std::unique_ptr<NavNode>> children;
};

class Builder : public TdbTreeBuilder<NavNode> {
public:
    using TdbTreeBuilder::TdbTreeBuilder;
    const std::string& error() const { return m_errorMsg; }

    std::vector<std::unique_ptr<NavNode>> topLevel;
    int refuseAt = -1;

protected:
    // Returning nullptr refuses the node. The counter is compared before it is incremented, so
    // refuseAt=1 refuses the second node created.
    NavNode* createNode(const TdlNodeProperties& properties, NavNode* parent) override {
        if (m_made++ == refuseAt) return nullptr;
        auto node = std::make_unique<NavNode>();
        node->caption = properties.getCaption();
        node->type = properties.getNodeType();
        NavNode* raw = node.get();
        (parent ? parent->children : topLevel).push_back(std::move(node));
        return raw;
    }

private:
    int m_made = 0;
};

testkit::NavigationNode node(const std::string& caption, std::vector<testkit::NavigationNode> children = {}) {
    testkit::NavigationNode n;
    n.caption = caption;
    n.children = std::move(children);
    return n;
}

// Lists each node's caption, with its children in parentheses and a trailing space. For example,
// the tree in the first test prints as "Oben(A(A1 ) B ) Zwei ".
std::string shape(const std::vector<std::unique_ptr<NavNode>>& nodes) {
    std::string text;
    for (const auto& n : nodes) text += n->caption + (n->children.empty() ? "" : "(" + shape(n->children) + ")") + " ";
    return text;
}

}  // namespace

TEST(TdbTreeBuilder, BuildsTheTreeOfTheFile) {
    testkit::NavigationTreeWriter writer;
    writer.topLevel = {node("Oben", {node("A", {node("A1")}), node("B")}), node("Zwei")};
    writer.topLevel[0].nodeType = 1;
    writer.topLevel[0].children[0].nodeType = 2;

    DMStringRes table;
    TdbFileHeader header;
    Builder builder(table, header);
    std::istringstream in(writer.bytes());
    ASSERT_TRUE(builder.read(in)) << builder.error();
    EXPECT_EQ(shape(builder.topLevel), "Oben(A(A1 ) B ) Zwei ");
    // The count of 5 comes from the file's total count.
    EXPECT_EQ(builder.getNodeCountInFile(), 5u);
    EXPECT_EQ(builder.topLevel[0]->type, 1);
    EXPECT_EQ(builder.topLevel[0]->children[0]->type, 2);
}

TEST(TdbTreeBuilder, StopsAtDamageAndAtARefusedNode) {
    testkit::NavigationTreeWriter writer;
    writer.topLevel = {node("Oben", {node("A"), node("B")})};
    const std::string bytes = writer.bytes();
    DMStringRes table;
    TdbFileHeader header;
    for (std::size_t length = writer.firstRecordOffset() - 8; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Builder builder(table, header);
        std::istringstream in(bytes.substr(0, length));
        EXPECT_FALSE(builder.read(in));
        EXPECT_EQ(builder.error(), w1252("Zerstörte Datei."));
    }

    Builder builder(table, header);
    builder.refuseAt = 1;
    std::istringstream in(bytes);
    EXPECT_FALSE(builder.read(in));
    // Refusing A ends the read, so Oben remains alone with no children kept.
    EXPECT_EQ(shape(builder.topLevel), "Oben ");
}
