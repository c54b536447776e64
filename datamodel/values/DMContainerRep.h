#pragma once
// The abstract representation behind a container handle, and its three
// kinds: ARRAY (fixed length), LIST (grows by appending) and STRUCT (named
// members in byte order of their names). Positions count from 1.

#include "datamodel/values/DataType.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class DMContainerRep {
public:
    DMContainerRep() = default;
    DMContainerRep(const DMContainerRep&) = delete;
    DMContainerRep& operator=(const DMContainerRep&) = delete;
    virtual ~DMContainerRep();

    virtual DMContainerType::Kind type() const = 0;
    virtual std::uint16_t size() const = 0;
    virtual const DataType& operator[](unsigned index) const = 0;
    virtual const DataType& getConstRef(unsigned index) const;
    virtual const DataType& getConstRefByString(const std::string& name) const;
    virtual const DataType& getConstRefByKey(const DataType& key) const;
    virtual DataType& operator[](unsigned index) = 0;
    virtual DataType& getRefByString(const std::string& name);
    virtual DataType& getRefByKey(const DataType& key);
    virtual bool operator==(const DMContainerRep& other) const = 0;
    virtual void operator+=(const DataType& value) = 0;
    // A new representation (count 0) holding copies of the elements.
    virtual DMContainerRep* clone() const = 0;
    // u16 count and the elements, without the type byte.
    virtual unsigned getBinaryStoreSize() const = 0;
    virtual bool read(std::istream& in) = 0;
    virtual bool write(std::ostream& out) const = 0;
    virtual std::string asTreeString(unsigned indent, bool formatted, unsigned short precision,
                                     const std::string& name) const;
    virtual std::string asString(bool formatted) const = 0;
    virtual std::string asScriptString(unsigned short precision) const = 0;
    virtual std::string asScriptStringInnerPart(unsigned short precision) const;
    virtual std::string typeName() const = 0;

    // Handles sharing this representation.
    std::uint32_t m_refCount = 0;

protected:
    // Reads one stored element. Elements that have no stored payload
    // (INVALID, NODE, the empty handle) come back INVALID so the rest of
    // the container still reads; false only when the stream cannot go on.
    static bool readElement(std::istream& in, DataType& element);
};

// Shared by ARRAY and LIST, which differ only in storage and growth.
template <typename Storage>
class DMContainerSequence : public DMContainerRep {
public:
    std::uint16_t size() const override { return static_cast<std::uint16_t>(m_elements.size()); }
    const DataType& operator[](unsigned index) const override;
    DataType& operator[](unsigned index) override;
    bool operator==(const DMContainerRep& other) const override;
    unsigned getBinaryStoreSize() const override;
    bool read(std::istream& in) override;
    bool write(std::ostream& out) const override;
    std::string asString(bool formatted) const override;

    const Storage& elements() const { return m_elements; }

protected:
    // "Meldung von ARRAY: Index ausser Bereich" and its kin.
    virtual const std::string& indexError() const = 0;

    Storage m_elements;
};

class DMContainerArray : public DMContainerSequence<std::vector<DataType>> {
public:
    // An array of `count` INVALID elements.
    explicit DMContainerArray(std::uint16_t count = 0);

    DMContainerType::Kind type() const override { return DMContainerType::ARRAY; }
    void operator+=(const DataType& value) override;  // an ARRAY never grows
    DMContainerRep* clone() const override;
    std::string asScriptString(unsigned short precision) const override;
    std::string typeName() const override;

protected:
    const std::string& indexError() const override;
};

// A deque keeps references to elements valid while the list grows.
class DMContainerList : public DMContainerSequence<std::deque<DataType>> {
public:
    // The stored form counts elements in 16 bits.
    static constexpr std::size_t kMaxElements = 0xFFFF;

    DMContainerList() = default;

    DMContainerType::Kind type() const override { return DMContainerType::LIST; }
    // Appends a copy; a full list throws its index error.
    void operator+=(const DataType& value) override;
    DMContainerRep* clone() const override;
    std::string asScriptString(unsigned short precision) const override;
    std::string typeName() const override;

protected:
    const std::string& indexError() const override;
};

class DMContainerStruct : public DMContainerRep {
public:
    // The stored form counts members in 16 bits.
    static constexpr std::size_t kMaxMembers = 0xFFFF;

    DMContainerStruct() = default;

    DMContainerType::Kind type() const override { return DMContainerType::STRUCT; }
    std::uint16_t size() const override { return static_cast<std::uint16_t>(m_members.size()); }
    const DataType& operator[](unsigned index) const override;
    const DataType& getConstRefByString(const std::string& name) const override;
    DataType& operator[](unsigned index) override;
    DataType& getRefByString(const std::string& name) override;
    bool operator==(const DMContainerRep& other) const override;
    // Merges the members of a STRUCT value; see the definition.
    void operator+=(const DataType& value) override;
    DMContainerRep* clone() const override;
    unsigned getBinaryStoreSize() const override;
    bool read(std::istream& in) override;
    bool write(std::ostream& out) const override;
    std::string asTreeString(unsigned indent, bool formatted, unsigned short precision,
                             const std::string& name) const override;
    std::string asString(bool formatted) const override;
    std::string asScriptString(unsigned short precision) const override;
    std::string asScriptStringInnerPart(unsigned short precision) const override;
    std::string typeName() const override;

    virtual bool exists(const std::string& name) const;
    // Sets the member to a copy of the value, creating it when missing.
    // False only when a new member would not fit the stored count.
    virtual bool addValue(const std::string& name, const DataType& value);

    // Member name at position index (1-based, name order).
    const std::string& nameAt(unsigned index) const;
    const std::map<std::string, DataType>& members() const { return m_members; }

private:
    std::map<std::string, DataType>::const_iterator at(unsigned index) const;

    // std::string orders by unsigned bytes: upper case before lower case.
    std::map<std::string, DataType> m_members;
};
