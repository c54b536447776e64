#pragma once
// What the print elements produce instead of drawing: layout items, each
// a rectangle in units of 10 micrometres with what a renderer needs to draw
// it. Printable items carry a style and a colour and get a second, scaled
// rectangle once their page is finished; control items (LayoutControlItems.h)
// steer the page filling and are never drawn. Items are made on the heap,
// and whoever holds an item owns it: the chapter of the layout pass, then
// the page.

#include "datamodel/layout/PrintInterfaceTypes.h"

#include <climits>
#include <cstdint>

class IRenderingDevice;
class PrintableFontItem;
class PrintableItem;

class LayoutItem {
public:
    enum ItemType : int {
        ITEM_TEXT = 0,
        ITEM_LINE = 1,
        ITEM_PICTURE = 2,
        ITEM_MOUSE_SENSI = 3,
        ITEM_EDITABLE = 4,
        // Font carriers and the placeholder of the page filling.
        ITEM_NOT_PRINTABLE = 5,
        CONTROL_SPLIT = 100,
        CONTROL_NEED = 101,
        CONTROL_VSKIP = 102,
        CONTROL_EMBEDDED_FORM = 103,
        CONTROL_ORIENTATION = 104,
        CONTROL_PAGE_SETUP = 105
    };
    // A coordinate that was never set.
    static constexpr std::int32_t kUnset = INT_MAX;

    LayoutItem() = default;
    virtual ~LayoutItem();

    virtual bool isLayoutControlItem() const = 0;
    virtual int getItemType() const = 0;
    const PI_Rect& getItemRect() const { return m_rect; }
    virtual bool isPrintableOnPaper() const { return false; }
    // The part that does not fit into `height` as a new item the caller
    // owns, this item keeping the rest; null when nothing is split off.
    virtual LayoutItem* split(int height, const IRenderingDevice* device, bool force);
    virtual int getBreakBehaviour() const { return 0; }
    // This item as a printable item, as a font item; null for other kinds.
    virtual PrintableItem* asPrintable() { return nullptr; }
    virtual const PrintableItem* asPrintable() const { return nullptr; }
    virtual const PrintableFontItem* asFontItem() const { return nullptr; }

    void moveItem(int dy) {
        m_rect.top += dy;
        m_rect.bottom += dy;
    }
    // "Text", "Line", ... for kinds 0 to 5 and 100 to 102, else "UNKNOWN".
    const char* getItemTypeName() const;

protected:
    LayoutItem(const LayoutItem&) = default;
    LayoutItem& operator=(const LayoutItem&) = default;

    PI_Rect m_rect{kUnset, kUnset, kUnset, kUnset};
};

struct PrintItemStyle {
    enum Flag : std::uint8_t {
        ITALIC = 0x01,
        UNDERLINE = 0x02,
        // A text box never breaks into further lines or pages.
        SINGLE_LINE = 0x08,
        // A text box keeps its size and cuts its text.
        CLIPPED = 0x10,
        // The background colour does not count for the drawing order.
        NO_BACKGROUND = 0x20
    };
    // Weight classes of 100 to 900, divided by 100.
    enum Weight : std::int32_t { WEIGHT_NORMAL = 4, WEIGHT_BOLD = 7 };

    // For pictures any set bit marks a vector graphic.
    std::uint8_t flags = 0;
    std::int32_t weight = WEIGHT_NORMAL;

    bool has(Flag flag) const { return (flags & flag) != 0; }
};

class PrintableItem : public LayoutItem {
public:
    bool isLayoutControlItem() const override { return false; }
    PrintableItem* asPrintable() override { return this; }
    const PrintableItem* asPrintable() const override { return this; }
    virtual const char* getItemText() const = 0;
    // The rectangle in the renderer's units, set by scaleItemRect.
    virtual const PI_Rect& getScaledItemRect() const { return m_scaledRect; }
    // Each scaled coordinate is the coordinate times f, rounded half away
    // from zero; the rectangle itself stays.
    virtual void scaleItemRect(double f);

    void setItemRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        m_rect = PI_Rect{left, top, right, bottom};
    }
    void setItemRect(const PI_Rect& rect) { m_rect = rect; }
    void setItemColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        m_color = static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
                  (static_cast<std::uint32_t>(blue) << 16);
    }
    // Red in the low byte, then green, then blue.
    void setItemColor(std::uint32_t color) { m_color = color; }
    std::uint32_t getItemColor() const { return m_color; }
    void setItemStyle(const PrintItemStyle& style) { m_style = style; }
    const PrintItemStyle& getItemStyle() const { return m_style; }
    PrintItemStyle& itemStyle() { return m_style; }

    // v > 0: trunc(v + 0.5), else trunc(v - 0.5). A coordinate that was
    // never set stays out of range instead of wrapping.
    static std::int32_t roundHalfAway(double v) {
        const double shifted = v > 0 ? v + 0.5 : v - 0.5;
        if (!(shifted < 2147483647.0)) return INT_MAX;
        if (shifted <= -2147483649.0) return INT_MIN;
        return static_cast<std::int32_t>(shifted);
    }

protected:
    PrintableItem() = default;
    PrintableItem(const PrintableItem&) = default;
    PrintableItem& operator=(const PrintableItem&) = default;

    PrintItemStyle m_style;
    std::uint32_t m_color = 0;
    PI_Rect m_scaledRect{kUnset, kUnset, kUnset, kUnset};
};

// Stands in for an item that is carried to the next page while the page
// filling decides where the current page ends; never put on a page.
class PrintableDummyItem : public PrintableItem {
public:
    int getItemType() const override { return ITEM_NOT_PRINTABLE; }
    const char* getItemText() const override { return "Dummy"; }
    int getBreakBehaviour() const override { return m_breakBehaviour; }
    void setBreakBehaviour(int behaviour) { m_breakBehaviour = behaviour; }

private:
    int m_breakBehaviour = 0;
};
