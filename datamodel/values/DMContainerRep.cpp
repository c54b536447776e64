/*
 * Implements the three container representations behind DMContainerType. ARRAY and LIST share
 * DMContainerSequence, which keeps elements in position order and differs per kind only in
 * storage, growth, names and error text. STRUCT keeps a name-ordered map, so its positions follow
 * name order. Every kind stores a u16 count followed by its elements, and STRUCT puts each name
 * before its value. The base class supplies tree and script rendering by position, plus by-string
 * and by-key access that throws unless a kind overrides it.
 */
#include "datamodel/values/DMContainerRep.h"

#include "datamodel/values/DMException.h"
#include "services/BinaryStream.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>

namespace {

// Elements are read one by one; a count from the file reserves no more
// than this in advance, so a lying count costs nothing.
constexpr std::size_t kReserveLimit = 1024;

// STRUCT is not a DMContainerSequence and has no indexError override, so its message lives here
// for at() and the merge in operator+=.
const std::string& structIndexError() {
    static const std::string text = "Meldung von STRUCT: Index ausser Bereich";
    return text;
}

[[noreturn]] void throwNotAMember(const std::string& name) {
    throw DMException("Meldung von STRUCT: " + name + " ist kein Element der Struktur.");
}

[[noreturn]] void throwMemberKindsDiffer() { throw DMException("STRUCT-Elemente muessen identischen Typ haben"); }

// Joins text(item) for each item with the separator between items and none at either end. An empty
// range gives an empty string.
template <typename Range, typename Text>
std::string joined(const Range& range, const char* separator, Text text) {
    std::string out;
    bool first = true;
    for (const auto& item : range) {
        if (!first) out += separator;
        first = false;
        out += text(item);
    }
    return out;
}

}  // namespace

// ---- DMContainerRep ---------------------------------------------------

DMContainerRep::~DMContainerRep() = default;

// Goes through the virtual operator[], so each kind's 1-based bounds check and index error apply.
const DataType& DMContainerRep::getConstRef(unsigned index) const { return (*this)[index]; }

const DataType& DMContainerRep::getConstRefByString(const std::string&) const {
    throw DMException("Dieser CONTAINER-Typ unterstuetzt keinen Zugriff per String.");
}

const DataType& DMContainerRep::getConstRefByKey(const DataType&) const {
    throw DMException("Dieser CONTAINER-Typ unterstuetzt keinen Zugriff per Key.");
}

DataType& DMContainerRep::getRefByString(const std::string&) {
    throw DMException("Dieser CONTAINER-Typ unterstuetzt keinen Zugriff per String.");
}

DataType& DMContainerRep::getRefByKey(const DataType&) {
    throw DMException("Dieser CONTAINER-Typ unterstuetzt keinen Zugriff per Key.");
}

std::string DMContainerRep::asTreeString(unsigned indent, bool formatted, unsigned short precision,
                                         const std::string& name) const {
    // One line per level: indent spaces, an optional "name = ", the type name and CRLF. Each
    // element follows one space deeper and is named by its position, for example a LIST named x
    // with two elements gives "x = LIST[2]" and then children named #(1) and #(2).
    std::string out(indent, ' ');
    if (!name.empty()) out += name + " = ";
    out += typeName() + "\r\n";
    for (unsigned i = 1; i <= size(); ++i)
        out += (*this)[i].asTreeString(indent + 1, formatted, precision, "#(" + std::to_string(i) + ")");
    return out;
}

std::string DMContainerRep::asScriptStringInnerPart(unsigned short precision) const {
    std::string out;
    for (unsigned i = 1; i <= size(); ++i) {
        if (i > 1) out += ", ";
        out += (*this)[i].asScriptString(precision);
    }
    return out;
}

bool DMContainerRep::readElement(std::istream& in, DataType& element) {
    return element.readStored(in) != DataType::READ_FAILED;
}

// ---- ARRAY and LIST ---------------------------------------------------

template <typename Storage>
const DataType& DMContainerSequence<Storage>::operator[](unsigned index) const {
    // Positions run from 1 to size(); index 0 and any index past the end throw this kind's index
    // error.
    if (index < 1 || index > m_elements.size()) throw DMException(indexError());
    return m_elements[index - 1];
}

template <typename Storage>
DataType& DMContainerSequence<Storage>::operator[](unsigned index) {
    if (index < 1 || index > m_elements.size()) throw DMException(indexError());
    return m_elements[index - 1];
}

template <typename Storage>
bool DMContainerSequence<Storage>::operator==(const DMContainerRep& other) const {
    // Equal type() means other is the same kind, so the cast below matches its storage. ARRAY and
    // LIST never compare equal, even with identical elements.
    if (this == &other) return true;
    if (type() != other.type()) return false;
    const auto& elements = static_cast<const DMContainerSequence<Storage>&>(other).m_elements;
    return std::equal(m_elements.begin(), m_elements.end(), elements.begin(), elements.end());
}

template <typename Storage>
unsigned DMContainerSequence<Storage>::getBinaryStoreSize() const {
    // 2 bytes for the u16 count, plus each element's own stored size.
    unsigned total = 2;
    for (const DataType& element : m_elements) total += element.getBinaryStoreSize();
    return total;
}

template <typename Storage>
bool DMContainerSequence<Storage>::read(std::istream& in) {
    // Old elements are dropped first, so a failed read leaves only the elements read so far.
    m_elements.clear();
    std::uint16_t count;
    if (!readU16(in, count)) return false;
    // Only the vector storage of ARRAY can reserve; the deque of LIST grows as elements are
    // appended.
    if constexpr (std::is_same_v<Storage, std::vector<DataType>>)
        m_elements.reserve(std::min<std::size_t>(count, kReserveLimit));
    for (unsigned i = 0; i < count; ++i) {
        // The element is appended before it is read, so on failure the partly read element stays
        // at the end.
        m_elements.emplace_back();
        if (!readElement(in, m_elements.back())) return false;
    }
    return true;
}

template <typename Storage>
bool DMContainerSequence<Storage>::write(std::ostream& out) const {
    // size() is already 16 bits: a LIST stops growing at kMaxElements and an ARRAY's length is
    // fixed from a u16.
    if (!writeU16(out, size())) return false;
    for (const DataType& element : m_elements)
        if (!element.write(out)) return false;
    return true;
}

template <typename Storage>
std::string DMContainerSequence<Storage>::asString(bool formatted) const {
    const std::string inner =
        joined(m_elements, ",", [formatted](const DataType& element) { return element.asString(formatted, 2); });
    // Elements are joined by "," with no spaces, and only the formatted form adds the surrounding
    // braces.
    return formatted ? "{" + inner + "}" : inner;
}

template class DMContainerSequence<std::vector<DataType>>;
template class DMContainerSequence<std::deque<DataType>>;

DMContainerArray::DMContainerArray(std::uint16_t count) { m_elements.resize(count); }

// Ignores the value: an ARRAY's length is set only by its constructor or by read.
void DMContainerArray::operator+=(const DataType&) {}

DMContainerRep* DMContainerArray::clone() const {
    // The clone starts with count 0; DMContainerType::unlink sets it to 1.
    auto* copy = new DMContainerArray();
    copy->m_elements = m_elements;
    return copy;
}

std::string DMContainerArray::asScriptString(unsigned short precision) const {
    return "makeArray(" + asScriptStringInnerPart(precision) + ")";
}

// The length is part of the name, for example "ARRAY[3]".
std::string DMContainerArray::typeName() const { return "ARRAY[" + std::to_string(size()) + "]"; }

const std::string& DMContainerArray::indexError() const {
    static const std::string text = "Meldung von ARRAY: Index ausser Bereich";
    return text;
}

void DMContainerList::operator+=(const DataType& value) {
    // A longer list could not be stored: its count is 16 bits.
    if (m_elements.size() >= kMaxElements) throw DMException(indexError());
    m_elements.push_back(value);
}

DMContainerRep* DMContainerList::clone() const {
    auto* copy = new DMContainerList();
    copy->m_elements = m_elements;
    return copy;
}

std::string DMContainerList::asScriptString(unsigned short precision) const {
    return "makeList(" + asScriptStringInnerPart(precision) + ")";
}

std::string DMContainerList::typeName() const { return "LIST[" + std::to_string(size()) + "]"; }

const std::string& DMContainerList::indexError() const {
    static const std::string text = "Meldung von LIST: Index ausser Bereich";
    return text;
}

// ---- STRUCT -----------------------------------------------------------

std::map<std::string, DataType>::const_iterator DMContainerStruct::at(unsigned index) const {
    // std::next walks the map from its first member, so reaching index n takes n-1 steps, and
    // index 1 is the member whose name sorts first.
    if (index < 1 || index > m_members.size()) throw DMException(structIndexError());
    return std::next(m_members.begin(), static_cast<long>(index - 1));
}

const DataType& DMContainerStruct::operator[](unsigned index) const { return at(index)->second; }

// at() is const and yields a const_iterator; the cast lets the non-const overload reuse it on a
// non-const struct.
DataType& DMContainerStruct::operator[](unsigned index) { return const_cast<DataType&>(at(index)->second); }

const std::string& DMContainerStruct::nameAt(unsigned index) const { return at(index)->first; }

const DataType& DMContainerStruct::getConstRefByString(const std::string& name) const {
    const auto it = m_members.find(name);
    // A missing name throws instead of creating the member; addValue creates one.
    if (it == m_members.end()) throwNotAMember(name);
    return it->second;
}

DataType& DMContainerStruct::getRefByString(const std::string& name) {
    const auto it = m_members.find(name);
    if (it == m_members.end()) throwNotAMember(name);
    return it->second;
}

bool DMContainerStruct::operator==(const DMContainerRep& other) const {
    if (this == &other) return true;
    if (other.type() != type()) return false;
    // Members compare pairwise in name order, so both names and values must match.
    const auto& members = static_cast<const DMContainerStruct&>(other).m_members;
    return std::equal(m_members.begin(), m_members.end(), members.begin(), members.end());
}

void DMContainerStruct::operator+=(const DataType& value) {
    // A handle of our own keeps the right side alive while members change.
    const DMContainerType right = value.getContainer();
    // Anything but a STRUCT container, including the empty handle, is rejected.
    if (!right.rep() || right.rep()->type() != DMContainerType::STRUCT) throw DMException("Linker Operand ist kein STRUCT");
    // Each member of the right side is merged by name. A missing name is added; an existing one
    // must have the same DataType type, and for containers the same kind. A nested STRUCT is
    // merged recursively, and any other value replaces the left one. For example, {a=1,b=2} +=
    // {b=5,c=7} gives {a=1,b=5,c=7}. Members are handled one at a time, so a throw partway through
    // leaves the earlier ones already merged.
    for (const auto& [name, rightValue] : static_cast<const DMContainerStruct*>(right.rep())->m_members) {
        const auto it = m_members.find(name);
        if (it == m_members.end()) {
            if (!addValue(name, rightValue)) throw DMException(structIndexError());
            continue;
        }
        DataType& leftValue = it->second;
        if (leftValue.getType() != rightValue.getType()) throwMemberKindsDiffer();
        if (leftValue.getType() == DataType::CONTAINER) {
            const DMContainerType::Kind leftType = leftValue.getContainerRef().type();
            if (leftType != rightValue.getContainer().type()) throwMemberKindsDiffer();
            // 3 is DMContainerType::STRUCT, so nested structs merge through DataType's += instead
            // of being replaced.
            if (leftType == 3) {
                leftValue += rightValue;
                continue;
            }
        }
        leftValue = rightValue;
    }
}

DMContainerRep* DMContainerStruct::clone() const {
    auto* copy = new DMContainerStruct();
    copy->m_members = m_members;
    return copy;
}

unsigned DMContainerStruct::getBinaryStoreSize() const {
    unsigned total = 2;
    // The name costs its stored string size from BinaryStream, on top of the value's own size.
    for (const auto& [name, value] : m_members) total += ::getBinaryStoreSize(name) + value.getBinaryStoreSize();
    return total;
}

bool DMContainerStruct::read(std::istream& in) {
    m_members.clear();
    std::uint16_t count;
    if (!readU16(in, count)) return false;
    // No reserve is needed for a map. A repeated name in the stream overwrites the earlier member,
    // so the result can hold fewer members than the stored count.
    for (unsigned i = 0; i < count; ++i) {
        std::string name;
        DataType value;
        if (!readString(name, in) || !readElement(in, value)) return false;
        m_members[name] = std::move(value);
    }
    return true;
}

bool DMContainerStruct::write(std::ostream& out) const {
    if (!writeU16(out, size())) return false;
    // Members are written in name order, the same order that positions use.
    for (const auto& [name, value] : m_members)
        if (!writeString(name, out) || !value.write(out)) return false;
    return true;
}

std::string DMContainerStruct::asTreeString(unsigned indent, bool formatted, unsigned short precision,
                                            const std::string& name) const {
    std::string out(indent, ' ');
    if (!name.empty()) out += name + " = ";
    out += typeName() + "\r\n";
    for (const auto& [memberName, value] : m_members)
        out += value.asTreeString(indent + 1, formatted, precision, memberName);
    return out;
}

std::string DMContainerStruct::asString(bool formatted) const {
    const std::string inner = joined(m_members, ",", [formatted](const auto& member) {
        return member.first + " = " + member.second.asString(formatted, 2);
    });
    return formatted ? "{" + inner + "}" : inner;
}

std::string DMContainerStruct::asScriptString(unsigned short precision) const {
    const std::string inner = joined(m_members, ",", [precision](const auto& member) {
        return " " + member.first + " = " + member.second.asScriptString(precision);
    });
    // Each member starts with a space and the closing brace has one too, so members a and b give
    // "{ a = A, b = B }" with their script strings as A and B.
    return "{" + inner + " }";
}

std::string DMContainerStruct::asScriptStringInnerPart(unsigned short precision) const {
    // Only the values are listed, in name order, without their names.
    return joined(m_members, ", ", [precision](const auto& member) { return member.second.asScriptString(precision); });
}

std::string DMContainerStruct::typeName() const { return "STRUCT"; }

bool DMContainerStruct::exists(const std::string& name) const { return m_members.count(name) != 0; }

bool DMContainerStruct::addValue(const std::string& name, const DataType& value) {
    const auto it = m_members.find(name);
    // An existing name is overwritten even when the struct is full; only a new name can hit the
    // limit.
    if (it != m_members.end()) {
        it->second = value;
        return true;
    }
    if (m_members.size() >= kMaxMembers) return false;
    m_members.emplace(name, value);
    return true;
}
