#pragma once
// Print elements that steer the layout instead of drawing: the cursor, the
// origin and the click-area offset, margins and orientation, headers,
// named page layouts, form documents, and the control items the second pass
// turns into page breaks, skips and keep-together rules.

#include "datamodel/layout/DMPrintElement.h"
#include "datamodel/layout/PrintElementFactory.h"

#include <string>

#define JVX_PRINT_ELEMENT_TYPE(byte, name)                               \
    int type() const override { return PrintElementFactory::byte; }     \
    const char* typeName() const override { return name; }

// POS: moves the cursor to a position (absolute).
class DMPrintElementPos : public DMPrintElementWithData<SerializePos> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_POS, "POS")
    int execute(DMScriptContext& context) override;
};

// OFFSET: the origin offset added to every cursor position.
class DMPrintElementOffset : public DMPrintElementWithData<SerializePos> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_OFFSET, "OFFSET")
    int execute(DMScriptContext& context) override;
};

// MOVE: moves the cursor relatively.
class DMPrintElementMove : public DMPrintElementWithData<SerializePos> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_MOVE, "MOVE")
    int execute(DMScriptContext& context) override;
};

// SENSI_OFFSET: the offset of the areas of ONCLICK elements.
class DMPrintElementSensiOffset : public DMPrintElementWithData<SerializePos> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_SENSI_OFFSET, "SENSI_OFFSET")
    bool postCreate(DMPrintFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
};

// MARGIN: page margins, stored left, top, right, bottom.
class DMPrintElementMargin : public DMPrintElementWithData<SerializeMargin> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_MARGIN, "MARGIN")
    bool postCreate(DMPrintFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
};

// ORIENTATION: 1 landscape, anything else portrait.
class DMPrintElementOrientation : public DMPrintElementWithData<SerializeOrientation> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_ORIENTATION, "ORIENTATION")
    bool postCreate(DMPrintFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
};

// SPLITAREA: the lowest part of the page, in percent, where splits break.
class DMPrintElementSplitArea : public DMPrintElementWithData<SerializeSplitarea> {
public:
    explicit DMPrintElementSplitArea(DMScriptElement* parent) : DMPrintElementWithData(parent) {
        m_record.value = 255;
    }
    JVX_PRINT_ELEMENT_TYPE(TYPE_SPLITAREA, "SPLITAREA")
    int execute(DMScriptContext& context) override;
};

// SPLIT: the page may break below the current line.
class DMPrintElementSplit : public DMPrintElementWithData<SerializeSplit> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_SPLIT, "SPLIT")
    int execute(DMScriptContext& context) override;
};

// NEED: what follows the current line needs that much room.
class DMPrintElementNeed : public DMPrintElementWithData<SerializeNeed> {
public:
    explicit DMPrintElementNeed(DMScriptElement* parent) : DMPrintElementWithData(parent) { m_record.value = -1; }
    JVX_PRINT_ELEMENT_TYPE(TYPE_NEED, "NEED")
    int execute(DMScriptContext& context) override;
};

// VSKIP: vertical space below the current line.
class DMPrintElementVSkip : public DMPrintElementWithData<SerializeVSkip> {
public:
    explicit DMPrintElementVSkip(DMScriptElement* parent) : DMPrintElementWithData(parent) { m_record.value = -1; }
    JVX_PRINT_ELEMENT_TYPE(TYPE_VSKIP, "VSKIP")
    int execute(DMScriptContext& context) override;
};

class DMPrintElementNewpage : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    JVX_PRINT_ELEMENT_TYPE(TYPE_NEWPAGE, "NEWPAGE")
    int execute(DMScriptContext& context) override;
};

// HEADER: its sub-element lays out the header of every page.
class DMPrintElementHeader : public DMPrintElementWithSubNode {
public:
    using DMPrintElementWithSubNode::DMPrintElementWithSubNode;
    JVX_PRINT_ELEMENT_TYPE(TYPE_HEADER, "HEADER")
    bool postCreate(DMPrintFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    // Runs the sub-element; true when it completed.
    bool executeHeader(DMScriptContext& context);
};

// FORM: the document is an official form.
class DMPrintElementForm : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    JVX_PRINT_ELEMENT_TYPE(TYPE_FORM, "FORM")
    bool postCreate(DMPrintFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
};

// LAYOUT: a named page layout; its sub-element holds the layout's header,
// margin and orientation, which register with it as they are read.
class DMPrintElementPageSetup : public DMPrintElementWithSubNodeOf<DMPrintElementWithData<SerializePageSetup>> {
public:
    using DMPrintElementWithSubNodeOf::DMPrintElementWithSubNodeOf;
    JVX_PRINT_ELEMENT_TYPE(TYPE_LAYOUT, "LAYOUT")
    bool postCreate(DMPrintFileContext& fileContext) override;
    // The elements after the layout belong to the layout that was active
    // before it again.
    bool createSubNodes(DMPrintFileContext& fileContext) override;
    int execute(DMScriptContext&) override { return EXEC_DONE; }

private:
    std::string m_layoutBefore;
};

// USE_LAYOUT: the following pages use the named page layout.
class DMPrintElementUsePageSetup : public DMPrintElementWithData<SerializePageSetup> {
public:
    using DMPrintElementWithData::DMPrintElementWithData;
    JVX_PRINT_ELEMENT_TYPE(TYPE_USE_LAYOUT, "USE_LAYOUT")
    int execute(DMScriptContext& context) override;
};

// Cursor positions are always valid and every item fits up to the next
// page.
class DMPrintElementEmbeddedFormUntilNewPage : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    JVX_PRINT_ELEMENT_TYPE(TYPE_EMBEDDED_FORM_UNTIL_NEWPAGE, "EMBEDDED_FORM_UNTIL_NEWPAGE")
    int execute(DMScriptContext& context) override;
};

// "End of document": the second pass fills the pages.
class DMPrintElementEndOfDocument : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    JVX_PRINT_ELEMENT_TYPE(TYPE_END_OF_DOCUMENT, "End of document")
    int execute(DMScriptContext& context) override;
};
