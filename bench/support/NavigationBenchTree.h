#pragma once
// A navigation tree for the benchmarks: topics of a hundred nodes under the
// root (the topic and its 99 dialogs), of a node class the benchmark gives
// (made from a name and the tree), and the nodes in pre-order.

#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"

#include <string>
#include <vector>

namespace bench {

template <class NodeKind>
struct NavigationBenchTree {
    explicit NavigationBenchTree(int nodes) : tree(new cTDLTree) {
        cTDLNode* root = tree->GetRootNode().GetPtr();
        cTDLNode* topic = nullptr;
        for (int i = 0; i < nodes; ++i) {
            auto* node = new NodeKind("n" + std::to_string(i), tree.GetPtr());
            (i % 100 == 0 ? root : topic)->AddChild(cRef<cTDLNode>(node));
            if (i % 100 == 0) topic = node;
            preOrder.push_back(node);
        }
    }
    cRef<cTDLTree> tree;
    std::vector<NodeKind*> preOrder;
};

}  // namespace bench
