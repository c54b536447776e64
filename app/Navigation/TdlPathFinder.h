#pragma once
// Resolves one jump path of the data model's jump language against the
// navigation tree: each element names the root ("/"), the parent ("^"), a
// child by name for the current person, a record of a group ("(n)"; 0, and
// a number past the records, name the group's placeholder), the person for
// the rest of the path ("@(n)"), or a search ("*": the rest may start at
// any node below). Only visible and available nodes are reached, except
// the root and an empty path's start. A path whose search rule is not 0 may
// end early: the node reached before the element that failed is the
// answer. A path that ends at the root names nothing.
//
// Make one for a call or a series of calls; nothing throws.

#include "app/Navigation/TDLNode.h"
#include "datamodel/goto/GotoRepresentation.h"

#include <cstddef>
#include <vector>

class TdlPathFinder {
public:
    using Elements = std::vector<GotoNavigation::TdlPathElement>;

    TdlPathFinder() = default;
    virtual ~TdlPathFinder() = default;

    // The node the path names relative to the start, or null.
    cTDLNode* findNode(const GotoNavigation::TdlPath& path, cTDLNode* start);

    // The rest of the path from the element at `next` on, from the node.
    cTDLNode* processPathElements(cTDLNode* node, int branch, const Elements& elements, std::size_t next);
    // The same from the node or from any node below it, in pre-order.
    cTDLNode* searchPath(cTDLNode* node, int branch, const Elements& elements, std::size_t next);
    cTDLNode* processPathElement(cTDLNode* node, int& branch, const GotoNavigation::TdlPathElement& element);

    cTDLNode* root(cTDLNode* node) const;
    cTDLNode* levelUp(cTDLNode* node) const;
    cTDLNode* subNode(cTDLNode* node, int branch, const std::string& name) const;
    cTDLNode* subNode(cTDLNode* node, int number) const;
    cTDLNode* branchSelector(cTDLNode* node, int& branch, int number) const;
    cTDLNode* acceptVisibleAvailableNode(cTDLNode* node) const;

private:
    std::int32_t m_nSearchRule = 0;
};
