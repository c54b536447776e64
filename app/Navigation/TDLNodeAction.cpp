/*
 * Each action hands its stored tree or spouse to one node of a walked branch and skips an empty
 * reference.
 */
#include "app/Navigation/TDLNodeAction.h"

#include "app/Navigation/TreeWalks.h"

void cSetTree::operator()(const cRef<cTDLNode>& node) {
    if (node != nullptr) nodeOf(node)->SetTree(m_tree.GetPtr());
}

void cSetSpouse::operator()(const cRef<cTDLNode>& node) {
    if (node != nullptr) nodeOf(node)->SetSpouseNode(nodeOf(m_spouse));
}
