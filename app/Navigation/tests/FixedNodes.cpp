/*
 * Builds the fixed test nodes. fixedData fills node data with only a name, a dialog id and a
 * person, and FixedTree hangs nodes, guides and groups under its own tree, using the root when no
 * parent is given. A group is filled with record children and then ends with a placeholder built
 * around a prototype record that is not attached to the tree.
 */
#include "FixedNodes.h"

#include "app/Core/DmInterpreterEx.h"

cTDLNodeData fixedData(const std::string& name, unsigned int dialogId, int person) {
    // The name is passed at two positions. The other text fields stay empty, the numbers stay zero
    // or false, and the interpreter reference is default-constructed.
    return cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", name, "", "", "", 0, 0, dialogId, "", "", person,
                        false, name, "", "");
}

FixedTree::FixedTree() : tree(new cTDLTree) {}

cRef<cTDLNode> FixedTree::root() const { return tree->GetRootNode(); }

namespace {

// Creates the node, hands it to the parent through a cRef and returns the raw pointer, so the test
// can set its visibility and states.
template <class Kind, class... Args>
Kind* attach(cTDLNode* parent, Args&&... args) {
    auto* node = new Kind(std::forward<Args>(args)...);
    parent->AddChild(cRef<cTDLNode>(node));
    return node;
}

}  // namespace

FixedNode* FixedTree::node(const std::string& name, cTDLNode* parent, unsigned int dialogId) {
    cTDLNode* at = parent ? parent : tree->GetRootNode().GetPtr();
    return attach<FixedNode>(at, fixedData(name, dialogId), tree.GetPtr());
}

FixedGuide* FixedTree::guide(const std::string& name, cTDLNode* parent, unsigned int dialogId) {
    cTDLNode* at = parent ? parent : tree->GetRootNode().GetPtr();
    return attach<FixedGuide>(at, fixedData(name, dialogId), tree.GetPtr());
}

FixedGroup* FixedTree::group(const std::string& name, cTDLNode* parent, int records, unsigned int recordDialog) {
    cTDLNode* at = parent ? parent : tree->GetRootNode().GetPtr();
    FixedGroup* group = attach<FixedGroup>(at, fixedData(name), tree.GetPtr());
    // The prototype gets no tree and is never added to the group; only the placeholder holds it.
    cRef<cTDLNodeMultiChild> prototype(new FixedRecord(fixedData("", recordDialog), nullptr));
    for (int i = 0; i < records; ++i)
        group->AddChild(cRef<cTDLNode>(new FixedRecord(fixedData("", recordDialog), tree.GetPtr())));
    // Added after the records, so the records keep indices 0 to records-1; with records = 2 they
    // are children 0 and 1.
    group->AddChild(cRef<cTDLNode>(new FixedPlaceholder(fixedData("", recordDialog), tree.GetPtr(), prototype)));
    return group;
}

FixedRecord* FixedTree::record(FixedGroup* group, int index) const {
    // dynamic_cast yields null when the child at that index is not a FixedRecord.
    return dynamic_cast<FixedRecord*>(group->GetChild(static_cast<unsigned int>(index)).GetPtr());
}

FixedPlaceholder* FixedTree::placeholder(FixedGroup* group) const {
    return dynamic_cast<FixedPlaceholder*>(group->GetVirtualNode().GetPtr());
}
