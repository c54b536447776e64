/*
 * Records visited nodes in a newest-first std::list, with an iterator as the current position.
 * Observer callbacks add the newly active node and drop nodes that are removed, hidden, made
 * unavailable or cleared. cHistoryList hands the list to its transaction-state base and copies it
 * to and from the data-model table. Loading replays the stored rows oldest first through AddNode,
 * so the list's own rules apply again, and then maps the stored row to an entry.
 */
#include "app/Navigation/HistoryList.h"

#include "app/Core/DataManagement.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMIVariable.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* cszHistoryTable = "/.Navigator.History.History";
constexpr const char* cszHistoryPosition = "/.Navigator.History.HistoryPos";
constexpr const char* cszHistoryColumn = "GotoRep";

// The jump text of a row, which the table makes when missing.
Node* cellOf(NodeTable& table, unsigned int row, const NDX& column) {
    Node* record = table.getNodeNum(static_cast<std::uint16_t>(row));
    return record ? record->getNode(column) : nullptr;
}

}  // namespace

// ---- the list ---------------------------------------------------------------

using List = cHistoryList::NoTransactionImplementation;

// A capacity of 0 becomes 1; the position starts at the end, which stands for no active entry.
List::NoTransactionImplementation(unsigned int capacity)
    : m_capacity(std::max(1u, capacity)), m_position(m_entries.end()) {}

cTDLNode* List::GetActiveNode() const { return m_position == m_entries.end() ? nullptr : *m_position; }

bool List::hasHistory() const {
    return m_position != m_entries.end() && std::next(m_position) != m_entries.end();
}

bool List::hasFuture() const { return m_position != m_entries.begin(); }

cTDLNode* List::HistoryGetLastNode() const { return hasHistory() ? *std::next(m_position) : nullptr; }

cTDLNode* List::historyGetNextNode() const { return hasFuture() ? *std::prev(m_position) : nullptr; }

cTDLNode* List::HistoryGoBack(unsigned int steps) {
    // Steps stop at the end: with three entries and the position at the newest, HistoryGoBack(5)
    // moves three times and answers null.
    for (unsigned int i = 0; i < steps && m_position != m_entries.end(); ++i) ++m_position;
    return GetActiveNode();
}

cTDLNode* List::historyGoForward(unsigned int steps) {
    for (unsigned int i = 0; i < steps && m_position != m_entries.begin(); ++i) --m_position;
    return GetActiveNode();
}

std::vector<cTDLNode*> List::GetHistoryList(int count) const {
    std::vector<cTDLNode*> nodes;
    if (count <= 0 || !hasHistory()) return nodes;
    for (auto it = std::next(m_position); it != m_entries.end() && static_cast<int>(nodes.size()) < count; ++it)
        nodes.push_back(*it);
    return nodes;
}

std::vector<cTDLNode*> List::getHistoryForwardList(int count) const {
    std::vector<cTDLNode*> nodes;
    // Pre-decrementing yields the entry just newer than the position first; a count of 0 or less
    // gives an empty result.
    for (auto it = m_position; it != m_entries.begin() && static_cast<int>(nodes.size()) < count;)
        nodes.push_back(*--it);
    return nodes;
}

void List::AddNode(cRef<cTDLNode> node) {
    if (node == nullptr) return;
    if (m_position != m_entries.end() && *m_position == node.GetPtr()) return;
    const bool hadHistory = hasHistory();
    // The entries newer than the position are dropped, as a browser forgets its forward pages
    // after a new visit.
    m_entries.erase(m_entries.begin(), m_position);
    // hadHistory guarantees a front entry, the former current one. A placeholder of the same
    // dialog there goes, and so does the node itself if it is then in front, so the record is not
    // listed twice in a row.
    if (hadHistory && dynamic_cast<cTDLNodeMultiChild*>(node.GetPtr())) {
        auto* placeholder = dynamic_cast<cTDLNodeMultiVirtual*>(m_entries.front());
        if (placeholder && placeholder->GetDialogId() == node->GetDialogId()) m_entries.pop_front();
        if (!m_entries.empty() && m_entries.front() == node.GetPtr()) m_entries.pop_front();
    }
    m_entries.push_front(node.GetPtr());
    while (m_entries.size() >= m_capacity) m_entries.pop_back();
    m_position = m_entries.begin();
}

int List::RemoveFromList(cTDLNode* node) {
    while (m_position != m_entries.end() && *m_position == node) ++m_position;
    const auto before = m_entries.size();
    m_entries.remove(node);
    // If the position ended up at the end, it goes to the new oldest entry: with [A, B] at B,
    // removing B leaves it on A.
    if (m_position == m_entries.end() && !m_entries.empty()) m_position = std::prev(m_entries.end());
    return static_cast<int>(before - m_entries.size());
}

List::Position List::EntryAt(std::size_t index) const {
    auto it = m_entries.begin();
    for (std::size_t i = 0; i < index && it != m_entries.end(); ++i) ++it;
    return it;
}

void List::Clear() {
    m_entries.clear();
    m_position = m_entries.end();
}

void List::NodeChanged(cTDLNode*, cTDLNode* current, bool) {
    if (current) AddNode(current);
}

void List::Removing(cTDLNode* node) { RemoveFromList(node); }

void List::DataChanged(cTDLNode* node) {
    if (node && !(node->IsAvailable() && node->IsVisible())) RemoveFromList(node);
}

void List::Clearing(cTDLTree*) { Clear(); }

void List::ShutDown() { Clear(); }

// ---- the observer and its storage ----------------------------------------------

cHistoryList::cHistoryList(unsigned int capacity) : m_list(new NoTransactionImplementation(capacity)) {
    SetNoTransactionImplementation(cRef<cNavigationObserver>(m_list));
}

std::string cHistoryList::getGotoPath(cRef<cTDLNode> node) {
    if (node == nullptr) return std::string();
    // A spouse node with path P gives "{@(1)" followed by P and "}"; any other person gives "(0)".
    return std::string("{@") + (node->GetSex() == cTDLNodeData::SPOUSE ? "(1)" : "(0)") + node->GetTDLPath() + "}";
}

void cHistoryList::saveHistory() {
    cDataManagement* gateway = cDataManagement::theInstance();
    auto* table = dynamic_cast<NodeTable*>(gateway->GetNode(NDX(cszHistoryTable)));
    Node* position = gateway->GetNode(NDX(cszHistoryPosition));
    if (!table || !position) return;
    table->setDefault();

    const NDX column(cszHistoryColumn);
    unsigned int row = 0;
    // The counter is raised before the row is created, so rows start at 1; a null node writes an
    // empty text.
    const auto write = [&](cTDLNode* node) {
        ++row;
        table->create(static_cast<std::uint16_t>(row));
        if (Node* cell = cellOf(*table, row, column)) cell->set(DataType(getGotoPath(node)), NDX(), 0);
    };
    // A count of the whole list takes every newer entry; reversed, the newest lands in row 1.
    std::vector<cTDLNode*> forward = m_list->getHistoryForwardList(static_cast<int>(m_list->GetEntries().size()));
    std::for_each(forward.rbegin(), forward.rend(), write);
    // The active node comes from the navigation, and its row becomes the stored position: with two
    // newer and three older entries, rows 1–2, 3 and 4–6, position 3.
    write(m_navigation ? m_navigation->GetActiveNode() : nullptr);
    position->set(DataType(static_cast<int>(row)), NDX(), 0);
    for (cTDLNode* node : m_list->GetHistoryList(static_cast<int>(m_list->GetEntries().size()))) write(node);
}

bool cHistoryList::loadHistory() {
    cDataManagement* gateway = cDataManagement::theInstance();
    auto* table = dynamic_cast<NodeTable*>(gateway->GetNode(NDX(cszHistoryTable)));
    Node* positionNode = gateway->GetNode(NDX(cszHistoryPosition));
    if (!table || !positionNode || !m_navigation) return false;
    m_list->Clear();
    const DataType storedValue = positionNode->get();
    const long storedRow = storedValue.getType() == DataType::INT ? storedValue.getLong() : 0;

    // The node each row leads to, for finding the stored row's entry.
    std::map<unsigned int, cTDLNode*> rowNodes;
    const NDX column(cszHistoryColumn);
    // Reading from the last row up adds the oldest first, so each AddNode puts a newer node in
    // front.
    for (unsigned int row = table->count(); row >= 1; --row) {
        Node* cell = cellOf(*table, row, column);
        const DataType text = cell ? cell->get() : DataType();
        if (text.getType() != DataType::STRING) return false;
        DMIVariable variables;
        GotoNavigation::GotoRepresentation target(text.getString(),
                                                  GotoNavigation::ExecuteContext(&variables, gateway->GetRoot()));
        cRef<cTDLNode> node = m_navigation->findTdlNode(target);
        // Rows whose target no longer resolves make no entry and no rowNodes key.
        if (node == nullptr) continue;
        m_list->AddNode(node);
        rowNodes[row] = node.GetPtr();
    }
    if (storedRow > 1) m_list->SetPosition(positionOfRow(rowNodes, static_cast<unsigned int>(storedRow)));
    return true;
}

List::Position cHistoryList::positionOfRow(const std::map<unsigned int, cTDLNode*>& rowNodes, unsigned int row) const {
    if (rowNodes.empty()) return m_list->GetPosition();
    // The stored row if kept, else the next higher-numbered (older) one; past all of them, the
    // highest kept row.
    auto selected = rowNodes.lower_bound(row);
    if (selected == rowNodes.end()) --selected;
    // Rows and entries run newest first alike; a row whose node did not
    // make an entry of its own (the same node again, or a record replacing
    // its placeholder) shares the entry before it.
    const std::vector<cTDLNode*> entries(m_list->GetEntries().begin(), m_list->GetEntries().end());
    std::size_t index = 0;
    for (auto kept = rowNodes.begin(); kept != std::next(selected); ++kept) {
        // Trace: rows 1:A, 2:A, 3:B build entries [A, B]; row 2 matches index 0 again, row 3 moves
        // the index to 1, so row 3 selects B.
        if (index < entries.size() && entries[index] == kept->second) continue;
        if (index + 1 < entries.size() && entries[index + 1] == kept->second) ++index;
    }
    return m_list->EntryAt(index);
}
