#include "datamodel/model/NodeNameTable.h"

#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"

#include <QSaveFile>
#include <QString>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

const char kMarker[] = "#NDX#";
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kInitialSlots = 64;
// A stored name is at least its u32 count and its zero byte.
constexpr std::uint64_t kMinStoredName = 5;

// FNV-1a: names are short, so a byte loop beats block hashes; the final
// fold brings the high bits into the low ones the index masks.
constexpr std::uint32_t kHashBasis = 2166136261u;
inline std::uint32_t hashStep(std::uint32_t hash, char c) { return (hash ^ static_cast<unsigned char>(c)) * 16777619u; }
inline std::uint32_t hashFinish(std::uint32_t hash) { return hash ^ (hash >> 16); }

std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = kHashBasis;
    for (const char c : name) hash = hashStep(hash, c);
    return hashFinish(hash);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits and "_" of ASCII only: the program runs in the "C" locale,
// where no byte from 128 up is a letter.
bool isNameChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The leading number as atoi reads it, taken as a 16-bit value. strtol
// saturates instead of overflowing on absurdly long digit runs.
std::uint16_t leadingNumber16(const char* text) {
    return static_cast<std::uint16_t>(static_cast<int>(std::strtol(text, nullptr, 10)));
}

}  // namespace

NodeNameTable* NodeNameTable::sm_pInstance = nullptr;
std::uint64_t NodeNameTable::sm_resets = 0;

NodeNameTable::NodeNameTable() { init(); }

// The index holds ids and hashes only, so a plain copy is a sound table.
NodeNameTable::NodeNameTable(const NodeNameTable& other) = default;
NodeNameTable& NodeNameTable::operator=(const NodeNameTable& other) {
    m_names = other.m_names;
    m_slots = other.m_slots;
    m_generation = other.m_generation;
    m_modified = other.m_modified;
    ++sm_resets;
    return *this;
}

NodeNameTable::~NodeNameTable() { deleteBuffers(); }

NodeNameTable* NodeNameTable::instance() {
    if (!sm_pInstance) sm_pInstance = new NodeNameTable;
    return sm_pInstance;
}

void NodeNameTable::cleanUp() {
    if (sm_pInstance) sm_pInstance->deleteBuffers();
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void NodeNameTable::init() {
    deleteBuffers();
    addNewName("/");
    addNewName("^");
}

std::uint16_t NodeNameTable::lookUp(std::string_view name) const { return lookUp(name, nameHash(name)); }

std::uint16_t NodeNameTable::lookUp(std::string_view name, std::uint32_t hash) const {
    if (m_slots.empty()) return 0;
    const std::size_t mask = m_slots.size() - 1;
    // The table is never full, so the probe always reaches a free place.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.id == 0) return 0;
        if (slot.hash == hash && m_names[slot.id - 1u] == name) return slot.id;
    }
}

void NodeNameTable::insertSlot(std::uint32_t hash, std::uint16_t id) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].id != 0) i = (i + 1) & mask;
    m_slots[i] = Slot{hash, id};
}

void NodeNameTable::growSlots(std::size_t names) {
    std::size_t capacity = m_slots.empty() ? kInitialSlots : m_slots.size();
    while (capacity < 2 * names) capacity *= 2;
    if (capacity == m_slots.size()) return;
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.id != 0) insertSlot(slot.hash, slot.id);
}

std::uint16_t NodeNameTable::getIndex(const char* text) const {
    if (!text || !*text) return 0;
    if (*text == '/') return 1;
    if (*text == '^') return 2;
    if (isDigit(*text)) {
        const std::uint16_t number = leadingNumber16(text);
        return number >= 1 && number < kFirstRowElement ? static_cast<std::uint16_t>(kFirstRowElement + number) : 0;
    }
    // The name is hashed while its end is sought: one pass over its bytes.
    std::uint32_t hash = kHashBasis;
    const char* end = text;
    for (; isNameChar(*end); ++end) hash = hashStep(hash, *end);
    return lookUp(std::string_view(text, static_cast<std::size_t>(end - text)), hashFinish(hash));
}

const char* NodeNameTable::getName(std::uint16_t id) const {
    if (id > m_names.size()) {
        if (id < kFirstRowElement) return nullptr;
        static char number[8];
        const std::to_chars_result written =
            std::to_chars(number, number + sizeof number - 1, static_cast<unsigned>(id - kFirstRowElement));
        *written.ptr = '\0';
        return number;
    }
    if (id == 0) return nullptr;
    return m_names[id - 1u].c_str();
}

std::uint16_t NodeNameTable::define(const std::string& name) {
    if (name.empty()) return 0;
    if (name[0] == '$') {
        const std::uint16_t id = leadingNumber16(name.c_str() + 1);
        return id < m_names.size() ? id : 0;
    }
    const std::uint16_t id = getIndex(name.c_str());
    if (id > kFirstRowElement) return 0;
    if (id != 0) return id;
    const std::uint16_t held = lookUp(name);
    return held != 0 ? held : addNewName(name);
}

std::uint16_t NodeNameTable::addNewName(const std::string& name) {
    // Ids from 30000 up would be taken for row numbers by every path.
    if (m_names.size() >= kMaxNames) return 0;
    m_modified = true;
    const std::uint16_t held = lookUp(name);
    if (held != 0) return held;
    const auto id = static_cast<std::uint16_t>(m_names.size() + 1);
    growSlots(id);
    m_names.push_back(name);
    insertSlot(nameHash(name), id);
    return id;
}

void NodeNameTable::resizeNameStrings(unsigned entries) {
    m_names.reserve(entries);
    growSlots(entries);
}

void NodeNameTable::deleteBuffers() {
    ++sm_resets;
    std::vector<Slot>().swap(m_slots);
    std::vector<std::string>().swap(m_names);
}

bool NodeNameTable::write(std::ostream& out) const {
    writeString(kMarker, out);
    writeU16(out, kVersion);
    writeU32(out, m_modified ? m_generation + 1 : m_generation);
    writeU32(out, static_cast<std::uint32_t>(m_names.size()));
    for (const std::string& name : m_names) writeString(name, out);
    return out.good();
}

bool NodeNameTable::read(std::istream& in) {
    deleteBuffers();
    std::string marker;
    if (readStringFromStream(in, marker, sizeof kMarker) == 0 || !in.good() || marker != kMarker) return false;
    std::uint16_t version = 0;
    if (!readU16(in, version) || version != kVersion) return false;
    std::uint32_t generation = 0;
    std::uint32_t count = 0;
    if (!readU32(in, generation) || !readU32(in, count)) return false;
    if (count > kMaxNames) return false;
    const std::optional<std::uint64_t> left = bytesLeftInStream(in);
    if (left && *left / kMinStoredName < count) return false;
    resizeNameStrings(count);
    std::string name;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A cut stream, or a name listed twice (its later ids would all
        // shift), is a damaged table: nothing of it is kept.
        if (!readString(name, in) || lookUp(name) != 0 || addNewName(name) == 0) {
            deleteBuffers();
            return false;
        }
    }
    m_generation = generation;
    m_modified = false;
    return true;
}

bool NodeNameTable::write(const DMFileName& file) const {
    std::ostringstream bytes;
    if (!write(bytes)) return false;
    const std::string content = bytes.str();
    QSaveFile out(QString::fromUtf8(CrossPlatformApi::fileSystemEncoding(file.compose()).c_str()));
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool NodeNameTable::read(const DMFileName& file) {
    if (!file.exists()) return false;
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(file.compose()), std::ios::in | std::ios::binary);
    if (!in) return false;
    return read(in);
}
