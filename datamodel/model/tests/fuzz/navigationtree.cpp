// A navigation-tree file ("VEZODAZ"): header, string table and the node
// records in pre-order, read as the navigation model builds its tree.

#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/TdbFileHeader.h"
#include "datamodel/model/TdbTreeBuilder.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <memory>
#include <sstream>
#include <vector>

namespace {

// Keeps one node per record, each with its caption and its children.
struct NavigationNode {
    std::string caption;
    // Each node owns its children, so freeing the top level frees the whole tree.
    std::vector<std::unique_ptr<NavigationNode>> children;
};

class NavigationTree : public TdbService::TdbTreeBuilder<NavigationNode> {
public:
    using TdbTreeBuilder::TdbTreeBuilder;
    // Owns the nodes that were created without a parent.
    std::vector<std::unique_ptr<NavigationNode>> topLevel;

protected:
    // The returned pointer stays valid when later siblings are added, because the vectors hold
    // pointers to heap nodes, not the nodes themselves.
    NavigationNode* createNode(const TdbService::TdlNodeProperties& properties, NavigationNode* parent) override {
        auto node = std::make_unique<NavigationNode>();
        // A null caption leaves the string empty instead of being assigned.
        if (const char* caption = properties.getCaption()) node->caption = caption;
        // A null parent puts the node at the top level.
        auto& siblings = parent ? parent->children : topLevel;
        siblings.push_back(std::move(node));
        return siblings.back().get();
    }
};

bool readNavigationTree(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    DMStringRes strings;
    TdbService::TdbFileHeader header;
    NavigationTree tree(strings, header);
    return tree.read(in);
}

std::vector<std::string> navigationTrees() {
    testkit::NavigationTreeWriter writer;
    testkit::NavigationNode person;
    person.caption = "Person";
    person.nodeNumber = 1;
    person.showDialogID = 10;
    person.availableExpression = "[/.Person.Verheiratet]";
    testkit::NavigationNode kinder;
    kinder.caption = "Kinder";
    kinder.nodeNumber = 2;
    // kinder holds a copy of person, so this seed has a nested node as well as its two top-level
    // ones; the empty writer gives a second seed with no nodes.
    kinder.children.push_back(person);
    writer.topLevel = {person, kinder};
    testkit::NavigationTreeWriter empty;
    return {writer.bytes(), empty.bytes()};
}

}  // namespace

JVX_FUZZ_TARGET(navigationtree, readNavigationTree, navigationTrees)
