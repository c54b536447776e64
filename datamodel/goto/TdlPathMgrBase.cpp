/*
 * Keeps a jump target as a text or as a string id and turns it into raw paths and evaluated
 * values. Setting either form discards the previous parse result. Reading replaces the string id
 * and can expand it through a converter. parseRawPaths feeds the current text to a GotoParser that
 * fills m_rawPaths. evaluateIndex and setupExpandedControl evaluate expression texts against the
 * context's current node and throw DMException on failure.
 */
#include "datamodel/goto/TdlPathMgrBase.h"

#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/values/DMException.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/Node.h"
#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

namespace GotoNavigation {

TdlPathMgrBase::~TdlPathMgrBase() = default;

bool TdlPathMgrBase::write(std::ostream& out) const { return writeAsStringID(out); }

bool TdlPathMgrBase::writeAsStringID(std::ostream& out) const { return writeU16(out, m_stringId); }

bool TdlPathMgrBase::read(std::istream& in, const StringIdToString* converter) {
    std::uint16_t id = 0;
    // On a failed read, the stored id, the text and the paths all stay unchanged.
    if (!readU16(in, id)) return false;
    m_rawPaths.clear();
    m_stringId = id;
    // Without a converter only the id changes; the earlier text stays as it was.
    if (converter) expandExpressionString(*converter);
    // True only when the stream is still good after the optional expansion.
    return static_cast<bool>(in);
}

void TdlPathMgrBase::setGotoTargetExpression(const std::string& text) {
    m_rawPaths.clear();
    m_stringId = 0;
    m_expression = text;
}

void TdlPathMgrBase::setGotoTargetExpression(std::uint16_t stringId) {
    m_rawPaths.clear();
    m_stringId = stringId;
    m_expression.clear();
}

void TdlPathMgrBase::clear() { m_rawPaths.clear(); }

// A target counts as set when any of the three forms is present; an empty text with id 0 and no
// parse result is unset.
bool TdlPathMgrBase::isPathSet() const { return !m_rawPaths.empty() || !m_expression.empty() || m_stringId != 0; }

bool TdlPathMgrBase::expandExpressionString(const StringIdToString& converter) {
    if (m_stringId == 0) return false;
    // A converter without a function yields an empty text, but the call still answers true.
    m_expression = converter.convert ? converter.convert(m_stringId, converter.context) : std::string();
    return true;
}

bool TdlPathMgrBase::parseRawPaths(std::string* errorText) {
    clear();
    GotoParser parser(m_rawPaths);
    const bool ok = parser.parse(m_expression.c_str());
    // The parser's error text is copied whether or not the parse succeeded.
    if (errorText) *errorText = parser.getParseError();
    return ok;
}

std::int32_t TdlPathMgrBase::evaluateIndex(const std::string& text, const ExecuteContext& context,
                                           const std::string& notIntMessage) {
    // Evaluation needs a node for its schema context; without one a DMException is thrown before
    // any expression is built.
    if (!context.pCurrentNode) throw DMException("executeContext.pCurrentNode == NULL");
    Expression value(context.pCurrentNode->getSchemaContext(), context.pCurrentNode, context.pVariables,
                     text.c_str());
    // The message is followed by the expression text, e.g. "INT erwartet. Wert:" followed by the
    // text that failed.
    if (value.getType() != DataType::INT) throw DMException(notIntMessage + text);
    return value.getInt();
}

void TdlPathMgrBase::setupExpandedControl(const DestinationControlDescription& description, TdlPathInit& path,
                                          const ExecuteContext& context) {
    // Held in a unique_ptr so that an exception from the row evaluation frees it; ownership passes
    // to the path only at the end.
    std::unique_ptr<DestinationControl> control(new DestinationControl);
    control->controlName = description.controlName;
    control->columnName = description.columnName;
    if (!description.rowExpression.empty())
        control->row = evaluateIndex(description.rowExpression, context, "Ausdruck liefert kein INT:");
    path.setControl(control.release());
}

}  // namespace GotoNavigation
