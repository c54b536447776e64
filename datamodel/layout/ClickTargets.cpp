/*
 * Makes the clickable areas of printed output. DMPrintElementMouseSensi::execute converts its
 * rectangle to print units, asks createSensiItem for an item of the goto's kind, places it at the
 * pass's offset in device units and adds it to the pass. Old gotos carry a control, a dialog and
 * person and record integers evaluated from expressions. New gotos run the late path expansion,
 * whose plain callback stringID2Name reaches stringIDToGotoTarget through a ClickTargetContext.
 * Failures are reported through setScriptErrorMsg, and the statement always returns EXEC_DONE.
 */
#include "datamodel/layout/ClickTargets.h"

#include "datamodel/goto/TdlPathMgrClient.h"
#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/Pass1Context.h"
#include "services/Encoding.h"

#include <memory>

namespace {

// What the path expansion's callback needs to turn string ids into texts.
struct ClickTargetContext {
    // Borrowed pointers for the length of executeLateExpansion only; the struct lives on
    // setupNewGoto's stack.
    const DMPrintElement* element;
    Pass1Context* pass;
};

}  // namespace

PrintItemMouseSensi* DMPrintElement::createSensiItem(Pass1Context& pass, const SerializeGoto& target) const {
    // Only KIND_OLD takes the old path; every other kind is handled as a new goto.
    if (target.kind() == SerializeGoto::KIND_OLD) return setupOldGoto(pass, target);
    return setupNewGoto(pass, target);
}

PrintItemMouseSensi* DMPrintElement::setupOldGoto(Pass1Context& pass, const SerializeGoto& target) const {
    const SerializeGoto::OldGotoAttributes* attributes = target.oldAttributes();
    auto item = std::make_unique<PrintItemMouseSensiImpl>();
    // Without old attributes an empty item is still returned, not null.
    if (!attributes) return item.release();
    if (attributes->controlName) item->setControlName(resText(pass, attributes->controlName));
    if (attributes->dialogName) item->setDialog(resText(pass, attributes->dialogName), attributes->dialogId);
    // Person and record: the integer their expressions give, 0 without one.
    auto number = [&](std::uint16_t id, const char* what, int& out) {
        // An id of 0 means no expression, and out keeps its 0.
        if (id == 0) return true;
        const DataType value = evaluate(pass, id);
        if (value.getType() == DataType::INT) {
            out = value.getInt();
            return true;
        }
        // Any result that is not INT reports the expression text and makes the whole setup fail.
        setScriptErrorMsg(pass, w1252("GOTO: Konnte den Ausdruck für ") + what + ": (" + resText(pass, id) +
                                    ") nicht berechnen.");
        return false;
    };
    int person = 0;
    int record = 0;
    // Thanks to the short-circuit, the record expression is not evaluated when the person fails;
    // returning null lets unique_ptr free the item.
    if (!number(attributes->personId, "PersonID", person) || !number(attributes->recordId, "RecordID", record))
        return nullptr;
    item->setPersonId(person);
    item->setRecordId(record);
    return item.release();
}

PrintItemMouseSensi* DMPrintElement::setupNewGoto(Pass1Context& pass, const SerializeGoto& target) const {
    auto item = std::make_unique<PrintItemMouseSensiNewGoto>();
    GotoNavigation::TdlPathMgrClientLateExpansion* path = target.path();
    // Without a path, the item has no target set.
    if (!path) return item.release();
    ClickTargetContext closure{this, &pass};
    // The expansion takes a plain function and a void pointer, so the element and pass travel
    // inside the closure.
    const GotoNavigation::StringIdToString converter{&DMPrintElement::stringID2Name, &closure};
    // The record index the pass keeps for click targets is 0: no default
    // branch is put in front of the paths.
    const GotoNavigation::ExecuteContextStringConv context(getVar(), pass.selNode(), converter);
    item->setTarget(path->executeLateExpansion(context));
    return item.release();
}

std::string DMPrintElement::stringID2Name(std::uint16_t id, void* closure) {
    // The closure is always the ClickTargetContext built in setupNewGoto.
    auto* context = static_cast<ClickTargetContext*>(closure);
    return context->element->stringIDToGotoTarget(id, *context->pass);
}

std::string DMPrintElement::stringIDToGotoTarget(unsigned short id, Pass1Context& pass) const {
    const std::string text = resText(pass, id);
    // Text that starts with '{' is taken as the target unchanged, without evaluation. Anything
    // else must evaluate to a STRING, or an error is reported and the target is empty.
    if (!text.empty() && text[0] == '{') return text;
    const DataType value = evaluate(pass, id);
    if (value.getType() == DataType::STRING) return value.getString();
    setScriptErrorMsg(pass, "GOTO Ziel:" + text + " liefert kein String. Sondern:\r\n" + value.asString(false, 2));
    return std::string();
}

int DMPrintElementMouseSensi::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const RectCoord& r = m_record.rect;
    // Any coordinate that cannot be converted ends the statement without an item.
    if (!getPrintUnits(p, r.x, x) || !getPrintUnits(p, r.y, y) || !getPrintUnits(p, r.width, width) ||
        !getPrintUnits(p, r.height, height))
        return EXEC_DONE;
    PrintItemMouseSensi* item = createSensiItem(p, m_record.target);
    // Null comes only from an old goto whose person or record expression failed.
    if (!item) return EXEC_DONE;
    const PI_Point offset = p.getSensiOffset();
    // The offset is added in print units before mapping, so the corners are (x+ox, y+oy) and
    // (x+ox+width, y+oy+height).
    item->setItemRect(p.mapXPrntUnit2DeviceUnit(x + offset.x), p.mapYPrntUnit2DeviceUnit(y + offset.y),
                      p.mapXPrntUnit2DeviceUnit(x + offset.x + width), p.mapYPrntUnit2DeviceUnit(y + offset.y + height));
    if (!p.addMouseSensiItem(item)) setScriptErrorMsg(p, "ONCLICK ist fehlgeschlagen");
    return EXEC_DONE;
}
