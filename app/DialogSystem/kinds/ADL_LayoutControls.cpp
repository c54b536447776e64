#include "app/DialogSystem/kinds/ADL_LayoutControls.h"

#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Rect.h"

#include <algorithm>

namespace {

// The rectangles are 16-bit values in the dialog file.
int u16(int value) { return static_cast<std::uint16_t>(value); }

LGProperties propertiesOf(const ADL_Control& control) {
    return control.getLGProperties() ? *control.getLGProperties() : LGProperties();
}

DistProperties distanceOf(const ADL_Control& control) {
    return control.getDistProperties() ? *control.getDistProperties() : DistProperties();
}

bool visibleNow(ADL_Control* control) {
    control->evalVisibilityCond();
    return control->isVisible();
}

// How far a child moves inside the room the layout leaves it.
int alignedOffset(bool atFarEnd, bool centred, int room, int size) {
    if (atFarEnd) return room - size;
    if (centred) return static_cast<int>((room - size) * 0.5);
    return 0;
}

// A layout rectangle seen along the direction in which a linear layout
// lines its children up and across it.
struct LineBox {
    int along, across, alongSize, acrossSize;
};

// The margins, gap and distances of a linear layout in the same terms:
// "before" and "after" along the line and across it.
struct LineMeasures {
    int alongBefore, alongAfter, acrossBefore, acrossAfter, gap;
};

class LineAxis {
public:
    explicit LineAxis(bool horizontal) : m_horizontal(horizontal) {}

    LineBox boxOf(const Rect& rect) const {
        const int x = rect.layoutLeft(), y = rect.layoutTop();
        const int width = u16(rect.layoutWidth()), height = u16(rect.layoutHeight());
        return m_horizontal ? LineBox{x, y, width, height} : LineBox{y, x, height, width};
    }
    void place(Rect& rect, const LineBox& box) const {
        const int x = m_horizontal ? box.along : box.across;
        const int y = m_horizontal ? box.across : box.along;
        const int width = m_horizontal ? box.alongSize : box.acrossSize;
        const int height = m_horizontal ? box.acrossSize : box.alongSize;
        rect.setLayoutRect(x, y, x + width, y + height);
    }
    void setOwnSize(Rect& rect, int along, int across) const {
        rect.setOrgXSize(m_horizontal ? along : across);
        rect.setOrgYSize(m_horizontal ? across : along);
    }
    LineMeasures margins(const LGProperties& p) const {
        return m_horizontal ? LineMeasures{p.m_leftMargin, p.m_rightMargin, p.m_topMargin, p.m_bottomMargin, p.m_hSpacing}
                            : LineMeasures{p.m_topMargin, p.m_bottomMargin, p.m_leftMargin, p.m_rightMargin, p.m_vSpacing};
    }
    LineMeasures distances(const DistProperties& d) const {
        return m_horizontal ? LineMeasures{d.m_left, d.m_right, d.m_above, d.m_below, 0}
                            : LineMeasures{d.m_above, d.m_below, d.m_left, d.m_right, 0};
    }

private:
    bool m_horizontal;
};

// Lines the visible children up from the leading margin, each after the
// one before, its distances and the gap; the layout becomes as long as the
// line and as thick as its thickest child with margins and distances. Then
// every child, visible or not, moves across the line by the alignment.
bool layOutLine(ADL_Control& layout, const LineAxis& axis, bool atFarEnd, bool centred) {
    layout.evalVisibilityCond();
    if (layout.children().empty()) return false;
    const LineMeasures p = axis.margins(propertiesOf(layout));
    int along = p.alongBefore;
    int thickest = 0;
    for (ADL_Control* child : layout.children()) {
        Rect* rect = child->getRect();
        if (!rect || !visibleNow(child)) continue;
        const LineMeasures d = axis.distances(distanceOf(*child));
        LineBox box = axis.boxOf(*rect);
        along += d.alongBefore;
        box.along = along;
        box.across = p.acrossBefore + d.acrossBefore;
        axis.place(*rect, box);
        thickest = std::max(thickest, box.acrossSize + d.acrossAfter + d.acrossBefore + p.acrossAfter + p.acrossBefore);
        along += box.alongSize + d.alongAfter + p.gap;
    }
    // The last gap is taken back also when no child was visible.
    along = along - p.gap + p.alongAfter;
    if (Rect* own = layout.getRect()) axis.setOwnSize(*own, along, thickest);
    const int room = thickest - (p.acrossBefore + p.acrossAfter);
    for (ADL_Control* child : layout.children()) {
        Rect* rect = child->getRect();
        if (!rect) continue;
        LineBox box = axis.boxOf(*rect);
        box.across = u16(box.across) + alignedOffset(atFarEnd, centred, room, box.acrossSize);
        axis.place(*rect, box);
    }
    return true;
}

}  // namespace

bool ADL_HLayoutControl::reOrderLayout() {
    // 1 bottom, 2 where placed, 0 and 3 centred.
    const int alignment = getVertAlign();
    return layOutLine(*this, LineAxis(true), alignment == 1, alignment == 0 || alignment == 3);
}

bool ADL_VLayoutControl::reOrderLayout() {
    // 1 right, 3 centred, 0 and 2 where placed.
    const int alignment = getHorAlign();
    return layOutLine(*this, LineAxis(false), alignment == 1, alignment == 3);
}

bool ADL_LayoutGroupControl::reOrderLayout() {
    evalVisibilityCond();
    const LGProperties* properties = getLGProperties();
    if (!properties || children().empty()) return false;
    const LGProperties& p = *properties;
    const bool sideBySide = (p.m_flags & LGProperties::kSideBySide) != 0;
    int x = p.m_leftMargin;
    int y = p.m_topMargin;
    for (ADL_Control* child : children()) {
        Rect* rect = child->getRect();
        if (!rect || !visibleNow(child)) continue;
        const DistProperties d = distanceOf(*child);
        const int width = rect->layoutWidth();
        const int height = rect->layoutHeight();
        const int left = x + d.m_left;
        const int top = y + d.m_above;
        rect->setLayoutRect(left, top, left + width, top + height);
        if (sideBySide)
            x += p.m_hSpacing + u16(width);
        else
            y += p.m_vSpacing + child->getHeight();
    }
    if (m_pRect && sideBySide && (p.m_flags & LGProperties::kOwnWidth)) m_pRect->setOrgXSize(p.m_rightMargin + x - p.m_hSpacing);
    if (m_pRect && !sideBySide && (p.m_flags & LGProperties::kOwnHeight))
        m_pRect->setOrgYSize(p.m_bottomMargin + y - p.m_vSpacing);
    return true;
}

namespace {

// The size of a layout group along one axis: the margins, and every
// visible child with a gap after all but the last. Without children only
// the leading margin counts.
template <class Measure>
std::uint16_t sumOfChildren(ADL_Control& group, int leading, int trailing, int gap, Measure measure) {
    if (!visibleNow(&group)) return 0;
    if (group.children().empty()) return static_cast<std::uint16_t>(leading);
    int size = leading;
    bool counted = false;
    for (ADL_Control* child : group.children()) {
        if (!visibleNow(child)) continue;
        size += measure(*child) + gap;
        counted = true;
    }
    if (counted) size -= gap;
    return static_cast<std::uint16_t>(size + trailing);
}

}  // namespace

std::uint16_t ADL_LayoutGroupControl::getWidth() {
    const LGProperties p = propertiesOf(*this);
    return sumOfChildren(*this, p.m_leftMargin, p.m_rightMargin, p.m_hSpacing,
                         [](ADL_Control& child) { return child.getWidth(); });
}

std::uint16_t ADL_LayoutGroupControl::getHeight() {
    const LGProperties p = propertiesOf(*this);
    return sumOfChildren(*this, p.m_topMargin, p.m_bottomMargin, p.m_vSpacing,
                         [](ADL_Control& child) { return child.getHeight(); });
}
