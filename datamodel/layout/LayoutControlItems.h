#pragma once
// Layout items that draw nothing: filed between the printable items at the
// height where they apply, they tell the page filling where a page may or
// must break, where vertical space goes, and when orientation, page layout
// or the bounds checks change. Each is an item of no size at its height.

#include "datamodel/layout/LayoutItem.h"

#include <string>

class LayoutControlItem : public LayoutItem {
public:
    bool isLayoutControlItem() const override { return true; }

protected:
    explicit LayoutControlItem(int y) { m_rect = PI_Rect{0, y, 0, y}; }
};

// A point where the page may break when the rest does not fit.
class SplitLayoutControlItem : public LayoutControlItem {
public:
    SplitLayoutControlItem(int y, int height) : LayoutControlItem(y), m_height(height) {}
    int getItemType() const override { return CONTROL_SPLIT; }
    int getSplitPos() const { return m_rect.top; }
    int getSplitHeight() const { return m_height; }

private:
    int m_height;
};

// What follows y needs `amount` of room on the page, else the page breaks.
class NeedLayoutControlItem : public LayoutControlItem {
public:
    NeedLayoutControlItem(int y, int amount) : LayoutControlItem(y), m_amount(amount) {}
    int getItemType() const override { return CONTROL_NEED; }
    int getNeedYPos() const { return m_rect.top; }
    int getNeedAmount() const { return m_amount; }

private:
    int m_amount;
};

// Vertical space from y to y + skip, which a page start swallows.
class VSkipLayoutControlItem : public LayoutControlItem {
public:
    VSkipLayoutControlItem(int y, int skip) : LayoutControlItem(y) { m_rect.bottom = y + skip; }
    int getItemType() const override { return CONTROL_VSKIP; }
    // Only when forced and more than `available` is asked: this item keeps
    // `available` and the rest is answered as a new skip below it.
    LayoutItem* split(int available, const IRenderingDevice* device, bool force) override;
};

// From here to the next page, cursor positions are always valid and every
// item fits.
class EmbeddedFormLayoutControlItem : public LayoutControlItem {
public:
    EmbeddedFormLayoutControlItem() : LayoutControlItem(0) {}
    int getItemType() const override { return CONTROL_EMBEDDED_FORM; }
};

class OrientationLayoutControlItem : public LayoutControlItem {
public:
    OrientationLayoutControlItem(int y, PI::PageOrientation orientation)
        : LayoutControlItem(y), m_orientation(orientation) {}
    int getItemType() const override { return CONTROL_ORIENTATION; }
    PI::PageOrientation getOrientation() const { return m_orientation; }

private:
    PI::PageOrientation m_orientation;
};

// The pages after this one use the named page layout.
class PageSetupLayoutControlItem : public LayoutControlItem {
public:
    PageSetupLayoutControlItem(int y, const std::string& name) : LayoutControlItem(y), m_name(name) {}
    int getItemType() const override { return CONTROL_PAGE_SETUP; }
    const std::string& getPageSetupName() const { return m_name; }

private:
    std::string m_name;
};
