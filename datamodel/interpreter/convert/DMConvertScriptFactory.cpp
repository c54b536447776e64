/*
 * Turns the type byte of each element in a compiled convert script into a new element object: the
 * convert block and the four convert statements are made here, and every other type goes to the
 * base factory.
 */
#include "datamodel/interpreter/convert/DMConvertScriptFactory.h"

#include "datamodel/interpreter/convert/DMConvertScriptElements.h"
#include "datamodel/interpreter/convert/DMConvertScriptFileHeader.h"

const DMConvertScriptFactory& DMConvertScriptFactory::instance() {
    // A function-local static, so the one factory is built on the first call and shared by all
    // later ones.
    static const DMConvertScriptFactory factory;
    return factory;
}

DMScriptElement* DMConvertScriptFactory::createByType(std::uint8_t type, DMScriptElement* parent) const {
    switch (type) {
        case TYPE_BLOCK:
            // A block read with this factory is a convert block, so the root block the manager
            // checks for is of this class.
            return new DMConvertScriptBlock(parent);
        case TYPE_WITH:
            return new DMConvertScriptElementWith(parent);
        case TYPE_IMPORT:
            return new DMConvertScriptElementImport(parent);
        case TYPE_MOVE:
            return new DMConvertScriptElementMove(parent);
        case TYPE_READ_TO_BUFFER:
            return new DMConvertScriptReadToBuffer(parent);
        default:
            // Types 32 to 35 are taken by the convert statements, so a base statement type with
            // one of these codes would never reach the base factory.
            return DMScriptFactory::createByType(type, parent);
    }
}

DMScriptFileHeader* DMConvertScriptFactory::createHeader() const { return new DMConvertScriptFileHeader; }
