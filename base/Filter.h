#pragma once
// Filters decide which values pass; tracing uses them over trace groups.
// Filters are shared between owners, so they are reference counted.

#include "base/RefCounted.h"

#include <set>

template <class T>
class cFilter : public virtual cRefCounted {
public:
    virtual ~cFilter() = default;
    virtual bool Pass(T value) const = 0;
};

template <class T>
class cFilterPassAll : public cFilter<T> {
public:
    bool Pass(T) const override { return true; }
};

// Passes exactly the values of its set.
template <class T>
class cFilterPassMatched : public cFilter<T> {
public:
    cFilterPassMatched() = default;
    explicit cFilterPassMatched(const std::set<T>& values) : m_values(values) {}

    void Add(T value) { m_values.insert(value); }
    const std::set<T>& GetValues() const { return m_values; }

    bool Pass(T value) const override { return m_values.count(value) != 0; }

private:
    std::set<T> m_values;
};
