#pragma once
// A value that tells whether storing a new one changed it, so a refresh
// reports only what a viewer would see change.

template <class T>
class cCachedValue {
public:
    explicit cCachedValue(const T& value) : m_value(value) {}
    virtual ~cCachedValue() = default;

    const T& GetValue() const { return m_value; }
    // True exactly when the value differs from the one held before.
    bool SetValue(const T& value) {
        if (value == m_value) return false;
        m_value = value;
        return true;
    }

private:
    T m_value;
};
