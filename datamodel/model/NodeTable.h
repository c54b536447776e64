#pragma once
// Tables: a list of rows addressed only by position. A table keeps its
// rows numbered (row p has the name id 30000 + p), enforces a minimum and
// a maximum number of rows, can be initialised with fixed rows, sums one
// field over all rows and sorts its rows by a field or an expression.

#include "datamodel/model/NodeList.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The stored node definitions of the schema that serve as row templates.
class TableDescriptions {
public:
    // Clears, then reads a u16 count and per entry a u16 length and that
    // many bytes. On failure the descriptions are empty.
    bool read(std::istream& in);
    void clear();
    std::uint16_t count() const { return static_cast<std::uint16_t>(m_entries.size()); }
    // Entry 1 to count(); null otherwise.
    const std::string* entry(std::uint16_t id) const;
    // Counts every reading and clearing of descriptions, so that what was
    // built from an entry can tell whether the entry may have changed.
    static std::uint32_t revision() { return sm_revision; }

private:
    std::vector<std::string> m_entries;
    static std::uint32_t sm_revision;
};

// How row numbers moved during one change: pairs (old row, new row), 0
// standing for a row that did not exist before or does not exist after.
class TableRowIndexMapper {
public:
    using Mapping = std::pair<std::uint32_t, std::uint32_t>;

    explicit TableRowIndexMapper(std::uint32_t capacity = 0) { allocNewMapping(capacity); }

    // Empties the mapping and makes room for at least `capacity` pairs.
    void allocNewMapping(std::uint32_t capacity);
    // Ignored when the mapping is full.
    void addIndexMapping(std::uint32_t oldRow, std::uint32_t newRow);
    Mapping getMapping(std::uint32_t index) const { return index < m_count ? m_pairs[index] : Mapping(0, 0); }
    std::uint32_t count() const { return m_count; }
    void clear();

private:
    std::unique_ptr<Mapping[]> m_pairs;
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;
};

// One row during a sort.
struct TableSortElement {
    DataType m_key;
    Node* m_pRow = nullptr;
    std::uint16_t m_position = 0;

    // -1 when x goes before y, else 1. Keys of kinds that do not compare
    // with each other order by a fixed rank of their kinds (the invalid
    // value first, INT and DOUBLE together); equal keys keep their
    // positions. So this is a strict order for any mix of keys.
    static int compareQSort(const TableSortElement& x, const TableSortElement& y);
};

class NodeTable : public NodeListBase {
public:
    explicit NodeTable(DMSchemaContext& context);
    ~NodeTable() override;

    // The node header, minimum and maximum rows, the template id, the sum
    // path, the summary kind and the initialisation block.
    bool read(std::istream& in) override;
    std::uint16_t getType() const override { return KIND_TABLE; }
    std::uint16_t count() const override { return NodeListBase::count(); }
    void setClean() override;
    // 2 the owner, 1 the root, 30000 + p row p; rows have no names.
    Node* getNodeOfIndex(std::uint16_t id) override;
    // The summary value, brought up to date.
    DataType get() override;
    // Creates the rows up to the row the path names, then sets there.
    bool set(const DataType& value, const NDX& path, std::uint16_t position) override;
    // Creates at most budget + 1 missing rows (budget 0 means 1000).
    Node* createPath(const NDX& path, std::uint16_t budget, std::uint16_t position) override;
    // Back to the minimum number of rows, then the rows' defaults.
    void setDefault() override;
    DataType getDefaultValue() override;
    // Null for a table whose rows or constants were set from expressions
    // while it was read.
    Node* clone() const override;

    // The most rows a table holds: as many as row numbers can name
    // (positions below 30000), or fewer where the schema gives a maximum.
    // No row beyond it is made, whether a schema, a tax file, a paste or a
    // script asks for it.
    static constexpr std::uint16_t MAX_ROWS = MAX_POSITIONS - 1;
    std::uint16_t rowLimit() const { return m_maxRows && m_maxRows < MAX_ROWS ? m_maxRows : MAX_ROWS; }
    // The table on the path from the node whose row, as the path names it,
    // lies beyond that table's limit; null when there is none among the
    // nodes that exist.
    static NodeTable* tableRefusingRow(Node* from, const NDX& path);

    // Appending and inserting stop at the row limit.
    bool connect(Node* child) override;
    std::uint16_t connectAt(Node* child, std::uint16_t position) override;

    // Inserts a new row at the position (1 to count + 1); the position or 0.
    std::uint16_t create(std::uint16_t position);
    Node* insertAt(std::uint16_t position);
    Node* append();
    // Deletes the row at the position unless the table is at its minimum;
    // the position or 0.
    std::uint16_t destroy(std::uint16_t position, bool notify);
    // Deletes the given row whatever the minimum; its former position or 0.
    std::uint16_t destroy(Node* row, bool notify);
    std::uint16_t appendTableRow(TableRowIndexMapper* mapper);
    std::uint16_t removeTableRow(std::uint64_t rowId, TableRowIndexMapper* mapper);
    bool swapRecords(std::uint16_t a, std::uint16_t b);
    bool sortByExpression(const char* text, bool ascending);
    bool sortBySubNode(const NDX& path, bool ascending);
    void doSort(std::vector<TableSortElement>& elements, bool ascending);

    // The identity of the row at the position while it exists; 0 for none.
    std::uint64_t getNodeIDFromTblIndex(std::uint16_t position);
    std::uint16_t getNodeTblIndexFromNodeID(std::uint64_t rowId);

    // While notifications are held only remembers that one is pending.
    bool callNotifyStructureChanged();
    void setHoldStructureNotifications(bool hold) { m_holdNotifications = hold; }
    bool isStructureChangePending() const { return m_structureChangePending; }

    // Renumbers the rows from the list place on, the first one getting
    // `firstRow`.
    void updateNameIndex(NodeEntryList::iterator from, std::uint16_t firstRow);

    void setRowLimits(std::uint16_t minimum, std::uint16_t maximum) {
        m_minRows = minimum;
        m_maxRows = maximum;
    }
    std::uint16_t minRows() const { return m_minRows; }
    std::uint16_t maxRows() const { return m_maxRows; }
    void setSummary(const NDX& sumPath, std::uint8_t kind) {
        m_sumPath = sumPath;
        m_summaryKind = kind;
    }
    // A template id of sm_tableDescriptions; 0 for rows that are empty lists.
    void setRowTemplate(std::uint16_t descriptionId);

    static void cleanUp() { sm_tableDescriptions.clear(); }
    static TableDescriptions sm_tableDescriptions;

private:
    struct ReadyRow;

    bool readInitialization(std::istream& in);
    bool refusesChanges() const;
    // Builds a new row from the template; null when that is not possible.
    Node* buildRow();
    // Reads a new row from the stored template.
    Node* readRow();
    // Keeps a copy of a row just read from the template.
    void keepReadyRow(const Node& row);
    bool readyRowIsCurrent() const;
    // Rows nested in rows (a template holding its own table) end where a
    // walk of the tree would no longer reach them.
    bool liesTooDeepForRows() const;

    std::uint16_t m_minRows = 0;
    std::uint16_t m_maxRows = 0;
    const std::string* m_pRowTemplate = nullptr;
    NDX m_sumPath;
    std::uint8_t m_summaryKind = 0;
    DataType m_summary;
    bool m_holdNotifications = false;
    bool m_structureChangePending = false;
    TableRowIndexMapper* m_pMapper = nullptr;
    // Rows or constants set from expressions while the table was read.
    bool m_hasFixedContent = false;
    std::unique_ptr<ReadyRow> m_pReadyRow;
};
