#pragma once
// Small node kinds for the tests of the node base and the leaf nodes: a
// composite that owns its children by position and name, a computed node
// that depends on other nodes, and observers that record what they are told.

#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeIterator.h"
#include "datamodel/model/NodeNameTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace nodetest {

// A composite: children in order, addressed by position (30000 + p) and by
// name id; it deletes the children whose primary owner it is.
class Composite : public Node {
public:
    explicit Composite(DMSchemaContext& context, std::uint16_t kind = KIND_RECORD) : Node(context), m_kind(kind) {}
    ~Composite() override {
        m_status |= STATUS_DESTROYING;
        while (!m_children.empty()) {
            Node* child = m_children.back();
            const bool owned = child->isOwner(this);
            disconnect(child);
            if (owned && !child->isBeingDestroyed()) delete child;
        }
    }

    std::uint16_t getType() const override { return m_kind; }
    bool isContainerNode() const override { return true; }
    std::uint16_t count() const override { return static_cast<std::uint16_t>(m_children.size()); }
    NodeIterator* createIterator() override { return new NodeListIterator(this, m_entries); }

    Node* getNodeOfIndex(std::uint16_t id) override {
        if (id > POSITION_BASE) {
            const std::size_t position = id - POSITION_BASE;
            return position <= m_children.size() ? m_children[position - 1] : nullptr;
        }
        for (Node* child : m_children)
            if (id > ID_OWNER && child->getIndex() == id) return child;
        return Node::getNodeOfIndex(id);
    }

    bool connect(Node* child) override {
        if (!child || !child->connectOwner(this)) return false;
        m_children.push_back(child);
        m_entries.push_back(child);
        return true;
    }
    bool disconnect(Node* child) override {
        if (m_refuseDisconnect) return false;
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it == m_children.end()) return false;
        m_children.erase(it);
        m_entries.remove(child);
        child->disconnectOwner(this);
        return true;
    }
    // The first dirty child that is not a data node; dirty data nodes on
    // the way are cleaned at once.
    Node* findDirtySubNode() override {
        if (!isDirty()) return nullptr;
        for (Node* child : m_children) {
            if (!child->isDirty()) continue;
            if (!child->isDataNode()) return child;
            child->setClean();
        }
        return nullptr;
    }
    void visitSubNodes(DMNodeVisitorInterface& visitor) override {
        for (Node* child : m_children)
            if (child->isOwner(this) || visitor.doFollowLinks()) child->visit(visitor);
    }

    // Adds a named child that this composite owns.
    template <class N>
    N* add(const std::string& name) {
        N* child = new N(getSchemaContext());
        child->setIndex(NodeNameTable::instance()->define(name));
        connect(child);
        return child;
    }

    bool m_refuseDisconnect = false;

private:
    std::uint16_t m_kind;
    std::vector<Node*> m_children;
    NodeEntryList m_entries;
};

// A computed node: it owns nothing, depends on the nodes it is connected to
// and becomes dirty with them.
class Computed : public Node {
public:
    explicit Computed(DMSchemaContext& context, std::uint16_t kind = KIND_EXPRESSION) : Node(context), m_kind(kind) {}
    ~Computed() override {
        m_status |= STATUS_DESTROYING;
        while (!m_dependencies.empty()) disconnect(m_dependencies.front());
    }
    std::uint16_t getType() const override { return m_kind; }
    NodeIterator* createDependencyIterator() override { return new NodeListIterator(this, m_dependencies); }
    DataType get() override {
        Node::get();
        return m_value;
    }
    Node* findDirtySubNode() override {
        if (!isDirty()) return nullptr;
        for (Node* dependency : m_dependencies) {
            if (!dependency->isDirty()) continue;
            if (!dependency->isDataNode()) return dependency;
            dependency->setClean();
        }
        return nullptr;
    }
    bool connect(Node* dependency) override {
        if (!dependency || !dependency->connectOwner(this)) return false;
        m_dependencies.push_back(dependency);
        return true;
    }
    bool disconnect(Node* dependency) override {
        auto it = std::find(m_dependencies.begin(), m_dependencies.end(), dependency);
        if (it == m_dependencies.end()) return false;
        m_dependencies.erase(it);
        dependency->disconnectOwner(this);
        return true;
    }

    DataType m_value;

private:
    std::uint16_t m_kind;
    NodeEntryList m_dependencies;
};

// Records every notification as "<kind>:<node name>".
class Recorder : public DMMultiNodeObserverAdapter {
public:
    void notifyDirty(Node* node) override { log("dirty", node); }
    void notifyClean(Node* node) override { log("clean", node); }
    bool notifyStructureChanged(Node* node) override {
        log("structure", node);
        return m_handleStructure;
    }
    void notifyDelete(Node* node) override {
        log("delete", node);
        DMMultiNodeObserverAdapter::notifyDelete(node);
    }

    std::vector<std::string> m_events;
    bool m_handleStructure = false;

private:
    void log(const char* what, Node* node) {
        const char* name = node ? node->getName() : nullptr;
        m_events.push_back(std::string(what) + ":" + (name ? name : "?"));
    }
};

}  // namespace nodetest
