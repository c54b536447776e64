#pragma once
// Nodes of every kind whose visibility and availability a test sets
// directly instead of through expressions and a refresh, for the walks and
// searches, which need no data model. They count how often they are asked,
// and their states can be set to any value.

#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"

#include <optional>
#include <string>
#include <utility>

cTDLNodeData fixedData(const std::string& name, unsigned int dialogId = 0, int person = 0);

template <class Kind>
class Fixed : public Kind {
public:
    template <class... Args>
    explicit Fixed(Args&&... args) : Kind(std::forward<Args>(args)...) {}

    bool IsVisible() const override {
        ++visibleQuestions;
        return visible;
    }
    bool IsAvailable() const override {
        ++availableQuestions;
        return available;
    }
    // A state set here replaces the node's own, CHILD_ values included.
    const cTDLNodeState& GetOriginState() const override { return origin ? *origin : Kind::GetOriginState(); }
    const cTDLNodeState& GetDisplayState() const override { return display ? *display : Kind::GetDisplayState(); }

    std::optional<cTDLNodeState> origin;
    std::optional<cTDLNodeState> display;
    bool visible = true;
    bool available = true;
    mutable int visibleQuestions = 0;
    mutable int availableQuestions = 0;
};

using FixedNode = Fixed<cTDLNode>;
using FixedGuide = Fixed<cTDLNodeGuide>;
using FixedGroup = Fixed<cTDLNodeMulti>;
using FixedRecord = Fixed<cTDLNodeMultiChild>;
using FixedPlaceholder = Fixed<cTDLNodeMultiVirtual>;

// Builds trees of fixed nodes under a tree's root by name.
class FixedTree {
public:
    FixedTree();

    cRef<cTDLNode> root() const;
    // Appended to the parent (the root for null).
    FixedNode* node(const std::string& name, cTDLNode* parent = nullptr, unsigned int dialogId = 0);
    FixedGuide* guide(const std::string& name, cTDLNode* parent = nullptr, unsigned int dialogId = 0);
    // A group with `records` record children and a placeholder.
    FixedGroup* group(const std::string& name, cTDLNode* parent, int records, unsigned int recordDialog = 0);
    FixedRecord* record(FixedGroup* group, int index) const;
    FixedPlaceholder* placeholder(FixedGroup* group) const;

    cRef<cTDLTree> tree;
};

template <class Kind>
void hide(Kind* node) {
    node->visible = false;
}
