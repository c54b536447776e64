#pragma once
// The element factory of ELSTER scripts: its own block (so every block of
// an ELSTER script carries an index and a running number), the ELSTER
// statements 32 to 40 and every statement of the base language.

#include "datamodel/interpreter/script/DMScriptFactory.h"

class ElsterElementFactory : public DMScriptFactory {
public:
    enum ElsterElementType : std::uint8_t {
        TYPE_TRANSFER = 32,
        TYPE_INDEX = 33,
        TYPE_LFDNUM = 34,
        TYPE_SELECT_BESCHEID_RECORD = 35,
        TYPE_TRANSFER_DB = 36,
        TYPE_BESCHEID_DB = 37,
        TYPE_READ_RECORDS = 38,
        TYPE_OPEN_OUTPUT = 39,
        TYPE_SELECT_USB = 40
    };

    // The one factory of the process, made on first use.
    static const ElsterElementFactory& instance();

    // The table statements 36 to 38 exist once at a time: creating a
    // second one throws DMException.
    DMScriptElement* createByType(std::uint8_t type, DMScriptElement* parent) const override;
    DMScriptFileHeader* createHeader() const override;
};
