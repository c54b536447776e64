/*
 * Computes the layout rectangles for the children of horizontal, vertical and layout-group
 * containers, and the width and height a layout group reports. The horizontal and vertical kinds
 * work in two passes. The first pass places each visible child along the main axis, starting at
 * the leading margin, and tracks the largest cross size including margins. The container takes
 * that size as its own. The second pass then shifts every child within the cross-axis room
 * according to the alignment. Visibility is evaluated again before every read.
 */
#include "app/DialogSystem/kinds/ADL_LayoutControls.h"

#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Rect.h"

#include <algorithm>

namespace {

// The rectangles are 16-bit values in the dialog file.
int u16(int value) { return static_cast<std::uint16_t>(value); }

// Without layout properties, default-constructed values are used, so the horizontal and vertical
// layouts still run.
LGProperties propertiesOf(const ADL_Control& control) {
    return control.getLGProperties() ? *control.getLGProperties() : LGProperties();
}

DistProperties distanceOf(const ADL_Control& control) {
    return control.getDistProperties() ? *control.getDistProperties() : DistProperties();
}

// The visibility condition is evaluated first, so isVisible reports the current state rather than
// the last evaluated one.
bool visibleNow(ADL_Control* control) {
    control->evalVisibilityCond();
    return control->isVisible();
}

// How far a child moves inside the room the layout leaves it.
int alignedOffset(bool atFarEnd, bool centred, int room, int size) {
    if (atFarEnd) return room - size;
    // Half the free room, truncated toward zero: room 41 and size 20 give 10.
    if (centred) return static_cast<int>((room - size) * 0.5);
    return 0;
}

}  // namespace

bool ADL_HLayoutControl::reOrderLayout() {
    evalVisibilityCond();
    // The container's visibility is refreshed even without children; in that case its rectangle
    // stays untouched and false is returned.
    if (children().empty()) return false;
    const LGProperties p = propertiesOf(*this);
    int x = p.m_leftMargin;
    int tallest = 0;
    for (ADL_Control* child : children()) {
        Rect* rect = child->getRect();
        if (!rect || !visibleNow(child)) continue;
        const DistProperties d = distanceOf(*child);
        const int y = p.m_topMargin + d.m_above;
        x += d.m_left;
        // Width and height are read as 16-bit unsigned values, so a negative value wraps to a
        // large one.
        const int width = u16(rect->layoutWidth());
        const int height = u16(rect->layoutHeight());
        rect->setLayoutRect(x, y, x + width, y + height);
        // The height the layout needs is the child plus its distances above and below and both
        // margins, taking the largest over the visible children.
        tallest = std::max(tallest, height + d.m_below + d.m_above + p.m_bottomMargin + p.m_topMargin);
        x += width + d.m_right + p.m_hSpacing;
    }
    // The last gap is taken back also when no child was visible.
    x = x - p.m_hSpacing + p.m_rightMargin;
    if (m_pRect) {
        // Example: left margin 4, children 30 and 40 wide without distances, spacing 2, right
        // margin 4. Then x runs 4, 36, 78, and ends at 78 - 2 + 4 = 80.
        m_pRect->setOrgXSize(x);
        m_pRect->setOrgYSize(tallest);
    }
    // The free room between the margins: tallest 50 with margins 5 and 5 leaves 40, so a centred
    // child 20 high moves down 10.
    const int room = tallest - (p.m_topMargin + p.m_bottomMargin);
    // 1 bottom, 2 where placed, 0 and 3 centred.
    const int vertical = getVertAlign();
    // Invisible children move too, so they are in line when they show.
    for (ADL_Control* child : children()) {
        Rect* rect = child->getRect();
        if (!rect) continue;
        const int height = u16(rect->layoutHeight());
        // The offset is added to the top set in the first pass; bottom alignment moves the child
        // by the whole free room.
        const int top = u16(rect->layoutTop()) + alignedOffset(vertical == 1, vertical == 0 || vertical == 3, room, height);
        rect->setLayoutRect(rect->layoutLeft(), top, rect->layoutRight(), top + height);
    }
    return true;
}

bool ADL_VLayoutControl::reOrderLayout() {
    evalVisibilityCond();
    if (children().empty()) return false;
    const LGProperties p = propertiesOf(*this);
    int y = p.m_topMargin;
    int widest = 0;
    for (ADL_Control* child : children()) {
        Rect* rect = child->getRect();
        if (!rect || !visibleNow(child)) continue;
        const DistProperties d = distanceOf(*child);
        const int x = p.m_leftMargin + d.m_left;
        y += d.m_above;
        const int width = u16(rect->layoutWidth());
        const int height = u16(rect->layoutHeight());
        rect->setLayoutRect(x, y, x + width, y + height);
        // The widest child, with its left and right distances and both margins, sets the layout's
        // width.
        widest = std::max(widest, width + d.m_right + d.m_left + p.m_rightMargin + p.m_leftMargin);
        y += height + d.m_below + p.m_vSpacing;
    }
    y = y - p.m_vSpacing + p.m_bottomMargin;
    if (m_pRect) {
        m_pRect->setOrgYSize(y);
        m_pRect->setOrgXSize(widest);
    }
    const int room = widest - (p.m_leftMargin + p.m_rightMargin);
    // 1 right, 3 centred, 0 and 2 where placed.
    const int horizontal = getHorAlign();
    for (ADL_Control* child : children()) {
        Rect* rect = child->getRect();
        if (!rect) continue;
        const int width = u16(rect->layoutWidth());
        // Only alignments 1 and 3 move a child: with room 60 and width 20, right alignment adds 40
        // and centring adds 20.
        const int left = u16(rect->layoutLeft()) + alignedOffset(horizontal == 1, horizontal == 3, room, width);
        rect->setLayoutRect(left, rect->layoutTop(), left + width, rect->layoutBottom());
    }
    return true;
}

bool ADL_LayoutGroupControl::reOrderLayout() {
    evalVisibilityCond();
    const LGProperties* properties = getLGProperties();
    // Unlike the other layouts, this one requires its own properties, because its direction and
    // sizing flags live there.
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
        // The next child starts after this one's width plus the spacing, or below its reported
        // height plus the spacing; the child's distances shift only its own rectangle.
        if (sideBySide)
            x += p.m_hSpacing + u16(width);
        else
            y += p.m_vSpacing + child->getHeight();
    }
    // The width is the right margin plus the end of the last child, minus the last spacing.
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
    // An invisible group counts as 0, whatever it holds.
    if (!visibleNow(&group)) return 0;
    if (group.children().empty()) return static_cast<std::uint16_t>(leading);
    int size = leading;
    bool counted = false;
    for (ADL_Control* child : group.children()) {
        if (!visibleNow(child)) continue;
        size += measure(*child) + gap;
        counted = true;
    }
    // The trailing gap is removed only if a child was counted. Example: margins 3 and 3, gap 2,
    // children 10 and 20 give 3 + 12 + 22 - 2 + 3 = 38. With all children hidden, only the margins
    // remain. The result is cut to 16 bits.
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
