/*
 * Takes a built-in's arguments one by one from the interpreter's tokens, with m_read counting
 * those already read so that only later ones must be preceded by a ",". Every read goes through
 * toNextArgument. The typed reads go through ofKind and check, and a failed check throws
 * CallWithoutValue. The optional forms ask more() first and return nothing when no argument
 * follows.
 */
#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"

// m_read starts at position - 1. For position 1 it is 0, so the first read matches no ","; for
// position 3 it is 2, so the next read expects one.
DMBuiltinArgs::DMBuiltinArgs(DMInterpreter& interpreter, Reach reach, int position)
    : m_interpreter(interpreter), m_reach(reach), m_read(position - 1) {}

bool DMBuiltinArgs::more() const {
    const int token = m_interpreter.token();
    return m_read == 0 ? token != ')' : token == ',';
}

void DMBuiltinArgs::toNextArgument() {
    if (m_read++ > 0) m_interpreter.match(',');
}

DataType DMBuiltinArgs::value() { return value(m_reach); }

DataType DMBuiltinArgs::value(Reach reach) {
    toNextArgument();
    DataType argument;
    switch (reach) {
    case EXPRESSION: m_interpreter.bexpr(argument); break;
    case SUM: m_interpreter.aexpr(argument); break;
    case OPERAND: m_interpreter.factor(argument); break;
    }
    return argument;
}

DataType DMBuiltinArgs::ofKind(DataType::Type kind) {
    DataType argument = value();
    check(isKind(argument, kind));
    return argument;
}

std::string DMBuiltinArgs::text() { return ofKind(DataType::STRING).getString(); }

int DMBuiltinArgs::integer() { return ofKind(DataType::INT).getInt(); }

int DMBuiltinArgs::integerOr(int fallback) {
    // The argument is evaluated and consumed even when the fallback is returned.
    const DataType argument = value();
    return isKind(argument, DataType::INT) ? argument.getInt() : fallback;
}

std::string DMBuiltinArgs::nodeReference() {
    toNextArgument();
    if (m_interpreter.token() != DMInterpreter::TK_NODE) {
        m_interpreter.match(DMInterpreter::TK_NODE);
        fail();
    }
    std::string reference(m_interpreter.tokenText());
    m_interpreter.match(DMInterpreter::TK_NODE);
    return reference;
}

void DMBuiltinArgs::skip() {
    toNextArgument();
    m_interpreter.skip_expr();
}

const char* DMBuiltinArgs::deferred() {
    ++m_read;
    return m_interpreter.get_sub_expr();  // steps over the "," itself
}

const char* DMBuiltinArgs::optDeferred() { return more() ? deferred() : nullptr; }

std::optional<DataType> DMBuiltinArgs::optValue() {
    if (!more()) return std::nullopt;
    return value();
}

std::optional<int> DMBuiltinArgs::optInteger() {
    if (!more()) return std::nullopt;
    return integer();
}

void DMBuiltinArgs::check(bool condition) const {
    if (!condition) fail();
}

void DMBuiltinArgs::fail() const { throw DMInterpreter::CallWithoutValue(); }
