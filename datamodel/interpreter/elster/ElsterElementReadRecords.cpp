/*
 * READ-RECORDS reads the run's input stream with ElsterBescheidReader, passing each record that
 * carries a value to storeRecord. storeRecord looks up the record's description in the registered
 * BESCHEID-DB and stores the value in the table of its running number. Constructor and destructor
 * keep sm_instance pointing at the one living object, through which BESCHEID_DATENSATZ reaches the
 * tables.
 */
#include "datamodel/interpreter/elster/ElsterElementReadRecords.h"

#include "datamodel/interpreter/elster/DMElsterContext.h"
#include "datamodel/interpreter/elster/ElsterBescheidObject.h"
#include "datamodel/interpreter/elster/ElsterBescheidReader.h"
#include "datamodel/interpreter/elster/ElsterElementBescheidDB.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"
#include "datamodel/values/DMException.h"
#include "datamodel/values/DMIVariable.h"
#include "services/Encoding.h"

ElsterElementReadRecords* ElsterElementReadRecords::sm_instance = nullptr;

ElsterElementReadRecords::ElsterElementReadRecords(DMScriptElement* parent) : DMElsterScriptElement(parent) {
    if (sm_instance) throw DMException("Nur eine Instanz von ElsterElementReadRecords erlaubt");
    sm_instance = this;
}

ElsterElementReadRecords::~ElsterElementReadRecords() {
    clear();
    if (sm_instance == this) sm_instance = nullptr;
}

int ElsterElementReadRecords::type() const { return ElsterElementFactory::TYPE_READ_RECORDS; }

DMIVariable* ElsterElementReadRecords::table(std::uint16_t lfdNum) const {
    // Running numbers 1 to 3 map to slots 0 to 2; any other value, 0 included, gives null.
    return (lfdNum >= 1 && lfdNum <= 3) ? m_pTables[lfdNum - 1].get() : nullptr;
}

void ElsterElementReadRecords::clear() {
    for (auto& table : m_pTables) table.reset();
}

int ElsterElementReadRecords::execute(DMScriptContext& context) {
    auto* elsterContext = dynamic_cast<DMElsterContext*>(&context);
    if (!elsterContext) {
        setScriptErrorMsg(context, "Fehler: READ-RECORDS kann nur in einem ELSTER-Skript laufen.");
        return EXEC_ABORT;
    }
    return executeBDS(*elsterContext);
}

int ElsterElementReadRecords::executeBDS(DMElsterContext& context) {
    // The reader's 0 or 3 is returned as it is; the sink stores each record with a value, and the
    // reporter turns the reader's messages into the script error.
    return ElsterBescheidReader::readStream(
        context.getInStream(),
        [&](std::uint16_t lfdNum, const ElsterBescheidRecord& record) { return storeRecord(context, lfdNum, record); },
        [&](const std::string& message) { setScriptErrorMsg(context, message); });
}

bool ElsterElementReadRecords::readRecordsFromBDS(DMScriptContext& context, std::uint16_t lfdNum) {
    ElsterBescheidRecord record;
    if (!ElsterBescheidReader::readRecord(context.getInStream(), record)) return false;
    // A record without a value counts as read, as in readStream.
    return record.value.empty() || storeRecord(context, lfdNum, record);
}

bool ElsterElementReadRecords::storeRecord(DMScriptContext& context, std::uint16_t lfdNum,
                                           const ElsterBescheidRecord& record) {
    // Keeps the slot index below within the three tables.
    if (lfdNum < 1 || lfdNum > 3) return false;
    const ElsterElementBescheidDB* descriptions = ElsterElementBescheidDB::sm_instance;
    if (!descriptions) {
        // Without the table of descriptions no value can be named.
        static const std::string noTable =
            w1252("Fehler: Es sind keine Bescheid-Datensatzbeschreibungen (BESCHEID-DB) geladen.");
        setScriptErrorMsg(context, noTable);
        return false;
    }
    const ElsterBescheidObject* description = descriptions->getElsterBescheidObject(record.elsterNumber);
    // A number without description is not an error: the value is dropped and reading goes on.
    if (!description) return true;
    std::unique_ptr<DMIVariable>& table = m_pTables[lfdNum - 1];
    // Created on the first stored value, so table() stays null for a running number that got none.
    if (!table) table.reset(new DMIVariable);
    std::string error;
    try {
        // storeValue fills error when it fails, and a DMException goes the same way, so each
        // failure ends with a message.
        if (description->storeValue(*table, record.value, error)) return true;
    } catch (const DMException& exception) {
        // A list that cannot grow any further.
        error = exception.message();
    }
    setScriptErrorMsg(context, error);
    return false;
}
