/*
 * Renders and copies executed jump targets. TdlPath::toString joins the elements with dots, except
 * directly after a branch selector, and appends the destination control after "->".
 * GotoRepresentation::toString starts with "Pfad=" and puts each path's search mark after it.
 * Copies go through clone, which builds a TdlPathInit so that the copy keeps its filling view.
 * newPath on the Init view appends an owned empty path and hands back a reference for filling it.
 */
#include "datamodel/goto/GotoRepresentation.h"

#include "datamodel/goto/TdlPathMgrClient.h"

#include <cstdio>

namespace GotoNavigation {

namespace {
// An int in the short formats used here fits easily into the 32 bytes; snprintf cuts the text
// rather than overrun the buffer.
std::string numbered(const char* format, std::int32_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
    return buffer;
}
}  // namespace

TdlPath::~TdlPath() = default;

std::string TdlPath::toString() const {
    std::string out;
    bool separator = true;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const TdlPathElement& element = m_elements[i];
        // Example: the elements name a, branch 1 and name b give "a.@(1)b". The dot before b is
        // dropped because the element before it was a branch.
        if (i > 0 && separator) out += '.';
        // A branch selector binds directly to the element that follows.
        separator = element.kind != E_ElementBranch;
        switch (element.kind) {
        case E_ElementRoot: out += '/'; break;
        case E_ElementUp: out += '^'; break;
        case E_ElementName: out += element.name; break;
        case E_ElementRecordIndex: out += numbered("(%d)", element.value); break;
        case E_ElementBranch: out += numbered("@(%d)", element.value); break;
        case E_ElementSearch: out += '*'; break;
        case E_ElementInvalid: out += "INVALID"; break;
        default: break;
        }
    }
    if (m_control) {
        out += "->" + m_control->controlName;
        // A row of -1 means that no row was written. Otherwise ".(n)" follows the control name.
        if (m_control->row != DestinationControl::invalidRowNum) out += "." + numbered("(%d)", m_control->row);
        if (!m_control->columnName.empty()) out += "." + m_control->columnName;
    }
    return out;
}

TdlPath* TdlPath::clone() const {
    auto* copy = new TdlPathInit;
    copy->m_elements = m_elements;
    copy->m_rule = m_rule;
    if (m_control) copy->setControl(m_control->clone());
    return copy;
}

GotoRepresentation::GotoRepresentation() = default;

GotoRepresentation::GotoRepresentation(const std::string& text, const ExecuteContext& context) {
    // A local client parses and executes the text. Its representation is copied into this object
    // through operator= before the client is destroyed.
    TdlPathMgrClient client;
    client.setGotoExpression(text);
    *this = client.execute(context);
}

GotoRepresentation::GotoRepresentation(const GotoRepresentation& other) { *this = other; }

GotoRepresentation& GotoRepresentation::operator=(const GotoRepresentation& other) {
    // Without this guard, clear would delete the paths before they could be cloned.
    if (this == &other) return *this;
    clear();
    m_errorMsg = other.m_errorMsg;
    m_sourceString = other.m_sourceString;
    m_paths.reserve(other.m_paths.size());
    for (const auto& path : other.m_paths) m_paths.emplace_back(path->clone());
    return *this;
}

GotoRepresentation::~GotoRepresentation() { clear(); }

void GotoRepresentation::clear() { m_paths.clear(); }

std::string GotoRepresentation::toString() const {
    std::string out = "Pfad=";
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        out += m_paths[i]->toString();
        // Both question rules print " ? ". " ! " appears for the last-exclamation rule, or between
        // paths for the plain rule, so a single plain path gets no mark.
        switch (m_paths[i]->getRule()) {
        case E_RuleQuestion:
        case E_RuleLastQuestion: out += " ? "; break;
        case E_RuleLastExclamation: out += " ! "; break;
        default:
            if (i + 1 < m_paths.size()) out += " ! ";
            break;
        }
    }
    return out;
}

TdlPathInit& GotoRepresentationInit::newPath() {
    auto* path = new TdlPathInit;
    m_paths.emplace_back(path);
    return *path;
}

void GotoRepresentationInit::clear() {
    m_errorMsg.clear();
    GotoRepresentation::clear();
}

}  // namespace GotoNavigation
