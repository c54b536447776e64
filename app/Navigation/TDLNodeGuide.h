#pragma once
// The node kind of guide pages that visitors tell apart; otherwise a plain
// node.

#include "app/Navigation/TDLNode.h"

class cTDLNodeGuide : public cTDLNode {
public:
    cTDLNodeGuide(const cTDLNodeData& data, cTDLTree* tree);
    ~cTDLNodeGuide() override;

    cRef<cTDLNode> Clone() const override;
    void Accept(cTDLNodeVisitor& visitor) override;
    // "Guide Knoten".
    std::string GetTypeName() const override;
};
