#pragma once
// The margins, spacings and flags of a layout group, and the distances a
// control keeps to its neighbours.

#include <cstdint>

class ImportInfo;

class LGProperties {
public:
    // Flag bits.
    static constexpr std::uint16_t kOwnWidth = 0x1;
    static constexpr std::uint16_t kOwnHeight = 0x2;
    static constexpr std::uint16_t kSideBySide = 0x8;

    // Top, bottom, left and right margin, horizontal and vertical spacing,
    // flags: seven u16.
    void import(ImportInfo* info);

    std::uint16_t m_topMargin = 0;
    std::uint16_t m_bottomMargin = 0;
    std::uint16_t m_leftMargin = 0;
    std::uint16_t m_rightMargin = 0;
    std::uint16_t m_hSpacing = 0;
    std::uint16_t m_vSpacing = 0;
    std::uint16_t m_flags = 0;
};

class DistProperties {
public:
    // Above, below, left and right: four u16.
    void import(ImportInfo* info);

    std::uint16_t m_above = 0;
    std::uint16_t m_below = 0;
    std::uint16_t m_left = 0;
    std::uint16_t m_right = 0;
};
