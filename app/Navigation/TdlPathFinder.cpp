/*
 * Walks a jump path from a start node, one element at a time. Plain steps run in order; at a
 * search element, searchPath takes over the rest of the path. A branch element changes the person,
 * and that choice is carried along through branch. The search rule saved by findNode decides what
 * a failed step yields: nothing, or the node already reached.
 */
#include "app/Navigation/TdlPathFinder.h"

#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"

using GotoNavigation::TdlPathElement;

cTDLNode* TdlPathFinder::findNode(const GotoNavigation::TdlPath& path, cTDLNode* start) {
    m_nSearchRule = path.getRule();
    if (!start) return nullptr;
    // An empty path answers the start itself, even when the start is the root.
    if (path.getElements().empty()) return start;
    cTDLNode* found = processPathElements(start, -1, path.getElements(), 0);
    // Applied last: a walk that ends on the root, e.g. a path of just "/", yields null.
    return found && found == root(start) ? nullptr : found;
}

cTDLNode* TdlPathFinder::processPathElements(cTDLNode* node, int branch, const Elements& elements,
                                             std::size_t next) {
    if (next >= elements.size()) return nullptr;
    for (; next < elements.size(); ++next) {
        const TdlPathElement& element = elements[next];
        // The elements after "*" are tried from this node and from each node below it; a trailing
        // "*" with nothing after it names nothing.
        if (element.kind == GotoNavigation::E_ElementSearch)
            return next + 1 < elements.size() ? searchPath(node, branch, elements, next + 1) : nullptr;
        cTDLNode* reached = processPathElement(node, branch, element);
        // A failed step with a non-zero rule answers the node from before that step: e.g. names A
        // then B, with no B under A, give A.
        if (!reached) return m_nSearchRule != 0 ? node : nullptr;
        node = reached;
    }
    return node;
}

cTDLNode* TdlPathFinder::searchPath(cTDLNode* node, int branch, const Elements& elements, std::size_t next) {
    // Pre-order over the node's branch, by steps, not nested calls.
    cTDLNode* const top = node;
    while (node) {
        if (cTDLNode* found = processPathElements(node, branch, elements, next)) return found;
        if (cTDLNode* first = node->firstChildNode()) {
            node = first;
            continue;
        }
        while (node != top && !node->nextSiblingNode()) node = node->parentNode();
        node = node == top ? nullptr : node->nextSiblingNode();
    }
    return nullptr;
}

cTDLNode* TdlPathFinder::processPathElement(cTDLNode* node, int& branch, const TdlPathElement& element) {
    switch (element.kind) {
    case GotoNavigation::E_ElementRoot: return root(node);
    case GotoNavigation::E_ElementUp: return levelUp(node);
    case GotoNavigation::E_ElementName: return subNode(node, branch, element.name);
    case GotoNavigation::E_ElementRecordIndex: return subNode(node, element.value);
    case GotoNavigation::E_ElementBranch: return branchSelector(node, branch, element.value);
    default: return nullptr;
    }
}

cTDLNode* TdlPathFinder::root(cTDLNode* node) const {
    cTDLTree* tree = node ? node->GetTree() : nullptr;
    return tree ? tree->GetRootNode().GetPtr() : nullptr;
}

cTDLNode* TdlPathFinder::levelUp(cTDLNode* node) const {
    return node ? acceptVisibleAvailableNode(node->parentNode()) : nullptr;
}

cTDLNode* TdlPathFinder::subNode(cTDLNode* node, int branch, const std::string& name) const {
    return node ? acceptVisibleAvailableNode(node->GetChild(name, branch).GetPtr()) : nullptr;
}

cTDLNode* TdlPathFinder::subNode(cTDLNode* node, int number) const {
    auto* group = dynamic_cast<cTDLNodeMulti*>(node);
    if (!group) return nullptr;
    // Record n is child index n-1, so "(2)" reads child 1. If that child is no record, the
    // placeholder answers instead, as it does for 0 and negative numbers.
    if (number > 0) {
        cRef<cTDLNode> child = group->GetChild(static_cast<unsigned int>(number - 1));
        if (dynamic_cast<cTDLNodeMultiChild*>(child.GetPtr())) return acceptVisibleAvailableNode(child.GetPtr());
    }
    return acceptVisibleAvailableNode(group->GetVirtualNode().GetPtr());
}

cTDLNode* TdlPathFinder::branchSelector(cTDLNode* node, int& branch, int number) const {
    branch = number;
    return node;
}

cTDLNode* TdlPathFinder::acceptVisibleAvailableNode(cTDLNode* node) const {
    return node && IsVisibleAndAvailable(*node) ? node : nullptr;
}
