#pragma once
// A most-recently-used list of values of one type with a fixed capacity,
// newest first. Adding a value puts it first, dropping an equal entry and,
// once the list is over capacity, the oldest entries. Equality is the
// value type's.

#include <algorithm>
#include <cstddef>
#include <list>

template <class T>
class LRUList {
public:
    using const_iterator = typename std::list<T>::const_iterator;

    explicit LRUList(unsigned capacity) : m_capacity(capacity) {}
    virtual ~LRUList() = default;

    void add(const T& value) {
        const auto known = std::find(m_entries.begin(), m_entries.end(), value);
        if (known != m_entries.end()) m_entries.erase(known);
        m_entries.push_front(value);
        while (m_entries.size() > m_capacity) m_entries.pop_back();
    }
    // The first equal entry, or end().
    const_iterator find(const T& value) const { return std::find(m_entries.begin(), m_entries.end(), value); }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    bool empty() const { return m_entries.empty(); }
    unsigned count() const { return static_cast<unsigned>(m_entries.size()); }
    unsigned maxCount() const { return m_capacity; }
    void clear() { m_entries.clear(); }

private:
    unsigned m_capacity;
    std::list<T> m_entries;
};
