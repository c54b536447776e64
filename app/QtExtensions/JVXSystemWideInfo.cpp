#include "app/QtExtensions/JVXSystemWideInfo.h"

#include "app/QtExtensions/SharedMemoryLock.h"
#include "base/ValidatedBuffer.h"
#include "services/Encoding.h"

#include <QSharedMemory>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kLengthField = static_cast<int>(sizeof(std::int32_t));

}  // namespace

JVXSystemWideInfo::JVXSystemWideInfo(const std::string& path)
    : m_key(getUnifiedFileName(path)), m_memory(Encoding::toQString(m_key)) {}

JVXSystemWideInfo::~JVXSystemWideInfo() { close(); }

std::string JVXSystemWideInfo::getUnifiedFileName(const std::string& path) {
    std::string key = path;
    std::replace(key.begin(), key.end(), '\\', '_');
    std::replace(key.begin(), key.end(), '/', '_');
    return key;
}

void JVXSystemWideInfo::releaseOrphan() {
    if (m_memory.attach(QSharedMemory::ReadWrite)) m_memory.detach();
}

bool JVXSystemWideInfo::exists() {
    if (m_key.empty()) return false;
    // The block this object published.
    if (m_memory.isAttached()) return true;
    releaseOrphan();
    if (!m_memory.attach(QSharedMemory::ReadOnly)) return false;
    m_memory.detach();
    return true;
}

bool JVXSystemWideInfo::create(const ValidatedBuffer& data) {
    if (m_key.empty() || exists()) return false;
    const std::int32_t length = static_cast<std::int32_t>(data.getSize());
    if (!m_memory.create(kLengthField + length, QSharedMemory::ReadWrite) || !m_memory.data()) return false;
    const SharedMemoryLock lock(m_memory);
    if (!lock.locked()) return false;
    char* block = static_cast<char*>(m_memory.data());
    std::memcpy(block, &length, kLengthField);
    if (length > 0) std::memcpy(block + kLengthField, data.getConst(), static_cast<std::size_t>(length));
    return true;
}

bool JVXSystemWideInfo::readInfo(ValidatedBuffer& data) {
    if (m_key.empty()) return false;
    // The publisher reads its own block through the attachment it keeps.
    const bool published = m_memory.isAttached();
    if (!published) {
        releaseOrphan();
        if (!m_memory.attach(QSharedMemory::ReadOnly)) return false;
    }
    bool read = false;
    {
        const SharedMemoryLock lock(m_memory);
        const char* block = static_cast<const char*>(m_memory.constData());
        if (lock.locked() && block && m_memory.size() >= kLengthField) {
            std::int32_t length = 0;
            std::memcpy(&length, block, kLengthField);
            // A segment of this key written by something else must not make
            // the copy run past its end.
            if (length >= 0 && length <= m_memory.size() - kLengthField &&
                data.changeSize(static_cast<unsigned>(length))) {
                if (length > 0) data.set(block + kLengthField, static_cast<unsigned>(length));
                read = true;
            }
        }
    }
    if (!published) m_memory.detach();
    return read;
}

void JVXSystemWideInfo::close() {
    if (m_memory.isAttached()) m_memory.detach();
}
