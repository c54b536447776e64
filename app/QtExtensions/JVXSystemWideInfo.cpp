/*
 * Wraps a SystemWideMarker named after the path's key. create packs a buffer behind a length
 * prefix and holds it, readInfo unpacks a held block after checking its prefix, and the destructor
 * calls close.
 */
#include "app/QtExtensions/JVXSystemWideInfo.h"

#include "base/ValidatedBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kLengthField = sizeof(std::int32_t);

}  // namespace

JVXSystemWideInfo::JVXSystemWideInfo(const std::string& path)
    : m_key(getUnifiedFileName(path)), m_marker("JVXSystemWideInfo:" + m_key) {}

JVXSystemWideInfo::~JVXSystemWideInfo() { close(); }

std::string JVXSystemWideInfo::getUnifiedFileName(const std::string& path) {
    std::string key = path;
    std::replace(key.begin(), key.end(), '\\', '_');
    std::replace(key.begin(), key.end(), '/', '_');
    return key;
}

bool JVXSystemWideInfo::exists() { return !m_key.empty() && m_marker.held(); }

bool JVXSystemWideInfo::create(const ValidatedBuffer& data) {
    if (m_key.empty() || m_marker.held()) return false;
    const std::int32_t length = static_cast<std::int32_t>(data.getSize());
    // Example: a 5-byte buffer becomes a 9-byte block, with the length 5 in the first 4 bytes.
    std::string block(kLengthField, '\0');
    std::memcpy(&block[0], &length, kLengthField);
    block.append(data.getConst(), data.getSize());
    return m_marker.hold(block);
}

bool JVXSystemWideInfo::readInfo(ValidatedBuffer& data) {
    if (m_key.empty()) return false;
    std::string block;
    if (!m_marker.read(block) || block.size() < kLengthField) return false;
    std::int32_t length = 0;
    std::memcpy(&length, block.data(), kLengthField);
    // A marker of this key written by something else must not make the copy
    // run past its end.
    if (length < 0 || static_cast<std::size_t>(length) > block.size() - kLengthField) return false;
    // The buffer is resized before copying; a failed resize returns false with nothing copied.
    if (!data.changeSize(static_cast<unsigned>(length))) return false;
    // Nothing is copied for a zero length; the buffer is only resized to 0.
    if (length > 0) data.set(block.data() + kLengthField, static_cast<unsigned>(length));
    return true;
}

void JVXSystemWideInfo::close() { m_marker.release(); }
