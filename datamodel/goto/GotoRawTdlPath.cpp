/*
 * Stores one parsed alternative of a jump target. Elements are appended in the order they were
 * parsed, and a lookup outside the range answers a shared invalid element instead of failing.
 */
#include "datamodel/goto/GotoRawTdlPath.h"

namespace GotoNavigation {

RawTdlPath::~RawTdlPath() = default;

bool RawTdlPath::write(std::ostream&) const { return false; }

bool RawTdlPath::read(std::istream&) { return false; }

void RawTdlPath::addControl(const DestinationControlDescription& control) {
    m_control.reset(new DestinationControlDescription(control));
}

bool RawTdlPath::setAbsolute() {
    m_relative = false;
    return m_elements.empty();
}

const PathElementDescription& RawTdlPath::getPathElement(int index) const {
    static const PathElementDescription invalid;
    if (index < 0 || index >= getPathElementCount()) return invalid;
    return m_elements[static_cast<std::size_t>(index)];
}

unsigned RawTdlPath::getSizeInBytes() const {
    // Two bytes per element plus three, with the count taken modulo 65536: one element gives 2*1+3
    // = 5.
    return 2u * (static_cast<unsigned>(m_elements.size()) % 65536u) + 3u;
}

}  // namespace GotoNavigation
