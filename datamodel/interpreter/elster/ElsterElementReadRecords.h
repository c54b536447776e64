#pragma once
// READ-RECORDS (type 38): reads the assessment data of the run's input
// stream into one variable table per running number of the transmission
// (1 to 3), one variable per field, named and typed by the BESCHEID-DB
// descriptions. The tables live as long as the statement; a later run adds
// to them and names already defined keep their first values. Exists once
// at a time; BESCHEID_DATENSATZ finds it through sm_instance.

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>
#include <memory>
#include <string>

class DMElsterContext;
struct ElsterBescheidRecord;

class ElsterElementReadRecords : public DMElsterScriptElement {
public:
    static ElsterElementReadRecords* sm_instance;

    // Throws DMException "Nur eine Instanz von ElsterElementReadRecords
    // erlaubt" while another instance exists.
    explicit ElsterElementReadRecords(DMScriptElement* parent);
    ~ElsterElementReadRecords() override;

    int type() const override;
    // Needs an ELSTER context; runs executeBDS.
    int execute(DMScriptContext& context) override;
    // The whole input stream, block by block: 0 at its end, 3 with a
    // message at the first malformed block or record.
    virtual int executeBDS(DMElsterContext& context);
    // One data record of the given running number; false when it cannot
    // be read or its value not be stored.
    bool readRecordsFromBDS(DMScriptContext& context, std::uint16_t lfdNum);

    // The table of running number 1 to 3; null before a value was read
    // for it.
    DMIVariable* table(std::uint16_t lfdNum) const;
    void clear();

private:
    // Stores the value of one record through its description in the table
    // of the running number; a value without description is skipped.
    // False with a message when no BESCHEID-DB is loaded or the value
    // cannot be stored.
    bool storeRecord(DMScriptContext& context, std::uint16_t lfdNum, const ElsterBescheidRecord& record);

    std::unique_ptr<DMIVariable> m_pTables[3];
};
