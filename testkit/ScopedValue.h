#pragma once
// Gives a variable (typically a process-wide switch) a value for the
// lifetime of the object and puts the previous value back when the scope
// ends, also when a failed assertion leaves the test early.
//
//   testkit::ScopedValue<bool> sign(DMCurrency::sm_showShortCurrencySign, true);

#include <utility>

namespace testkit {

template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : m_variable(variable), m_previous(std::move(variable)) {
        m_variable = std::move(value);
    }
    ~ScopedValue() { m_variable = std::move(m_previous); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_previous;
};

}  // namespace testkit
