/*
 * Turns a goto expression into raw paths appended to the caller's list. parseTokens runs a state
 * machine over scanner tokens until the end token. Elements go to getCurrentPath, which opens a
 * new path once every held path is completed. '!' and '?' complete the current alternative, '->'
 * hands off to parseControlName, and parenthesised expressions are cut out by takeExpression.
 * Every refusal goes through setParseError, which records the message with the column and a '*'
 * marker in the text.
 */
#include "datamodel/goto/GotoParser.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "services/Encoding.h"

#include <cstdio>

namespace GotoNavigation {

namespace {
const char* const kUnexpectedDot = "Unerwarteter . (Punkt). ";
const char* const kMissingDot = "Fehlender . (Punkt)";
}  // namespace

// m_paths is a reference, so the caller's list is filled and must outlive the parser.
GotoParser::GotoParser(RawTdlPathList& paths)
    : m_paths(paths), m_completedPaths(0), m_state(ST_PATH_START), m_braceDepth(0) {}

GotoParser::~GotoParser() = default;

// All state is reset here, so one parser can parse several texts. Any exception thrown while
// parsing yields false, and then the error text holds only what was set before the throw.
bool GotoParser::parse(const char* text) {
    // The list holds owning pointers, so emptying it cannot leak paths of
    // a caller that forgot to clear.
    m_paths.clear();
    m_parseError.clear();
    m_scanner.setGotoExpression(text);
    m_state = ST_PATH_START;
    m_completedPaths = 0;
    m_braceDepth = 0;
    try {
        return parseTokens();
    } catch (...) {
        return false;
    }
}

// Trace of "A.B!C": A becomes an element and the state moves to after-element. The dot makes an
// element expected, and B is added. '!' completes path 1 and returns to path start. C opens path
// 2, and path 1's rule becomes E_RuleExclamation. The end token in the after-element state returns
// true.
bool GotoParser::parseTokens() {
    for (;;) {
        const int token = m_scanner.scanNextToken();
        const bool elementAllowed = m_state == ST_ELEMENT_EXPECTED || m_state == ST_PATH_START;
        switch (token) {
        case GotoScanner::TK_DOT:
            if (m_state != ST_AFTER_ELEMENT && m_state != ST_PATH_START) {
                setParseError(kUnexpectedDot);
                return false;
            }
            m_state = ST_ELEMENT_EXPECTED;
            break;
        case GotoScanner::TK_SLASH:
            if (!elementAllowed) {
                setParseError(kMissingDot);
                return false;
            }
            // A slash counts as an element, so "/.A" is accepted and "/A" fails with the
            // missing-dot error.
            getCurrentPath()->setAbsolute();
            m_state = ST_AFTER_ELEMENT;
            break;
        case GotoScanner::TK_AT: {
            if (!elementAllowed) {
                setParseError(kMissingDot);
                return false;
            }
            // '@' must be followed directly by '('. The state stays element-expected afterwards,
            // so "@(x)A" needs no dot, and a text ending right after the branch is refused as
            // incomplete.
            if (m_scanner.scanNextToken() != GotoScanner::TK_LPAREN) {
                setParseError("Es wurde ein Ausdruck erwartet");
                return false;
            }
            PathElementDescription element{E_ElementBranch, {}};
            if (!takeExpression(element.text)) return false;
            getCurrentPath()->addPathElement(element);
            m_state = ST_ELEMENT_EXPECTED;
            break;
        }
        case GotoScanner::TK_UP:
        case GotoScanner::TK_LPAREN:
        case GotoScanner::TK_NAME:
        case GotoScanner::TK_STAR: {
            if (!elementAllowed) {
                setParseError(kMissingDot);
                return false;
            }
            PathElementDescription element;
            if (token == GotoScanner::TK_UP) {
                element.kind = E_ElementUp;
            } else if (token == GotoScanner::TK_NAME) {
                element.kind = E_ElementName;
                element.text = m_scanner.name();
            } else if (token == GotoScanner::TK_STAR) {
                element.kind = E_ElementSearch;
            } else {
                element.kind = E_ElementRecordIndex;
                if (!takeExpression(element.text)) return false;
            }
            getCurrentPath()->addPathElement(element);
            m_state = ST_AFTER_ELEMENT;
            break;
        }
        case GotoScanner::TK_EXCLAMATION:
            addPathSearchRule(E_RuleLastExclamation);
            m_state = ST_PATH_START;
            break;
        case GotoScanner::TK_QUESTION:
            addPathSearchRule(E_RuleLastQuestion);
            m_state = ST_PATH_START;
            break;
        case GotoScanner::TK_LBRACE:
            if (!m_paths.empty()) {
                setParseError(w1252("Geschweifte öffnende Klammer innerhalb eines Pfades."));
                return false;
            }
            ++m_braceDepth;
            break;
        case GotoScanner::TK_RBRACE:
            // Depth is decremented before the test. After '}', element tokens, dots, slashes and
            // arrows are all refused.
            if (--m_braceDepth < 0) {
                setParseError(w1252("Geschweifte schliessende Klammer ohne öffnende Klammer gefunden."));
                return false;
            }
            if (m_state != ST_AFTER_ELEMENT && m_state != ST_PATH_START && m_state != ST_AFTER_BRACE) {
                setParseError("Geschweifte schliessende Klammer innerhale eines Pfades.");
                return false;
            }
            m_state = ST_AFTER_BRACE;
            break;
        case GotoScanner::TK_ARROW:
            if (!elementAllowed && m_state != ST_AFTER_ELEMENT) {
                setParseError("Unerwarteter -> (Pfeil).");
                return false;
            }
            m_state = ST_CONTROL_NAME;
            if (!parseControlName()) return false;
            break;
        case GotoScanner::TK_END:
            if (m_braceDepth != 0) {
                setParseError(w1252("Ungleiche Anzahl öffnender und schließender Klammern."));
                return false;
            }
            if (m_state == ST_ELEMENT_EXPECTED) {
                setParseError(w1252("Unvollständiger Pfad."));
                return false;
            }
            return true;
        default:
            setParseError("ungueltiges Zeichen gefunden.");
            return false;
        }
    }
}

// Called with an empty list, it also creates the first path. Each completed path keeps a "last"
// rule only until another path opens: LastQuestion then becomes Question, and any other rule
// becomes Exclamation.
RawTdlPath* GotoParser::getCurrentPath() {
    if (m_paths.size() == m_completedPaths) {
        if (!m_paths.empty()) {
            RawTdlPath& last = *m_paths.back();
            last.setRule(last.getRule() == E_RuleLastQuestion ? E_RuleQuestion : E_RuleExclamation);
        }
        m_paths.emplace_back(new RawTdlPath);
    }
    return m_paths.back().get();
}

void GotoParser::addPathSearchRule(E_PathSearchRule rule) {
    // For "A!!", the second mark opens an empty path 2 here and relabels path 1 before returning.
    RawTdlPath* path = getCurrentPath();
    // A mark without elements starts no new alternative.
    if (path->getPathElementCount() == 0) return;
    path->setRule(rule);
    ++m_completedPaths;
}

// The scanner stands just after '('. For "(3)", begin points at "3)", end at ")", the expression
// is "3" and two characters are skipped. On failure the scanner still advances over what was
// scanned, so the error column points where scanning stopped.
bool GotoParser::takeExpression(std::string& expression) {
    const char* begin = m_scanner.position();
    DMInterpreter interpreter;
    const char* end = interpreter.scanToEndOfExpression(begin);
    if (end < begin || *end == '\0') {
        m_scanner.skip(static_cast<std::size_t>(end >= begin ? end - begin : 0));
        setParseError("Fehlende ) (Klammer) nach dem Ausdruck.");
        return false;
    }
    expression.assign(begin, end);
    // The expression and exactly one more character, the closing
    // parenthesis of a well-formed target.
    m_scanner.skip(static_cast<std::size_t>(end - begin) + 1);
    return true;
}

// Accepts "Name", "Name.(row)" and "Name.(row).Column". For "->Ctl.(1).Col", the column name
// returns the state to path start. The following token then finishes the control.
bool GotoParser::parseControlName() {
    DestinationControlDescription control;
    for (;;) {
        const int token = m_scanner.scanNextToken();
        switch (token) {
        case GotoScanner::TK_NAME:
            if (m_state == ST_CONTROL_NAME) {
                control.controlName = m_scanner.name();
                m_state = ST_CONTROL_AFTER_NAME;
            } else if (m_state == ST_CONTROL_COLUMN) {
                control.columnName = m_scanner.name();
                m_state = ST_PATH_START;
            } else {
                setParseError("Unerwarteter Control oder Spaltenname.");
                return false;
            }
            break;
        case GotoScanner::TK_DOT:
            if (m_state == ST_CONTROL_AFTER_NAME) {
                m_state = ST_CONTROL_ROW;
            } else if (m_state == ST_CONTROL_AFTER_ROW) {
                m_state = ST_CONTROL_COLUMN;
            } else {
                setParseError(kUnexpectedDot);
                return false;
            }
            break;
        case GotoScanner::TK_LPAREN:
            if (m_state != ST_CONTROL_ROW) {
                setParseError("Unerwartete Control-Zeile.");
                return false;
            }
            if (!takeExpression(control.rowExpression)) return false;
            m_state = ST_CONTROL_AFTER_ROW;
            break;
        default:
            if ((m_state == ST_CONTROL_AFTER_NAME || m_state == ST_CONTROL_AFTER_ROW || m_state == ST_PATH_START) &&
                !control.controlName.empty()) {
                m_state = ST_PATH_START;
                getCurrentPath()->addControl(control);
                // The token that ended the control is handed back, so parseTokens handles it, for
                // example the end token.
                m_scanner.pushLastToken();
                return true;
            }
            setParseError(w1252("Unvollständige oder ungueltige Control-Definition"));
            return false;
        }
    }
}

// With the text "A..B" and column 2, the stored error is the message, " ( Spalte 2 )" with CRLF,
// then "A.*.B".
void GotoParser::setParseError(const std::string& message) {
    const int column = m_scanner.getScanndedChars();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, " ( Spalte %d )\r\n", column);
    const std::string text = m_scanner.getGotoExpression();
    const std::size_t split = static_cast<std::size_t>(column);
    m_parseError = message + buffer + text.substr(0, split) + "*" + text.substr(split);
}

}  // namespace GotoNavigation
