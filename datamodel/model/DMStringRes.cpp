/*
 * Implements the string table. read parses the block into one heap string per id, write stores the
 * texts back in id order, and addString adds texts through a text-to-id map so that each text gets
 * a single id. A table filled by read has no map: addString and readAndPrepareForAddString build
 * one from the texts already read before anything is added. getString and isValidStringResID check
 * an id against m_count, never against the number of slots.
 */
#include "datamodel/model/DMStringRes.h"

#include "services/BinaryStream.h"
#include "services/DMStringFunctions.h"

#include <cstring>
#include <iostream>

namespace {

constexpr std::size_t kMagicSize = 5;  // "DMSR" and its zero byte
// An entry is at least its u32 length and the zero byte of its text.
constexpr std::uint64_t kMinEntrySize = 5;

// Reads exactly kMagicSize bytes. The extra zero in the buffer ends the comparison, so "DMSR" with
// its zero byte matches and "DMSRx" does not.
bool readMagic(std::istream& in, const char* magic) {
    char bytes[kMagicSize + 1] = {};
    if (!in.read(bytes, kMagicSize)) return false;
    return std::strcmp(bytes, magic) == 0;
}

bool writeMagic(std::ostream& out, const char* magic) {
    // The trailing zero is written too, so the magic takes the kMagicSize bytes that readMagic
    // expects.
    out.write(magic, static_cast<std::streamsize>(std::strlen(magic) + 1));
    return out.good();
}

// Bits shifted out on the left come back on the right: 0x80000001 rotated by 1 is 0x00000003.
std::uint32_t rotateLeft(std::uint32_t value, unsigned bits) { return (value << bits) | (value >> (32 - bits)); }

}  // namespace

template <class NameMap>
DMStringResTemplate<NameMap>::~DMStringResTemplate() {
    DMStringResTemplate::clear();
}

template <class NameMap>
void DMStringResTemplate<NameMap>::clear() {
    // Swapping with an empty vector releases the slot storage itself, not only the texts.
    std::vector<std::unique_ptr<std::string>>().swap(m_slots);
    m_map.reset();
    m_count = 0;
    m_capacity = 0;
}

template <class NameMap>
const char* DMStringResTemplate<NameMap>::getString(std::uint16_t id) const {
    // Slots past m_count can exist after growth but hold no text, so the bound is the count.
    if (id == 0 || id > m_count) return nullptr;
    return m_slots[id]->c_str();
}

template <class NameMap>
bool DMStringResTemplate<NameMap>::read(std::istream& in) {
    // Magic and version are checked before clear, so a block that is not a string table keeps the
    // current content; once entries are being read, any failure clears it.
    if (!readMagic(in, m_magic)) return false;
    std::uint16_t version = 0;
    if (!readU16(in, version) || version != kVersion) return false;
    clear();
    if (!readEntries(in) || !readMagic(in, m_magic)) {
        clear();
        return false;
    }
    return !in.fail() && !in.bad();
}

template <class NameMap>
bool DMStringResTemplate<NameMap>::readEntries(std::istream& in) {
    std::uint16_t count = 0;
    if (!readU16(in, count)) return false;
    // count + 1 slots would not fit the 16-bit capacity.
    if (count == kMaxCapacity) return false;
    if (count == 0) {
        m_capacity = 1;
        return true;
    }
    // When the stream can tell how much is left, a count needing more than kMinEntrySize bytes per
    // entry is rejected before allocating: 100 entries need at least 500 bytes.
    const std::optional<std::uint64_t> left = bytesLeftInStream(in);
    if (left && *left / kMinEntrySize < count) return false;

    m_slots.resize(count + 1u);
    std::string bytes;
    for (std::uint16_t id = 1; id <= count; ++id) {
        std::uint32_t length = 0;
        if (!readU32(in, length)) return false;
        // A writer always stores at least the zero byte that ends the text;
        // without it the text would run past its entry.
        if (length == 0 || !readBytes(in, length, bytes) || bytes.back() != '\0') return false;
        // The text ends at its first zero byte, so an entry "ab\0c\0" keeps only "ab".
        bytes.resize(std::strlen(bytes.c_str()));
        m_slots[id] = std::make_unique<std::string>(std::move(bytes));
        // Gives readBytes a fresh string after the move.
        bytes = std::string();
        // m_count grows with each good entry, so getString never reaches an unfilled slot, even
        // part-way through a read.
        m_count = id;
    }
    // Capacity equals the filled slots exactly, so the next addString has to grow the array.
    m_capacity = static_cast<std::uint16_t>(count + 1u);
    return true;
}

template <class NameMap>
void DMStringResTemplate<NameMap>::buildMap() {
    // Rebuilt from scratch, replacing any earlier map.
    m_map = std::make_unique<NameMap>();
    // A text stored twice maps to its last id.
    for (std::uint16_t id = 1; id <= m_count; ++id) (*m_map)[*m_slots[id]] = id;
}

template <class NameMap>
bool DMStringResTemplate<NameMap>::readAndPrepareForAddString(std::istream& in) {
    // read can fail without clearing (wrong magic or version); clearing here makes every failure
    // end with an empty table.
    if (!read(in)) {
        clear();
        return false;
    }
    buildMap();
    return true;
}

template <class NameMap>
int DMStringResTemplate<NameMap>::getStringResSize() const {
    int size = 0;
    // Each string counts its text plus its zero byte.
    for (std::uint16_t id = 1; id <= m_count; ++id) size += static_cast<std::uint16_t>(m_slots[id]->size() + 1);
    return size;
}

template <class NameMap>
std::uint32_t DMStringResTemplate<NameMap>::getHashValue() const {
    // Seeding with the count and rotating before each XOR makes the hash depend on order, so
    // swapping two texts usually changes it.
    std::uint32_t hash = m_count;
    for (std::uint16_t id = 1; id <= m_count; ++id)
        hash = rotateLeft(hash, 1) ^ DMStringFunctions::hash(m_slots[id]->c_str());
    return hash;
}

template <class NameMap>
bool DMStringResTemplate<NameMap>::write(std::ostream& out) const {
    // The results of the single writes are not checked; the stream state at the end reports a
    // failure in any of them.
    writeMagic(out, m_magic);
    writeU16(out, kVersion);
    writeU16(out, m_count);
    for (std::uint16_t id = 1; id <= m_count; ++id) writeString(*m_slots[id], out);
    writeMagic(out, m_magic);
    return !out.fail() && !out.bad();
}

template <class NameMap>
bool DMStringResTemplate<NameMap>::growSlots() {
    if (m_capacity == kMaxCapacity) return false;
    // Doubling stops at kMaxCapacity: 4096 becomes 8192, 16384, 32768 and then 65535 instead of
    // 65536.
    const unsigned doubled = 2u * m_capacity;
    m_capacity = static_cast<std::uint16_t>(doubled > kMaxCapacity ? kMaxCapacity : doubled);
    // resize keeps the existing pointers, so ids already handed out still resolve.
    m_slots.resize(m_capacity);
    return true;
}

template <class NameMap>
std::uint16_t DMStringResTemplate<NameMap>::addString(const std::string& text) {
    if (!m_map) {
        if (m_count > 0) {
            // Filled by a plain read: keep what was read and add behind it.
            buildMap();
        } else {
            m_map = std::make_unique<NameMap>();
            m_capacity = m_initialCapacity;
            m_slots.clear();
            m_slots.resize(m_capacity);
            // The recursive call finds the map in place and stores the empty text as id 1, so in a
            // table built this way real texts start at id 2.
            addString(std::string());
        }
    }
    // The stored text ends at its first zero byte, and so does its key.
    const std::string key(text.c_str());
    const auto found = m_map->find(key);
    if (found != m_map->end()) return found->second;
    // Slots run from 0 to capacity - 1 and slot 0 is reserved, so a count of capacity - 1 means
    // every slot is used: at 4095 of 4096 the table grows to 8192.
    if (m_count >= m_capacity - 1 && !growSlots()) {
        std::cerr << "*** DMStringResTemplate::addString() failed. ***" << std::endl;
        return 0;
    }
    const auto id = static_cast<std::uint16_t>(m_count + 1);
    m_map->emplace(key, id);
    m_slots[id] = std::make_unique<std::string>(key);
    m_count = id;
    return id;
}

template <class NameMap>
std::uint16_t DMStringResTemplate<NameMap>::getStringID(const std::string& text) const {
    if (!m_map) return 0;
    const auto found = m_map->find(text);
    return found == m_map->end() ? 0 : found->second;
}

// Matches the extern declaration in the header, so these member definitions are compiled once,
// here.
template class DMStringResTemplate<std::map<std::string, std::uint16_t>>;
