/*
 * Gives the compiler's goto attribute a parse-on-demand step and text read-outs. parse fills the
 * inherited path list from the expression or string id only while that list is empty.
 * isRelativePath and getTdlMetaString read one path by index. toString picks the string resource
 * when an id is set, else the expression, else one summary per path.
 */
#include "datamodel/goto/DMCompilerAttributeGoto.h"

#include "datamodel/model/DMStringRes.h"
#include "services/Encoding.h"

#include <cstdio>

namespace GotoNavigation {

bool DMCompilerAttributeGoto::parse() {
    // With paths already held, or nothing to parse, it reports success without parsing.
    if (m_rawPaths.empty() && (!m_expression.empty() || m_stringId != 0)) return parseRawPaths(nullptr);
    return true;
}

bool DMCompilerAttributeGoto::isRelativePath(int index) const {
    if (index < 0 || index >= getPathCount()) return true;
    return m_rawPaths[static_cast<std::size_t>(index)]->isRelativePath();
}

std::string DMCompilerAttributeGoto::toString(const DMStringRes* table) const {
    if (m_stringId != 0) {
        static const std::string unresolved = w1252("GOTO kann nicht aufgelöst werden. ( Fehlende String-Resource )");
        // A missing table or an id the table cannot resolve both give the fixed unresolved text.
        const char* text = table ? table->getString(m_stringId) : nullptr;
        return text ? std::string(text) : unresolved;
    }
    if (!m_expression.empty()) return m_expression;
    std::string out;
    for (std::size_t i = 0; i < m_rawPaths.size(); ++i) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "Path #%d ( ELements = % d )", static_cast<int>(i + 1),
                      m_rawPaths[i]->getPathElementCount());
        out += buffer;
    }
    return out;
}

// separator records that a dot is owed before the next element. Example: an absolute path Name A,
// RecordIndex, Name B gives "/.A.#.B". An Up element discards everything built so far, and a
// Branch only writes the owed dot.
std::string DMCompilerAttributeGoto::getTdlMetaString(int index) const {
    if (index < 0 || index >= getPathCount()) return std::string();
    const RawTdlPath& path = *m_rawPaths[static_cast<std::size_t>(index)];
    std::string out = path.isRelativePath() ? "" : "/.";
    bool separator = false;
    for (int i = 0; i < path.getPathElementCount(); ++i) {
        const PathElementDescription& element = path.getPathElement(i);
        if (separator) out += '.';
        switch (element.kind) {
        case E_ElementRoot:
            out += "/.";
            separator = false;
            break;
        case E_ElementUp:
            out.clear();
            separator = false;
            break;
        case E_ElementName:
            out += element.text;
            separator = true;
            break;
        case E_ElementRecordIndex:
            out += '#';
            separator = true;
            break;
        case E_ElementBranch:
            separator = false;
            break;
        default:
            break;
        }
    }
    return out;
}

}  // namespace GotoNavigation
