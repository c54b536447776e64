/*
 * Default split, type names and rectangle scaling shared by all layout items.
 */
#include "datamodel/layout/LayoutItem.h"

LayoutItem::~LayoutItem() = default;

// By default nothing splits, so the caller must move the whole item.
LayoutItem* LayoutItem::split(int, const IRenderingDevice*, bool) { return nullptr; }

// Kinds 103 to 105 also answer "UNKNOWN".
const char* LayoutItem::getItemTypeName() const {
    switch (getItemType()) {
        case ITEM_TEXT:
            return "Text";
        case ITEM_LINE:
            return "Line";
        case ITEM_PICTURE:
            return "Picture";
        case ITEM_MOUSE_SENSI:
            return "MouseSensi";
        case ITEM_EDITABLE:
            return "EditableItem";
        case ITEM_NOT_PRINTABLE:
            return "NOT PRINTABLE";
        case CONTROL_SPLIT:
            return "Split";
        case CONTROL_NEED:
            return "Need";
        case CONTROL_VSKIP:
            return "Vskip";
        default:
            return "UNKNOWN";
    }
}

// E.g. 1001 at f 0.5 gives 501 and -3 gives -2; an unset INT_MAX coordinate stays INT_MAX for any
// f of 1 or more.
void PrintableItem::scaleItemRect(double f) {
    m_scaledRect = PI_Rect{roundHalfAway(m_rect.left * f), roundHalfAway(m_rect.top * f),
                           roundHalfAway(m_rect.right * f), roundHalfAway(m_rect.bottom * f)};
}
