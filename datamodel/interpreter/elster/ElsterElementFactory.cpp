/*
 * Turns the type bytes of an ELSTER script into new elements and makes the ELSTER file header. The
 * ELSTER statements and the ELSTER block are built here; every other byte goes to the base
 * factory. Each call returns a new object that the caller then owns.
 */
#include "datamodel/interpreter/elster/ElsterElementFactory.h"

#include "datamodel/interpreter/elster/DMElsterFileHeader.h"
#include "datamodel/interpreter/elster/ElsterElementBescheidDB.h"
#include "datamodel/interpreter/elster/ElsterElementBlock.h"
#include "datamodel/interpreter/elster/ElsterElementIndex.h"
#include "datamodel/interpreter/elster/ElsterElementOpenOutput.h"
#include "datamodel/interpreter/elster/ElsterElementReadRecords.h"
#include "datamodel/interpreter/elster/ElsterElementSelectBescheidRecord.h"
#include "datamodel/interpreter/elster/ElsterElementSelectUSB.h"
#include "datamodel/interpreter/elster/ElsterElementTransfer.h"
#include "datamodel/interpreter/elster/ElsterElementTransferDB.h"

const ElsterElementFactory& ElsterElementFactory::instance() {
    // A function-local static, built once on the first call; C++ makes that initialisation
    // thread-safe.
    static const ElsterElementFactory factory;
    return factory;
}

DMScriptElement* ElsterElementFactory::createByType(std::uint8_t type, DMScriptElement* parent) const {
    switch (type) {
        // TYPE_BLOCK belongs to the base factory; answering it here puts an ElsterElementBlock
        // where the base block would stand.
        case TYPE_BLOCK:
            return new ElsterElementBlock(parent);
        case TYPE_TRANSFER:
            return new ElsterElementTransfer(parent);
        case TYPE_INDEX:
            return new ElsterElementIndex(parent);
        // LFDNUM reuses INDEX's reading and running and differs only in its message and where the
        // value goes.
        case TYPE_LFDNUM:
            return new ElsterElementLfdNum(parent);
        case TYPE_SELECT_BESCHEID_RECORD:
            return new ElsterElementSelectBescheidRecord(parent);
        // The single-instance constructors throw before they register, and
        // new releases the memory of an object whose constructor threw.
        case TYPE_TRANSFER_DB:
            return new ElsterElementTransferDB(parent);
        case TYPE_BESCHEID_DB:
            return new ElsterElementBescheidDB(parent);
        case TYPE_READ_RECORDS:
            return new ElsterElementReadRecords(parent);
        case TYPE_OPEN_OUTPUT:
            return new ElsterElementOpenOutput(parent);
        case TYPE_SELECT_USB:
            return new ElsterElementSelectUSB(parent);
        default:
            // Every byte not listed above, unknown ones included, is decided by the base factory.
            return DMScriptFactory::createByType(type, parent);
    }
}

// The caller owns the header.
DMScriptFileHeader* ElsterElementFactory::createHeader() const { return new DMElsterFileHeader; }
