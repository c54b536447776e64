#pragma once
// Expressions read as one type: the last result when it is valid and of
// that kind, otherwise the type's default (false, the empty text).

#include "app/Core/DmExpression.h"

#include <string>

template <class T>
class cDmExpressionTyped : public cDmExpression {
public:
    using cDmExpression::cDmExpression;

    // The value used when the result cannot be read as T.
    virtual T Default() const = 0;

    T Value() const {
        T value = Default();
        Get(value);
        return value;
    }
};

class cDmExpressionBool : public cDmExpressionTyped<bool> {
public:
    using cDmExpressionTyped<bool>::cDmExpressionTyped;
    bool Default() const override { return false; }
};

class cDmExpressionString : public cDmExpressionTyped<std::string> {
public:
    using cDmExpressionTyped<std::string>::cDmExpressionTyped;
    std::string Default() const override { return std::string(); }
};
