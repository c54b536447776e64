/*
 * Executes a jump target into a GotoRepresentation. execute parses the current text. Then, for
 * each raw path, it builds a concrete path: names are copied, and record indexes, branch selectors
 * and the control row are evaluated. Any exception during building empties the representation and
 * stores an error text instead, so callers check isValid. The late-expansion variant reads only
 * the string id and expands it later with the converter carried by the execution context.
 */
#include "datamodel/goto/TdlPathMgrClient.h"

#include "datamodel/values/DMException.h"
#include "datamodel/model/DMStringRes.h"
#include "services/BinaryStream.h"

#include <istream>

namespace GotoNavigation {

namespace {
std::string nameFromTable(std::uint16_t id, void* table) {
    return TdlPathMgrClient::stringID2Name(id, *static_cast<const DMStringRes*>(table));
}
}  // namespace

bool TdlPathMgrClient::read(std::istream& in, const DMStringRes& table) {
    // The table travels through the void context pointer, and nameFromTable casts it back to a
    // const table; the const_cast only serves the converter's signature.
    const StringIdToString converter{&nameFromTable, const_cast<DMStringRes*>(&table)};
    return TdlPathMgrBase::read(in, &converter);
}

bool TdlPathMgrClient::read(std::istream& in, const StringIdToString& converter) {
    return TdlPathMgrBase::read(in, &converter);
}

std::string TdlPathMgrClient::stringID2Name(std::uint16_t id, const DMStringRes& table) {
    const char* text = table.getString(id);
    return text ? std::string(text) : std::string();
}

bool TdlPathMgrClient::setGotoExpression(const std::string& text) {
    setGotoTargetExpression(text);
    return true;
}

bool TdlPathMgrClient::parseGotoExpression() {
    std::string parseError;
    const bool ok = parseRawPaths(&parseError);
    if (!ok) {
        // On a parse error the representation is emptied, and the message combines the text with
        // the parser's column-marked error.
        m_representation.clear();
        m_representation.setErrorMsg("Konnte den Ausdruck '" + m_expression + "' nicht auswerten\r\n." + parseError);
    }
    return ok;
}

const GotoRepresentation& TdlPathMgrClient::execute(const ExecuteContext& context) {
    m_representation.clear();
    // With neither a text nor a string id nothing is parsed, and the raw paths held at that moment
    // are executed as they are.
    if (!m_expression.empty() || m_stringId != 0) {
        if (!parseGotoExpression()) return m_representation;
        m_representation.setDebugSourceString(m_expression);
    }
    try {
        m_representation.init(m_rawPaths.size());
        for (const auto& raw : m_rawPaths) {
            TdlPathInit& path = m_representation.newPath();
            path.setRule(raw->getRule());
            if (raw->isControlPresent()) setupControl(*raw, path, context);
            // An absolute path gets a root element ahead of its written elements.
            if (!raw->isRelativePath()) path.addElement({E_ElementRoot, 0, std::string()});
            bool hasBranch = false;
            for (int i = 0; i < raw->getPathElementCount(); ++i) {
                const PathElementDescription& element = raw->getPathElement(i);
                TdlPathElement made;
                made.kind = static_cast<std::uint32_t>(element.kind);
                if (element.kind == E_ElementName) {
                    made.name = element.text;
                } else if (element.kind == E_ElementRecordIndex || element.kind == E_ElementBranch) {
                    // Record indexes and branch selectors are evaluated now; a non-INT result
                    // throws and ends the whole execution.
                    made.value = evaluateIndex(element.text, context, "INT erwartet. Wert:");
                    hasBranch = hasBranch || element.kind == E_ElementBranch;
                }
                path.addElement(made);
            }
            // A default branch from the context is put in front, ahead of any root element, only
            // when the path wrote no selector itself; -1 means no default.
            if (!hasBranch && context.defaultBranch != -1)
                path.insertElementAtFront({E_ElementBranch, context.defaultBranch, std::string()});
        }
    } catch (const DMException& e) {
        // Paths built before the failure are dropped, so a failed execution leaves no partial
        // result.
        m_representation.clear();
        m_representation.setErrorMsg(e.message());
    } catch (...) {
        m_representation.clear();
        m_representation.setErrorMsg("Ausnahme in Goto-Berechnung");
    }
    return m_representation;
}

void TdlPathMgrClient::setupControl(const RawTdlPath& rawPath, TdlPathInit& path, const ExecuteContext& context) {
    if (const DestinationControlDescription* control = rawPath.getControl())
        setupExpandedControl(*control, path, context);
}

std::string TdlPathMgrClient::toString() const {
    return m_expression.empty() ? std::string("GOTO-ERROR! Kein Sprungziel gesetzt") : m_expression;
}

bool TdlPathMgrClientLateExpansion::readLateExpansion(std::istream& in) { return TdlPathMgrBase::read(in, nullptr); }

const GotoRepresentation& TdlPathMgrClientLateExpansion::executeLateExpansion(const ExecuteContextStringConv& context) {
    if (m_stringId != 0) {
        // The id is expanded anew on each execution, using the converter of this execution's
        // context.
        m_expression.clear();
        expandExpressionString(context.stringConverter);
    }
    return execute(context);
}

std::string TdlPathMgrClientLateExpansion::toString(const StringIdToString& converter) {
    // With a string id, the expanded text stays stored after the call. With id 0 the current text
    // is shown, or the error text when that text is empty.
    if (m_stringId != 0) expandExpressionString(converter);
    return TdlPathMgrClient::toString();
}

}  // namespace GotoNavigation
