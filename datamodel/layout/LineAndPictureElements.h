#pragma once
// Print elements that draw at the cursor: horizontal lines, pictures of a
// given or their own size, and form pictures (vector graphics).

#include "datamodel/layout/PlacementElements.h"

// LINE: a single or double line across the given length, as high as a line
// of the current font (or a part of it).
class DMPrintElementHLine : public DMPrintElementWithData<SerializeLine> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_LINE, "LINE")
    int execute(DMScriptContext& context) override;
};

// PICBOX: a picture named by an expression; negative sizes ask the device
// for the picture's own size.
class DMPrintElementPicBox : public DMPrintElementWithData<SerializePicBox> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_PICBOX, "PICBOX")
    int execute(DMScriptContext& context) override;
};

// FORMPICBOX: a vector graphic at the size the device gives it.
class DMPrintElementFormPicBox : public DMPrintElementWithData<SerializeFormPicBox> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_FORMPICBOX, "FORMPICBOX")
    int execute(DMScriptContext& context) override;
};
