#pragma once
// A list read from the control stream: the items in stream order followed
// by one null entry, so that walkers stop at the first null. An empty list
// is no list at all (get() is null), as a count of 0 in the stream says.
//
// Copies share the items: the control that read the list owns them and
// destroys them with destroy(); its clones hold copies and never do.

#include <cstddef>
#include <vector>

template <class T>
class NullTerminatedList {
public:
    NullTerminatedList() = default;

    // Appends an item (not null); the list owns it from then on.
    void append(T* item) {
        if (m_items.empty()) m_items.push_back(nullptr);
        m_items.back() = item;
        m_items.push_back(nullptr);
    }

    // The null-terminated array, or null when the list is empty.
    T** get() const { return m_items.empty() ? nullptr : const_cast<T**>(m_items.data()); }
    std::size_t size() const { return m_items.empty() ? 0 : m_items.size() - 1; }
    bool empty() const { return m_items.empty(); }
    T* operator[](std::size_t index) const { return m_items[index]; }

    T** begin() const { return get(); }
    T** end() const { return get() ? get() + size() : nullptr; }

    // Destroys the items and empties the list.
    void destroy() {
        for (T* item : m_items) delete item;
        m_items.clear();
    }
    // Forgets the items without destroying them.
    void clear() { m_items.clear(); }

    // For sorting in place; the terminator stays last.
    typename std::vector<T*>::iterator itemsBegin() { return m_items.begin(); }
    typename std::vector<T*>::iterator itemsEnd() { return m_items.empty() ? m_items.end() : m_items.end() - 1; }

private:
    std::vector<T*> m_items;
};
