#pragma once
// ONCLICK: a clickable area of the page whose jump target leads to the
// dialog where a value is entered. The click items of boxes are made by the
// same operations of DMPrintElement (ClickTargets.cpp).

#include "datamodel/layout/PlacementElements.h"
#include "datamodel/layout/PrintBoxRecords.h"

class DMPrintElementMouseSensi : public DMPrintElementWithData<SerializeOnClick> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_ONCLICK, "ONCLICK")
    // The area at its own position plus the click-area offset; the cursor
    // plays no part.
    int execute(DMScriptContext& context) override;
};
