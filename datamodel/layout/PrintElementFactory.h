#pragma once
// The element types of print forms: the script language's own elements
// (type bytes 1 to 20) and the print elements. Every other byte creates
// nothing, and the element record then fails to read.

#include "datamodel/interpreter/script/DMScriptFactory.h"

class PrintElementFactory : public DMScriptFactory {
public:
    // Type bytes of the print dialect.
    enum PrintElementType : std::uint8_t {
        TYPE_POS = 32,
        TYPE_BOX = 33,
        TYPE_FONT = 34,
        TYPE_GLOBAL_FONT = 35,
        TYPE_OFFSET = 36,
        TYPE_ORIENTATION = 37,
        TYPE_SPLITAREA = 38,
        TYPE_SPLIT = 39,
        TYPE_LINE = 40,
        TYPE_NEED = 41,
        TYPE_GLOBAL_UNSELECT = 42,
        TYPE_GLOBAL_UNSELECTNUM = 43,
        TYPE_VSKIP = 44,
        TYPE_GLOBAL_SELECT = 45,
        TYPE_GLOBAL_SELECTNUM = 46,
        TYPE_NEWPAGE = 47,
        TYPE_PICBOX = 48,
        TYPE_FORMPICBOX = 49,
        TYPE_ONCLICK = 50,
        TYPE_HEADER = 51,
        TYPE_MARGIN = 52,
        TYPE_FORM = 53,
        TYPE_DEFAULT_PRECISION = 54,
        TYPE_SENSI_OFFSET = 55,
        TYPE_MOVE = 56,
        TYPE_EDITBOX = 57,
        TYPE_CHECKBOX = 58,
        TYPE_EDITBOX_DATA = 59,
        TYPE_LAYOUT = 60,
        TYPE_USE_LAYOUT = 61,
        TYPE_GRIDBOX = 62,
        TYPE_HTMLBOX = 64,
        TYPE_SHOW_BOX_VALUE = 65,
        TYPE_GRIDEDITBOX = 66,
        TYPE_DESIGNER_INFO = 67,
        TYPE_SELECT_CONTEXT = 68,
        TYPE_EMBEDDED_FORM_UNTIL_NEWPAGE = 240,
        TYPE_DUMMY = 252,
        TYPE_DEBUG_PRINT = 253,
        TYPE_END_OF_DOCUMENT = 254
    };

    // The process-wide factory; it has no state of its own.
    static const PrintElementFactory& instance();

    DMScriptElement* createByType(std::uint8_t type, DMScriptElement* parent) const override;
    DMScriptFileHeader* createHeader() const override;
};
