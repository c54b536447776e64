#include "datamodel/model/RefSolver.h"

#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTempRef.h"

#include <algorithm>
#include <string>

void RefSolver::resolveRefs(Node* node) {
    m_resolved = 0;
    m_unresolved = 0;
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

void RefSolver::onEnter(Node* node) {
    // A list (and a table) appends what it connects, so a placeholder taken
    // out and a target put in leave the visited positions; the position is
    // looked at again and the end comes one sooner. Other composites put
    // the target into the freed slot.
    const bool appends = dynamic_cast<NodeListBase*>(node) != nullptr;
    int limit = node->count();
    for (int position = 1; position <= std::min<int>(limit, node->count());) {
        Node* child = node->getNodeNum(static_cast<std::uint16_t>(position));
        if (!child || child->getType() != Node::KIND_TEMPREF) {
            ++position;
            continue;
        }
        if (resolveChild(node, child) && appends) {
            --limit;
            continue;
        }
        ++position;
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
