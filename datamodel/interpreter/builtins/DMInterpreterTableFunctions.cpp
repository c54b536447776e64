// Table built-ins: sums, extreme values, first and last match, value and
// position lists, sorting and grouping over the records of a table node,
// and the node helpers count, createTableEntry, numInTbl and findNodes.
//
// The arguments after the table are record texts: they are not evaluated
// where they stand but kept as positions in the expression text and
// evaluated once per record, by an interpreter of their own, with the
// record as base node. An error in a record text only makes that record's
// value INVALID.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "datamodel/interpreter/builtins/DMInterpreterSortOrder.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/NodeTable.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

bool isTrue(const DataType& value) { return value.getType() == DataType::BOOL && value.getBool(); }

// Passes over the arguments still to come, so the call ends on its ")".
void skipRemainingArguments(DMInterpreter& interpreter) {
    while (interpreter.token() == ',') {
        interpreter.match(',');
        interpreter.skip_expr();
    }
}

// Reads the node reference of the first argument and resolves it against
// the base node. Without a base node the call has no value and its other
// arguments are passed over.
Node* tableReference(DMBuiltinArgs& args) {
    DMInterpreter& interpreter = args.interpreter();
    Node* found = interpreter.node(args.nodeReference().c_str());
    if (!interpreter.getBaseNode()) {
        skipRemainingArguments(interpreter);
        args.fail();
    }
    return found;
}

// The table a reference found; the call has no value when it found none.
NodeTable& tableOf(DMBuiltinArgs& args, Node* found) {
    auto* table = dynamic_cast<NodeTable*>(found);
    args.check(table != nullptr);
    return *table;
}

// The records in table order. Taken before any record text runs, so a text
// that adds records does not disturb the walk.
std::vector<Node*> recordsOf(const NodeTable& table) {
    return std::vector<Node*>(table.elements().begin(), table.elements().end());
}

// A record text may call table built-ins again, and each level runs an
// interpreter of its own whose depth limit does not see the levels above
// it. Deeper than this a record text has no value, so a text nested without
// end cannot exhaust the stack.
constexpr int kMaxRecordNesting = 32;
int g_recordNesting = 0;

class RecordNesting {
public:
    RecordNesting() : m_entered(g_recordNesting < kMaxRecordNesting) {
        if (m_entered) ++g_recordNesting;
    }
    ~RecordNesting() {
        if (m_entered) --g_recordNesting;
    }
    RecordNesting(const RecordNesting&) = delete;
    RecordNesting& operator=(const RecordNesting&) = delete;
    bool entered() const { return m_entered; }

private:
    bool m_entered;
};

// Evaluates record texts with a record as base node, on the schema context
// of the calling interpreter and the given variable table.
class RecordEvaluator {
public:
    RecordEvaluator(const DMInterpreter& caller, DMIVariable* variables)
        : m_interpreter(caller.getSchemaContext(), variables) {}
    explicit RecordEvaluator(const DMInterpreter& caller) : RecordEvaluator(caller, caller.getVar()) {}

    DataType value(const char* text, Node* record) {
        DataType result;
        const RecordNesting nesting;
        if (nesting.entered()) m_interpreter.interpret(result, text, record);
        return result;
    }
    // A record passes a filter that is a true BOOL; no filter passes all.
    bool passes(const char* filter, Node* record) { return !filter || isTrue(value(filter, record)); }

private:
    DMInterpreter m_interpreter;
};

// The distinct values of a group text in order of first appearance.
class GroupTable {
public:
    // The 1-based group number of the value, entered when it is new.
    std::size_t enter(const DataType& value) {
        for (std::size_t i = 0; i < m_values.size(); ++i)
            if (m_values[i] == value) return i + 1;
        m_values.push_back(value);
        return m_values.size();
    }
    std::size_t size() const { return m_values.size(); }
    const DataType& valueOf(std::size_t group) const { return m_values[group - 1]; }

private:
    std::vector<DataType> m_values;
};

DataType newList(DMContainerList*& elements) {
    elements = new DMContainerList();
    return DataType(DMContainerType(elements));
}

DataType positionList(const std::vector<dd_dt>& entries) {
    DMContainerList* elements = nullptr;
    DataType list = newList(elements);
    for (const dd_dt& entry : entries) *elements += DataType(static_cast<int>(entry.m_position));
    return list;
}

// The extreme value of the passing records and its position (0 when no
// record passes). A value that is not valid is replaced by any later value;
// a valid one only by a greater (greatest) or a lesser value, so equal
// extremes keep the first record.
std::uint16_t findExtreme(RecordEvaluator& records, const NodeTable& table, const char* valueText,
                          const char* filter, bool greatest, DataType& best) {
    best.del_ptr();
    std::uint16_t bestPosition = 0;
    std::uint16_t position = 0;
    for (Node* record : recordsOf(table)) {
        ++position;
        if (!records.passes(filter, record)) continue;
        DataType value = records.value(valueText, record);
        const bool replaces =
            !best.valid() || (value.valid() && (greatest ? value > best : value < best));
        if (replaces) {
            best = std::move(value);
            bestPosition = position;
        }
    }
    return bestPosition;
}

// The greatest or least value of the passing records, or the position of
// its record.
void tableExtreme(DMInterpreter& interpreter, DataType& result, bool greatest, bool position) {
    DMBuiltinArgs args(interpreter);
    Node* found = tableReference(args);
    const char* valueText = args.deferred();
    const char* filter = args.optDeferred();
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(interpreter);
    if (!position) {
        findExtreme(records, table, valueText, filter, greatest, result);
        return;
    }
    DataType best;
    result = static_cast<int>(findExtreme(records, table, valueText, filter, greatest, best));
}

// First or last passing record whose condition is a true BOOL; 0 for none.
void findMatch(DMInterpreter& interpreter, DataType& result, bool first) {
    DMBuiltinArgs args(interpreter);
    Node* found = tableReference(args);
    const char* condition = args.deferred();
    const char* filter = args.optDeferred();
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(interpreter);
    std::uint16_t position = 0, hit = 0;
    for (Node* record : recordsOf(table)) {
        ++position;
        if (!records.passes(filter, record) || !isTrue(records.value(condition, record))) continue;
        hit = position;
        if (first) break;
    }
    result = static_cast<int>(hit);
}

// The common part of tblGetGroupValues and tblGetGroupSum: reads the
// arguments, the group of every record from the group number list, and
// makes the result an ARRAY with one INVALID element per group. The call
// has no value without a table or with a list of another length than the
// table. False when nothing is left to do: the result is an empty ARRAY
// (no records, no group).
//
// Group numbers are 16-bit: a record whose number is not from 1 to 65535
// belongs to no group (0 below) and is left out, so no number can reach
// outside the array or make it huge.
bool prepareGroupArray(DMInterpreter& interpreter, DataType& result, const char*& valueText, NodeTable*& table,
                       std::vector<std::uint16_t>& groups) {
    DMBuiltinArgs args(interpreter);
    Node* found = tableReference(args);
    const DMContainerType list = args.value().getContainer();  // no container: the call is INVALID
    valueText = args.deferred();
    table = &tableOf(args, found);
    args.check(table->count() == list.size());
    long highest = 0;
    groups.assign(list.size(), 0);
    for (unsigned n = 1; n <= list.size(); ++n) {
        const long group = list.getConstRef(n).getLong();
        if (group < 1 || group > 0xFFFF) continue;
        groups[n - 1] = static_cast<std::uint16_t>(group);
        highest = std::max(highest, group);
    }
    result = DataType(DMContainerType(new DMContainerArray(static_cast<std::uint16_t>(highest))));
    return highest > 0;
}

// Each record's group and its place in the snapshot of records, for the
// walks of tblGetGroupValues and tblGetGroupSum.
template <class Visit>
void forEachGroupedRecord(const NodeTable& table, const std::vector<std::uint16_t>& groups, Visit visit) {
    const std::vector<Node*> records = recordsOf(table);
    for (std::size_t n = 0; n < records.size() && n < groups.size(); ++n)
        if (groups[n] != 0) visit(records[n], groups[n]);
}

// Collects the nodes of a walk, each when it meets the condition text (all
// of them without one), as NODE values of a LIST.
class DFSNodeCollector : public DMNodeVisitorInterface {
public:
    explicit DFSNodeCollector(const char* condition) : m_condition(condition) { m_result = newList(m_pList); }

    void onEnter(Node* node) override {
        if (!node || m_overflow) return;
        if (m_condition) {
            const RecordNesting nesting;
            if (!nesting.entered() || !isTrue(Expression(node->getSchemaContext(), node, nullptr, m_condition)))
                return;
        }
        // A longer list could not be stored; such a walk has no result.
        if (m_pList->size() >= DMContainerList::kMaxElements) {
            m_overflow = true;
            return;
        }
        *m_pList += DataType(node);
    }

    // The LIST, or INVALID when the walk met more nodes than a list holds.
    DataType result() const { return m_overflow ? DataType() : m_result; }

private:
    const char* m_condition;
    DMContainerList* m_pList = nullptr;
    DataType m_result;
    bool m_overflow = false;
};

// The start value (the interpreter's initial sum when none is given) plus
// the value of every record, or of every record whose condition is a true
// BOOL.
void tableSum(DMInterpreter& interpreter, DataType& result, bool withCondition) {
    DMBuiltinArgs args(interpreter);
    Node* found = tableReference(args);
    const char* valueText = args.deferred();
    const char* condition = withCondition ? args.deferred() : nullptr;
    DataType sum = args.more() ? args.value(DMBuiltinArgs::OPERAND) : DMInterpreter::sm_tblSumInitVal;
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(interpreter);
    for (Node* record : recordsOf(table))
        if (!condition || isTrue(records.value(condition, record))) sum += records.value(valueText, record);
    result = std::move(sum);
}

}  // namespace

// ---- sums ---------------------------------------------------------------

void DMInterpreter::f_tblSum(DataType& result) { tableSum(*this, result, false); }

void DMInterpreter::f_tblCondSum(DataType& result) { tableSum(*this, result, true); }

// ---- first and last match ---------------------------------------------------

void DMInterpreter::f_tblFirstIndex(DataType& result) { findMatch(*this, result, true); }

void DMInterpreter::f_tblLastIndex(DataType& result) { findMatch(*this, result, false); }

// ---- extreme values -------------------------------------------------------------

void DMInterpreter::f_tblMaxValue(DataType& result) { tableExtreme(*this, result, true, false); }

void DMInterpreter::f_tblMinValue(DataType& result) { tableExtreme(*this, result, false, false); }

void DMInterpreter::f_tblMaxIndex(DataType& result) { tableExtreme(*this, result, true, true); }

void DMInterpreter::f_tblMinIndex(DataType& result) { tableExtreme(*this, result, false, true); }

// ---- value and position lists -------------------------------------------------------

void DMInterpreter::f_tblGetValList(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = tableReference(args);
    const char* valueText = args.deferred();
    const char* filter = args.optDeferred();
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(*this);
    DMContainerList* elements = nullptr;
    DataType list = newList(elements);
    for (Node* record : recordsOf(table))
        if (records.passes(filter, record)) *elements += records.value(valueText, record);
    result = std::move(list);
}

void DMInterpreter::f_tblGetCondList(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = tableReference(args);
    const char* condition = args.deferred();
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(*this);
    DMContainerList* elements = nullptr;
    DataType list = newList(elements);
    int position = 0;
    for (Node* record : recordsOf(table)) {
        ++position;
        // A condition that is no BOOL throws: the whole call is INVALID.
        if (records.value(condition, record).getBool()) *elements += DataType(position);
    }
    result = std::move(list);
}

void DMInterpreter::f_tblGetSortedList(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = tableReference(args);
    const char* keyText = args.deferred();
    const char* filter = args.optDeferred();
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(*this);
    std::vector<dd_dt> entries;
    std::uint16_t position = 0;
    for (Node* record : recordsOf(table)) {
        ++position;
        if (records.passes(filter, record)) entries.emplace_back(records.value(keyText, record), position);
    }
    sortEntries(entries);
    result = positionList(entries);
}

// ---- groups ---------------------------------------------------------------------------

void DMInterpreter::f_tblGetGroupCount(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = tableReference(args);
    const char* groupText = args.deferred();
    const char* filter = args.optDeferred();
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(*this);
    GroupTable groups;
    for (Node* record : recordsOf(table)) {
        // A filter that is no BOOL throws: the whole call is INVALID.
        if (filter && !records.value(filter, record).getBool()) continue;
        groups.enter(records.value(groupText, record));
    }
    result = static_cast<int>(groups.size());
}

void DMInterpreter::f_tblGetGroupList(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = tableReference(args);
    const char* groupText = args.deferred();
    const NodeTable& table = tableOf(args, found);
    RecordEvaluator records(*this);
    GroupTable groups;
    DMContainerList* elements = nullptr;
    DataType list = newList(elements);
    for (Node* record : recordsOf(table))
        *elements += DataType(static_cast<int>(groups.enter(records.value(groupText, record))));
    result = std::move(list);
}

void DMInterpreter::f_tblGetGroupValues(DataType& result) {
    const char* valueText = nullptr;
    NodeTable* table = nullptr;
    std::vector<std::uint16_t> groups;
    if (!prepareGroupArray(*this, result, valueText, table, groups)) return;
    RecordEvaluator records(*this);
    DMContainerRep& values = *result.getContainerRef().writableRep();
    // Each group keeps the value of its first record with a valid value.
    forEachGroupedRecord(*table, groups, [&](Node* record, std::uint16_t group) {
        if (!values[group].valid()) values[group] = records.value(valueText, record);
    });
}

void DMInterpreter::f_tblGetGroupSum(DataType& result) {
    const char* valueText = nullptr;
    NodeTable* table = nullptr;
    std::vector<std::uint16_t> groups;
    if (!prepareGroupArray(*this, result, valueText, table, groups)) return;
    RecordEvaluator records(*this);
    DMContainerRep& sums = *result.getContainerRef().writableRep();
    forEachGroupedRecord(*table, groups, [&](Node* record, std::uint16_t group) {
        DataType value = records.value(valueText, record);
        if (sums[group].valid())
            sums[group] += value;
        else
            sums[group] = std::move(value);
    });
}

void DMInterpreter::f_tblGetSortedGroupList(DataType& result) {
    DMBuiltinArgs args(*this);
    Node* found = tableReference(args);
    const char* groupText = args.deferred();
    const char* sortText = args.optDeferred();
    const NodeTable& table = tableOf(args, found);
    DMIVariable groupVariables(getVar());
    RecordEvaluator records(*this, &groupVariables);
    GroupTable groups;
    std::vector<std::size_t> groupOfRecord;
    for (Node* record : recordsOf(table)) groupOfRecord.push_back(groups.enter(records.value(groupText, record)));

    // Each group's sort key, evaluated against the base node of the call
    // with "groupVal" holding the group's value.
    if (!sortText) sortText = "groupVal";
    std::vector<DataType> keyOfGroup(groups.size() + 1);
    for (std::size_t group = 1; group <= groups.size(); ++group) {
        groupVariables.redefineValue("groupVal", groups.valueOf(group));
        keyOfGroup[group] = records.value(sortText, getBaseNode());
    }
    // An exchange sort over neighbours that swaps a pair only when the first
    // key is greater, so neighbours whose keys are equal or do not compare
    // (other kinds, INVALID) never change places: with keys of one kind
    // this is a stable ascending sort, with mixed kinds every group's rank
    // is still well defined. (Sorted lists of records use a total order
    // instead, where the comparison of their sort would not be consistent.)
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), 1);
    for (std::size_t pass = 0; pass + 1 < order.size(); ++pass)
        for (std::size_t i = 0; i + 1 < order.size() - pass; ++i)
            if (keyOfGroup[order[i]] > keyOfGroup[order[i + 1]]) std::swap(order[i], order[i + 1]);
    std::vector<int> rank(groups.size() + 1, 0);
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = static_cast<int>(i + 1);

    DMContainerList* elements = nullptr;
    DataType list = newList(elements);
    for (std::size_t group : groupOfRecord) *elements += DataType(rank[group]);
    result = std::move(list);
}

// ---- node helpers -----------------------------------------------------------------------

void DMInterpreter::f_count(DataType& result) {
    DMBuiltinArgs args(*this);
    const Node* found = node(args.nodeReference().c_str());
    result = found ? static_cast<int>(found->count()) : 0;
}

void DMInterpreter::f_createTableEntry(DataType& result) {
    DMBuiltinArgs args(*this);
    auto* table = dynamic_cast<NodeTable*>(node(args.nodeReference().c_str()));
    result = table && table->create(1) != 0;
}

void DMInterpreter::f_numInTbl(DataType& result) {
    result.del_ptr();
    Node* target = m_pBaseNode;
    if (m_token == TK_NODE) {
        const std::string reference(m_tokenText);
        match(TK_NODE);
        target = node(reference.c_str());
    }
    if (target) result = static_cast<int>(target->getTableIndex());
}

void DMInterpreter::f_findNodes(DataType& result) {
    DMBuiltinArgs args(*this);
    // The reference only marks the call's dependency; the walk starts at
    // the base node of the calling expression.
    node(args.nodeReference().c_str());
    const char* condition = args.optDeferred();
    args.check(m_pBaseNode != nullptr);
    DFSNodeCollector collector(condition);
    collector.visit(m_pBaseNode);
    result = collector.result();
}
