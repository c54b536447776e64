#include "datamodel/interpreter/ElsterElementFactory.h"

#include "datamodel/interpreter/DMElsterFileHeader.h"
#include "datamodel/interpreter/ElsterElementBlock.h"
#include "datamodel/interpreter/ElsterElementIndex.h"
#include "datamodel/interpreter/ElsterElementOpenOutput.h"
#include "datamodel/interpreter/ElsterElementSelectUSB.h"
#include "datamodel/interpreter/ElsterElementTransfer.h"
#include "datamodel/interpreter/ElsterElementTransferDB.h"

const ElsterElementFactory& ElsterElementFactory::instance() {
    static const ElsterElementFactory factory;
    return factory;
}

DMScriptElement* ElsterElementFactory::createByType(std::uint8_t type, DMScriptElement* parent) const {
    switch (type) {
        case TYPE_BLOCK:
            return new ElsterElementBlock(parent);
        case TYPE_TRANSFER:
            return new ElsterElementTransfer(parent);
        case TYPE_INDEX:
            return new ElsterElementIndex(parent);
        case TYPE_LFDNUM:
            return new ElsterElementLfdNum(parent);
        // The single-instance constructors throw before they register, and
        // new releases the memory of an object whose constructor threw.
        case TYPE_TRANSFER_DB:
            return new ElsterElementTransferDB(parent);
        // The assessment statements (35, 37, 38) follow with the
        // assessment-record description; until then a script that uses
        // them does not load.
        case TYPE_OPEN_OUTPUT:
            return new ElsterElementOpenOutput(parent);
        case TYPE_SELECT_USB:
            return new ElsterElementSelectUSB(parent);
        default:
            return DMScriptFactory::createByType(type, parent);
    }
}

DMScriptFileHeader* ElsterElementFactory::createHeader() const { return new DMElsterFileHeader; }
