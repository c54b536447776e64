#pragma once
// The row clipboard of the input tables: the records last copied from any
// table, by relative node path. One per dialog engine, shared by all its
// tables, so rows copied in one dialog paste into another dialog's table.

#include <memory>
#include <vector>

class DMNodeValueContainer;
class Node;
class NodeTable;

class TableClipboard {
public:
    TableClipboard();
    ~TableClipboard();
    TableClipboard(const TableClipboard&) = delete;
    TableClipboard& operator=(const TableClipboard&) = delete;

    // Copies the record and appends the copy.
    void Append(Node* record);
    // Forgets every copy; returns 0.
    int Clear();
    // Inserts the first `maximum` copies (all for a negative maximum) as
    // new records from the record number on, later records moving down;
    // the number pasted.
    int PasteToTable(NodeTable* table, int firstRecord, int maximum) const;
    int count() const { return static_cast<int>(m_entries.size()); }

private:
    std::vector<std::unique_ptr<DMNodeValueContainer>> m_entries;
};
