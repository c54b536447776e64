#include "app/Navigation/TDLNodeAction.h"

void cSetTree::operator()(cRef<cTDLNode> node) {
    if (node != nullptr) node->SetTree(m_tree.GetPtr());
}

void cSetSpouse::operator()(cRef<cTDLNode> node) {
    if (node != nullptr) node->SetSpouseNode(m_spouse.GetPtr());
}
