/*
 * Holds a node's owners in four inline slots, filled from the front without gaps, and a chain of
 * heap cells behind them. add fills the first empty slot or, when all four are full, pushes a new
 * cell at the chain's head. remove closes the gap it leaves and refills the last slot from the
 * chain's head, so scans of the slots can stop at the first null. The iterator reads the
 * container's fields directly while it walks.
 */
#include "datamodel/model/ParentNodeRefContainer.h"

#include "datamodel/model/Node.h"

// Frees only the chain cells; the owners themselves are not deleted.
ParentNodeRefContainer::~ParentNodeRefContainer() {
    while (m_pOverflow) {
        Cell* next = m_pOverflow->next;
        delete m_pOverflow;
        m_pOverflow = next;
    }
}

bool ParentNodeRefContainer::add(Node* owner) {
    if (!owner) return false;
    for (Node*& slot : m_slots) {
        if (!slot) {
            slot = owner;
            ++m_size;
            return true;
        }
    }
    // All four slots are full, so the new owner goes to the front of the chain, which therefore
    // lists further owners newest first.
    m_pOverflow = new Cell{owner, m_pOverflow};
    ++m_size;
    return true;
}

bool ParentNodeRefContainer::remove(Node* owner) {
    if (!owner) return false;
    for (int i = 0; i < kInlineSlots && m_slots[i]; ++i) {
        if (m_slots[i] != owner) continue;
        // Close the gap so that the first slot keeps the primary owner.
        for (int j = i; j + 1 < kInlineSlots; ++j) m_slots[j] = m_slots[j + 1];
        // The chain's head, the most recently added further owner, moves up into the freed last
        // slot, so the slots stay full while the chain is not empty.
        if (m_pOverflow) {
            Cell* cell = m_pOverflow;
            m_slots[kInlineSlots - 1] = cell->owner;
            m_pOverflow = cell->next;
            delete cell;
        } else {
            m_slots[kInlineSlots - 1] = nullptr;
        }
        --m_size;
        return true;
    }
    // A pointer to the link lets the first cell be unlinked the same way as any later one.
    for (Cell** link = &m_pOverflow; *link; link = &(*link)->next) {
        if ((*link)->owner == owner) {
            Cell* cell = *link;
            *link = cell->next;
            delete cell;
            --m_size;
            return true;
        }
    }
    return false;
}

bool ParentNodeRefContainer::contains(const Node* owner) const { return count(owner) != 0; }

std::size_t ParentNodeRefContainer::count(const Node* owner) const {
    if (!owner) return 0;
    std::size_t entries = 0;
    for (int i = 0; i < kInlineSlots && m_slots[i]; ++i)
        if (m_slots[i] == owner) ++entries;
    for (const Cell* cell = m_pOverflow; cell; cell = cell->next)
        if (cell->owner == owner) ++entries;
    return entries;
}

bool ParentNodeRefContainer::disconnectAllParentsFromNode(Node* node) {
    bool result = true;
    // Each owner's disconnect normally removes that owner from here. One
    // that refuses (a leaf, an owner being destroyed) must not be asked
    // forever: it is then removed directly.
    while (m_pOverflow) {
        Node* owner = m_pOverflow->owner;
        const std::size_t before = m_size;
        result = owner->disconnect(node);
        if (m_size == before) remove(owner);
    }
    while (m_slots[0]) {
        Node* owner = m_slots[0];
        const std::size_t before = m_size;
        result = owner->disconnect(node);
        if (m_size == before) remove(owner);
    }
    return result;
}

ParentNodeRefContainer::iterator::iterator(const ParentNodeRefContainer& container) : m_container(container) {}

Node* ParentNodeRefContainer::iterator::next() {
    // m_slot runs over the inline slots; kInlineSlots means "in the chain",
    // one more "past the end".
    if (m_slot < kInlineSlots) {
        // m_slot starts at -1, so the first call looks at slot 0; a null slot ends the inline part
        // early and moves on to the chain.
        ++m_slot;
        if (m_slot < kInlineSlots && m_container.m_slots[m_slot]) return m_pCurrent = m_container.m_slots[m_slot];
        m_slot = kInlineSlots;
        m_pCell = m_container.m_pOverflow;
    } else if (m_pCell) {
        m_pCell = m_pCell->next;
    }
    if (m_pCell) return m_pCurrent = m_pCell->owner;
    m_slot = kInlineSlots + 1;
    return m_pCurrent = nullptr;
}
