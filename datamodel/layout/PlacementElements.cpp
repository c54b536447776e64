/*
 * Runs the print elements that steer layout instead of drawing. Each execute reads its record,
 * converts values to print units where needed and calls Pass1Context to move the cursor, set the
 * geometry or file control items, which carry a y position for the second pass. Failures set a
 * script error message; most elements still return EXEC_DONE, but OFFSET and SPLIT abort.
 * postCreate hooks run while the file is read and register margin, orientation, header, click-area
 * offset, form and named layouts with the file context.
 */
#include "datamodel/layout/PlacementElements.h"

#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/LayoutControlItems.h"
#include "datamodel/layout/Pass1Context.h"

#include <memory>

namespace {

// Hands a new control item to the pass, filed with advance.
bool addControl(Pass1Context& pass, LayoutItem* item) { return pass.addItem(item, true); }

}  // namespace

int DMPrintElementPos::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    int x = 0;
    int y = 0;
    // When a value cannot be converted, the element ends without moving the cursor or reporting an
    // error.
    if (!getPrintUnits(p, m_record.x, x) || !getPrintUnits(p, m_record.y, y)) return EXEC_DONE;
    // A failed move stays made; the message only reports the x outside the printable width.
    if (!p.moveCursorByPrntUnits(x, y, false))
        setScriptErrorMsg(p, "POS (" + cursorPos2String(x) + ", " + cursorPos2String(y) + ") ist fehlgeschlagen.");
    return EXEC_DONE;
}

int DMPrintElementOffset::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    int x = 0;
    int y = 0;
    if (!getPrintUnits(p, m_record.x, x) || !getPrintUnits(p, m_record.y, y)) return EXEC_DONE;
    if (p.setOffset(x, y)) return EXEC_DONE;
    setScriptErrorMsg(p, "OFFSET ist fehlgeschlagen");
    // Unlike POS and MOVE, a rejected offset stops the script.
    return EXEC_ABORT;
}

int DMPrintElementMove::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    int dx = 0;
    int dy = 0;
    if (!getPrintUnits(p, m_record.x, dx) || !getPrintUnits(p, m_record.y, dy)) return EXEC_DONE;
    if (!p.moveRelative(dx, dy)) setScriptErrorMsg(p, "MOVE ist fehlgeschlagen");
    return EXEC_DONE;
}

bool DMPrintElementSensiOffset::postCreate(DMPrintFileContext& fileContext) {
    // Registered while reading, so the page layout being read holds this element.
    return fileContext.setSensiOffset(this);
}

int DMPrintElementSensiOffset::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    int x = 0;
    int y = 0;
    // The offset changes only when both values convert.
    if (getPrintUnits(p, m_record.x, x) && getPrintUnits(p, m_record.y, y)) p.setSensiOffset(x, y);
    return EXEC_DONE;
}

bool DMPrintElementMargin::postCreate(DMPrintFileContext& fileContext) { return fileContext.setMargin(this); }

int DMPrintElementMargin::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    // The record's values are passed without a print-unit conversion, in the order setMargins
    // takes.
    if (!p.setMargins(m_record.top, m_record.left, m_record.right, m_record.bottom))
        setScriptErrorMsg(p, "MARGIN ist fehlgeschlagen.");
    return EXEC_DONE;
}

bool DMPrintElementOrientation::postCreate(DMPrintFileContext& fileContext) {
    return fileContext.setOrientation(this);
}

int DMPrintElementOrientation::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    // Only the landscape value selects landscape; every other value means portrait.
    const PI::PageOrientation orientation = m_record.value == PI::LANDSCAPE ? PI::LANDSCAPE : PI::PORTRAIT;
    // Sets pass one's geometry, then files the change at the cursor's y for the page being filled
    // in the second pass; when setOrientation fails, no control item is filed.
    if (!p.setOrientation(orientation) ||
        !addControl(p, new OrientationLayoutControlItem(p.getCursorPos().y, orientation)))
        setScriptErrorMsg(p, "ORIENTATION ist fehlgeschlagen.");
    return EXEC_DONE;
}

int DMPrintElementSplitArea::execute(DMScriptContext& context) {
    // Passed on unchecked; 255 is the constructor's default when the record sets nothing.
    pass(context).setSplitArea(m_record.value);
    return EXEC_DONE;
}

int DMPrintElementSplit::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    // The possible break lies below the current line, at the cursor's bottom.
    if (addControl(p, new SplitLayoutControlItem(p.getCursorBottomPos().y, m_record.value))) return EXEC_DONE;
    setScriptErrorMsg(p, "SPLIT ist fehlgeschlagen");
    return EXEC_ABORT;
}

int DMPrintElementNeed::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    const int amount = p.mapYPrntUnit2DeviceUnit(m_record.value);
    if (!addControl(p, new NeedLayoutControlItem(p.getCursorBottomPos().y, amount)))
        setScriptErrorMsg(p, "NEED ist fehlgeschlagen");
    return EXEC_DONE;
}

int DMPrintElementVSkip::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    // Starts a new line first, so the skip is filed at the line's start and the cursor then moves
    // down by the skip.
    p.moveCursorByPrntUnits(0, -32767, true);
    if (!addControl(p, new VSkipLayoutControlItem(p.getCursorPos().y, m_record.value)))
        setScriptErrorMsg(p, "VSKIP ist fehlgeschlagen");
    p.moveCursorByPrntUnits(0, m_record.value, true);
    return EXEC_DONE;
}

int DMPrintElementNewpage::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    if (!p.newPage()) setScriptErrorMsg(p, "NEWPAGE ist fehlgeschlagen");
    return EXEC_DONE;
}

bool DMPrintElementHeader::postCreate(DMPrintFileContext& fileContext) { return fileContext.setHeader(this); }

int DMPrintElementHeader::execute(DMScriptContext& context) {
    pass(context).setHeader(this);
    return EXEC_DONE;
}

bool DMPrintElementHeader::executeHeader(DMScriptContext& context) {
    // A header without a sub-element counts as not completed.
    return m_subNode && m_subNode->execute(context) == EXEC_DONE;
}

bool DMPrintElementForm::postCreate(DMPrintFileContext& fileContext) { return fileContext.setForm(this); }

int DMPrintElementForm::execute(DMScriptContext& context) {
    pass(context).setForm();
    return EXEC_DONE;
}

bool DMPrintElementPageSetup::postCreate(DMPrintFileContext& fileContext) {
    // Kept so that createSubNodes can make the earlier layout active again; an unknown resource id
    // gives a layout with an empty name.
    m_layoutBefore = fileContext.activeLayoutName();
    const char* name = fileContext.getResString(m_record.id);
    return fileContext.newLayout(name ? name : "");
}

bool DMPrintElementPageSetup::createSubNodes(DMPrintFileContext& fileContext) {
    const bool read = DMPrintElementWithSubNodeOf::createSubNodes(fileContext);
    // Restored whether or not the sub-elements were read.
    fileContext.setActiveLayout(m_layoutBefore);
    return read;
}

int DMPrintElementUsePageSetup::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    const std::string name = resText(p, m_record.id);
    // Both steps run even if one fails: the control item switches layouts for the second pass, and
    // setActivePageSetup switches them for pass one.
    const bool filed = addControl(p, new PageSetupLayoutControlItem(p.getCursorBottomPos().y, name));
    const bool activated = p.setActivePageSetup(name, nullptr);
    if (!filed || !activated) setScriptErrorMsg(p, "USE_PAGESETUP ist fehlgeschlagen.");
    return EXEC_DONE;
}

int DMPrintElementEmbeddedFormUntilNewPage::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    if (!addControl(p, new EmbeddedFormLayoutControlItem))
        setScriptErrorMsg(p, "EMBEDDED_FORM_UNTIL_NEWPAGE ist fehlgeschlagen");
    return EXEC_DONE;
}

int DMPrintElementEndOfDocument::execute(DMScriptContext& context) {
    // The result is not checked; the element always completes.
    pass(context).endOfDocument();
    return EXEC_DONE;
}
