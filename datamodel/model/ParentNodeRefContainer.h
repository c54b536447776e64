#pragma once
// The owners of a node. Almost every node has one to four owners (its
// primary owner, a resolved reference, the expressions that read it), so
// four slots live inline and only rarer further owners cost an allocation.
// The first slot always holds the primary owner.

#include <cstddef>

class Node;

class ParentNodeRefContainer {
    // One further owner in the chain behind the inline slots.
    struct Cell {
        Node* owner;
        Cell* next;
    };

public:
    static constexpr int kInlineSlots = 4;

    ParentNodeRefContainer() = default;
    ParentNodeRefContainer(const ParentNodeRefContainer&) = delete;
    ParentNodeRefContainer& operator=(const ParentNodeRefContainer&) = delete;
    ~ParentNodeRefContainer();

    // False for null. The same owner may be held twice.
    bool add(Node* owner);
    // Removes the first entry of the owner; false for null or when it is
    // not held.
    bool remove(Node* owner);
    std::size_t size() const { return m_size; }
    bool empty() const { return m_slots[0] == nullptr; }
    Node* first() const { return m_slots[0]; }
    bool contains(const Node* owner) const;
    // How often the owner is held.
    std::size_t count(const Node* owner) const;

    // Asks every owner to let go of the node that holds this container:
    // further owners first, then the inline ones. An owner that does not
    // remove itself is removed here, so the loop always ends. Returns the
    // last owner's answer, true when there was none.
    bool disconnectAllParentsFromNode(Node* node);

    // The owners in order: the inline slots, then the further owners.
    class iterator {
    public:
        explicit iterator(const ParentNodeRefContainer& container);
        // Advances; the owner there, null at the end.
        Node* next();
        Node* current() const { return m_pCurrent; }

    private:
        const ParentNodeRefContainer& m_container;
        int m_slot = -1;
        const Cell* m_pCell = nullptr;
        Node* m_pCurrent = nullptr;
    };

private:
    Node* m_slots[kInlineSlots] = {nullptr, nullptr, nullptr, nullptr};
    Cell* m_pOverflow = nullptr;
    std::size_t m_size = 0;
};
