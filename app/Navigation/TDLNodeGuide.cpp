/*
 * A guide node is a plain cTDLNode that differs only in its visitor dispatch, its clone and its
 * type name.
 */
#include "app/Navigation/TDLNodeGuide.h"

#include "app/Navigation/TDLNodeVisitor.h"

cTDLNodeGuide::cTDLNodeGuide(const cTDLNodeData& data, cTDLTree* tree) : cTDLNode(data, tree) {}

cTDLNodeGuide::~cTDLNodeGuide() = default;

cRef<cTDLNode> cTDLNodeGuide::Clone() const { return cRef<cTDLNode>(new cTDLNodeGuide(*this, GetTree())); }

void cTDLNodeGuide::Accept(cTDLNodeVisitor& visitor) { visitor.Visit(this); }

std::string cTDLNodeGuide::GetTypeName() const { return "Guide Knoten"; }
