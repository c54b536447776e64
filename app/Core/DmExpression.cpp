/*
 * Evaluation runs the text through the shared interpreter against a node and caches the result;
 * every typed getter and type test reads only that cache, so nothing is seen before a successful
 * Evaluate.
 */
#include "app/Core/DmExpression.h"

cDmExpression::cDmExpression(const std::string& text, const cRef<cDmInterpreterEx>& interpreter)
    : m_text(text), m_interpreter(interpreter) {}

cDmExpression::cDmExpression(const cDmExpression& other) : m_text(other.m_text), m_interpreter(other.m_interpreter) {}

cDmExpression& cDmExpression::operator=(const cDmExpression& other) {
    m_text = other.m_text;
    m_interpreter = other.m_interpreter;
    return *this;
}

cDmExpression::~cDmExpression() = default;

void cDmExpression::Clear() {
    m_text.clear();
    m_lastValue = DataType();
}

bool cDmExpression::IsEmpty() const { return m_text.empty(); }

bool cDmExpression::Evaluate(Node* node) {
    // Without an interpreter nothing runs and the last value stays.
    if (m_interpreter == nullptr) return false;
    DataType result = m_interpreter->Interpret(m_text.c_str(), node);
    // Example: with last value INT 3, a result of INT 3 returns false, INT 4 replaces it and
    // returns true, and an invalid result returns false and keeps 3.
    if (!result.valid() || result == m_lastValue) return false;
    m_lastValue = std::move(result);
    return true;
}

// The virtual Get into the type's default.
template <class T>
T cDmExpression::getOr(T defaultValue) const {
    // Get is virtual, so a derived expression's override decides; when it fails, the default comes
    // back unchanged.
    Get(defaultValue);
    return defaultValue;
}

std::string cDmExpression::GetString() const { return getOr(std::string()); }
// GetLong goes through Get(int) and widens the int to long.
long cDmExpression::GetLong() const { return getOr(0); }
bool cDmExpression::GetBool() const { return getOr(false); }
double cDmExpression::GetDouble() const { return getOr(0.0); }

bool cDmExpression::Get(std::string& value) const {
    if (!isValidOfKind(DataType::STRING)) return false;
    value = m_lastValue.getString();
    return true;
}

bool cDmExpression::Get(int& value) const {
    if (!isValidOfKind(DataType::INT)) return false;
    value = m_lastValue.getInt();
    return true;
}

bool cDmExpression::Get(bool& value) const {
    if (!isValidOfKind(DataType::BOOL)) return false;
    value = m_lastValue.getBool();
    return true;
}

bool cDmExpression::Get(double& value) const {
    // An INT is accepted here and converted by getDouble, though IsDouble stays false for it.
    if (!isValidOfKind(DataType::DOUBLE) && !isValidOfKind(DataType::INT)) return false;
    value = m_lastValue.getDouble();
    return true;
}

bool cDmExpression::IsString() const { return m_lastValue.getType() == DataType::STRING; }
bool cDmExpression::IsLong() const { return m_lastValue.getType() == DataType::INT; }
bool cDmExpression::IsBool() const { return m_lastValue.getType() == DataType::BOOL; }
bool cDmExpression::IsDouble() const { return m_lastValue.getType() == DataType::DOUBLE; }
