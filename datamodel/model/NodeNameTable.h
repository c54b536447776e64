#pragma once
// The process-wide table of node names. Nodes and node paths hold 16-bit
// name ids; this table maps names to ids and back. Ids 1 and 2 are always
// "/" (the root) and "^" (the owner); ids from 30000 up are not names but
// row elements of paths, so the table holds at most 29999 names.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class DMFileName;

class NodeNameTable {
public:
    // Ids from this value up are row elements (30000 + row number).
    static constexpr std::uint16_t kFirstRowElement = 30000;
    static constexpr std::uint16_t kMaxNames = kFirstRowElement - 1;

    NodeNameTable();
    NodeNameTable(const NodeNameTable& other);
    NodeNameTable& operator=(const NodeNameTable& other);
    ~NodeNameTable();

    // The process-wide table, created on first use.
    static NodeNameTable* instance();
    // Destroys the process-wide table; the next use creates a new one.
    static void cleanUp();

    // Removes all names and enters "/" and "^" again as ids 1 and 2.
    void init();

    // The id of the leading segment of the text: 1 for "/", 2 for "^",
    // 30000 + n for a leading number n from 1 to 29999, else the id of the
    // leading run of letters, digits and "_"; 0 when there is none.
    // Never adds a name.
    std::uint16_t getIndex(const char* text) const;
    // The text of an id; for an id from 30000 up the decimal row number
    // (held in one static buffer that the next such call overwrites); null
    // for 0 and for ids that name nothing.
    const char* getName(std::uint16_t id) const;
    // The id of a name, adding the whole text as a new name when neither
    // the lookup nor the index knows it. 0 for the empty text, for row
    // numbers, for "$" numbers that are not below the name count and when
    // the table is full.
    std::uint16_t define(const std::string& name);
    // Adds a name the table does not hold under the next id and returns
    // that id; 0 when the next id would reach the row elements.
    std::uint16_t addNewName(const std::string& name);
    // Makes room for at least that many names without rehashing.
    void resizeNameStrings(unsigned entries);
    // Removes all names (generation and modified flag stay).
    void deleteBuffers();

    // The "#NDX#" block: marker, version 1, generation, count and the names
    // in id order.
    bool write(std::ostream& out) const;
    bool read(std::istream& in);
    // A file holding exactly the stream form.
    bool write(const DMFileName& file) const;
    bool read(const DMFileName& file);

    std::uint16_t nameCount() const { return static_cast<std::uint16_t>(m_names.size()); }
    // Counts the times any table lost its names or took another's: an id
    // found for a name stays that name's while this stays the same (names
    // are otherwise only added, under new ids).
    static std::uint64_t resets() { return sm_resets; }
    std::uint32_t generation() const { return m_generation; }
    bool isModified() const { return m_modified; }

    static NodeNameTable* sm_pInstance;

private:
    // One place of the open-addressed index: the id of a name (0 for a
    // free place) and the hash of that name, so that most mismatches are
    // told apart without comparing texts.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint16_t id = 0;
    };

    std::uint16_t lookUp(std::string_view name) const;
    std::uint16_t lookUp(std::string_view name, std::uint32_t hash) const;
    void insertSlot(std::uint32_t hash, std::uint16_t id);
    void growSlots(std::size_t names);

    // The name of id n at place n - 1.
    std::vector<std::string> m_names;
    // Every formula resolves its names here: a flat table probed linearly,
    // its size a power of two and at most half full.
    std::vector<Slot> m_slots;
    std::uint32_t m_generation = 0;
    bool m_modified = false;
    static std::uint64_t sm_resets;
};
