// The evaluator of the expression language: recursive descent over the
// scanner's tokens, computing values while it parses. A skipped operand is
// passed over token by token and never evaluated, which gives the
// short-circuit logic and lets built-ins evaluate only what they need.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/expression/DMFunctionContext.h"
#include "datamodel/interpreter/expression/DMNodePathCache.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "datamodel/model/DMNodeToStructConverter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMStructToNodeConverter.h"
#include "datamodel/model/Node.h"

#include <cstring>

namespace {

// Deep enough for every expression of a content file; a deeper text is
// abandoned before the stack runs out.
constexpr int kMaxDepth = 256;

// The message of the DMException thrown by the "?" operator, both when it reads a value and when
// it is the target of an assignment.
const char* const kNotImplemented = "The method or operation is not implemented.";

// Comparisons do not chain: r_rexpr takes at most one of these, and a second one stays as the
// current token for the caller to meet.
bool isComparison(int token) {
    return token == DMInterpreter::TK_EQUAL || token == DMInterpreter::TK_NOT_EQUAL ||
           token == DMInterpreter::TK_LESS || token == DMInterpreter::TK_LESS_EQUAL ||
           token == DMInterpreter::TK_GREATER || token == DMInterpreter::TK_GREATER_EQUAL;
}

// True only for a CONTAINER value that holds a STRUCT container; a failing get counts as not a
// struct.
bool isStruct(const DataType& value) {
    if (value.getType() != DataType::CONTAINER) return false;
    DMContainerType container;
    return value.get(container) && container.type() == DMContainerType::STRUCT;
}

// The token text of a reference or name, kept before the next match
// overwrites it.
struct SavedText {
    // Same size as m_tokenText, so copying a token text always fits.
    char text[DMInterpreter::kMaxTokenLength + 1];
    explicit SavedText(const char* from) { std::strcpy(text, from); }
};

}  // namespace

DMIVariable DMInterpreter::sm_globalVars;
DMIVariable DMInterpreter::sm_constants;
// A table sum of summary kind 0 starts from a default-constructed currency value.
DataType DMInterpreter::sm_tblSumInitVal{DMCurrency{}};

DMInterpreter::DMInterpreter(DMIVariable* variables) : DMInterpreter(nullptr, variables) {}

// Until setExpression gives a text, m_pos points at an empty text and the current token is TK_END.
// m_funcName always points at the current token's text.
DMInterpreter::DMInterpreter(DMSchemaContext* context, DMIVariable* variables)
    : m_pos(""),
      m_pBaseNode(nullptr),
      m_pVariables(variables),
      m_token(TK_END),
      m_tokenText{},
      m_funcName(m_tokenText),
      m_pContext(context),
      m_busy(false),
      m_depth(0) {}

// ---- logical operators and comparisons --------------------------------

void DMInterpreter::bexpr(DataType& value) {
    // Comparisons bind tighter than "&", "|" and "^". Those three share one level and are taken
    // left to right.
    rexpr(value);
    r_bexpr(value);
}

void DMInterpreter::r_bexpr(DataType& value) {
    while (m_token == TK_AND || m_token == TK_OR || m_token == TK_XOR) {
        // A non-BOOL left operand makes the whole rest invalid. The remainder is skipped up to the
        // next comma or closer, so nothing more of it is evaluated.
        if (value.getType() != DataType::BOOL) {
            value.del_ptr();
            skip_expr();
            return;
        }
        const int op = m_token;
        match(op);
        DataType right;
        // A true left side of "|" skips the right side up to the next "&" or "^" and keeps true.
        // For "true | x & false", x is never evaluated and the loop goes on to give true & false.
        if (op == TK_OR) {
            if (value.getBool()) {
                skip_or_expr();
            } else {
                rexpr(right);
                value |= right;
            }
        } else if (op == TK_AND) {
            // A false left side of "&" skips up to the next "|" or "^". For "false & x & y |
            // true", "x & y" is skipped and the loop then computes false | true.
            if (value.getBool()) {
                rexpr(right);
                value &= right;
            } else {
                skip_and_expr();
            }
        } else {
            // "^" always evaluates both sides.
            rexpr(right);
            value ^= right;
        }
    }
}

void DMInterpreter::rexpr(DataType& value) {
    aexpr(value);
    r_rexpr(value);
}

void DMInterpreter::r_rexpr(DataType& value) {
    if (!isComparison(m_token)) return;
    const int op = m_token;
    match(op);
    DataType right;
    aexpr(right);
    // Operand types that DataType::compatible rejects give INVALID instead of a comparison result.
    if (!DataType::compatible(value.getType(), right.getType(), 3)) {
        value.del_ptr();
        return;
    }
    bool result = false;
    switch (op) {
    case TK_EQUAL: result = value == right; break;
    case TK_NOT_EQUAL: result = value != right; break;
    case TK_LESS: result = value < right; break;
    case TK_GREATER: result = value > right; break;
    // "<=" and ">=" are built from the strict comparison and "==".
    case TK_LESS_EQUAL: result = value < right || value == right; break;
    default: result = value > right || value == right; break;
    }
    // Every comparison that runs leaves a BOOL.
    value = result;
}

// ---- arithmetic ---------------------------------------------------------

void DMInterpreter::aexpr(DataType& value) {
    // "+" and "-" are taken left to right, each right operand being a full term.
    term(value);
    while (m_token == TK_PLUS || m_token == TK_MINUS) {
        const int op = m_token;
        match(op);
        DataType right;
        term(right);
        if (op == TK_PLUS)
            value += right;
        else
            value -= right;
    }
}

void DMInterpreter::term(DataType& value) {
    factor(value);
    while (m_token == TK_TIMES || m_token == TK_DIVIDE) {
        const int op = m_token;
        match(op);
        DataType right;
        factor(right);
        if (op == TK_TIMES)
            value *= right;
        else
            value /= right;
    }
}

// ---- operands -------------------------------------------------------------

void DMInterpreter::factor(DataType& value) {
    // Every nested operand (parentheses, unary operators, calls, initializers) passes through
    // here. With 256 levels open, the next one abandons the text and gives INVALID.
    if (m_depth >= kMaxDepth) {
        value.del_ptr();
        abandonText();
        return;
    }
    // Decrements again on every exit, including exceptions out of built-ins or struct access.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_depth);

    switch (m_token) {
    case '(':
        match('(');
        bexpr(value);
        match(')');
        break;
    // Either a node read as a struct ("{[A]}") or a struct literal.
    case '{':
        match('{');
        structInitializer(value);
        match('}');
        break;
    case TK_MINUS:
        match(TK_MINUS);
        neg_factor(value);
        break;
    case TK_NOT:
        match(TK_NOT);
        not_factor(value);
        break;
    case TK_FUNCNAME: func(value); break;
    // "[A]:name" reads the node's meta entry. When the node is missing, the name is still consumed
    // so the scan stays in step, and the value is INVALID.
    case TK_NODE: {
        Node* found = matchNodeReference();
        if (m_token == TK_META) {
            match(TK_META);
            if (m_token == TK_IDENT && found) {
                const std::string name(m_tokenText);
                match(TK_IDENT);
                value = found->getMeta(name);
            } else {
                if (m_token == TK_IDENT) match(TK_IDENT);
                value.del_ptr();
            }
        } else if (found) {
            value = found->get();
        } else {
            value.del_ptr();
        }
        break;
    }
    case TK_IDENT: {
        // Found before the next token overwrites the name.
        const DataType* variable = findVariable(std::string_view(m_tokenText, m_tokenLength));
        match(TK_IDENT);
        if (variable)
            value = *variable;
        else
            value.del_ptr();
        break;
    }
    // The scanner left the literal's value in m_literal. It is copied before match scans on and
    // overwrites it.
    case TK_INT:
    case TK_DOUBLE:
    case TK_CHAR:
    case TK_STRING:
    case TK_DATE:
    case TK_CURRENCY:
        value = m_literal;
        match(m_token);
        break;
    case TK_TRUE:
        value = true;
        match(TK_TRUE);
        break;
    case TK_FALSE:
        value = false;
        match(TK_FALSE);
        break;
    // An unexpected token gives INVALID without being consumed. It also skips element access, so
    // the caller's next match meets the token and abandons the text.
    default: value.del_ptr(); return;
    }
    // Postfix access applies to every operand kind, e.g. "f(x).a#(2)".
    handleElementAccessOperators(value);
}

// Minus applies to a whole factor, element access included. So "-x*y" is (-x)*y. Only INT, DOUBLE
// and CURRENCY can be negated; anything else becomes INVALID.
void DMInterpreter::neg_factor(DataType& value) {
    factor(value);
    switch (value.getType()) {
    case DataType::INT: value = -value.getInt(); break;
    case DataType::DOUBLE: value = -value.getDouble(); break;
    case DataType::CURRENCY: value = DMCurrency(-value.getCurrency()); break;
    default: value.del_ptr(); break;
    }
}

// "!" accepts only BOOL; any other type gives INVALID.
void DMInterpreter::not_factor(DataType& value) {
    factor(value);
    if (value.getType() == DataType::BOOL)
        value = !value.getBool();
    else
        value.del_ptr();
}

void DMInterpreter::ident(DataType& value, const std::string& name) {
    const DataType* variable = findVariable(name);
    if (variable)
        value = *variable;
    else
        value.del_ptr();  // INVALID when undefined
}

// The constant flag that resolveVariable reports is dropped here; only assignments need it.
const DataType* DMInterpreter::findVariable(std::string_view name) const {
    bool isConstant = false;
    return resolveVariable(name, isConstant);
}

// The cache slot is (first byte + length) mod 8; for "abc", 97 + 3 = 100 gives slot 4. Names
// longer than the 22-byte slot are never cached. A hit needs the same layout generation, the same
// table and the same bytes.
DataType* DMInterpreter::resolveVariable(std::string_view name, bool& isConstant) const {
    const std::uint64_t layout = DMIVariable::layoutGeneration();
    ResolvedName* remembered = nullptr;
    if (!name.empty() && name.size() <= sizeof remembered->name) {
        remembered = &m_resolved[(static_cast<unsigned char>(name.front()) + name.size()) % kResolvedNames];
        if (remembered->layout == layout && remembered->table == m_pVariables && remembered->length == name.size() &&
            std::memcmp(remembered->name, name.data(), name.size()) == 0) {
            isConstant = remembered->isConstant;
            return remembered->value;
        }
    }
    // A local name shadows a global one, and a global one shadows a constant.
    DataType* value = m_pVariables ? m_pVariables->lookup(name) : nullptr;
    if (!value) value = sm_globalVars.lookup(name);
    isConstant = false;
    if (!value) {
        value = sm_constants.lookup(name);
        isConstant = value != nullptr;
    }
    // Misses are stored too (value null). A name still undefined is answered from the slot until
    // some table changes its layout.
    if (remembered) {
        remembered->table = m_pVariables;
        remembered->layout = layout;
        remembered->value = value;
        remembered->isConstant = isConstant;
        remembered->length = static_cast<std::uint8_t>(name.size());
        std::memcpy(remembered->name, name.data(), name.size());
    }
    return value;
}

// ---- node references ----------------------------------------------------

NDX DMInterpreter::pathOfReference(const char* text) { return DMNodePathCache::pathOf(text); }

// Returns a copy, so the result stays valid after the path cache is used again.
NDX DMInterpreter::tokenPath() const {
    NDX unkept;
    return tokenPath(unkept);
}

const NDX& DMInterpreter::tokenPath(NDX& unkept) const {
    // A prepared "@n" reference is converted by NDX itself rather than looked up in the path
    // cache.
    if (m_tokenText[0] == '@') return unkept = m_tokenText;
    return DMNodePathCache::pathOf(std::string_view(m_tokenText, m_tokenLength), m_tokenHash, unkept);
}

Node* DMInterpreter::matchNodeReference() {
    // The path may be the cache's own: it is used before anything else can
    // look up a path (scanning the next token does not, and row selectors
    // work on a copy).
    NDX unkept;
    const NDX& path = tokenPath(unkept);
    match(TK_NODE);
    // By now the current token is the one after the reference, so a "#" here starts row selectors.
    return nodeAt(path);
}

Node* DMInterpreter::node(const char* referenceText) { return nodeAt(pathOfReference(referenceText)); }

// Without a base node no reference resolves.
Node* DMInterpreter::nodeAt(const NDX& path) {
    if (m_token == '#') return relnodeAt(path);
    return m_pBaseNode ? m_pBaseNode->getNode(path) : nullptr;
}

Node* DMInterpreter::relnode(const char* referenceText) { return relnodeAt(pathOfReference(referenceText)); }

// Each selector "#n=(row)" replaces path element n-1; "#=(row)" replaces the first empty index.
// The row must lie in 1..MAX_POSITIONS and is stored as POSITION_BASE + row.
Node* DMInterpreter::relnodeAt(const NDX& reference) {
    // The row selectors fill in elements of the path.
    NDX path(reference);
    bool failed = false;
    while (m_token == '#') {
        match('#');
        // The "(" already scanned is put back: m_token is set to "#" and m_pos steps one character
        // back. getContainerValue then rescans "(" after matching "#".
        if (m_token == '(') {
            // "#(" is the element access of the operand, not a row selector.
            m_token = '#';
            --m_pos;
            break;
        }
        long element = -1;  // -1: the first empty index
        if (m_token == TK_INT) {
            element = m_literal.getInt();
            match(TK_INT);
        }
        match(TK_ASSIGN);
        match('(');
        DataType row;
        aexpr(row);
        match(')');
        // A bad row still lets the remaining selectors be read, keeping the scan in step; the
        // result is null at the end.
        if (row.getType() != DataType::INT || row.getInt() < 1 || row.getInt() > Node::MAX_POSITIONS) {
            failed = true;
            continue;
        }
        const long position = element < 0 ? path.getEmptyIndex() : element - 1;
        // The index must fit 16 bits and the path must accept the replacement.
        if (position < 0 || position > 0xFFFF ||
            !path.replace(static_cast<std::uint16_t>(position),
                          static_cast<std::uint16_t>(Node::POSITION_BASE + row.getInt())))
            failed = true;
    }
    if (failed || !m_pBaseNode) return nullptr;
    return m_pBaseNode->getNode(path);
}

// A STRING is taken as a path text under the base node, a NODE is used as is, an INT is a row of
// the base node, and any other type gives null.
Node* DMInterpreter::nodeFromValue(const DataType& value) {
    switch (value.getType()) {
    case DataType::STRING:
        return m_pBaseNode ? m_pBaseNode->getNode(NDX(value.getString())) : nullptr;
    case DataType::NODE: return value.getNode();
    case DataType::INT: {
        const int row = value.getInt();
        if (!m_pBaseNode || row < 1 || row > Node::MAX_POSITIONS) return nullptr;
        return m_pBaseNode->getNodeNum(static_cast<std::uint16_t>(row));
    }
    default: return nullptr;
    }
}

// ---- element access -------------------------------------------------------

void DMInterpreter::handleElementAccessOperators(DataType& value) {
    // Operators apply left to right until none follows, e.g. "x.a#(2).b".
    for (;;) {
        switch (m_token) {
        case '.': getStructValue(value); break;
        case '#': getContainerValue(value); break;
        case '?': getMapValue(value); break;
        default: return;
        }
    }
}

// The member name is consumed even when the value is no struct, so the scan continues after it.
void DMInterpreter::getStructValue(DataType& value) {
    match('.');
    if (m_token != TK_IDENT) {
        value.del_ptr();
        return;
    }
    const std::string name(m_tokenText);
    match(TK_IDENT);
    if (!isStruct(value)) {
        value.del_ptr();
        return;
    }
    const DMContainerType container = value.getContainer();
    DataType member = container.getConstRefByString(name);  // a missing member throws
    value = std::move(member);
}

void DMInterpreter::getContainerValue(DataType& value) {
    match('#');
    match('(');
    DataType index;
    aexpr(index);
    // Indexes are 1-based; anything outside 1..size, or a non-INT index, gives INVALID.
    if (index.getType() == DataType::INT && index.getInt() >= 1 && index.getInt() <= value.size()) {
        try {
            const DMContainerType container = value.getContainer();
            DataType element = container.getConstRef(static_cast<unsigned>(index.getInt()));
            value = std::move(element);
        } catch (const DMException&) {
            value.del_ptr();
        }
    } else {
        value.del_ptr();
    }
    // "x#(i, d)": when element i exists, d is skipped without evaluation; otherwise d gives the
    // value. On a 3-element list, "#(5, 0)" gives 0. Anything other than ")" after d makes it
    // INVALID.
    if (m_token == ',') {
        match(',');
        if (value.valid())
            skip_expr();
        else
            bexpr(value);
        if (m_token != ')') value.del_ptr();
    }
    match(')');
}

// Consumes nothing, so the exception leaves with "?" as the current token.
void DMInterpreter::getMapValue(DataType&) { throw DMException(kNotImplemented); }

// Builds "{a = 1, b = x}" member by member. A trailing comma before "}" is accepted. Any other
// token after a member ends the loop, and the caller's match of "}" then abandons the text.
void DMInterpreter::structInitializer(DataType& value) {
    if (m_token == TK_NODE) {
        value = DMNodeToStructConverter::getNodeAsContainer(matchNodeReference());
        return;
    }
    auto* members = new DMContainerStruct();
    DMContainerType container(members);
    while (m_token == TK_IDENT) {
        const std::string name(m_tokenText);
        match(TK_IDENT);
        match(TK_ASSIGN);
        DataType member;
        bexpr(member);
        members->addValue(name, member);
        if (m_token == ',')
            match(',');
        else if (m_token != '}')
            break;
    }
    value = container;
}

// ---- calls ------------------------------------------------------------------

void DMInterpreter::func(DataType& value) {
    // Copied because matching the name scans the next token into m_tokenText.
    const SavedText name(m_tokenText);
    match(TK_FUNCNAME);
    // A built-in takes precedence over a schema function of the same name.
    const int id = get_func_id(name.text);
    // Just behind the call's "(": where the arguments are read again to find
    // the closing parenthesis when a built-in gives up with an exception.
    const char* arguments = m_pos;
    // Rescans the arguments from just behind "(" at depth 1 and stops at the matching ")". For
    // "f(a, g(b), c)" the inner parentheses raise and lower the depth, and the scan stops at the
    // last ")", which stays current for the final match.
    const auto skipToClosingParenthesis = [this, arguments]() {
        m_pos = arguments;
        m_token = scan();
        int depth = 1;
        while (m_token != TK_END) {
            if (m_token == '(') ++depth;
            if (m_token == ')' && --depth == 0) break;
            match(m_token);
        }
    };
    if (id != 0) {
        try {
            builtin_func(value, id);
        } catch (const DMException&) {
            value.del_ptr();
            skipToClosingParenthesis();
        } catch (const CallWithoutValue&) {
            value.del_ptr();
        }
    } else if (const DMFunctionContext::FunctionCode* function =
                   m_pContext ? m_pContext->getFunctionContainer().find(name.text) : nullptr) {
        match('(');
        try {
            DMFunctionContext context(function, &sm_globalVars, this, m_pBaseNode, m_pContext);
            if (context.execute())
                value = context.result();
            else
                value.del_ptr();
        } catch (const DMException&) {
            value.del_ptr();
            skipToClosingParenthesis();
        }
    } else {
        match('(');
        value.del_ptr();
    }
    // A call that does not stop on ")" gives INVALID whatever it computed.
    if (m_token != ')') value.del_ptr();
    match(')');
}

// ---- skipping ---------------------------------------------------------------

int DMInterpreter::skipTo(bool stopAtOr, bool stopAtAnd, bool stopAtXor) {
    // Depth 1 is the level where the skip began. A closer at that level, a comma or a masked
    // operator is returned without being consumed; TK_END is returned at the end of the text.
    int depth = 1;
    for (;;) {
        const int t = m_token;
        if (t == TK_END) return t;
        if (t == '(' || t == '{') {
            ++depth;
        } else if (t == ')' || t == '}') {
            if (depth == 1) return t;
            --depth;
        } else if (depth == 1 && (t == ',' || (stopAtOr && t == TK_OR) || (stopAtAnd && t == TK_AND) ||
                                  (stopAtXor && t == TK_XOR))) {
            return t;
        }
        match(t);
    }
}

int DMInterpreter::skip_expr() { return skipTo(false, false, false); }
// Skips over further "&" and stops at "|" or "^".
int DMInterpreter::skip_and_expr() { return skipTo(true, false, true); }
// Skips over further "|" and stops at "&" or "^".
int DMInterpreter::skip_or_expr() { return skipTo(false, true, true); }

// Requires "," as the current token. Returns the text just behind it, unevaluated, for a built-in
// to evaluate later, and leaves the token that ends the argument current.
const char* DMInterpreter::get_sub_expr() {
    const char* start = m_pos;
    match(',');
    skip_expr();
    return start;
}

// Null when no further argument follows.
const char* DMInterpreter::get_opt_sub_expr() { return m_token == ',' ? get_sub_expr() : nullptr; }

// ---- argument helpers ---------------------------------------------------------

DataType DMInterpreter::getFuncArg() {
    // At ")" the result is INVALID and nothing is consumed. Otherwise one trailing comma is taken
    // with the argument.
    DataType value;
    if (m_token == ')') return value;
    bexpr(value);
    if (m_token == ',') match(',');
    return value;
}

// A reference token is resolved directly, row selectors included. Any other argument is evaluated
// and converted by nodeFromValue.
Node* DMInterpreter::getFuncArgAsNode() {
    if (m_token == ')') return nullptr;
    Node* found = nullptr;
    if (m_token == TK_NODE) {
        found = matchNodeReference();
    } else {
        DataType value;
        bexpr(value);
        found = nodeFromValue(value);
    }
    if (m_token == ',') match(',');
    return found;
}

// A non-identifier gives an empty name and consumes nothing.
std::string DMInterpreter::getFuncArgAsIdent() {
    if (m_token != TK_IDENT) return std::string();
    std::string name(m_tokenText);
    match(TK_IDENT);
    if (m_token == ',') match(',');
    return name;
}

// ---- assignments --------------------------------------------------------------

bool DMInterpreter::assignStatement() {
    if (m_token == TK_IDENT) {
        // Constants cannot be assigned to.
        bool isConstant = false;
        DataType* variable = resolveVariable(std::string_view(m_tokenText, m_tokenLength), isConstant);
        match(TK_IDENT);
        // An unknown name or a constant ends the statement with false, leaving the rest unread.
        if (!variable || isConstant) return false;
        // The lvalue points into the stored variable itself, so the assignment writes the variable
        // in place.
        DataType* target = match_lvalue(variable);
        return target && match_assign_rvalue(*target, false);
    }
    if (m_token != TK_NODE) return false;
    Node* target = matchNodeReference();
    if (!target) return false;
    // The meta entry is changed in a copy and written back with setMeta. With anyKind set, no
    // conversion to its old type is made.
    if (m_token == TK_META) {
        match(TK_META);
        if (m_token != TK_IDENT) return false;
        const std::string name(m_tokenText);
        match(TK_IDENT);
        DataType meta = target->getMeta(name);
        DataType* part = match_lvalue(&meta);
        if (!part || !match_assign_rvalue(*part, true)) return false;
        return target->setMeta(name, meta);
    }
    if (m_token == TK_FILL) {
        match(TK_FILL);
        // The source is evaluated before the reset, so a fill that reads the
        // node itself ("[A] <: {[A]}") sees its values, not the defaults.
        DataType source;
        aexpr(source);
        target->setDefault();
        return DMStructToNodeConverter::setNodeFromContainer(source, target);
    }
    // The node's value is changed in a copy and written back whole through set, so "[A].x = 1"
    // also goes through the node.
    DataType value = target->get();
    DataType* part = match_lvalue(&value);
    if (!part || !match_assign_rvalue(*part, false)) return false;
    return target->set(value, NDX(), 0);
}

// Each step narrows the target to a member or element; a null step ends with null.
DataType* DMInterpreter::match_lvalue(DataType* target) {
    while (target) {
        switch (m_token) {
        case '.': target = match_lvalue_struct(target); break;
        case '#': target = match_lvalue_index(target); break;
        case '?': target = match_lvalue_map(target); break;
        default: return target;
        }
    }
    return nullptr;
}

// Only existing members can be assigned; a missing one gives null (false for the statement)
// instead of adding it.
DataType* DMInterpreter::match_lvalue_struct(DataType* target) {
    match('.');
    if (m_token != TK_IDENT) return nullptr;
    const std::string name(m_tokenText);
    match(TK_IDENT);
    if (!isStruct(*target)) return nullptr;
    DMContainerType& container = target->getContainerRef();
    const auto* members = dynamic_cast<const DMContainerStruct*>(container.rep());
    if (!members || !members->exists(name)) return nullptr;
    return &container.getRefByString(name);
}

// The index is an arithmetic expression only. There is no default form here, and the 1-based range
// check matches reading.
DataType* DMInterpreter::match_lvalue_index(DataType* target) {
    match('#');
    match('(');
    DataType index;
    aexpr(index);
    match(')');
    if (index.getType() != DataType::INT || index.getInt() < 1 || index.getInt() > target->size()) return nullptr;
    return &target->getContainerRef().getRef(static_cast<unsigned>(index.getInt()));
}

DataType* DMInterpreter::match_lvalue_map(DataType*) { throw DMException(kNotImplemented); }

bool DMInterpreter::match_assign_rvalue(DataType& target, bool anyKind) {
    const int op = m_token;
    if (op == TK_ASSIGN) {
        match(TK_ASSIGN);
        DataType value;
        bexpr(value);
        // Unless anyKind, the value must convert to the target's current type. On failure the
        // target stays untouched and the result is false.
        if (!anyKind && !value.convertDefault(target.getType())) return false;
        target = std::move(value);
        return true;
    }
    // A compound operator such as "-=" scans as "-" then "="; an operator without "=" after it
    // gives false.
    if (op != TK_PLUS && op != TK_MINUS && op != TK_TIMES && op != TK_DIVIDE && op != TK_AND && op != TK_OR &&
        op != TK_XOR)
        return false;
    match(op);
    if (m_token != TK_ASSIGN) return false;
    match(TK_ASSIGN);
    DataType value;
    bexpr(value);
    // Computed on a copy so that a failed conversion leaves the target unchanged.
    DataType result = target;
    switch (op) {
    case TK_PLUS: result += value; break;
    case TK_MINUS: result -= value; break;
    case TK_TIMES: result *= value; break;
    case TK_DIVIDE: result /= value; break;
    case TK_AND: result &= value; break;
    case TK_OR: result |= value; break;
    default: result ^= value; break;
    }
    if (!anyKind && !result.convertDefault(target.getType())) return false;
    target = std::move(result);
    return true;
}
