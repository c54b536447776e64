#pragma once
// The root of a navigation tree: built on node data that are empty in every
// respect, always visible and available, so that each first-level topic is
// shown and usable by its own conditions alone.

#include "app/Navigation/TDLNode.h"

class cTDLRoot : public cTDLNode {
public:
    // The empty node data every root carries; made once, kept for the run.
    static const cTDLNodeData& EMPTY_DATA();

    explicit cTDLRoot(cTDLTree* tree);
    ~cTDLRoot() override;

    bool IsAvailable() const override { return true; }
    bool IsVisible() const override { return true; }
    // A new root on the same tree, without children.
    cRef<cTDLNode> Clone() const override;
    void Accept(cTDLNodeVisitor& visitor) override;
    // "Wurzel".
    std::string GetTypeName() const override;
};
