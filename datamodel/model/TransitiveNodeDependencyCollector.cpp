/*
 * Gathers in one set the nodes reached through each node's dependency iterator, following each
 * newly found node in turn. A walk starts from a node, or from the references an expression text
 * names relative to a base node. The set can then be filtered to computed nodes with a valid
 * value, or listed as paths.
 */
#include "datamodel/model/TransitiveNodeDependencyCollector.h"

#include "datamodel/interpreter/expression/DMInterpreterNodeIterator.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeIterator.h"

#include <memory>
#include <vector>

// The starting node itself enters the set only if a dependency chain leads back to it.
void TransitiveNodeDependencyCollector::findDependencies(Node* node) { resolveDependenciesForThisNode(node); }

void TransitiveNodeDependencyCollector::findDependencies(const char* text, Node* base) {
    if (!text || !base) return;
    DMInterpreterNodeIterator references(text);
    while (const NDX* path = references()) {
        Node* node = base->getNode(*path);
        if (node && m_nodes.insert(node).second) resolveDependenciesForThisNode(node);
    }
}

void TransitiveNodeDependencyCollector::resolveDependenciesForThisNode(Node* node) {
    // A work list instead of recursion: dependency chains can be far deeper
    // than the stack; the set ends cycles.
    std::vector<Node*> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        Node* current = pending.back();
        pending.pop_back();
        // The iterator is owned and deleted here; a node without one has no dependencies to
        // follow.
        std::unique_ptr<NodeIterator> it(current->createDependencyIterator());
        if (!it) continue;
        while (Node* dependency = it->next())
            if (m_nodes.insert(dependency).second) pending.push_back(dependency);
    }
}

void TransitiveNodeDependencyCollector::reduceToInvalidNodes() {
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        Node* node = *it;
        const std::uint16_t kind = node->getType();
        // A table counts when it keeps a sum: only then is its default
        // value of a kind.
        const bool computed = kind == Node::KIND_EXPRESSION || kind == Node::KIND_EVENT ||
                              (kind == Node::KIND_TABLE && node->getDefaultValue().getType() != DataType::INVALID);
        if (computed && node->get().getType() != DataType::INVALID)
            ++it;
        else
            it = m_nodes.erase(it);
    }
}

std::string TransitiveNodeDependencyCollector::getNodeListAsString() const {
    std::string text;
    for (const Node* node : m_nodes) {
        // The set orders by pointer value, so the lines follow memory addresses, not paths.
        text += node->getVQName().asString();
        text += '\n';
    }
    return text;
}
