#pragma once
// Records of ELSTER scripts on top of the generic ScriptAssembler: the
// "QMOREDB" header, the ELSTER statements and the two description tables
// (TRANSFER-DB and BESCHEID-DB), each of which carries a string table of
// its own inside its record.

#include "testkit/ScriptAssembler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {
namespace elster {

enum Type : std::uint8_t {
    TRANSFER = 32,
    INDEX = 33,
    LFDNUM = 34,
    BESCHEID_DATENSATZ = 35,
    TRANSFER_DB = 36,
    BESCHEID_DB = 37,
    READ_RECORDS = 38,
    OPENOUTPUT = 39,
    USB = 40
};

// An assembler for an ELSTER script: magic "QMOREDB", version 273.
ScriptAssembler assembler(const std::vector<ScriptElement>& statements = {});

// One value of a TRANSFER statement.
struct TransferEntry {
    std::string expression;
    // Position of the description in the TRANSFER-DB table, from 0.
    std::uint16_t description = 0;
    bool always = false;
    std::uint16_t width = 0;
};
ScriptElement transfer(const std::vector<TransferEntry>& entries);
ScriptElement index(const std::string& expression);
ScriptElement lfdNum(const std::string& expression);
ScriptElement openOutput(const std::string& expression, const std::optional<ScriptElement>& child = std::nullopt);
ScriptElement usb(const std::string& expression, const std::optional<ScriptElement>& child = std::nullopt);
ScriptElement readRecords();
ScriptElement bescheidDatensatz(const std::string& expression, const ScriptElement& child);

// One transfer-record description (22 bytes); empty texts are id 0.
struct TransferDescription {
    std::string number;  // at most 7 characters are stored
    std::uint8_t recordType = 4;
    std::uint16_t maxLength = 0;
    std::uint16_t maxIndex = 0;
    std::string name;
    std::string form;
    std::string field;
    std::uint16_t line = 0;
    std::uint16_t fieldNumber = 0;
};
ScriptElement transferDB(const std::vector<TransferDescription>& descriptions);

// One assessment-record description (16 bytes); an empty name is id 0.
struct BescheidDescription {
    std::string number;  // at most 10 characters are stored
    std::string name;
    std::uint8_t kind = 4;
    std::uint8_t precision = 0;
    std::uint16_t textRepeat = 0;
};
ScriptElement bescheidDB(const std::vector<BescheidDescription>& descriptions);

}  // namespace elster
}  // namespace testkit
