#pragma once
// Lists: composites whose elements are kept in order and addressed by name
// or by position. NodeListBase is shared with tables.

#include "datamodel/model/NodeComposit.h"
#include "datamodel/model/NodeIterator.h"

#include <vector>

class NodeListBase : public NodeComposit {
public:
    explicit NodeListBase(DMSchemaContext& context) : NodeComposit(context) {}
    // Deletes the elements it created; shared elements are only let go of.
    ~NodeListBase() override;

    NodeIterator* createIterator() override;
    std::uint16_t getType() const override { return KIND_LIST; }
    std::uint16_t count() const override;
    // 2 the owner, 1 the root, 30000 + p the element at position p, any
    // other id the first element of that name.
    Node* getNodeOfIndex(std::uint16_t id) override;
    // Also restarts the search for dirty elements at the front: the change
    // may come from any element.
    void setDirty() override;
    Node* findDirtySubNode() override;
    // Defaults of the owned elements; at the root the tax file becomes
    // unchanged.
    void setDefault() override;
    // Appends; false for null or when the node refuses the list as owner.
    bool connect(Node* child) override;
    // Removes every entry of the node; false when it was not an element.
    bool disconnect(Node* child) override;
    void cleanSubNodes() override;
    void elementRenamed(Node* child, std::uint16_t oldIndex) override;

    // Inserts before the element at the 1-based position; past the end it
    // appends. The position the node now has, 0 for a null node, position
    // 0 or a refused owner.
    virtual std::uint16_t connectAt(Node* child, std::uint16_t position);
    // Removes the element at the position; 0 for position 0 or past the
    // end.
    virtual std::uint16_t disconnectAt(std::uint16_t position);
    // The element at the 1-based position, null for 0 and past the end.
    virtual Node* getNodeFromPos(std::uint16_t position);

    // The list place of the first entry of the node, end() when absent.
    NodeEntryList::iterator getIteratorFromNode(Node* node);
    // The list place of the position, walked from the nearer end; end()
    // past the last element.
    NodeEntryList::iterator getIteratorFromPos(std::uint16_t position);
    const NodeEntryList& elements() const { return m_elements; }

protected:
    // Gives the copy this list's state and a copy of every element; false
    // when an element cannot be copied.
    bool copyElementsInto(NodeListBase& copy) const;
    // Removes every entry of the node; how many there were.
    std::size_t removeEntries(Node* child);
    // Drops the look-up by name; every change of the elements calls it.
    void forgetNameIndex() {
        m_nameIndex.clear();
        m_dirtyScanValid = false;
    }

    NodeEntryList m_elements;

private:
    // One place of the name index; id 0 marks a free place.
    struct NameSlot {
        Node* node = nullptr;
        std::uint16_t id = 0;
    };

    Node* findByName(std::uint16_t id);
    void buildNameIndex();
    // Enters a named element into a built index unless an element before
    // it has the name; drops the index when that cannot be told cheaply or
    // when it is half full (it is built again, twice as large, when next
    // needed).
    void addToNameIndex(Node* child);
    // Drops the index when it holds the element, which is leaving.
    void dropFromNameIndex(Node* child);

    // Name id to the first element of that name, built on the first look-up
    // by name in a long list, so that resolving many names stays linear.
    // Open-addressed by the id itself (ids are handed out one after the
    // other, so they rarely collide), at most half full; empty until built.
    // Appending and renaming keep a built index current, so a miss is
    // final; other changes of the elements drop it.
    std::vector<NameSlot> m_nameIndex;
    // Idle cleaning asks for the first dirty element again and again while
    // it cleans a long list piece by piece. The elements before this place
    // were clean when last looked at, and none has called setDirty since,
    // so the next search starts here instead of at the front.
    NodeEntryList::iterator m_dirtyScanFrom;
    bool m_dirtyScanValid = false;
};

class NodeList : public NodeListBase {
public:
    explicit NodeList(DMSchemaContext& context) : NodeListBase(context) {}

    // The node header, then the nested command list ("@" and the
    // commands) that creates the elements.
    bool read(std::istream& in) override;
    std::uint16_t getType() const override { return KIND_LIST; }
    Node* clone() const override;
};
