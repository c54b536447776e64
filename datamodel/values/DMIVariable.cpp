/*
 * Keeps scope chains of named variables. Each table maps names to shared values and points to a
 * parent that is not owned. Look-ups walk from this table up through the parents, while
 * definitions and removals touch only this table. Every change to which entries exist, or to the
 * parent link, bumps one process-wide counter, so callers holding pointers from lookup() can tell
 * when those pointers may be stale. The binary form stores only this table's entries, and a
 * reference is written as its current value.
 */
#include "datamodel/values/DMIVariable.h"

#include "datamodel/values/DMException.h"
#include "services/BinaryStream.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace {

// Every entry made here owns a fresh copy of the value and is not a reference, so it shares
// nothing with the source.
DMIVariable::VarTabContentType ownedEntry(const DataType& value) {
    return DMIVariable::VarTabContentType{false, std::make_shared<DataType>(value)};
}

// The stored count is 16 bits.
constexpr std::size_t kMaxStoredEntries = 0xFFFF;

}  // namespace

// One counter for all tables. It only grows, and callers compare two readings of it rather than
// any single value.
std::uint64_t DMIVariable::sm_layoutGeneration = 0;

DMIVariable::DMIVariable(DMIVariable* parent) : m_pParent(parent) {}

DMIVariable::DMIVariable(const DMIVariable& other, bool withParent)
    : m_pParent(withParent ? other.m_pParent : nullptr) {
    // References in the source become independent copies here, because copyEntriesFrom goes
    // through ownedEntry.
    copyEntriesFrom(other);
}

DMIVariable& DMIVariable::operator=(const DMIVariable& other) {
    if (this != &other) copyEntriesFrom(other);
    return *this;
}

// A dying table invalidates any pointers that lookup() handed out into it, so its destruction
// counts as a layout change.
DMIVariable::~DMIVariable() { layoutChanged(); }

// The copy is built in a separate map and swapped in. If copying throws, this table keeps its old
// entries.
void DMIVariable::copyEntriesFrom(const DMIVariable& other) {
    Table copy;
    for (const auto& [name, entry] : other.m_table) copy.emplace(name, ownedEntry(*entry.m_pValue));
    m_table.swap(copy);
    layoutChanged();
}

DMIVariable* DMIVariable::setGlobalVar(DMIVariable* parent) {
    DMIVariable* previous = m_pParent;
    m_pParent = parent;
    layoutChanged();
    return previous;
}

// The first table in the chain that holds the name wins, so a local name hides the same name in
// any parent.
DMIVariable::VarTabContentType* DMIVariable::find(std::string_view name) {
    for (DMIVariable* table = this; table; table = table->m_pParent) {
        const auto it = table->m_table.find(name);
        if (it != table->m_table.end()) return &it->second;
    }
    return nullptr;
}

const DMIVariable::VarTabContentType* DMIVariable::find(std::string_view name) const {
    // The const overload reuses the mutable walk. Nothing is written through the result.
    return const_cast<DMIVariable*>(this)->find(name);
}

DataType* DMIVariable::lookup(std::string_view name) {
    VarTabContentType* entry = find(name);
    return entry ? entry->m_pValue.get() : nullptr;
}

const DataType* DMIVariable::lookup(std::string_view name) const {
    const VarTabContentType* entry = find(name);
    return entry ? entry->m_pValue.get() : nullptr;
}

DataType DMIVariable::get(const std::string& name) const {
    const VarTabContentType* entry = find(name);
    return entry ? *entry->m_pValue : DataType();
}

// Unlike get(), a missing name cannot yield a default here because a reference must point at
// stored data, so it throws.
DataType& DMIVariable::getRef(const std::string& name) {
    VarTabContentType* entry = find(name);
    if (!entry) throw DMException("Referenz auf undefinierte Variable wurde angefordert");
    return *entry->m_pValue;
}

std::uint16_t DMIVariable::isDefined(const std::string& name) const {
    // Level 1 is this table, and each step to a parent adds one. The loop increments level
    // together with table, so the returned level matches the table that held the name.
    std::uint16_t level = 1;
    for (const DMIVariable* table = this; table; table = table->m_pParent, ++level)
        if (table->m_table.count(name)) return level;
    return 0;
}

DMIVariable::VarTabContentType* DMIVariable::getVarTabContent(const std::string& name) {
    // The caller may give the entry another value.
    layoutChanged();
    return find(name);
}

const DMIVariable::VarTabContentType* DMIVariable::getVarTabContent(const std::string& name) const {
    return find(name);
}

std::uint16_t DMIVariable::count() const {
    // Counts are summed recursively up the chain and then cast to 16 bits.
    return static_cast<std::uint16_t>(countLocal() + (m_pParent ? m_pParent->count() : 0));
}

std::uint16_t DMIVariable::countLocal() const { return static_cast<std::uint16_t>(m_table.size()); }

std::string DMIVariable::getVarName(std::uint16_t n) const {
    if (n == 0) return std::string();
    std::size_t number = n;
    for (const DMIVariable* table = this; table; table = table->m_pParent) {
        // Map order decides the numbering. With two local names and n = 3, the loop subtracts 2
        // and takes the parent's first name.
        if (number <= table->m_table.size()) return std::next(table->m_table.begin(), static_cast<long>(number - 1))->first;
        number -= table->m_table.size();
    }
    return std::string();
}

bool DMIVariable::define(const std::string& name, std::uint8_t kind) {
    // Kinds above NODE are refused before a default is built, so define("x", 10) returns false.
    if (kind > DataType::NODE) return false;
    return defineValue(name, DataType::getDefaultValue(kind));
}

bool DMIVariable::defineValue(const std::string& name, const DataType& value) {
    // Only this table is checked, so a parent's variable of the same name becomes shadowed rather
    // than refused.
    if (m_table.count(name)) return false;
    m_table.emplace(name, ownedEntry(value));
    layoutChanged();
    return true;
}

bool DMIVariable::redefineValue(const std::string& name, const DataType& value) {
    // Copied before the entry changes: the value may be the entry's own.
    VarTabContentType entry = ownedEntry(value);
    m_table[name] = std::move(entry);
    layoutChanged();
    return true;
}

bool DMIVariable::defineReference(const std::string& name, const std::string& target, DMIVariable* other) {
    if (m_table.count(name)) return false;
    // The target is searched in `other` first. When `other` is null or lacks the name, the search
    // falls back to this chain.
    const VarTabContentType* found = other ? other->find(target) : nullptr;
    if (!found) found = find(target);
    if (!found) return false;
    // The new entry shares the found shared_ptr. Writes through either name change the same
    // DataType, and the value lives as long as either entry holds it.
    m_table.emplace(name, VarTabContentType{true, found->m_pValue});
    layoutChanged();
    return true;
}

bool DMIVariable::modify(const std::string& name, const DataType& value) {
    VarTabContentType* entry = find(name);
    if (!entry) return false;
    // The assignment writes into the shared value rather than replacing the entry, so every
    // reference to this variable sees the new value.
    DataType& stored = *entry->m_pValue;
    if (stored.getType() == value.getType()) {
        stored = value;
        return true;
    }
    // An INT is the only widening accepted. A DOUBLE into an INT variable, or any other mismatch,
    // leaves the value unchanged and returns false.
    if (stored.getType() == DataType::DOUBLE && value.getType() == DataType::INT) {
        stored = static_cast<double>(value.getInt());
        return true;
    }
    return false;
}

bool DMIVariable::modifyTypeAndValue(const std::string& name, const DataType& value) {
    VarTabContentType* entry = find(name);
    if (!entry) return false;
    // A reference becomes a value of its own; the referred value stays.
    *entry = ownedEntry(value);
    layoutChanged();
    return true;
}

bool DMIVariable::step(const std::string& name, int direction) {
    VarTabContentType* entry = find(name);
    if (!entry) return false;
    DataType& value = *entry->m_pValue;
    switch (value.getType()) {
    case DataType::INT:
    // DataType(direction) is an INT, so a DOUBLE variable adds 1.0 or -1.0 through the mixed-kind
    // operator.
    case DataType::DOUBLE: value += DataType(direction); return true;
    case DataType::DATE:
        // An empty date is not valid(), so it stays empty, yet the call still reports success.
        if (value.valid()) value += DataType(direction);
        return true;
    default: return false;
    }
}

bool DMIVariable::increment(const std::string& name) { return step(name, 1); }

bool DMIVariable::decrement(const std::string& name) { return step(name, -1); }

bool DMIVariable::undefine(const std::string& name) {
    // The counter moves even if the name was absent and nothing is erased.
    layoutChanged();
    return m_table.erase(name) != 0;
}

bool DMIVariable::undefineAll() {
    m_table.clear();
    layoutChanged();
    return true;
}

void DMIVariable::print(std::ostream& out) const {
    for (const auto& [name, entry] : m_table) {
        const DataType& value = *entry.m_pValue;
        // Each value is shown formatted with two places. DOUBLE and CURRENCY also get their
        // full-precision text so that rounding does not hide digits.
        out << name << " = " << value.asString(true, 2);
        if (value.getType() == DataType::DOUBLE || value.getType() == DataType::CURRENCY)
            out << " (" << value.asPreciseString() << ")";
        out << std::endl;
    }
    if (m_pParent) {
        out << " ---- global ----" << std::endl;
        m_pParent->print(out);
    }
}

bool DMIVariable::write(std::ostream& out) const {
    // A larger table would write a count that wraps and could not be read.
    if (m_table.size() > kMaxStoredEntries) return false;
    // The count written is of this table alone, matching what read() restores.
    if (!writeString(DMIV_HEADER_STRING, out) || !writeU16(out, countLocal())) return false;
    for (const auto& [name, entry] : m_table)
        if (!writeString(name, out) || !entry.m_pValue->write(out)) return false;
    return out.good();
}

bool DMIVariable::read(std::istream& in) {
    // The tag is compared before anything is read into the table.
    const std::uint32_t tagSize = sizeof DMIV_HEADER_STRING;
    std::uint32_t count32;
    std::string tag;
    if (!readU32(in, count32) || count32 != tagSize || !readBytes(in, tagSize, tag) ||
        std::memcmp(tag.data(), DMIV_HEADER_STRING, tagSize) != 0)
        return false;

    // A file whose tag matches replaces the whole table, even if a later entry fails and leaves it
    // partly filled.
    m_table.clear();
    layoutChanged();
    std::uint16_t count;
    if (!readU16(in, count)) return false;
    for (unsigned i = 0; i < count; ++i) {
        std::string name;
        if (!readString(name, in)) return false;
        DataType value;
        const DataType::ReadResult result = value.readStored(in);
        // A name that appears twice in the stream makes defineValue refuse, and the read stops
        // there.
        if (!defineValue(name, value)) return false;
        // After a value of unknown length the stream cannot be followed.
        if (result == DataType::READ_FAILED) return false;
    }
    return in.good();
}

unsigned DMIVariable::getBinaryStoreSize() const {
    // The 2 is the 16-bit entry count that write() puts after the tag.
    unsigned total = ::getBinaryStoreSize(DMIV_HEADER_STRING) + 2;
    for (const auto& [name, entry] : m_table) total += ::getBinaryStoreSize(name) + entry.m_pValue->getBinaryStoreSize();
    return total;
}
