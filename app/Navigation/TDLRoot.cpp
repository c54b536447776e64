/*
 * Builds every root on one shared set of empty node data, and makes each root answer its own kind
 * to a visitor and to Clone.
 */
#include "app/Navigation/TDLRoot.h"

#include "app/Core/DmInterpreterEx.h"
#include "app/Navigation/TDLNodeVisitor.h"

const cTDLNodeData& cTDLRoot::EMPTY_DATA() {
    // A function-local static, built on the first call and then shared by every root; its
    // interpreter is a default-constructed reference.
    static const cTDLNodeData empty(cRef<cDmInterpreterEx>(), "", "", "", "", "", "", "", cTDLNodeData::NO_NUMBER,
                                    cTDLNodeData::NO_NUMBER, 0, "", "", 0, false, "", "", "");
    return empty;
}

cTDLRoot::cTDLRoot(cTDLTree* tree) : cTDLNode(EMPTY_DATA(), tree) {}

cTDLRoot::~cTDLRoot() = default;

cRef<cTDLNode> cTDLRoot::Clone() const { return cRef<cTDLNode>(new cTDLRoot(GetTree())); }

void cTDLRoot::Accept(cTDLNodeVisitor& visitor) { visitor.Visit(this); }

std::string cTDLRoot::GetTypeName() const { return "Wurzel"; }
