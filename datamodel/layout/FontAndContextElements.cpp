/*
 * Runs the font, node-selection and default-precision elements against the layout pass's context.
 * FONT and SELECT_CONTEXT push onto that context around their sub-element and pop again on both
 * the normal and the exception path. GLOBAL_FONT changes the current font in place instead. The
 * global select elements push a node found from the selected node, and the unselect elements pop
 * one.
 */
#include "datamodel/layout/FontAndContextElements.h"

#include "datamodel/layout/Pass1Context.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <memory>

// With no string resource table only the current-face marker passes, since the second test needs a
// table.
bool DMPrintElementFont::isValid(const DMPrintFileContext& fileContext) const {
    return m_record.face == SerializeFont::kCurrentFace ||
           (fileContext.getStringRes() && fileContext.getStringRes()->isValidStringResID(m_record.face));
}

// The font is a local whose address is pushed, so both paths below pop it before this function
// returns.
int DMPrintElementFont::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    PrintableFontItemImpl font;
    setupFont(p, &m_record, &font);
    p.pushFont(&font);
    // An exception ends the enclosing block; the font must go first.
    try {
        if (m_subNode) m_subNode->execute(context);
    } catch (...) {
        p.popFont();
        throw;
    }
    p.popFont();
    return EXEC_DONE;
}

// The same setup as FONT, but nothing is pushed or popped, so the change stays for what follows.
int DMPrintElementGlobalFont::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    PrintableFontItemImpl font;
    setupFont(p, &m_record, &font);
    p.modifyCurrentFont(&font);
    return EXEC_DONE;
}

int DMPrintElementFormDefaultPrecision::execute(DMScriptContext& context) {
    // The value is 2 from the constructor unless the record was changed before this runs.
    pass(context).m_defaultPrecision = m_record.value;
    return EXEC_DONE;
}

int DMPrintElementGlobalSelect::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    const std::string path = resText(p, m_record.id);
    Node* selected = p.selNode();
    // An empty path or no selected node gives no node; the error is recorded but EXEC_DONE is
    // answered and nothing is pushed.
    Node* node = selected && !path.empty() ? selected->getNode(NDX(path)) : nullptr;
    if (!node) {
        setScriptErrorMsg(p, "GLOBAL_SELECT: Der Knoten (" + path + ") konnte nicht selektiert werden.");
        return EXEC_DONE;
    }
    p.pushNodeTypeSafe(node, this);
    return EXEC_DONE;
}

int DMPrintElementGlobalSelectNum::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    // Anything but an INT throws, which ends the enclosing block.
    const int index = evaluate(p, m_record.id).getInt();
    Node* selected = p.selNode();
    // Only 1 to 65535 fit getNodeNum's 16-bit argument, so 0 or 70000 give no node; unlike
    // GLOBAL_SELECT, failure answers EXEC_ABORT.
    Node* node = selected && index > 0 && index <= 0xFFFF ? selected->getNodeNum(static_cast<std::uint16_t>(index))
                                                           : nullptr;
    if (!node) {
        // The message shows the record's resource text, not the evaluated index.
        setScriptErrorMsg(p, "GLOBAL_SELECTNUM: Der Knoten-Index (" + resText(p, m_record.id) +
                                 ") konnte nicht selektiert werden.");
        return EXEC_ABORT;
    }
    p.pushNodeTypeSafe(node, this);
    return EXEC_DONE;
}

int DMPrintElementGlobalUnselect::execute(DMScriptContext& context) {
    pass(context).popNodeTypeSafe(this);
    return EXEC_DONE;
}

int DMPrintElementGlobalUnselectNum::execute(DMScriptContext& context) {
    pass(context).popNodeTypeSafe(this);
    return EXEC_DONE;
}

int DMPrintElementSelectContext::execute(DMScriptContext& context) {
    Pass1Context& p = pass(context);
    std::string name;
    std::string note;
    // A context name set for the print run wins over this element's record; note keeps which
    // source was used, for the error message.
    if (!p.m_contextNodeName.empty()) {
        name = p.m_contextNodeName;
        note = "Context aus Druckfilter:" + name;
    } else {
        name = resText(p, m_record.id);
        note = name.empty() ? "Kein Kontext angegeben." : "Context aus SELECT_CONTEXT Parameter:" + name;
    }
    Node* selected = p.selNode();
    Node* node = !name.empty() && selected ? selected->getNode(NDX(name)) : nullptr;
    if (!node) {
        setScriptErrorMsg(p, w1252("Fehler: Es wurde kein gueltiger Kontext für den Befehl SELECT_CONTEXT festgelegt.") +
                                 "\r\n" + note);
        return EXEC_DONE;
    }
    p.pushNodeTypeSafe(node, this);
    int result = EXEC_DONE;
    {
        const ErrorState errors(context);
        try {
            // Without a sub-element the node is still pushed and popped, and the answer is
            // EXEC_DONE.
            result = m_subNode ? m_subNode->execute(context) : EXEC_DONE;
        } catch (...) {
            p.popNodeTypeSafe(this);
            throw;
        }
    }
    p.popNodeTypeSafe(this);
    return result;
}
