/*
 * Keeps owned copies of table records so they can be pasted into any table later. Append stores
 * one copy per record, Clear drops them all, and PasteToTable inserts the copies in order into a
 * table, stopping at the first one the table refuses.
 */
#include "app/DialogSystem/engine/TableClipboard.h"

#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/NodeTable.h"

#include <algorithm>

TableClipboard::TableClipboard() = default;

TableClipboard::~TableClipboard() = default;

void TableClipboard::Append(Node* record) {
    if (!record) return;
    auto copy = std::make_unique<DMNodeValueContainer>();
    copy->copy(record);
    m_entries.push_back(std::move(copy));
}

int TableClipboard::Clear() {
    m_entries.clear();
    return 0;
}

int TableClipboard::PasteToTable(NodeTable* table, int firstRecord, int maximum) const {
    if (!table) return 0;
    const int available = count();
    // Example: with 5 copies, a maximum of 3 pastes at most 3 and a maximum of -1 tries all 5; an
    // empty clipboard pastes nothing and returns 0.
    const int wanted = maximum < 0 ? available : std::min(available, maximum);
    int pasted = 0;
    for (int i = 0; i < wanted; ++i) {
        // A refused record (the table is full) ends the paste; the records
        // pasted so far stay.
        const std::uint16_t before = table->count();
        m_entries[static_cast<std::size_t>(i)]->paste(table, static_cast<std::uint16_t>(firstRecord + i), true);
        if (table->count() == before) break;
        ++pasted;
    }
    return pasted;
}
