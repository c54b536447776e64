#pragma once
// Print elements that choose the font of the text that follows, the node
// the following expressions read from, and the form's default number of
// decimals; two that do nothing at run time.

#include "datamodel/layout/PlacementElements.h"

// FONT: a font for its sub-element.
class DMPrintElementFont : public DMPrintElementWithSubNodeOf<DMPrintElementWithData<SerializeFont>> {
public:
    using DMPrintElementWithSubNodeOf::DMPrintElementWithSubNodeOf;
    JVX_PRINT_ELEMENT_TYPE(TYPE_FONT, "FONT")
    // The face is the current one or a text of the file.
    bool isValid(const DMPrintFileContext& fileContext) const override;
    // Answers 0 whatever the sub-element answers; the font goes again.
    int execute(DMScriptContext& context) override;
};

// FONT (global): changes the current font in place.
class DMPrintElementGlobalFont : public DMPrintElementWithData<SerializeFont> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_GLOBAL_FONT, "FONT")
    int execute(DMScriptContext& context) override;
};

class DMPrintElementFormDefaultPrecision : public DMPrintElementWithData<SerializeDefaultPrecision> {
public:
    explicit DMPrintElementFormDefaultPrecision(DMScriptElement* parent) : DMPrintElementWithData(parent) {
        m_record.value = 2;
    }
    JVX_PRINT_ELEMENT_TYPE(TYPE_DEFAULT_PRECISION, "DEFAULT_PRECISION")
    int execute(DMScriptContext& context) override;
};

// GLOBAL_SELECT: selects the node a path leads to from the selected node.
class DMPrintElementGlobalSelect : public DMPrintElementWithData<SerializeGlobSel> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_GLOBAL_SELECT, "GLOBAL_SELECT")
    int execute(DMScriptContext& context) override;
};

// GLOBAL_SELECTNUM: selects the sub-node an index expression names.
class DMPrintElementGlobalSelectNum : public DMPrintElementWithData<SerializeGlobSel> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_GLOBAL_SELECTNUM, "GLOBAL_SELECTNUM")
    int execute(DMScriptContext& context) override;
};

class DMPrintElementGlobalUnselect : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    JVX_PRINT_ELEMENT_TYPE(TYPE_GLOBAL_UNSELECT, "GLOBAL_UNSELECT")
    int execute(DMScriptContext& context) override;
};

class DMPrintElementGlobalUnselectNum : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    JVX_PRINT_ELEMENT_TYPE(TYPE_GLOBAL_UNSELECTNUM, "GLOBAL_UNSELECTNUM")
    int execute(DMScriptContext& context) override;
};

// SELECT_CONTEXT: runs its sub-element with the context node of the print
// run, or of its own record, selected.
class DMPrintElementSelectContext
    : public DMPrintElementWithSubNodeOf<DMPrintElementWithData<SerializeSelectContext>> {
public:
    using DMPrintElementWithSubNodeOf::DMPrintElementWithSubNodeOf;
    JVX_PRINT_ELEMENT_TYPE(TYPE_SELECT_CONTEXT, "SELECT_CONTEXT")
    int execute(DMScriptContext& context) override;
};

class DMDummy : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    JVX_PRINT_ELEMENT_TYPE(TYPE_DUMMY, "DUMMY")
    int execute(DMScriptContext&) override { return EXEC_DONE; }
};

class DMDebugPrint : public DMPrintElementWithData<SerializeDebugPrint> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_DEBUG_PRINT, "DEBUG_PRINT")
    int execute(DMScriptContext&) override { return EXEC_DONE; }
};
