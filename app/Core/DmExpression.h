#pragma once
// An expression text bound to a shared interpreter, with the result of its
// last successful evaluation kept and typed access to that result. Typed
// expressions of the navigation model derive from it.

#include "app/Core/DmInterpreterEx.h"
#include "base/RefCounted.h"
#include "datamodel/values/DataType.h"

#include <string>

class Node;

class cDmExpression {
public:
    cDmExpression(const std::string& text, const cRef<cDmInterpreterEx>& interpreter);
    // Text and interpreter; the copy is not valid until it is evaluated.
    cDmExpression(const cDmExpression& other);
    // Text and interpreter; the last value stays this expression's own.
    cDmExpression& operator=(const cDmExpression& other);
    virtual ~cDmExpression();

    // Empty text, no value; the interpreter stays.
    virtual void Clear();
    virtual bool IsEmpty() const;

    // Evaluates the text against the node. True only when a valid result
    // differs from the last one, which it then replaces; a failed
    // evaluation keeps the last value.
    bool Evaluate(Node* node);
    const std::string& GetExpression() const { return m_text; }
    bool IsValid() const { return m_lastValue.valid(); }

    // The typed Get with the type's default: "", 0, false, 0.0.
    virtual std::string GetString() const;
    virtual long GetLong() const;
    virtual bool GetBool() const;
    virtual double GetDouble() const;
    // True, with the value, for a valid last value of the kind (a double
    // also takes an INT); otherwise false and the out value unchanged.
    virtual bool Get(std::string& value) const;
    virtual bool Get(int& value) const;
    virtual bool Get(bool& value) const;
    virtual bool Get(double& value) const;
    virtual bool IsString() const;
    virtual bool IsLong() const;
    virtual bool IsBool() const;
    virtual bool IsDouble() const;

private:
    template <class T>
    T getOr(T defaultValue) const;
    bool isValidOfKind(DataType::Type kind) const { return m_lastValue.valid() && m_lastValue.getType() == kind; }

    std::string m_text;
    cRef<cDmInterpreterEx> m_interpreter;
    DataType m_lastValue;
};
