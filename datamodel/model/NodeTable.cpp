/*
 * Tables are lists of rows built from a stored row definition, with a minimum and maximum row
 * count and an optional summary summed over one path in every row. Row definitions live in the
 * shared TableDescriptions and are read as schema bytes by readRow. After the first read, a
 * detached clone held in ReadyRow supplies further rows until the definition, the descriptions'
 * revision, the debug flag or the string resources change. create builds a row, connects it at a
 * position, resolves its placeholder references and renumbers the position ids; destroy, swap and
 * sort also renumber the rows and notify the structure change. setClean cleans the rows in rounds
 * and then recomputes the summary.
 */
#include "datamodel/model/NodeTable.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DMNodeFactory.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeSetDefaultRequests.h"
#include "datamodel/model/NodeTempRef.h"
#include "datamodel/model/RefSolver.h"
#include "services/BinaryStream.h"
#include "services/MemoryReadBuf.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <iterator>
#include <sstream>

TableDescriptions NodeTable::sm_tableDescriptions;
std::uint32_t TableDescriptions::sm_revision = 0;

namespace {

// Reads the raw bytes of the value in host byte order and returns false once the stream has
// failed.
template <class T>
bool readValue(std::istream& in, T& value) {
    in.read(reinterpret_cast<char*>(&value), sizeof value);
    return static_cast<bool>(in);
}
}  // namespace

// --- TableDescriptions ----------------------------------------------------

void TableDescriptions::clear() {
    m_entries.clear();
    // Every clear bumps the shared revision, which makes any ready row read under the old
    // descriptions stale.
    ++sm_revision;
}

bool TableDescriptions::read(std::istream& in) {
    clear();
    std::uint16_t count = 0;
    if (!readValue(in, count)) return false;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t length = 0;
        // A failed length or body read breaks off the loop, and the size check below then empties
        // the whole set.
        if (!readValue(in, length)) break;
        // A length is at most 64 KB and is read before the next one is
        // believed, so a damaged count cannot make a huge allocation.
        std::string bytes(length, '\0');
        if (!in.read(&bytes[0], length)) break;
        m_entries.push_back(std::move(bytes));
    }
    // A short stream leaves fewer entries than were counted. All of them are dropped, so no id
    // ever points into a partial set.
    if (m_entries.size() != count) {
        clear();
        return false;
    }
    return true;
}

const std::string* TableDescriptions::entry(std::uint16_t id) const {
    // Ids are 1-based: id 1 is the first entry, while 0 and ids past the end give null.
    return id >= 1 && id <= m_entries.size() ? &m_entries[id - 1] : nullptr;
}

// --- TableRowIndexMapper --------------------------------------------------

void TableRowIndexMapper::allocNewMapping(std::uint32_t capacity) {
    // The buffer only grows and is reused when it is big enough. A zero capacity still allocates
    // one element, so m_pairs is never null afterwards.
    m_count = 0;
    if (m_capacity < capacity || !m_pairs) {
        m_pairs.reset(new Mapping[capacity ? capacity : 1]);
        m_capacity = capacity;
    }
}

void TableRowIndexMapper::addIndexMapping(std::uint32_t oldRow, std::uint32_t newRow) {
    // Pairs beyond the capacity are dropped.
    if (m_count < m_capacity) m_pairs[m_count++] = Mapping(oldRow, newRow);
}

void TableRowIndexMapper::clear() {
    m_pairs.reset();
    m_count = 0;
    m_capacity = 0;
}

// --- TableSortElement -----------------------------------------------------

namespace {
// INT and DOUBLE compare with each other and share a rank; every other
// kind ranks by its number, the invalid value first.
int kindRank(std::uint8_t kind) { return kind == DataType::DOUBLE ? static_cast<int>(DataType::INT) : kind; }

// Numbers compare by their exact value (a tolerance would not be
// transitive); a NaN goes after every number.
int compareNumbers(double a, double b) {
    // Example: (NaN, 1) gives 1, (NaN, NaN) gives 0 and (1, 2) gives -1.
    const bool nanA = std::isnan(a), nanB = std::isnan(b);
    if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? 1 : -1);
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareKeys(const DataType& x, const DataType& y) {
    // The rank decides first. An INT 3 and a DOUBLE 2.5 share a rank and compare as 3.0 against
    // 2.5, while kinds of different rank order by kind number.
    const int rankX = kindRank(x.getType()), rankY = kindRank(y.getType());
    if (rankX != rankY) return rankX < rankY ? -1 : 1;
    switch (x.getType()) {
    case DataType::INVALID:
    case DataType::CONTAINER:
    case DataType::NODE:
        return 0;  // no order among these
    case DataType::INT:
    case DataType::DOUBLE:
        return compareNumbers(x.getDouble(), y.getDouble());
    case DataType::CURRENCY:
        return compareNumbers(x.getCurrency(), y.getCurrency());
    default:
        // All other kinds use DataType's operator<.
        return x < y ? -1 : (y < x ? 1 : 0);
    }
}
}  // namespace

int TableSortElement::compareQSort(const TableSortElement& x, const TableSortElement& y) {
    const int byKey = compareKeys(x.m_key, y.m_key);
    if (byKey != 0) return byKey;
    // Equal keys fall back to the original position, so two distinct elements never compare as
    // equal.
    return x.m_position < y.m_position ? -1 : 1;
}

// --- NodeTable ------------------------------------------------------------

// A copy of the first row read from the template, taken before that row
// was connected, so that further rows are copied instead of read. It hangs
// in no tree: its nodes and placeholders do not count among the living
// ones of the context. It stands for one template read under one set of
// schema tables; for a template whose rows cannot be copied it stays empty
// and every row is read.
struct NodeTable::ReadyRow {
    // The template entry the row was read from; together with the next three fields it decides
    // whether the row is still current.
    const std::string* definition = nullptr;
    std::uint32_t revision = 0;
    std::uint8_t debugInfo = 0;
    const DMStringRes* strings = nullptr;
    std::unique_ptr<Node> row;
    // The living nodes and temporary references the clone added. They are taken off the global
    // counts while the row waits.
    int nodes = 0;
    int placeholders = 0;

    // The destructor body runs before the row member is destroyed, so the counts are restored just
    // before the row's nodes go away and take themselves off again.
    ~ReadyRow() {
        if (!row) return;
        row->getSchemaContext().m_nodeCount += nodes;
        NodeTempRef::sm_tempRefInstanceCounter += placeholders;
    }
};

NodeTable::NodeTable(DMSchemaContext& context) : NodeListBase(context) {}

NodeTable::~NodeTable() = default;

void NodeTable::setRowTemplate(std::uint16_t descriptionId) {
    m_pRowTemplate = sm_tableDescriptions.entry(descriptionId);
    // A ready row read from another definition is dropped; the same definition keeps it.
    if (m_pReadyRow && m_pReadyRow->definition != m_pRowTemplate) m_pReadyRow.reset();
}

bool NodeTable::read(std::istream& in) {
    if (!Node::read(in)) return false;
    std::uint16_t templateId = 0;
    std::uint8_t kind = 0;
    // Stream order: node header, minimum rows, maximum rows, template id, sum path, summary kind,
    // then the initialisation block.
    if (!readValue(in, m_minRows) || !readValue(in, m_maxRows) || !readValue(in, templateId)) return false;
    if (!m_sumPath.read(in) || !readValue(in, kind)) return false;
    setRowTemplate(templateId);
    m_summaryKind = kind;
    return readInitialization(in) && in.good();
}

bool NodeTable::readInitialization(std::istream& in) {
    std::uint16_t rows = 0;
    if (!readValue(in, rows)) return false;
    // Every initialised row takes at least its assignment count, so a
    // damaged count cannot build thousands of rows from a few bytes.
    const auto left = bytesLeftInStream(in);
    // Example: 100 rows need at least 200 bytes left; the check is skipped when the stream size is
    // unknown.
    if (left && *left < rows * std::uint64_t{2}) return false;
    if (rows != 0) {
        if (rows > MAX_ROWS) return false;
        // Fixed rows pin both limits to their count and mark the table as fixed content, which
        // clone refuses to copy.
        m_hasFixedContent = true;
        m_minRows = m_maxRows = rows;
        for (std::uint16_t i = 1; i <= rows; ++i) {
            create(i);
            Node* row = getNodeFromPos(i);
            std::uint16_t assignments = 0;
            if (!row || !readValue(in, assignments)) return false;
            for (std::uint16_t a = 0; a < assignments; ++a) {
                NDX path;
                std::uint16_t textId = 0;
                if (!path.read(in) || !readValue(in, textId)) return false;
                // The text is parsed relative to the row. The read-only cell is opened only for
                // this write and is locked again whether or not set accepts the value.
                Expression value(m_pSchemaContext, row, nullptr, m_pSchemaContext->getResString(textId));
                Node* cell = row->getNode(path);
                if (!cell || !value.valid()) return false;
                cell->options(OPT_READONLY, false);
                const bool accepted = cell->set(value, NDX(), 0);
                cell->options(OPT_READONLY, true);
                if (!accepted) return false;
            }
        }
    } else {
        // A minimum beyond the limit could never be met; nothing is built.
        if (m_minRows > rowLimit()) return false;
        // Without fixed rows, the minimum number of rows is created at once.
        for (std::uint16_t i = 1; i <= m_minRows; ++i)
            if (create(i) == 0) return false;
    }
    std::uint16_t constants = 0;
    if (!readValue(in, constants)) return false;
    // Table constants also count as fixed content.
    if (constants != 0) m_hasFixedContent = true;
    for (std::uint16_t c = 0; c < constants; ++c) {
        std::uint16_t nameId = 0, textId = 0;
        if (!readValue(in, nameId) || !readValue(in, textId)) return false;
        const char* name = m_pSchemaContext->getResString(nameId);
        if (!name) return false;
        Expression value(m_pSchemaContext, this, nullptr, m_pSchemaContext->getResString(textId));
        // Constants go into the interpreter's global set under their name, evaluated relative to
        // this table, so a later definition with the same name replaces the value.
        DMInterpreter::sm_constants.redefineValue(name, value);
    }
    return in.good();
}

bool NodeTable::refusesChanges() const { return (m_options & OPT_READONLY) || isReadOnlyDataFile(); }

Node* NodeTable::buildRow() {
    // Without a template, every row is a plain empty list.
    if (!m_pRowTemplate) return new NodeList(*m_pSchemaContext);
    if (m_pReadyRow && !readyRowIsCurrent()) m_pReadyRow.reset();
    // A copy that would pass the bound on living nodes is left to the
    // reader, which stops where that bound says.
    if (m_pReadyRow && m_pReadyRow->row &&
        m_pSchemaContext->nodeCount() + m_pReadyRow->nodes <= DMNodeFactory::kMaxNodes)
        if (Node* copy = m_pReadyRow->row->clone()) return copy;
    // When there is no current ready row, the copy would exceed kMaxNodes or the clone fails, the
    // definition is read. The first row read becomes the ready row only if none is kept.
    Node* row = readRow();
    if (row && !m_pReadyRow) keepReadyRow(*row);
    return row;
}

bool NodeTable::readyRowIsCurrent() const {
    // Reading a template depends on the descriptions it may use, on the
    // debug positions of the schema file and on the schema's texts.
    return m_pReadyRow->definition == m_pRowTemplate && m_pReadyRow->revision == TableDescriptions::revision() &&
           m_pReadyRow->debugInfo == DMTreeLoader::sm_fileHasDebugInfo &&
           m_pReadyRow->strings == m_pSchemaContext->m_pStringRes;
}

void NodeTable::keepReadyRow(const Node& row) {
    auto ready = std::make_unique<ReadyRow>();
    ready->definition = m_pRowTemplate;
    ready->revision = TableDescriptions::revision();
    ready->debugInfo = DMTreeLoader::sm_fileHasDebugInfo;
    ready->strings = m_pSchemaContext->m_pStringRes;
    // The node count and the reference counter are sampled around the clone, and the difference is
    // what the clone added. Example: 40 nodes before and 52 after give nodes 12, and the count
    // drops back to 40.
    const int nodes = m_pSchemaContext->nodeCount();
    const int placeholders = NodeTempRef::sm_tempRefInstanceCounter;
    ready->row.reset(row.clone());
    if (ready->row) {
        ready->nodes = m_pSchemaContext->nodeCount() - nodes;
        ready->placeholders = NodeTempRef::sm_tempRefInstanceCounter - placeholders;
        m_pSchemaContext->m_nodeCount -= ready->nodes;
        NodeTempRef::sm_tempRefInstanceCounter -= ready->placeholders;
    }
    // The ReadyRow is kept even when the clone failed. Its empty row then makes buildRow read
    // every row without trying to clone the template again until a change drops it.
    m_pReadyRow = std::move(ready);
}

Node* NodeTable::readRow() {
    // The stored definition is read as if it stood in the schema file. One
    // reader serves the rows built one after another: setting up a stream
    // costs more than reading a small row. A row whose definition holds a
    // table with rows of its own reads those with a reader of their own.
    static MemoryReadBuf buffer;
    static std::istream shared(&buffer);
    static bool inUse = false;
    // A nested table met while the shared stream is busy gets a stream over its own buffer, which
    // leaves the shared read position intact.
    if (inUse) {
        MemoryReadBuf ownBuffer(m_pRowTemplate->data(), m_pRowTemplate->size());
        std::istream own(&ownBuffer);
        return m_pSchemaContext->getNodeFactory().createNode(own, nullptr);
    }
    inUse = true;
    buffer.reset(m_pRowTemplate->data(), m_pRowTemplate->size());
    // clear resets any failure bits that a previous row's read left on the shared stream.
    shared.clear();
    Node* row = nullptr;
    try {
        row = m_pSchemaContext->getNodeFactory().createNode(shared, nullptr);
    } catch (...) {
        inUse = false;
        throw;
    }
    inUse = false;
    return row;
}

// Follows the path from the node and returns the first table on the way whose row element exceeds
// its row limit. Example: POSITION_BASE + 12 in a table limited to 10 rows returns that table; an
// ended walk or a missing node gives null.
NodeTable* NodeTable::tableRefusingRow(Node* from, const NDX& path) {
    Node* node = from;
    for (std::uint16_t i = 0; node && i < path.count(); ++i) {
        const std::uint16_t element = path[i];
        if (element > POSITION_BASE) {
            auto* table = dynamic_cast<NodeTable*>(node);
            if (table && element - POSITION_BASE > table->rowLimit()) return table;
        }
        node = node->getNodeOfIndex(element);
    }
    return nullptr;
}

// A table at its row limit refuses another row before the list is even asked.
bool NodeTable::connect(Node* child) { return count() < rowLimit() && NodeListBase::connect(child); }

std::uint16_t NodeTable::connectAt(Node* child, std::uint16_t position) {
    return count() < rowLimit() ? NodeListBase::connectAt(child, position) : 0;
}

bool NodeTable::liesTooDeepForRows() const {
    // A row with its own nested parts must stay within reach of every walk.
    constexpr unsigned kDeepest = DMNodeVisitorInterface::kMaxDepth - DMNodeFactory::kMaxNesting;
    unsigned depth = 0;
    for (const Node* node = this; node; node = node->getOwner())
        if (++depth > kDeepest) return true;
    return false;
}

std::uint16_t NodeTable::create(std::uint16_t position) {
    const std::uint16_t rows = count();
    if (rows >= rowLimit() || liesTooDeepForRows()) return 0;
    // Positions are 1-based and may be one past the last row, which appends. Position 0, a gap and
    // positions at MAX_POSITIONS are refused.
    if (refusesChanges() || position == 0 || position > rows + 1u || position >= MAX_POSITIONS) return 0;
    // The request lives until create returns, so rows built inside this one count as nested.
    NodeSetDefaultRequests requests(*m_pSchemaContext);
    Node* row = buildRow();
    if (!row) return 0;
    if (connectAt(row, position) != position) {
        // Refused: the row may already hold this table as its owner.
        row->disconnectOwner(this);
        removeEntries(row);
        delete row;
        return 0;
    }
    // References in the row that point outside it can be resolved only now
    // that the row hangs in the tree. A row whose reference names a node
    // holding it (the table, the root) would contain itself: it is refused.
    if (NodeTempRef::sm_tempRefInstanceCounter != 0) {
        RefSolver solver;
        solver.resolveAll(row);
        if (solver.cyclic() != 0) {
            disconnectAt(position);
            delete row;
            return 0;
        }
    }
    // Rows from the new position on are renumbered, so each later row moves one position id up.
    updateNameIndex(getIteratorFromPos(position), position);
    // While a whole tree is built, its root gives every row its defaults.
    if (requests) row->setDefault();
    callNotifyStructureChanged();
    return position;
}

Node* NodeTable::insertAt(std::uint16_t position) { return create(position) ? getNodeFromPos(position) : nullptr; }

Node* NodeTable::append() { return insertAt(static_cast<std::uint16_t>(count() + 1)); }

std::uint16_t NodeTable::destroy(std::uint16_t position, bool notify) {
    // The minimum row count is kept: a table already at m_minRows deletes nothing.
    if (count() <= m_minRows || refusesChanges()) return 0;
    Node* row = getNodeFromPos(position);
    if (!row) return 0;
    // Ownership is checked before disconnecting. A row that this table does not own is only
    // unhooked, not deleted.
    const bool owned = row->isOwner(this);
    disconnectAt(position);
    updateNameIndex(getIteratorFromPos(position), position);
    if (notify) callNotifyStructureChanged();
    if (owned) delete row;
    return position;
}

std::uint16_t NodeTable::destroy(Node* row, bool notify) {
    if (isReadOnlyDataFile() || !row) return 0;
    // The row is found by pointer. Its position id is used when it still matches that place;
    // otherwise the position comes from the row's place in the list.
    auto place = getIteratorFromNode(row);
    if (place == m_elements.end()) return 0;
    std::uint16_t position = static_cast<std::uint16_t>(row->getIndex() - POSITION_BASE);
    if (getNodeFromPos(position) != row)
        position = static_cast<std::uint16_t>(std::distance(m_elements.begin(), place) + 1);
    const bool owned = row->isOwner(this);
    disconnectAt(position);
    updateNameIndex(getIteratorFromPos(position), position);
    if (notify) callNotifyStructureChanged();
    if (owned) delete row;
    return position;
}

std::uint16_t NodeTable::appendTableRow(TableRowIndexMapper* mapper) {
    m_pMapper = mapper;
    if (mapper) mapper->allocNewMapping(1);
    // The new row maps from 0, meaning no earlier row, to its position.
    if (append() && mapper) mapper->addIndexMapping(0, count());
    m_pMapper = nullptr;
    return count();
}

std::uint16_t NodeTable::removeTableRow(std::uint64_t rowId, TableRowIndexMapper* mapper) {
    m_pMapper = mapper;
    // The mapper is sized for every row, because renumbering after the removal records a pair for
    // each row behind it.
    if (mapper) mapper->allocNewMapping(count());
    const std::uint16_t position = getNodeTblIndexFromNodeID(rowId);
    const std::uint16_t removed = position ? destroy(getNodeFromPos(position), false) : 0;
    // The removed row maps to 0.
    if (removed && mapper) mapper->addIndexMapping(removed, 0);
    m_pMapper = nullptr;
    return removed;
}

bool NodeTable::swapRecords(std::uint16_t a, std::uint16_t b) {
    const std::uint16_t rows = count();
    if (a == 0 || b == 0 || a > rows || b > rows || a == b || refusesChanges()) return false;
    // Only the two entries swap places. Renumbering from the smaller position then gives every row
    // after it a position id that matches its place.
    std::iter_swap(getIteratorFromPos(a), getIteratorFromPos(b));
    forgetNameIndex();
    const std::uint16_t first = std::min(a, b);
    updateNameIndex(getIteratorFromPos(first), first);
    setDirty();
    callNotifyStructureChanged();
    return true;
}

bool NodeTable::sortByExpression(const char* text, bool ascending) {
    if (refusesChanges()) return false;
    if (count() < 2) return true;
    std::vector<TableSortElement> elements;
    elements.reserve(m_elements.size());
    DMInterpreter interpreter(m_pSchemaContext, nullptr);
    std::uint16_t position = 0;
    // Each key is the text evaluated with the row as context, paired with the row's 1-based
    // position for ties.
    for (Node* row : m_elements) elements.push_back({interpreter.interpret(text, row), row, ++position});
    doSort(elements, ascending);
    return true;
}

bool NodeTable::sortBySubNode(const NDX& path, bool ascending) {
    if (refusesChanges()) return false;
    if (count() < 2) return true;
    std::vector<TableSortElement> elements;
    elements.reserve(m_elements.size());
    std::uint16_t position = 0;
    for (Node* row : m_elements) {
        Node* keyNode = row->getNode(path);
        // A row that lacks the path gets an empty key, which ranks with the invalid values.
        elements.push_back({keyNode ? keyNode->get() : DataType(), row, ++position});
    }
    doSort(elements, ascending);
    return true;
}

void NodeTable::doSort(std::vector<TableSortElement>& elements, bool ascending) {
    std::stable_sort(elements.begin(), elements.end(), [](const TableSortElement& x, const TableSortElement& y) {
        return TableSortElement::compareQSort(x, y) < 0;
    });
    setDirty();
    // Rows are written back only when the element count matches the list.
    if (elements.size() == m_elements.size()) {
        auto place = m_elements.begin();
        // Descending order reverses the whole sorted list, so rows with equal keys also come out
        // in reverse row order.
        if (ascending)
            for (auto it = elements.begin(); it != elements.end(); ++it) *place++ = it->m_pRow;
        else
            for (auto it = elements.rbegin(); it != elements.rend(); ++it) *place++ = it->m_pRow;
    }
    forgetNameIndex();
    // After any order change all rows are renumbered from 1.
    updateNameIndex(m_elements.begin(), 1);
    callNotifyStructureChanged();
}

std::uint64_t NodeTable::getNodeIDFromTblIndex(std::uint16_t position) {
    // A row's id is its address; a position that holds no row gives 0.
    return reinterpret_cast<std::uintptr_t>(getNodeFromPos(position));
}

std::uint16_t NodeTable::getNodeTblIndexFromNodeID(std::uint64_t rowId) {
    // A linear search by address; id 0 never matches a row.
    if (rowId == 0) return 0;
    std::uint16_t position = 0;
    for (Node* row : m_elements) {
        ++position;
        if (reinterpret_cast<std::uintptr_t>(row) == rowId) return position;
    }
    return 0;
}

bool NodeTable::callNotifyStructureChanged() {
    // While notifications are held, the change is only marked as pending.
    if (m_holdNotifications) {
        m_structureChangePending = true;
        return true;
    }
    m_structureChangePending = false;
    return notifyStructureChanged(this);
}

void NodeTable::updateNameIndex(NodeEntryList::iterator from, std::uint16_t firstRow) {
    std::uint16_t row = firstRow;
    for (auto it = from; it != m_elements.end(); ++it, ++row) {
        const std::uint16_t old = (*it)->getIndex();
        const std::uint16_t renamed = static_cast<std::uint16_t>(POSITION_BASE + row);
        // With a mapper attached, each row whose position id changes is recorded as old row to new
        // row; rows without an earlier position id are not. Example: removing row 2 of 4 records 3
        // to 2 and 4 to 3.
        if (m_pMapper && old > POSITION_BASE && old != renamed) m_pMapper->addIndexMapping(old - POSITION_BASE, row);
        (*it)->setIndex(renamed);
    }
}

Node* NodeTable::getNodeOfIndex(std::uint16_t id) {
    if (id == ID_ROOT || id == ID_OWNER) return Node::getNodeOfIndex(id);
    // Tables find their rows by position only, so any other id gives null.
    if (id > POSITION_BASE) return getNodeFromPos(static_cast<std::uint16_t>(id - POSITION_BASE));
    return nullptr;
}

DataType NodeTable::get() {
    setClean();
    status(STATUS_READ, true);
    return m_summary;
}

DataType NodeTable::getDefaultValue() { return DataType::getDefaultValue(m_summaryKind); }

Node* NodeTable::clone() const {
    // A table with fixed rows or constants cannot be cloned. A copy shares the row template and
    // takes the summary as it stands, but not the ready row.
    if (m_hasFixedContent) return nullptr;
    auto copy = std::make_unique<NodeTable>(*m_pSchemaContext);
    if (!copyElementsInto(*copy)) return nullptr;
    copy->m_minRows = m_minRows;
    copy->m_maxRows = m_maxRows;
    copy->m_pRowTemplate = m_pRowTemplate;
    copy->m_sumPath = m_sumPath;
    copy->m_summaryKind = m_summaryKind;
    copy->m_summary = m_summary;
    copy->m_holdNotifications = m_holdNotifications;
    copy->m_structureChangePending = m_structureChangePending;
    return copy.release();
}

void NodeTable::setClean() {
    // Met again while summing (a row that reads the sum): the outer round
    // finishes the work.
    if (m_status & STATUS_EVALUATING) return;
    status(STATUS_EVALUATING, true);
    if (!isDirty()) {
        status(STATUS_EVALUATING, false);
        return;
    }
    // Cleaning a row can mark the table dirty again, so rounds repeat until it stays clean. After
    // kMaxCleanRounds the flag is only cleared without cleaning the rows, so the loop always ends.
    for (int round = 0; isDirty(); ++round) {
        m_status &= static_cast<std::uint16_t>(~STATUS_DIRTY);
        if (round < kMaxCleanRounds) cleanSubNodes();
    }
    if (m_sumPath.isEmpty()) {
        m_summary.del_ptr();
    } else {
        switch (m_summaryKind) {
        // Kind 0 starts from the interpreter's table-sum initial value, and each other listed kind
        // starts from its zero. An unlisted kind gives an invalid sum.
        case 0: m_summary = DMInterpreter::sm_tblSumInitVal; break;
        case DataType::INT: m_summary = 0; break;
        case DataType::DOUBLE: m_summary = 0.0; break;
        case DataType::STRING: m_summary = std::string(); break;
        case DataType::CURRENCY: m_summary = DMCurrency(); break;
        case DataType::CONTAINER: m_summary = DataType::getDefaultValue(DataType::CONTAINER); break;
        default: m_summary.del_ptr(); break;
        }
        // Summing stops once the sum becomes invalid; a row that lacks the path adds an empty
        // value.
        for (auto it = m_elements.begin(); it != m_elements.end() && m_summary.valid(); ++it) {
            Node* cell = (*it)->getNode(m_sumPath);
            m_summary += cell ? cell->get() : DataType();
        }
    }
    status(STATUS_EVALUATING, false);
    notifyClean(this);
}

bool NodeTable::set(const DataType& value, const NDX& path, std::uint16_t position) {
    if (position >= path.count()) return false;
    const std::uint16_t element = path[position];
    if (element <= POSITION_BASE) return Node::set(value, path, position);
    if (isReadOnlyDataFile()) return false;
    const unsigned row = element - POSITION_BASE;
    // A row beyond the limit is refused before any row is made for it.
    if (row > rowLimit()) return false;
    // Example: setting row 5 of a 3-row table appends rows 4 and 5 first, and any refused append
    // fails the whole set.
    while (count() < row)
        if (!append()) return false;
    Node* target = getNodeFromPos(static_cast<std::uint16_t>(row));
    if (!target || !target->set(value, path, static_cast<std::uint16_t>(position + 1))) return false;
    setDirty();
    return true;
}

Node* NodeTable::createPath(const NDX& path, std::uint16_t budget, std::uint16_t position) {
    if (position >= path.count() || path[position] <= POSITION_BASE) return Node::createPath(path, budget, position);
    const unsigned row = path[position] - POSITION_BASE;
    if (row > rowLimit()) return nullptr;
    // A zero budget means 1000. The budget caps the rows appended here, and what is left passes on
    // to the row for deeper parts, never below zero.
    int remaining = budget == 0 ? 1000 : budget;
    while (count() < row) {
        if (remaining < 0 || !append()) return nullptr;
        --remaining;
    }
    Node* target = getNodeFromPos(static_cast<std::uint16_t>(row));
    if (!target) return nullptr;
    return target->createPath(path, static_cast<std::uint16_t>(std::max(remaining, 0)),
                              static_cast<std::uint16_t>(position + 1));
}

void NodeTable::setDefault() {
    bool deleted = false;
    // Rows beyond the minimum are removed from the end, and a refused removal stops the loop.
    for (std::uint16_t position = count(); position > m_minRows; --position) {
        if (destroy(position, false) == 0) break;
        deleted = true;
    }
    if (deleted) callNotifyStructureChanged();
    NodeListBase::setDefault();
}
