#include "datamodel/model/NDX.h"

#include "datamodel/model/NodeNameTable.h"
#include "services/BinaryStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

// Character classes of the text form: 1 may appear in a path text,
// 2 a one-character name ("/" and "^"), 4 the separator ".".
enum : std::uint16_t { kPathChar = 1, kOneCharName = 2, kSeparator = 4 };

struct NdxCharInfo {
    std::uint16_t mask[256] = {};
    constexpr NdxCharInfo() {
        for (int c = '0'; c <= '9'; ++c) mask[c] = kPathChar;
        for (int c = 'A'; c <= 'Z'; ++c) mask[c] = kPathChar;
        for (int c = 'a'; c <= 'z'; ++c) mask[c] = kPathChar;
        mask[static_cast<unsigned char>('$')] = kPathChar;
        mask[static_cast<unsigned char>('_')] = kPathChar;
        mask[static_cast<unsigned char>('.')] = kPathChar | kSeparator;
        mask[static_cast<unsigned char>('/')] = kPathChar | kOneCharName;
        mask[static_cast<unsigned char>('^')] = kPathChar | kOneCharName;
    }
};
constexpr NdxCharInfo ndxCharInfo;

bool isPathChar(char c) { return ndxCharInfo.mask[static_cast<unsigned char>(c)] & kPathChar; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number as atoi and atol read it, taken as a 16-bit value.
std::uint16_t leadingNumber16(const char* text) {
    return static_cast<std::uint16_t>(std::strtol(text, nullptr, 10));
}

// A row element of the safe form: the printed row number read back from
// the text's leading digits. Numbers that no element prints as give no
// element.
std::uint16_t rowElementFromText(const char* text) {
    unsigned row = 0;
    for (; isDigit(*text); ++text) {
        row = row * 10 + static_cast<unsigned>(*text - '0');
        if (row > 0xFFFFu - NDX::kEmptyRow) return 0;
    }
    return static_cast<std::uint16_t>(NDX::kEmptyRow + row);
}

}  // namespace

const NDX NDXBuffer::emptyNode;
NDXBuffer NDX::ndxBuffer;

NDX::NDX(std::uint16_t row) {
    m_elements[0] = row >= 1 && row <= kEmptyRow ? static_cast<std::uint16_t>(kEmptyRow + row) : 0;
    m_count = 1;
}

NDX::NDX(const char* text) { initByString(text); }

NDX::NDX(const std::string& text) { initByString(text.c_str()); }

NDX::NDX(const NDX& other) { assignElements(other.m_elements, other.m_count); }

NDX::NDX(NDX&& other) noexcept { *this = std::move(other); }

NDX::~NDX() { release(); }

NDX& NDX::operator=(const NDX& other) {
    if (this != &other) assignElements(other.m_elements, other.m_count);
    return *this;
}

NDX& NDX::operator=(NDX&& other) noexcept {
    if (this == &other) return *this;
    if (other.isInline()) {
        std::copy(other.m_elements, other.m_elements + other.m_count, m_elements);
        // The inline array always fits; a heap array here keeps its size.
    } else {
        release();
        m_elements = other.m_elements;
        m_capacity = other.m_capacity;
        other.m_elements = other.m_inline;
        other.m_capacity = kInlineCapacity;
    }
    m_count = other.m_count;
    other.m_count = 0;
    return *this;
}

NDX& NDX::operator=(const char* text) {
    m_count = 0;
    if (text) initByString(text);
    return *this;
}

void NDX::release() {
    if (!isInline()) delete[] m_elements;
    m_elements = m_inline;
    m_capacity = kInlineCapacity;
}

void NDX::reserve(std::uint16_t capacity) {
    if (capacity <= m_capacity) return;
    auto* elements = new std::uint16_t[capacity];
    std::copy(m_elements, m_elements + m_count, elements);
    if (!isInline()) delete[] m_elements;
    m_elements = elements;
    m_capacity = capacity;
}

void NDX::assignElements(const std::uint16_t* elements, std::uint16_t count) {
    m_count = 0;
    reserve(count);
    std::copy(elements, elements + count, m_elements);
    m_count = count;
}

void NDX::initByString(const char* text) {
    m_count = 0;
    if (!text || !*text) return;
    if (*text == '@') {
        *this = ndxBuffer.entry(leadingNumber16(text + 1));
        return;
    }
    // One element per separator that follows a byte of the path text; bytes
    // after the first one that cannot stand in a path add no segment.
    unsigned capacity = 1;
    for (const char* p = text; isPathChar(*p); ++p)
        if (p[1] == '.') ++capacity;
    capacity = std::min<unsigned>(capacity, kMaxCount);
    reserve(static_cast<std::uint16_t>(capacity));

    const NodeNameTable* names = NodeNameTable::instance();
    const char* position = text;
    while (m_count < capacity) {
        if (*position == '.') ++position;
        m_elements[m_count++] = *position == '$' ? leadingNumber16(position + 1) : names->getIndex(position);
        position = std::strchr(position, '.');
        if (!position) break;
    }
}

NDX& NDX::operator+=(const NDX& other) {
    const unsigned joint = std::min<unsigned>(unsigned(m_count) + other.m_count, kMaxCount);
    // Copy first: the other path may be this one.
    const std::uint16_t added = static_cast<std::uint16_t>(joint - m_count);
    if (joint > m_capacity) {
        auto* elements = new std::uint16_t[joint];
        std::copy(m_elements, m_elements + m_count, elements);
        std::copy(other.m_elements, other.m_elements + added, elements + m_count);
        if (!isInline()) delete[] m_elements;
        m_elements = elements;
        m_capacity = static_cast<std::uint16_t>(joint);
    } else {
        std::copy(other.m_elements, other.m_elements + added, m_elements + m_count);
    }
    m_count = static_cast<std::uint16_t>(joint);
    return *this;
}

void NDX::appendName(std::uint16_t element) {
    // A path cannot count beyond 65535 elements.
    if (m_count == kMaxCount) return;
    if (m_count == m_capacity) reserve(static_cast<std::uint16_t>(std::min<unsigned>(2u * m_capacity, kMaxCount)));
    m_elements[m_count++] = element;
}

void NDX::appendNum(std::uint16_t row) { appendName(static_cast<std::uint16_t>(kEmptyRow + row)); }

bool NDX::replace(std::uint16_t position, std::uint16_t value) {
    if (position >= m_count) return false;
    m_elements[position] = value;
    return true;
}

void NDX::reverse() { std::reverse(m_elements, m_elements + m_count); }

void NDX::reduceToFirstNames() {
    std::uint16_t i = 0;
    while (i < m_count && m_elements[i] >= 1 && m_elements[i] < kEmptyRow) ++i;
    m_count = i;
}

std::uint16_t NDX::getEmptyIndex() const {
    std::uint16_t i = 0;
    while (i < m_count && m_elements[i] != 0 && m_elements[i] != kEmptyRow) ++i;
    return i;
}

bool NDX::operator==(const NDX& other) const {
    return m_count == other.m_count && std::equal(m_elements, m_elements + m_count, other.m_elements);
}

bool NDX::operator<(const NDX& other) const {
    if (m_count != other.m_count) return m_count < other.m_count;
    for (std::uint16_t i = m_count; i-- > 0;)
        if (m_elements[i] != other.m_elements[i]) return m_elements[i] < other.m_elements[i];
    return false;
}

bool NDX::isValidNdxString(const char* text) {
    if (!text || !*text) return false;
    if (*text == '@') {
        for (const char* p = text + 1; *p; ++p)
            if (!isDigit(*p)) return false;
        return true;
    }
    for (const char* p = text; *p; ++p)
        if (!isPathChar(*p)) return false;
    return true;
}

std::string NDX::asString() const {
    std::string text;
    const NodeNameTable* names = NodeNameTable::instance();
    for (std::uint16_t i = 0; i < m_count; ++i) {
        if (i > 0) text += '.';
        const std::uint16_t element = m_elements[i];
        if (element > kEmptyRow) {
            text += std::to_string(element - kEmptyRow);
        } else if (const char* name = names->getName(element)) {
            text += name;
        }
    }
    return text;
}

std::ostream& NDX::print(std::ostream& out, std::uint16_t flags) const {
    out << '[';
    if ((flags & 3) == 3) {
        out << asString();
    } else {
        for (std::uint16_t i = 0; i < m_count; ++i) {
            if (i > 0 && (flags & 8)) out << '.';
            out << m_elements[i];
        }
    }
    return out << ']';
}

std::ostream& operator<<(std::ostream& out, const NDX& path) { return path.print(out, 25); }

bool NDX::writeBinary(std::ostream& out) const {
    if (m_count == kSafeMarker) return false;
    writeU16(out, m_count);
    for (std::uint16_t i = 0; i < m_count; ++i) writeU16(out, m_elements[i]);
    return out.good();
}

namespace {

// The text of one element in the safe form. Row elements print as their
// number (30000 as "0"); elements without a name as the empty text, which
// reads back as no element.
std::string safeText(const NodeNameTable& names, std::uint16_t element) {
    const char* name = names.getName(element);
    return name ? std::string(name) : std::string();
}

char* putLittleEndian(char* at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i, value >>= 8) *at++ = static_cast<char>(value & 0xFF);
    return at;
}

// Up to this length an element's text is read into a buffer on the stack:
// names are short, and a file holds a path per stored value.
constexpr std::uint32_t kLocalTextBytes = 64;

// The element of one stored text of the safe form: texts starting with a
// digit are rows, others names (looked up by the text up to a zero byte,
// entered whole when the table does not know them). False when the text
// cannot be read, as readString refuses it.
bool readSafeElement(std::istream& in, NodeNameTable& names, std::uint16_t& element) {
    char local[kLocalTextBytes];
    std::string spill;
    std::size_t length = 0;
    char* text = readStoredText(in, local, sizeof local, spill, length);
    if (!text) return false;
    // The stored zero byte ends the text, whatever it holds.
    text[length] = '\0';
    if (isDigit(text[0])) {
        element = rowElementFromText(text);
    } else {
        element = names.getIndex(text);
        if (element == 0) element = names.define(std::string(text, length));
    }
    return in.good();
}

}  // namespace

bool NDX::writeSafe(std::ostream& out) const {
    // The marker, the count and each element as a stored string, gathered
    // and written at once: a save writes one path per stored value.
    const NodeNameTable& names = *NodeNameTable::instance();
    std::size_t size = 4;
    for (std::uint16_t i = 0; i < m_count; ++i) {
        const char* name = names.getName(m_elements[i]);
        size += 5 + (name ? std::strlen(name) : 0);
    }
    char local[512];
    std::string spill;
    char* const bytes = size <= sizeof local ? local : (spill.resize(size), &spill[0]);
    char* at = putLittleEndian(bytes, kSafeMarker, 2);
    at = putLittleEndian(at, m_count, 2);
    for (std::uint16_t i = 0; i < m_count; ++i) {
        // A row element's number lives in one shared buffer: it is read
        // again rather than kept from the first pass.
        const char* name = names.getName(m_elements[i]);
        const std::size_t length = name ? std::strlen(name) : 0;
        at = putLittleEndian(at, static_cast<std::uint32_t>(length + 1), 4);
        if (length) std::memcpy(at, name, length);
        at += length;
        *at++ = '\0';
    }
    out.write(bytes, static_cast<std::streamsize>(size));
    return out.good();
}

unsigned NDX::getSafeBinaryStoreSize() const {
    const NodeNameTable& names = *NodeNameTable::instance();
    unsigned size = 4;
    for (std::uint16_t i = 0; i < m_count; ++i) size += getBinaryStoreSize(safeText(names, m_elements[i]));
    return size;
}

bool NDX::read(std::istream& in) {
    m_count = 0;
    std::uint16_t first = 0;
    if (!readU16(in, first)) return false;
    const bool safe = first == kSafeMarker;
    std::uint16_t count = first;
    if (safe && !readU16(in, count)) return false;
    if (count > kMaxStoredCount) {
        in.setstate(std::ios::failbit);
        return false;
    }
    if (count > m_capacity) {
        // Every element needs at least two bytes (a plain element) or five
        // (a stored text); a count the stream cannot hold is refused before
        // anything is allocated. Short paths fit inline and skip the check.
        const std::optional<std::uint64_t> left = bytesLeftInStream(in);
        if (left && *left / (safe ? 5u : 2u) < count) {
            in.setstate(std::ios::failbit);
            return false;
        }
        reserve(count);
    }
    if (safe) {
        NodeNameTable& names = *NodeNameTable::instance();
        for (std::uint16_t i = 0; i < count; ++i) {
            if (!readSafeElement(in, names, m_elements[m_count])) {
                m_count = 0;
                in.setstate(std::ios::failbit);
                return false;
            }
            ++m_count;
        }
    } else {
        for (std::uint16_t i = 0; i < count; ++i) {
            if (!readU16(in, m_elements[i])) {
                m_count = 0;
                return false;
            }
        }
        m_count = count;
    }
    if (!in.good()) m_count = 0;
    return in.good();
}

bool NDXBuffer::read(std::istream& in) {
    clear();
    std::uint16_t count = 0;
    if (!readU16(in, count)) return false;
    const std::optional<std::uint64_t> left = bytesLeftInStream(in);
    if (left && *left / 2 < count) return false;
    m_entries.resize(count);
    for (NDX& entry : m_entries) {
        if (!entry.read(in)) {
            clear();
            return false;
        }
    }
    return in.good();
}

void NDXBuffer::clear() { std::vector<NDX>().swap(m_entries); }
