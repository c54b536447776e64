#include "datamodel/model/RefSolver.h"

#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTempRef.h"

#include <string>
#include <unordered_set>
#include <vector>

void RefSolver::resolveRefs(Node* node) {
    m_resolved = 0;
    m_unresolved = 0;
    m_cyclic = 0;
    visit(node);
}

int RefSolver::resolveAll(Node* node) {
    int passes = 0;
    do {
        resolveRefs(node);
        ++passes;
    } while (m_unresolved > 0 && m_resolved > 0);
    return passes;
}

bool RefSolver::wouldEnclose(const Node* holder, const Node* target) {
    if (!holder || !target) return false;
    // Upwards through every composite that holds a node (its primary owner
    // and those that share it); the expressions that read a node hold
    // nothing.
    std::vector<const Node*> pending{holder};
    std::unordered_set<const Node*> seen{holder};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (node == target) return true;
        ParentNodeRefContainer::iterator owners(node->owners());
        while (const Node* owner = owners.next())
            if (owner->isContainerNode() && seen.insert(owner).second) pending.push_back(owner);
    }
    return false;
}

void RefSolver::onEnter(Node* node) {
    // A list (and a table) appends what it connects, so the placeholders
    // among its elements are collected first, in one pass, and handled
    // after it; what they bring in is looked at by the next pass. Other
    // composites put the target into the freed slot.
    if (auto* list = dynamic_cast<NodeListBase*>(node)) {
        std::vector<Node*> placeholders;
        for (Node* child : list->elements())
            if (child->getType() == Node::KIND_TEMPREF) placeholders.push_back(child);
        for (Node* placeholder : placeholders) resolveChild(node, placeholder);
        return;
    }
    for (int position = 1; position <= node->count(); ++position) {
        Node* child = node->getNodeNum(static_cast<std::uint16_t>(position));
        if (child && child->getType() == Node::KIND_TEMPREF) resolveChild(node, child);
    }
}

bool RefSolver::resolveChild(Node* node, Node* placeholder) {
    std::string text = static_cast<NodeTempRef*>(placeholder)->pathText();
    Node* base = node;
    if (!text.empty() && text[0] == '.')
        text.erase(0, 1);
    else if (text.empty() || text[0] != '^')
        base = node->getRoot();
    Node* target = base ? base->getNode(NDX(text)) : nullptr;
    // A placeholder never stands for a placeholder (nor for itself).
    if (target && target->getType() == Node::KIND_TEMPREF) target = nullptr;
    if (target && wouldEnclose(node, target)) {
        ++m_cyclic;
        ++m_unresolved;
        return false;
    }
    if (!target || !node->disconnect(placeholder)) {
        ++m_unresolved;
        return false;
    }
    if (node->connect(target)) {
        ++m_resolved;
        delete placeholder;
        return true;
    }
    ++m_unresolved;
    if (!node->connect(placeholder)) {
        // Never left behind unowned: it is gone, and the caller learns it.
        ++m_lost;
        delete placeholder;
    }
    return true;
}
