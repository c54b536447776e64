#include "datamodel/model/NodeList.h"

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeDirtyTrail.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>

NodeListBase::~NodeListBase() {
    status(STATUS_DESTROYING, true);
    forgetNameIndex();
    // Taken from the front one by one, so a long list is released in one
    // pass. An element may stand more than once; all its entries go
    // together so that a deleted element is never met again.
    while (!m_elements.empty()) {
        Node* child = m_elements.front();
        m_elements.pop_front();
        std::size_t entries = 1;
        if (child->owners().count(this) > 1) entries += removeEntries(child);
        releaseChild(child, entries);
    }
}

NodeIterator* NodeListBase::createIterator() { return new NodeListIterator(this, m_elements); }

std::uint16_t NodeListBase::count() const {
    return static_cast<std::uint16_t>(std::min<std::size_t>(m_elements.size(), std::numeric_limits<std::uint16_t>::max()));
}

Node* NodeListBase::getNodeOfIndex(std::uint16_t id) {
    if (id == ID_ROOT || id == ID_OWNER) return Node::getNodeOfIndex(id);
    if (id > POSITION_BASE) return getNodeFromPos(static_cast<std::uint16_t>(id - POSITION_BASE));
    return findByName(id);
}

Node* NodeListBase::findByName(std::uint16_t id) {
    // Short lists are searched; an index would cost more than it saves.
    constexpr std::size_t kIndexFrom = 32;
    if (m_elements.size() >= kIndexFrom && id != 0) {
        if (m_nameIndex.empty()) buildNameIndex();
        const std::size_t mask = m_nameIndex.size() - 1;
        std::size_t i = id & mask;
        while (m_nameIndex[i].id != 0 && m_nameIndex[i].id != id) i = (i + 1) & mask;
        if (m_nameIndex[i].id == 0) return nullptr;
        Node* hit = m_nameIndex[i].node;
        if (hit->getIndex() == id) return hit;
    }
    for (Node* child : m_elements)
        if (child->getIndex() == id) return child;
    return nullptr;
}

void NodeListBase::buildNameIndex() {
    std::size_t capacity = 64;
    while (capacity < 2 * m_elements.size()) capacity *= 2;
    m_nameIndex.assign(capacity, NameSlot{});
    const std::size_t mask = capacity - 1;
    for (Node* child : m_elements) {
        const std::uint16_t id = child->getIndex();
        // Unnamed elements are left to the search of the list.
        if (id == 0) continue;
        std::size_t i = id & mask;
        while (m_nameIndex[i].id != 0 && m_nameIndex[i].id != id) i = (i + 1) & mask;
        // The first element of a name wins, as in the search of the list.
        if (m_nameIndex[i].id == 0) m_nameIndex[i] = NameSlot{child, id};
    }
}

void NodeListBase::addToNameIndex(Node* child) {
    const std::uint16_t id = child->getIndex();
    if (m_nameIndex.empty() || id == 0) return;
    if (2 * m_elements.size() > m_nameIndex.size()) {
        m_nameIndex.clear();
        return;
    }
    const std::size_t mask = m_nameIndex.size() - 1;
    std::size_t i = id & mask;
    while (m_nameIndex[i].id != 0 && m_nameIndex[i].id != id) i = (i + 1) & mask;
    if (m_nameIndex[i].id == 0)
        m_nameIndex[i] = NameSlot{child, id};
    else if (m_nameIndex[i].node != child && child != m_elements.back())
        m_nameIndex.clear();  // which of the two comes first is not known here
}

void NodeListBase::dropFromNameIndex(Node* child) {
    const std::uint16_t id = child->getIndex();
    if (m_nameIndex.empty() || id == 0) return;
    const std::size_t mask = m_nameIndex.size() - 1;
    std::size_t i = id & mask;
    while (m_nameIndex[i].id != 0 && m_nameIndex[i].id != id) i = (i + 1) & mask;
    // Another element of the name may follow; the index is built anew.
    if (m_nameIndex[i].node == child) m_nameIndex.clear();
}

void NodeListBase::elementRenamed(Node* child, std::uint16_t oldIndex) {
    if (m_nameIndex.empty()) return;
    // The element may be the one the index holds for its old name.
    if (oldIndex != 0)
        m_nameIndex.clear();
    else
        addToNameIndex(child);
}

void NodeListBase::setDirty() {
    m_dirtyScanValid = false;
    NodeComposit::setDirty();
}

Node* NodeListBase::findDirtySubNode() {
    NodeDirtyTrail::enter(this);
    if (!isDirty()) return nullptr;
    auto it = m_dirtyScanValid ? m_dirtyScanFrom : m_elements.begin();
    m_dirtyScanValid = false;
    while (it != m_elements.end()) {
        const auto place = it++;
        Node* found = dirtyCandidate(*place);
        // Cleaning a data element may have changed the list.
        if (found) {
            m_dirtyScanFrom = place;
            m_dirtyScanValid = true;
            return NodeDirtyTrail::handOut(found);
        }
    }
    return nullptr;
}

void NodeListBase::setDefault() {
    clearMeta();
    // The next place is taken before the call, so an element that removes
    // itself does not break the walk.
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        Node* child = *it++;
        if (child->isOwner(this)) child->setDefault();
    }
    if (!getOwner()) m_pSchemaContext->getDataFile().setDataState(DataFile::Unchanged);
}

bool NodeListBase::connect(Node* child) {
    if (!child || !child->connectOwner(this)) return false;
    setDirty();
    markDataChanged();
    m_elements.push_back(child);
    m_dirtyScanValid = false;
    addToNameIndex(child);
    return true;
}

bool NodeListBase::disconnect(Node* child) {
    if (!child) return false;
    setDirty();
    markDataChanged();
    const std::size_t entries = removeEntries(child);
    if (entries == 0) {
        child->disconnectOwner(this);
        return false;
    }
    for (std::size_t i = 0; i < entries; ++i) child->disconnectOwner(this);
    return true;
}

void NodeListBase::cleanSubNodes() {
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        Node* child = *it++;
        child->setClean();
    }
}

std::uint16_t NodeListBase::connectAt(Node* child, std::uint16_t position) {
    if (!child || position == 0) return 0;
    setDirty();
    markDataChanged();
    if (!child->connectOwner(this)) return 0;
    forgetNameIndex();
    if (position > m_elements.size()) {
        m_elements.push_back(child);
        return count();
    }
    m_elements.insert(getIteratorFromPos(position), child);
    return position;
}

std::uint16_t NodeListBase::disconnectAt(std::uint16_t position) {
    if (position == 0 || position > m_elements.size()) return 0;
    setDirty();
    markDataChanged();
    const auto place = getIteratorFromPos(position);
    Node* child = *place;
    if (!child->disconnectOwner(this)) return 0;
    m_elements.erase(place);
    m_dirtyScanValid = false;
    dropFromNameIndex(child);
    // Only an element that stands more than once costs a search.
    if (child->owners().contains(this)) {
        const std::size_t further = removeEntries(child);
        for (std::size_t i = 0; i < further; ++i) child->disconnectOwner(this);
    }
    return position;
}

bool NodeListBase::copyElementsInto(NodeListBase& copy) const {
    copy.copyNodeState(*this);
    for (Node* child : m_elements) {
        Node* element = cloneOwnChild(child);
        if (!element) return false;
        element->connectOwner(&copy);
        copy.m_elements.push_back(element);
    }
    return true;
}

std::size_t NodeListBase::removeEntries(Node* child) {
    m_dirtyScanValid = false;
    if (child) dropFromNameIndex(child);
    // Usually the node stands once, and often it was appended just now: a
    // search from the back stops at its one entry.
    if (child && child->owners().count(this) == 1) {
        const auto hit = std::find(m_elements.rbegin(), m_elements.rend(), child);
        if (hit == m_elements.rend()) return 0;
        m_elements.erase(std::next(hit).base());
        return 1;
    }
    const std::size_t before = m_elements.size();
    m_elements.remove(child);
    return before - m_elements.size();
}

Node* NodeListBase::getNodeFromPos(std::uint16_t position) {
    auto it = getIteratorFromPos(position);
    return it == m_elements.end() ? nullptr : *it;
}

NodeEntryList::iterator NodeListBase::getIteratorFromNode(Node* node) {
    if (!node) return m_elements.end();
    return std::find(m_elements.begin(), m_elements.end(), node);
}

NodeEntryList::iterator NodeListBase::getIteratorFromPos(std::uint16_t position) {
    const std::size_t size = m_elements.size();
    if (position == 0 || position > size) return m_elements.end();
    if (position <= size / 2 + 1) return std::next(m_elements.begin(), position - 1);
    return std::prev(m_elements.end(), static_cast<std::ptrdiff_t>(size - position + 1));
}

Node* NodeList::clone() const {
    auto copy = std::make_unique<NodeList>(*m_pSchemaContext);
    return copyElementsInto(*copy) ? copy.release() : nullptr;
}

bool NodeList::read(std::istream& in) {
    if (!Node::read(in)) return false;
    // A loader of its own: the elements' commands push and pop on a stack
    // that starts at this list, whatever the enclosing list is doing.
    DMTreeLoader loader(*m_pSchemaContext);
    return loader.loadCommandListIntoNode(in, this);
}
