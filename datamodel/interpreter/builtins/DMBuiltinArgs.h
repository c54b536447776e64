#pragma once
// Reading the arguments of a built-in function, in the manner of a
// scripting language's auxiliary library. A reader takes the call's
// arguments one after the other from the calling interpreter's tokens: the
// first right behind the call's "(", every later one behind a ",". A read
// that asks for a kind checks it; an argument of another kind ends the call
// at once without a value (DMInterpreter::CallWithoutValue), and the scan
// stays where that argument ended, so the call closes just as when the
// built-in had stopped there itself.
//
//   DMBuiltinArgs args(*this);
//   const std::string text = args.text();
//   const int position = args.integer();
//   const std::optional<int> length = args.optInteger();

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include <optional>
#include <string>

class DMBuiltinArgs {
public:
    // How far one argument reaches: a whole expression (comparisons and
    // logical operators included), a sum (stops at a comparison), or one
    // operand.
    enum Reach { EXPRESSION, SUM, OPERAND };

    // `position` is that of the next argument to read: 1 for a built-in
    // that reads all its own arguments, more for a helper that goes on
    // where a built-in stopped.
    explicit DMBuiltinArgs(DMInterpreter& interpreter, Reach reach = EXPRESSION, int position = 1);

    // Whether another argument follows: the first one unless the call is
    // empty, a later one when a "," comes next.
    bool more() const;

    // The next argument, of any kind.
    DataType value();
    DataType value(Reach reach);
    // The next argument, which must be a STRING or an INT.
    std::string text();
    int integer();
    // The next argument of the kind, as a value.
    DataType ofKind(DataType::Type kind);
    // The INT of the next argument, or the fallback when it is of another
    // kind; never ends the call.
    int integerOr(int fallback);

    // The next argument, which must be a node reference ("[path]" or "@n"):
    // the reference's text, for the caller to resolve (row selectors behind
    // it are still to be read). Any other argument abandons the rest of the
    // text, as a failed match does, and ends the call.
    std::string nodeReference();
    // Passes over the next argument without evaluating it.
    void skip();
    // The next argument as a text to be evaluated later, once per record or
    // item: where it starts in the expression text. It is passed over here,
    // not evaluated. Never the first argument.
    const char* deferred();
    // The same when a further argument follows; null otherwise.
    const char* optDeferred();

    // The next argument when one follows (see more), else nothing.
    std::optional<DataType> optValue();
    std::optional<int> optInteger();

    // Ends the call without a value unless the condition holds.
    void check(bool condition) const;
    [[noreturn]] void fail() const;

    DMInterpreter& interpreter() const { return m_interpreter; }

private:
    // Steps over the "," in front of every argument but the first.
    void toNextArgument();

    DMInterpreter& m_interpreter;
    Reach m_reach;
    int m_read = 0;
};

// Whether the value is of the kind.
inline bool isKind(const DataType& value, DataType::Type kind) { return value.getType() == kind; }
