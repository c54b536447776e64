/*
 * Implements the scaling and copying of font descriptions and the storing of item text. It also
 * covers two things a text box does beyond that: owning its click area and splitting itself at a
 * page break. A split asks the device how much text fits, then moves the remainder into a new box
 * below, together with a copy of any click area.
 */
#include "datamodel/layout/PrintableFontItems.h"

#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/IRenderingDevice.h"

#include <algorithm>
#include <cstring>
#include <memory>

void PrintableFontItemImpl::scaleItemRect(double f) {
    PrintableFontItem::scaleItemRect(f);
    m_alignAmount = static_cast<short>(roundHalfAway(m_alignAmount * f));
}

void PrintableFontItemImpl::copyFont(const PrintableFontItemImpl& other) {
    // The whole description is assigned, then both rectangles are put back, so only the font data
    // changes.
    const PI_Rect rect = m_rect;
    const PI_Rect scaled = m_scaledRect;
    PrintableFontItemImpl::operator=(other);
    m_rect = rect;
    m_scaledRect = scaled;
}

void PrintableTextItemImpl::setItemText(const char* text, int length) {
    if (!text) {
        m_text.clear();
        return;
    }
    // A negative length takes the string up to its terminator; any other length copies exactly
    // that many bytes.
    m_text.assign(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
}

PrintItemTextBox::PrintItemTextBox(int breakBehaviour) : m_breakBehaviour(breakBehaviour) {}

PrintItemTextBox::PrintItemTextBox(const PrintItemTextBox& other)
    : PrintableTextItemImpl(other),
      m_sensiLink(other.m_sensiLink),
      m_breakBehaviour(other.m_breakBehaviour),
      m_sensi(other.m_sensi ? other.m_sensi->clone() : nullptr) {
    // The copy's area spans the same width; its height follows the box
    // when the box is put on a page.
    if (m_sensi) m_sensi->setItemRect(other.m_sensi->getItemRect());
}

PrintItemTextBox::~PrintItemTextBox() = default;

void PrintItemTextBox::attachSensi(PrintItemMouseSensi* area) {
    // Any area held before is deleted; a null area detaches and clears the link.
    m_sensi.reset(area);
    m_sensiLink = area ? 1 : 0;
    if (area) area->setConnectedToBox(true);
}

// Ownership leaves the box, but the link flag stays set, so isConnectedToSensi still answers true.
PrintItemMouseSensi* PrintItemTextBox::takeSensi() { return m_sensi.release(); }

int PrintItemTextBox::getBreakBehaviour() const {
    return m_style.has(PrintItemStyle::SINGLE_LINE) ? 0 : m_breakBehaviour;
}

LayoutItem* PrintItemTextBox::split(int height, const IRenderingDevice* device, bool force) {
    // force is applied before the check, yet a single-line box still answers 0 and is never split.
    if (force) m_breakBehaviour = PI::BREAK_SPLIT;
    if (getBreakBehaviour() == 0 || !device) return nullptr;
    // A negative height counts lines: -3 with a font height of 400 gives 1200.
    if (height < 0) height = device->getFontHeight(this) * -height;

    const PI_Rect whole = m_rect;
    // The rectangle is cut to the height first so that the device measures within it; kept ends
    // this box's text and next starts the rest.
    m_rect.bottom = m_rect.top + height;
    int kept = 0;
    int next = 0;
    const PI_Point size = device->splitText(m_text.c_str(), this, static_cast<PI::E_BoxBreakBehav>(m_breakBehaviour),
                                            kept, next, nullptr);
    // If the device keeps nothing, leaves no rest or needs more than the height, the box gets its
    // old rectangle back and stays whole.
    if (kept <= 0 || next <= 0 || height < size.y) {
        m_rect = whole;
        return nullptr;
    }
    std::unique_ptr<PrintItemTextBox> rest(clone());
    const std::size_t restStart = std::min<std::size_t>(static_cast<std::size_t>(next), m_text.size());
    rest->m_text = m_text.substr(restStart);
    // Example: a box running from 1000 to 5000, whose device answers height 1100, kept 40 and next
    // 41, keeps its text up to byte 40 and ends at 2100; the rest starts at byte 41 and runs from
    // 2100 to 5000.
    rest->m_rect = PI_Rect{whole.left, whole.top + size.y, whole.right, whole.bottom};
    m_text.resize(std::min<std::size_t>(static_cast<std::size_t>(kept), m_text.size()));
    m_rect = PI_Rect{whole.left, whole.top, whole.right, whole.top + size.y};
    return rest.release();
}
