#pragma once
// The element factory of convert scripts: its own block, WITH, IMPORT,
// MOVE and the read-to-buffer statement, and every statement of the base
// language.

#include "datamodel/interpreter/script/DMScriptFactory.h"

class DMConvertScriptFactory : public DMScriptFactory {
public:
    enum ConvertElementType : std::uint8_t {
        TYPE_WITH = 32,
        TYPE_IMPORT = 33,
        TYPE_MOVE = 34,
        TYPE_READ_TO_BUFFER = 35
    };

    // The one factory of the process, made on first use.
    static const DMConvertScriptFactory& instance();

    DMScriptElement* createByType(std::uint8_t type, DMScriptElement* parent) const override;
    DMScriptFileHeader* createHeader() const override;
};
