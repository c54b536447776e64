#pragma once
// Collects every node a node depends on, directly or through other
// computed nodes, to tell a user which inputs feed a result.

#include <set>
#include <string>

class Node;

class TransitiveNodeDependencyCollector {
public:
    void findDependencies(Node* node);
    // Every node a reference of the expression text names, found from the
    // base node, and what those depend on.
    void findDependencies(const char* text, Node* base);
    // The recursive step; the set ends the walk on cycles.
    void resolveDependenciesForThisNode(Node* node);
    bool isDependentOf(Node* node) const { return m_nodes.count(node) != 0; }
    // Keeps the computed nodes whose value is valid.
    void reduceToInvalidNodes();
    // One full path per line, in set order.
    std::string getNodeListAsString() const;

    const std::set<Node*>& nodes() const { return m_nodes; }

private:
    std::set<Node*> m_nodes;
};
