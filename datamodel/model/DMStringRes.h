#pragma once
// The string table of a content file, stored as the "DMSR" block: every text
// of the file is kept once and referred to by a 16-bit string id; id 0 means
// "no text". Readers load the block and resolve ids; a writer builds the
// table with addString, which never stores the same text twice.
//
// Stored form (little-endian): "DMSR" and a zero byte, u16 version 256,
// u16 count n, n entries of u32 length (text + zero byte) and the bytes,
// then "DMSR" and a zero byte again. Entry k is the text of id k.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DMStringResInterface {
public:
    virtual ~DMStringResInterface() = default;
    virtual void clear() = 0;
    virtual const char* getString(std::uint16_t id) const = 0;
    virtual bool read(std::istream& in) = 0;
    virtual int size() const = 0;
    virtual bool isValidStringResID(std::uint16_t id) const = 0;
};

class DMStringResTemplateBase : public DMStringResInterface {
public:
    DMStringResTemplateBase() : m_magic("DMSR") {}

protected:
    const char* m_magic;
};

// The table itself, over the type of its map from text to id.
template <class NameMap>
class DMStringResTemplate : public DMStringResTemplateBase {
public:
    static constexpr std::uint16_t kVersion = 256;
    static constexpr std::uint16_t kInitialCapacity = 4096;
    // Ids are 16-bit and slot 0 is reserved: at most 65534 strings.
    static constexpr std::uint16_t kMaxCapacity = 0xFFFF;

    DMStringResTemplate() = default;
    ~DMStringResTemplate() override;
    DMStringResTemplate(const DMStringResTemplate&) = delete;
    DMStringResTemplate& operator=(const DMStringResTemplate&) = delete;

    // Frees every text and drops the map.
    void clear() override;
    // The text of an id; null for 0 and for ids above the count. The text
    // stays where it is until the table is cleared or destroyed.
    const char* getString(std::uint16_t id) const override;
    // Replaces the content by the block at the stream's position. A wrong
    // leading magic or version leaves the table as it was; a damaged or cut
    // block (no closing magic, a count of 65535, an entry of length 0 or
    // without its zero byte) leaves it empty.
    bool read(std::istream& in) override;
    int size() const override { return m_count; }
    bool isValidStringResID(std::uint16_t id) const override { return id >= 1 && id <= m_count; }

    // read, then prepares the table for addString; cleared on failure.
    virtual bool readAndPrepareForAddString(std::istream& in);
    // The text bytes of the block: the sum of length + 1 over all strings.
    virtual int getStringResSize() const;
    virtual std::uint32_t getHashValue() const;
    virtual bool write(std::ostream& out) const;
    // The id of the text (up to its first zero byte), adding it when it is
    // new; 0 when the table is full. A new table first receives the empty
    // text as id 1.
    virtual std::uint16_t addString(const std::string& text);
    // The id of a text through the map; 0 when the table has no map (after
    // a plain read) or does not hold the text.
    virtual std::uint16_t getStringID(const std::string& text) const;

private:
    bool readEntries(std::istream& in);
    void buildMap();
    bool growSlots();

    std::uint16_t m_initialCapacity = kInitialCapacity;
    // Slot i holds the text of id i; slot 0 is always "no text". Each text
    // is a heap object of its own, so growing the slot array moves no text.
    std::vector<std::unique_ptr<std::string>> m_slots;
    std::uint16_t m_count = 0;
    std::unique_ptr<NameMap> m_map;
    std::uint16_t m_capacity = 0;
};

extern template class DMStringResTemplate<std::map<std::string, std::uint16_t>>;

class DMStringRes : public DMStringResTemplate<std::map<std::string, std::uint16_t>> {};
