#pragma once
// Node paths: a short sequence of 16-bit elements, each one step from a
// starting node. 0 is no element (an unresolved segment), 1 the root "/",
// 2 the owner "^", 3 to 29999 a name id of the node-name table, 30000 the
// empty row index still to be filled in, and 30000 + n row n. A path means
// something only together with the node-name table whose ids it holds; the
// safe byte form stores names instead of ids.
//
// Paths are copied for nearly every node access, so short paths keep their
// elements inside the object and need no allocation.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class NDXBuffer;

class NDX {
public:
    static constexpr std::uint16_t kRoot = 1;
    static constexpr std::uint16_t kOwner = 2;
    static constexpr std::uint16_t kEmptyRow = 30000;
    static constexpr std::uint16_t kSafeMarker = 0xFFFF;
    // The longest path a file may hold. Trees are a few dozen levels deep,
    // and a path is walked one element per call, so a longer path can only
    // be damage that would exhaust the stack.
    static constexpr std::uint16_t kMaxStoredCount = 1024;

    NDX() = default;
    // One row element: 30000 + n for n from 1 to 30000, else 0.
    explicit NDX(std::uint16_t row);
    // Parsed from the text form; "@" and a number k is a copy of entry k of
    // ndxBuffer (the empty path when there is no such entry).
    NDX(const char* text);
    NDX(const std::string& text);
    NDX(const NDX& other);
    NDX(NDX&& other) noexcept;
    ~NDX();

    NDX& operator=(const NDX& other);
    NDX& operator=(NDX&& other) noexcept;
    // A null text makes the path empty.
    NDX& operator=(const char* text);

    // Appends the other path's elements.
    NDX& operator+=(const NDX& other);
    // Appends the value as one element, whatever it is.
    void appendName(std::uint16_t element);
    // Appends the row element 30000 + n, without a range check.
    void appendNum(std::uint16_t row);
    // Puts the value at the 0-based position; false, and no change, when the
    // position is not below the count.
    bool replace(std::uint16_t position, std::uint16_t value);
    void reverse();
    // Cuts the path before its first element that is no name id (outside 1
    // to 29999).
    void reduceToFirstNames();
    // The 0-based position of the first element that is 0 or 30000; the
    // count when there is none.
    std::uint16_t getEmptyIndex() const;

    std::uint16_t count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // The element at a 0-based position below count().
    std::uint16_t operator[](std::uint16_t position) const { return m_elements[position]; }

    bool operator==(const NDX& other) const;
    bool operator!=(const NDX& other) const { return !(*this == other); }
    // Shorter paths first; paths of equal length are compared from their
    // last element towards the first.
    bool operator<(const NDX& other) const;

    // A text that parses as a path: "@" with nothing but digits after it,
    // or made only of "$", ".", "/", "^", "_", ASCII letters and digits.
    static bool isValidNdxString(const char* text);

    // The elements joined by "."; names through the node-name table (nothing
    // for an unknown id), row elements as their row number.
    std::string asString() const;
    // "[" ... "]" around the text form when flags & 3 is 3, else around the
    // element values, separated by "." when flags & 8 is set.
    std::ostream& print(std::ostream& out, std::uint16_t flags) const;

    // Plain form: u16 count and the elements. False, writing nothing, for a
    // path of 65535 elements, whose count would read back as the safe
    // form's marker.
    bool writeBinary(std::ostream& out) const;
    // Safe form: u16 0xFFFF, u16 count and each element's text as a stored
    // string, independent of the ids of the table that wrote it. Elements
    // without a name are written as the empty text.
    bool writeSafe(std::ostream& out) const;
    unsigned getSafeBinaryStoreSize() const;
    // Reads either form. Names of the safe form that the current table does
    // not hold are added to it; row numbers stay row elements. On failure
    // (also for more than kMaxStoredCount elements) the path is empty.
    bool read(std::istream& in);

    static NDXBuffer ndxBuffer;

private:
    static constexpr std::uint16_t kInlineCapacity = 8;
    static constexpr std::uint16_t kMaxCount = 0xFFFF;

    bool isInline() const { return m_elements == m_inline; }
    void initByString(const char* text);
    void assignElements(const std::uint16_t* elements, std::uint16_t count);
    // Makes room for at least `capacity` elements, keeping the current ones.
    void reserve(std::uint16_t capacity);
    void release();

    std::uint16_t m_inline[kInlineCapacity] = {};
    std::uint16_t* m_elements = m_inline;
    std::uint16_t m_capacity = kInlineCapacity;
    std::uint16_t m_count = 0;
};

// Debug output with the element values separated by ".", such as
// "[1.345.30002]".
std::ostream& operator<<(std::ostream& out, const NDX& path);

// The schema's prepared paths that "@" texts refer to by number.
class NDXBuffer {
public:
    // Clears the buffer and reads a u16 count and that many paths; on
    // failure the buffer is left empty.
    bool read(std::istream& in);
    void clear();

    std::uint16_t count() const { return static_cast<std::uint16_t>(m_entries.size()); }
    // Entry k, or emptyNode when k is not below the count.
    const NDX& entry(std::uint16_t k) const { return k < m_entries.size() ? m_entries[k] : emptyNode; }

    static const NDX emptyNode;

private:
    std::vector<NDX> m_entries;
};
