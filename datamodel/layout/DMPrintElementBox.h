#pragma once
// BOX: one value of the tax data, or a literal text, in a box at the
// cursor: evaluated and formatted (dates, amounts, numbers with a
// precision), with font, alignment, rotation, background and break
// behaviour, fitted by shrinking the font or by a shorter alternative text,
// narrowed by an inner margin, linked to its click target and handed to the
// pass. The other box elements place their texts through
// executeWithoutFileContext with a record of their own making.

#include "datamodel/layout/PlacementElements.h"
#include "datamodel/layout/PrintBoxRecords.h"
#include "datamodel/layout/PrintInterfaceTypes.h"

#include <string>

class PrintItemTextBox;

class DMPrintElementBox : public DMPrintElementWithData<SerializeBox> {
public:
    explicit DMPrintElementBox(DMScriptElement* parent) : DMPrintElementWithData(parent) {}
    JVX_PRINT_ELEMENT_TYPE(TYPE_BOX, "BOX")

    // Alignment at most 0x33, an expression the file has, precision 0 to
    // 10 or 255.
    bool isValid(const DMPrintFileContext& fileContext) const override;
    // 0, or 3 when processItem answers false.
    int execute(DMScriptContext& context) override;

    // The value of the expression of the id, formatted; false when it was
    // not usable (reported), the text being what formatting gave.
    bool solveExpression(Pass1Context& pass, std::string& out, unsigned short id) const;
    // A new text box with the record's font, rotation, background and
    // alignment, not yet placed.
    PrintItemTextBox* createAndSetupItem(Pass1Context& pass, const std::string& text) const;
    // The measured text size (in size) turned into the box size.
    void setupUserTextSize(Pass1Context& pass, PI_Point& size, int fontHeight) const;
    // Fits, places and files the item (which it takes); true.
    virtual bool processItem(Pass1Context& pass, PrintItemTextBox* item, const std::string& text,
                             const std::string& alternative, bool failed);
    // The rectangle for the box size and the item's rotation.
    void setItemRect(PrintItemTextBox* item, int x, int y, const PI_Point& size, const PI_Point& measured) const;
    // Links the click target and files the item; the pass's answer.
    bool addItem(Pass1Context& pass, PrintItemTextBox* item, bool& error, const PI_Rect& clickRect) const;
    // Places the text with a copy of the given record (made by writing and
    // reading it, as the file holds it); the placed item, or null. This
    // element's own record stays as it is.
    PrintItemTextBox* executeWithoutFileContext(const SerializeBox& record, const std::string& text, Pass1Context& pass,
                                                unsigned& unused);

protected:
    // The record the operations work with: the element's own, or the copy
    // of executeWithoutFileContext.
    const SerializeBox& active() const { return *m_active; }
    // Evaluates the active record's width and height into the kept values.
    bool evaluateSize(Pass1Context& pass);

    const SerializeBox* m_active = &m_record;
    SerializeBox m_placement;
    // Width and height of this execution, in print units.
    int m_width = 0;
    int m_height = 0;
    // The item processItem handed to the pass, null when none.
    PrintItemTextBox* m_placed = nullptr;
};
