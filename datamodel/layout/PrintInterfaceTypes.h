#pragma once
// The value types that cross between the print layout and a renderer.
// Lengths are integers in units of 10 micrometres (an A4 sheet is
// 21000 x 29700); font sizes of layout items are tenths of a point.

#include <cstdint>

// A point, or (x = width, y = height) a size.
struct PI_Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const PI_Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const PI_Point& other) const { return !(*this == other); }
};

// A rectangle as it was computed: it may run from right to left or from
// bottom to top (rotated text boxes).
struct PI_Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const PI_Rect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const PI_Rect& other) const { return !(*this == other); }
};

// One line of a broken text: its offset from the top of the box and the
// line's start and end in the text.
struct PI_TextRange {
    std::int32_t yOffset = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

namespace PI {

enum PageOrientation : std::int32_t { LANDSCAPE = 1, PORTRAIT = 2 };

// A text box's alignment byte: the low nibble places the text across, the
// high nibble up and down.
enum E_AlignStyle : std::int32_t {
    ALIGN_LEFT = 0x01,
    ALIGN_HCENTER = 0x02,
    ALIGN_RIGHT = 0x03,
    // Right-aligned on the decimal comma.
    ALIGN_DECIMAL = 0x08,
    ALIGN_HMASK = 0x0F,
    // High nibble 0 reads as top as well.
    ALIGN_BOTTOM = 0x10,
    ALIGN_VCENTER = 0x20,
    ALIGN_TOP = 0x30,
    ALIGN_VMASK = 0xF0,
    ALIGN_DEFAULT = ALIGN_TOP | ALIGN_LEFT
};

// How a text box may be split across pages.
enum E_BoxBreakBehav : std::int32_t {
    BREAK_NEVER = 0,
    // What a forced split sets.
    BREAK_SPLIT = 1,
    // Split parts that stand side by side continue from the same height.
    BREAK_KEEP_COLUMNS = 2
};

}  // namespace PI
