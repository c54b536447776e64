#pragma once
// The orders in which layout items are taken. A page holds its items as
// SortableItem in drawing order; a chapter of the layout pass holds them as
// SortableItemT, ordered by position. Both are sorted with a stable list
// sort, so items that compare equal keep their filing order.

#include "datamodel/layout/LayoutItem.h"

#include <memory>

// Drawing order of a page. Owns its item.
class SortableItem {
public:
    explicit SortableItem(LayoutItem* item);
    SortableItem(SortableItem&&) noexcept = default;
    SortableItem& operator=(SortableItem&&) noexcept = default;
    ~SortableItem();

    LayoutItem* item() const { return m_item.get(); }
    LayoutItem* release() { return m_item.release(); }

    // Background pictures first, among them and otherwise by position (top,
    // then left); on forms (the switch on) items with a background colour
    // after those without. Compared two by two only where a text is
    // involved, that rule would make a cycle of a picture with a background
    // colour, a line and a text, and a sort could then not keep equal items
    // in their filing order; as one key for every item it is a strict weak
    // order that gives the same answer for every pair without such a
    // picture.
    struct Key {
        // 0 background pictures, 1 the rest, 2 items with a background
        // colour on forms.
        int group = 1;
        std::int32_t top = 0;
        std::int32_t left = 0;
        bool operator<(const Key& other) const {
            if (group != other.group) return group < other.group;
            if (top != other.top) return top < other.top;
            return left < other.left;
        }
    };
    bool operator<(const SortableItem& other) const { return m_key < other.m_key; }
    const Key& key() const { return m_key; }
    // Reads the position and the switch, which may have changed since the
    // item was filed; what kind of item it is was noted then.
    void refreshSortKey() {
        m_key.group = m_isBackgroundPicture ? 0 : (s_bringItemsWithBgColorToFront && m_hasBackground) ? 2 : 1;
        m_key.top = m_item->getItemRect().top;
        m_key.left = m_item->getItemRect().left;
    }

    static void setBringItemsWithBgColorToFront(bool on) { s_bringItemsWithBgColorToFront = on; }
    static bool bringItemsWithBgColorToFront() { return s_bringItemsWithBgColorToFront; }

private:
    std::unique_ptr<LayoutItem> m_item;
    Key m_key;
    bool m_isBackgroundPicture = false;
    bool m_hasBackground = false;

    // Process-wide, as the drawing order of every page depends on it.
    static bool s_bringItemsWithBgColorToFront;
};

// Position order of a chapter: top, then left, then bottom, then right.
// Does not own its item.
template <class Item>
class SortableItemT {
public:
    explicit SortableItemT(Item* item) : m_item(item) {}
    Item* item() const { return m_item; }
    bool operator<(const SortableItemT& other) const {
        const PI_Rect& a = m_item->getItemRect();
        const PI_Rect& b = other.m_item->getItemRect();
        if (a.top != b.top) return a.top < b.top;
        if (a.left != b.left) return a.left < b.left;
        if (a.bottom != b.bottom) return a.bottom < b.bottom;
        return a.right < b.right;
    }

private:
    Item* m_item;
};
