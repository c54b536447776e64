/*
 * Executes the data statements of the script language. Each statement is filled by read from a
 * compiled script stream and then run by execute against a DMScriptContext. read takes the base
 * record first and then the statement's own fields in a fixed order, mostly u16 ids that execute
 * turns into expressions or resource texts. TABLE and TABEDIT find their table from the context's
 * selected node. TABLE keeps its count and index variables in m_pVars only for one run, and
 * snapshots the records with a deletion watcher so its body may edit the table. INPUT and
 * FILE_DIALOG store their results in the variables that defLocalVar gives.
 */
#include "datamodel/interpreter/script/DMScriptDataElements.h"

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptVariableSlot.h"
#include "datamodel/host/DMFileDialogInterface.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/host/DMUIManager.h"
#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeIterator.h"
#include "datamodel/model/NodeTable.h"
#include "services/BinaryStream.h"
#include "services/Encoding.h"

#include <algorithm>
#include <climits>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// The base record, then each u16 field in turn.
bool readU16Fields(DMScriptElement& element, DMScriptFileContext& fileContext,
                   std::initializer_list<std::uint16_t*> fields) {
    // A failed base read ends the read before any field is read. The fields are then read in the
    // order given, and the first failure stops the rest, leaving the later fields untouched.
    if (!element.DMScriptElement::read(fileContext)) return false;
    for (std::uint16_t* field : fields)
        if (!fileContext.readU16(*field)) return false;
    return true;
}

std::string textOf(const DMScriptContext& context, std::uint16_t id) {
    // Id 0 means no text and is never looked up. A missing resource also gives the empty string,
    // so callers never receive a null.
    const char* text = id ? context.getResString(id) : nullptr;
    return text ? std::string(text) : std::string();
}

// The table at the path from the selected node; the selected node itself
// without a path. Null when that is no table.
NodeTable* tableAt(DMScriptContext& context, std::uint16_t pathId) {
    Node* selected = context.selNode();
    if (!selected) return nullptr;
    // With pathId 0 the selected node itself is the candidate. Without a selected node, or when
    // the node found is no NodeTable, the caller gets null.
    Node* node = pathId ? selected->getNode(NDX(textOf(context, pathId))) : selected;
    return dynamic_cast<NodeTable*>(node);
}

// The records of a table in table order.
std::vector<Node*> recordsOf(NodeTable& table) {
    std::vector<Node*> records;
    records.reserve(table.count());
    // The records are copied out before any caller acts on them, so deleting rows by position
    // afterwards does not disturb this walk. A null iterator gives an empty list.
    std::unique_ptr<NodeIterator> rows(table.createIterator());
    while (rows && (*rows)()) records.push_back(rows->value());
    return records;
}

// The records of one TABLE run in table order, each marked or not. One
// watcher is attached to all of them and forgets a record that is deleted
// while the run goes on, so a body that changes the table leaves nothing
// dangling; a record is never touched after its deletion.
class MarkedRecords : public DMNodeObserver {
public:
    explicit MarkedRecords(NodeTable& table) {
        m_entries.reserve(table.count());
        std::unique_ptr<NodeIterator> rows(table.createIterator());
        while (rows && (*rows)()) {
            Node* record = rows->value();
            // Every record starts marked. A null record still gets an entry, so indices stay
            // aligned with table order, but it is never watched.
            if (record) record->attach(this);
            m_entries.push_back({record, true});
        }
    }
    ~MarkedRecords() override {
        // Only records still alive are detached; notifyDelete has nulled the entry of each deleted
        // record, so such a record is not detached.
        for (const Entry& entry : m_entries)
            if (entry.record) entry.record->detach(this);
    }
    MarkedRecords(const MarkedRecords&) = delete;
    MarkedRecords& operator=(const MarkedRecords&) = delete;

    std::size_t size() const { return m_entries.size(); }
    // The record at k while it lives, marked or not.
    Node* record(std::size_t k) const { return m_entries[k].record; }
    // The record at k while it lives and is marked.
    Node* marked(std::size_t k) const { return m_entries[k].marked ? m_entries[k].record : nullptr; }
    void unmark(std::size_t k) { m_entries[k].marked = false; }

    void notifyDirty(Node*) override {}
    void notifyClean(Node*) override {}
    bool notifyStructureChanged(Node*) override { return false; }
    void notifyDelete(Node* node) override {
        // Deletions during a run are rare: the places of the records are
        // sorted only when the first one comes.
        if (m_places.empty()) {
            // The places are taken from the entries before this first deletion nulls any, so each
            // record can still be found by its pointer in later calls.
            m_places.reserve(m_entries.size());
            for (std::size_t k = 0; k < m_entries.size(); ++k) m_places.emplace_back(m_entries[k].record, k);
            std::sort(m_places.begin(), m_places.end());
        }
        // Pairing the node with index 0 puts lower_bound on the first place of that record. The
        // loop then clears every entry holding the same pointer, which covers a record listed
        // twice. Example: with places (A,0), (B,1), (B,3), deleting B nulls entries 1 and 3.
        auto place = std::lower_bound(m_places.begin(), m_places.end(), std::make_pair(node, std::size_t{0}));
        for (; place != m_places.end() && place->first == node; ++place) m_entries[place->second].record = nullptr;
    }

private:
    struct Entry {
        Node* record;
        bool marked;
    };
    std::vector<Entry> m_entries;
    // Record and index of every entry, by record.
    std::vector<std::pair<Node*, std::size_t>> m_places;
};

// Deletes the variable table of a TABLE run however the run ends.
class RunTableScope {
public:
    // Holds a reference to the element's own m_pVars, so the reset in the destructor clears the
    // variables on every return from execute, and getVar falls back to the parent's variables
    // afterwards.
    explicit RunTableScope(std::unique_ptr<DMIVariable>& table) : m_table(table) {}
    ~RunTableScope() { m_table.reset(); }
    RunTableScope(const RunTableScope&) = delete;
    RunTableScope& operator=(const RunTableScope&) = delete;

private:
    std::unique_ptr<DMIVariable>& m_table;
};

}  // namespace

// --- OUTPUT -------------------------------------------------------------------

int DMScriptElementOutput::type() const { return DMScriptFactory::TYPE_OUTPUT; }
const char* DMScriptElementOutput::typeName() const { return "OUTPUT"; }

bool DMScriptElementOutput::read(DMScriptFileContext& fileContext) {
    return readU16Fields(*this, fileContext, {&m_expressionId});
}

int DMScriptElementOutput::execute(DMScriptContext& context) {
    // The state of the output stream decides the result through streamCheck, not a fixed
    // EXEC_DONE.
    context.getOutStream() << evaluate(context, m_expressionId).asString(false, 2);
    return streamCheck(context);
}

// --- PRINT --------------------------------------------------------------------

int DMScriptElementPrint::type() const { return DMScriptFactory::TYPE_PRINT; }
const char* DMScriptElementPrint::typeName() const { return "PRINT"; }

bool DMScriptElementPrint::read(DMScriptFileContext& fileContext) {
    return readU16Fields(*this, fileContext, {&m_expressionId});
}

int DMScriptElementPrint::execute(DMScriptContext& context) {
    // The value is discarded and the result is always EXEC_DONE; unlike OUTPUT, no stream is
    // checked.
    evaluate(context, m_expressionId);
    return EXEC_DONE;
}

// --- INPUT --------------------------------------------------------------------

int DMScriptElementInput::type() const { return DMScriptFactory::TYPE_INPUT; }
const char* DMScriptElementInput::typeName() const { return "INPUT"; }

bool DMScriptElementInput::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    // The fields follow the base record in this order: one byte of kind, then the name id and the
    // length id.
    return fileContext.readU8(m_kind) && fileContext.readU16(m_nameId) && fileContext.readU16(m_lengthId);
}

int DMScriptElementInput::parseInt(const std::string& bytes) {
    // Example: "  -42x" skips two blanks, takes the minus, reads 4 and then 42, stops at x and
    // returns -42. Both "abc" and "" give 0.
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
    long long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        value = value * 10 + (bytes[i] - '0');
        // Capping at INT_MAX + 1 keeps the long long from overflowing on long digit runs and
        // leaves exactly the magnitude of INT_MIN. So "-99999999999" gives INT_MIN, and
        // "99999999999" gives INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

int DMScriptElementInput::execute(DMScriptContext& context) {
    DMIVariable* variables = defLocalVar(context.getFileContext());
    // The length expression sees the selected node and the same local variables that the value is
    // later stored in.
    const DataType lengthValue = evaluateWith(context, m_lengthId, context.selNode(), variables);
    if (lengthValue.getType() != DataType::INT) {
        setScriptErrorMsg(context, w1252("Fehler: INPUT-Länge ist kein INT."));
        return EXEC_ABORT;
    }
    const int length = lengthValue.getInt();
    if (length < 0) {
        setScriptErrorMsg(context, w1252("Fehler: INPUT-Länge ist negativ: ") + std::to_string(length));
        return EXEC_ABORT;
    }
    std::istream& in = context.getInStream();
    // Without a name id the bytes are only skipped, so the stream still advances by length.
    if (!m_nameId) {
        in.ignore(length);
        return EXEC_DONE;
    }
    // A length beyond what the input still holds fails before anything
    // of that size is allocated.
    std::string bytes;
    if (!readBytes(in, static_cast<std::size_t>(length), bytes)) {
        setScriptErrorMsg(context, "Fehler: Eingabedatei konnte nicht gelesen werden");
        // A short read is reported but returns EXEC_DONE, so the run goes on without the variable
        // being set.
        return EXEC_DONE;
    }
    DataType value;
    // For CHAR only the first byte counts, and a length of 0 gives DEF_CHAR. A STRING stops at the
    // first NUL byte; with no NUL the whole length is kept.
    if (m_kind == KIND_CHAR)
        value = DataType(bytes.empty() ? DataType::DEF_CHAR : bytes[0]);
    else if (m_kind == KIND_INT)
        value = DataType(parseInt(bytes));
    else
        value = DataType(bytes.substr(0, bytes.find('\0')));
    // When defLocalVar gives no variable block, the value is dropped, although the bytes were
    // still consumed.
    if (variables) variables->redefineValue(textOf(context, m_nameId), value);
    return EXEC_DONE;
}

// --- TABLE --------------------------------------------------------------------

DMScriptElementTable::~DMScriptElementTable() = default;

int DMScriptElementTable::type() const { return DMScriptFactory::TYPE_TABLE; }
const char* DMScriptElementTable::typeName() const { return "TABLE"; }

bool DMScriptElementTable::read(DMScriptFileContext& fileContext) {
    // The four ids come in this order, followed by the body. A missing body makes the whole read
    // fail.
    if (!readU16Fields(*this, fileContext, {&m_pathId, &m_countNameId, &m_indexNameId, &m_conditionId}))
        return false;
    m_pBody.reset(readChild(fileContext, true));
    return m_pBody != nullptr;
}

DMIVariable* DMScriptElementTable::getVar() const { return m_pVars ? m_pVars.get() : DMScriptElement::getVar(); }

int DMScriptElementTable::execute(DMScriptContext& context) {
    const std::string path = textOf(context, m_pathId);
    Node* selected = context.selNode();
    // Unlike tableAt, the path text is always passed to getNode; when m_pathId is 0 that text is
    // empty.
    NodeTable* table = selected ? dynamic_cast<NodeTable*>(selected->getNode(NDX(path))) : nullptr;
    if (!table) {
        setScriptErrorMsg(context, "Fehler: Der angegebene Tabellenknoten >" + path + "< konnte nicht selektiert werden.");
        return EXEC_DONE;
    }
    // An empty table ends here, before any variables are made, so neither the count nor the index
    // is defined.
    if (table->count() == 0) return EXEC_DONE;
    RunTableScope scope(m_pVars);
    // The new block's parent comes from the base getVar, not from this class's override, which
    // would return m_pVars itself. Without count or index names m_pVars stays null, and getVar
    // hands out the parent's variables.
    if (m_countNameId || m_indexNameId) m_pVars.reset(new DMIVariable(DMScriptElement::getVar()));
    return runMarkedRecords(context, *table);
}

int DMScriptElementTable::runMarkedRecords(DMScriptContext& context, NodeTable& table) {
    MarkedRecords records(table);
    // Every record counts until the first pass unmarks it; without a condition, none is unmarked.
    std::size_t markedCount = records.size();
    // Marking runs over all records before the body's first run so the count is known in advance.
    // Example: with 5 records and the condition true for 3, the count is 3. A record already
    // deleted while conditions are evaluated is unmarked as well.
    for (std::size_t k = 0; m_conditionId && k < records.size(); ++k) {
        Node* record = records.record(k);
        if (record) {
            // Each condition sees its record as the node and this element's variables, in which no
            // count is defined yet.
            const DataType mark = evaluateWith(context, m_conditionId, record, getVar());
            if (mark.getType() != DataType::BOOL) {
                setScriptErrorMsg(context, "Fehler: Der Bedingungsausdruck (" + textOf(context, m_conditionId) +
                                               ") in der Tabelle ergibt keinen BOOL.");
                // A non-BOOL condition ends the statement after the message, before the body runs
                // for any record, and returns EXEC_DONE.
                return EXEC_DONE;
            }
            if (mark.getBool()) continue;
        }
        records.unmark(k);
        --markedCount;
    }
    const std::string indexName = textOf(context, m_indexNameId);
    // The count is the number of marked records before the run and does not change when the body
    // deletes records.
    if (m_countNameId)
        m_pVars->defineValue(textOf(context, m_countNameId), DataType(static_cast<int>(markedCount)));
    // The index is defined as an INT before the first record and gains 1 before each body run, so
    // records skipped after deletion do not advance it.
    if (m_indexNameId) m_pVars->define(indexName, DataType::INT);
    DMScriptVariableSlot index(m_pVars.get(), indexName);

    ErrorState guard(context);
    for (std::size_t k = 0; k < records.size(); ++k) {
        Node* record = records.marked(k);
        // A record the body has deleted meanwhile is passed over.
        if (!record) continue;
        if (m_indexNameId) {
            DataType* value = index.get();
            // If the body has left the index as something other than an INT, or the slot has no
            // value, the increment goes through m_pVars by name.
            if (value && value->getType() == DataType::INT)
                value->add(1);
            else
                m_pVars->increment(indexName);
        }
        // The record is the current node only while the body runs. The pop comes before the result
        // is checked, so every exit leaves the node stack as it was.
        context.pushNode(record);
        const int result = m_pBody->execute(context);
        context.popNode();
        // Any result but EXEC_DONE ends the run with that result; a stop request ends it with
        // EXEC_DONE.
        if (result != EXEC_DONE) return result;
        if (context.stop()) return EXEC_DONE;
    }
    return streamCheck(context);
}

// --- TABEDIT ------------------------------------------------------------------

int DMScriptElementTableEdit::type() const { return DMScriptFactory::TYPE_TABEDIT; }
const char* DMScriptElementTableEdit::typeName() const { return "TABEDIT"; }

bool DMScriptElementTableEdit::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    if (!fileContext.readU8(m_operation) || !fileContext.readU16(m_pathId)) return false;
    // After the base record come the operation byte and the path id, then only the fields that
    // operation uses, so the stream layout differs by operation.
    switch (m_operation) {
        case OP_INSERT:
        case OP_DELETE_AT:
            return fileContext.readU16(m_countId) && fileContext.readU16(m_positionId);
        case OP_DELETE_WHERE:
            return fileContext.readU16(m_conditionId);
        case OP_SORT:
            return fileContext.readU16(m_sortId) && fileContext.readU16(m_direction);
        default:
            setScriptErrorMsg(fileContext, "Fehler: Unbekannte TABEDIT-Operation " + std::to_string(m_operation) + ".");
            return false;
    }
}

int DMScriptElementTableEdit::execute(DMScriptContext& context) {
    NodeTable* table = tableAt(context, m_pathId);
    if (!table) {
        setScriptErrorMsg(context, "Knoten ist keine Tabelle");
        // A missing table is only reported; the result comes from streamCheck, not EXEC_ABORT.
        return streamCheck(context);
    }
    switch (m_operation) {
        case OP_INSERT:
            return insertRecords(context, *table);
        case OP_DELETE_AT:
            return deleteAt(context, *table);
        case OP_DELETE_WHERE:
            return deleteWhere(context, *table);
        // read refuses every operation but the four, so only OP_SORT reaches the default branch.
        default:
            return sort(context, *table);
    }
}

int DMScriptElementTableEdit::insertRecords(DMScriptContext& context, NodeTable& table) {
    // By default the new records go after the last row, so a table of 3 rows starts at 4.
    // Positions are cut to 16 bits.
    std::uint16_t position = static_cast<std::uint16_t>(table.count() + 1);
    if (m_positionId) {
        const DataType value = evaluate(context, m_positionId);
        // An invalid position is reported, and the records are still created at the default
        // position.
        if (value.getType() == DataType::INT)
            position = static_cast<std::uint16_t>(value.getInt());
        else
            setScriptErrorMsg(context, w1252("Ungültige Einfügeposition in Tabelle"));
    }
    int number = 1;
    if (m_countId) {
        const DataType value = evaluate(context, m_countId);
        if (value.getType() == DataType::INT) {
            // A count below 1 inserts nothing. A non-INT count is reported, and one record is
            // inserted.
            if (value.getInt() < 1) return streamCheck(context);
            number = value.getInt();
        } else {
            setScriptErrorMsg(context, w1252("Ungültige Anzahl Datensätze"));
        }
    }
    // No table holds more rows than there are row positions; more
    // attempts could only be refused, one message each.
    number = std::min<int>(number, Node::MAX_POSITIONS);
    // Each record goes one position further: position 2 with count 3 creates at 2, 3 and 4. A
    // failed create is reported, and the remaining records are still tried.
    for (int i = 0; i < number; ++i)
        if (!table.create(static_cast<std::uint16_t>(position + i)))
            setScriptErrorMsg(context, "Datensatz kann nicht erzeugt werden");
    return streamCheck(context);
}

int DMScriptElementTableEdit::deleteAt(DMScriptContext& context, NodeTable& table) {
    const int rows = table.count();
    const DataType positionValue = evaluate(context, m_positionId);
    // The position must be an INT from 1 to the row count; otherwise nothing is deleted.
    if (positionValue.getType() != DataType::INT || positionValue.getInt() < 1 || positionValue.getInt() > rows) {
        setScriptErrorMsg(context, w1252("Ungültige Löschposition in Tabelle"));
        return EXEC_DONE;
    }
    const int position = positionValue.getInt();
    int number = 1;
    if (m_countId) {
        const DataType value = evaluate(context, m_countId);
        if (value.getType() == DataType::INT)
            number = value.getInt();
        else
            setScriptErrorMsg(context, w1252("Ungültige Anzahl Datensätze"));
    }
    // The count is clipped to the rows from the position to the end: 5 rows, position 4 and count
    // 10 give 2. A count of 0 or below deletes nothing, and a non-INT count deletes one record.
    number = std::min(number, rows - position + 1);
    // Every pass destroys at the same position. A failed destroy is reported without ending the
    // loop.
    for (int i = 0; i < number; ++i)
        if (!table.destroy(static_cast<std::uint16_t>(position), true))
            setScriptErrorMsg(context, w1252("Datensatz kann nicht gelöscht werden"));
    return streamCheck(context);
}

int DMScriptElementTableEdit::deleteWhere(DMScriptContext& context, NodeTable& table) {
    std::vector<std::uint16_t> doomed;
    std::uint16_t position = 0;
    // Positions are 1-based and follow the snapshot, which is in table order.
    for (Node* record : recordsOf(table)) {
        ++position;
        const DataType value = evaluateWith(context, m_conditionId, record, getVar());
        if (value.getType() != DataType::BOOL) {
            setScriptErrorMsg(context, w1252("Löschbedingung liefert keinen BOOL"));
            // A non-BOOL condition ends the operation before any record is deleted.
            return EXEC_DONE;
        }
        if (value.getBool()) doomed.push_back(position);
    }
    // From the highest position down, so the lower ones stay valid.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        // The first failed destroy stops the rest, and records at higher positions that were
        // already deleted stay deleted.
        if (!table.destroy(*it, true)) {
            setScriptErrorMsg(context, w1252("Datensatz kann nicht gelöscht werden"));
            return EXEC_DONE;
        }
    }
    return streamCheck(context);
}

int DMScriptElementTableEdit::sort(DMScriptContext& context, NodeTable& table) {
    const std::string expression = textOf(context, m_sortId);
    // Only a direction of 1 passes true; every other stored value passes false.
    if (!table.sortByExpression(expression.c_str(), m_direction == 1))
        setScriptErrorMsg(context, "Die Tabelle konnte nicht sortiert werden");
    return streamCheck(context);
}

// --- FILE_DIALOG --------------------------------------------------------------

int DMScriptElementFileDialog::type() const { return DMScriptFactory::TYPE_FILE_DIALOG; }
const char* DMScriptElementFileDialog::typeName() const { return "FILE_DIALOG"; }

bool DMScriptElementFileDialog::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    // The kind is a 32-bit value read straight from the input stream, unlike the 16-bit ids that
    // follow it.
    if (!readU32(fileContext.getInStream(), m_kind)) return false;
    return fileContext.readU16(m_captionId) && fileContext.readU16(m_fileNameId) && fileContext.readU16(m_filterId) &&
           fileContext.readU16(m_suffixId);
}

int DMScriptElementFileDialog::execute(DMScriptContext& context) {
    DMFileDialogInterface* dialog = DMUIManager::sm_fileDialogInterface;
    if (!dialog) return EXEC_ABORT;
    std::string texts[4];
    const std::uint16_t ids[4] = {m_captionId, m_fileNameId, m_filterId, m_suffixId};
    // All four texts must be STRING values. The first that is not ends the statement with
    // EXEC_ABORT before any dialog is shown.
    for (int i = 0; i < 4; ++i) {
        const DataType value = evaluate(context, ids[i]);
        if (value.getType() != DataType::STRING) return EXEC_ABORT;
        texts[i] = value.getString();
    }
    const std::string& caption = texts[0];
    const std::string& initialName = texts[1];
    const DMFileName initialFile(initialName);
    bool chosen;
    if (m_kind == KIND_OPEN)
        chosen = dialog->executeOpenDialog(caption, initialFile, texts[2], texts[3]);
    else if (m_kind == KIND_SAVE)
        chosen = dialog->executeSaveDialog(caption, initialFile, texts[2], texts[3]);
    else
        return EXEC_ABORT;
    // A cancelled dialog leaves the initial name as the result, so _fileName is always set and
    // _fileDialogCanceled tells the two cases apart.
    const std::string fileName = chosen ? dialog->getFileName().compose() : initialName;
    // Without a local variable block the answer is dropped, although the dialog has still been
    // shown.
    if (DMIVariable* variables = defLocalVar(context.getFileContext())) {
        variables->redefineValue("_fileDialogCanceled", DataType(!chosen));
        variables->redefineValue("_fileName", DataType(fileName));
    }
    return streamCheck(context);
}
