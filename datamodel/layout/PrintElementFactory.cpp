#include "datamodel/layout/PrintElementFactory.h"

#include "datamodel/layout/DMPrintElementDesignerInfo.h"
#include "datamodel/layout/DMPrintFileHeader.h"

const PrintElementFactory& PrintElementFactory::instance() {
    static const PrintElementFactory factory;
    return factory;
}

DMScriptElement* PrintElementFactory::createByType(std::uint8_t type, DMScriptElement* parent) const {
    switch (type) {
        case TYPE_DESIGNER_INFO:
            return new DMPrintElementDesignerInfo(parent);
        default:
            return DMScriptFactory::createByType(type, parent);
    }
}

DMScriptFileHeader* PrintElementFactory::createHeader() const { return new DMPrintFileHeader; }
