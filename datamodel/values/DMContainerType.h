#pragma once
// The handle of a container value (ARRAY, LIST or STRUCT). Copies of a
// handle share one representation; the first writing access through a
// handle that shares gives that handle its own copy (copy on write), so
// copying a CONTAINER value costs one count increment.

#include <cstdint>
#include <iosfwd>
#include <string>

class DataType;
class DMContainerRep;

class DMContainerType {
public:
    // The kinds of container, as their type byte stores them; NONE is the
    // kind of the empty handle.
    enum Kind : std::uint8_t { NONE = 0, ARRAY = 1, LIST = 2, STRUCT = 3 };

    // The empty handle: no representation, the default CONTAINER value.
    constexpr DMContainerType() noexcept : m_pRep(nullptr) {}
    // Takes a representation, typically a fresh one from the factory.
    explicit DMContainerType(DMContainerRep* rep);
    DMContainerType(const DMContainerType& other);
    DMContainerType(DMContainerType&& other) noexcept : m_pRep(other.m_pRep) { other.m_pRep = nullptr; }
    DMContainerType& operator=(const DMContainerType& other);
    DMContainerType& operator=(DMContainerType&& other) noexcept;
    ~DMContainerType();

    bool isEmpty() const { return m_pRep == nullptr; }
    Kind type() const;
    std::uint16_t size() const;

    // Copy on write: a shared representation is replaced by a private clone.
    void unlink();

    // The empty handle ignores the value; an ARRAY never grows; a LIST
    // appends a copy; a STRUCT merges a STRUCT value.
    DMContainerType& operator+=(const DataType& value);

    // Positions count from 1. Writing access unlinks first. All four throw
    // DMException on the empty handle and for a missing element.
    DataType& getRef(unsigned index);
    DataType& getRefByString(const std::string& name);
    const DataType& getConstRef(unsigned index) const;
    const DataType& getConstRefByString(const std::string& name) const;

    // The representation for reading, or null for the empty handle.
    const DMContainerRep* rep() const { return m_pRep; }
    // The representation for writing (unlinked first), or null.
    DMContainerRep* writableRep();

    bool operator==(const DMContainerType& other) const;
    bool operator!=(const DMContainerType& other) const { return !(*this == other); }

    std::string asString(bool formatted) const;
    std::string asScriptString(unsigned short precision) const;
    std::string asTreeString(unsigned indent, bool formatted, unsigned short precision,
                             const std::string& name) const;

    // Stored form: type byte, then for a non-empty handle u16 count and the
    // elements. read leaves the handle empty when it fails.
    bool write(std::ostream& out) const;
    bool read(std::istream& in);
    // The rest of read once the type byte (not 0) is known: a new
    // representation of that type from the registered factory reads its
    // count and elements.
    bool readBody(std::uint8_t type, std::istream& in);
    unsigned getBinaryStoreSize() const;

    DMContainerRep* m_pRep;

private:
    void release();
};
