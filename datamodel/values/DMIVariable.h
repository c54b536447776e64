#pragma once
// A table of named values with an optional parent table. A look-up that
// misses here continues in the parent, so tables form scope chains (a
// function frame, its caller's frame or the global table, ...). Definitions
// and removals act on this table only; a name defined in a parent is
// shadowed, not touched. Names order by unsigned bytes (upper case first).

#include "datamodel/values/DataType.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// Tag of the stored form.
inline constexpr char DMIV_HEADER_STRING[] = "DMIV";

class DMIVariable {
public:
    // One variable. A reference entry (made by defineReference) shares the
    // value of another entry: both names read and write one value.
    struct VarTabContentType {
        bool m_isReference = false;
        std::shared_ptr<DataType> m_pValue;
    };

    // The parent is not owned and must outlive this table.
    explicit DMIVariable(DMIVariable* parent = nullptr);
    // Copies every value into an owned value of the copy (a reference
    // becomes an independent value). The parent is copied only on request.
    DMIVariable(const DMIVariable& other, bool withParent = false);
    // Replaces all entries by copies; the parent stays.
    DMIVariable& operator=(const DMIVariable& other);
    ~DMIVariable();

    // Returns the previous parent.
    DMIVariable* setGlobalVar(DMIVariable* parent);
    DMIVariable* getGlobalVar() const { return m_pParent; }

    // A copy of the value; INVALID when no table of the chain defines it.
    DataType get(const std::string& name) const;
    // The stored value of the first table of the chain that defines the
    // name; null when none does. It stays the variable's value while
    // layoutGeneration() stays the same.
    DataType* lookup(std::string_view name);
    const DataType* lookup(std::string_view name) const;
    // Changes whenever any table gains, loses or replaces an entry or gets
    // another parent.
    static std::uint64_t layoutGeneration() { return sm_layoutGeneration; }
    // The stored value; an undefined name throws DMException.
    DataType& getRef(const std::string& name);
    // 0 when undefined, else 1 for this table, 2 for the parent, ...
    std::uint16_t isDefined(const std::string& name) const;
    VarTabContentType* getVarTabContent(const std::string& name);
    const VarTabContentType* getVarTabContent(const std::string& name) const;
    // Entries of this table plus those of the parent chain.
    std::uint16_t count() const;
    std::uint16_t countLocal() const;
    // Name number n (from 1) over this table and then the parents; "" for 0
    // and beyond the end.
    std::string getVarName(std::uint16_t n) const;

    // New variable holding the kind's default; false when the name exists
    // here or the kind is above 9.
    bool define(const std::string& name, std::uint8_t kind);
    bool defineValue(const std::string& name, const DataType& value);
    // Defines or overwrites with a copy of any kind; a reference entry is
    // dropped, leaving the value it referred to alone.
    bool redefineValue(const std::string& name, const DataType& value);
    // The target is looked up in `other` and its parents, then in this
    // table and its parents.
    bool defineReference(const std::string& name, const std::string& target, DMIVariable* other = nullptr);

    // Same kind, or an INT into a DOUBLE variable.
    bool modify(const std::string& name, const DataType& value);
    bool modifyTypeAndValue(const std::string& name, const DataType& value);
    // DOUBLE by 1.0, INT by 1, DATE by one day (an empty date stays).
    bool increment(const std::string& name);
    bool decrement(const std::string& name);

    bool undefine(const std::string& name);
    bool undefineAll();

    // One line per entry, then " ---- global ----" and the parent's dump.
    void print(std::ostream& out) const;

    // "DMIV", u16 count, then name and value per entry. The parent is not
    // written; a reference is written as its value.
    bool write(std::ostream& out) const;
    bool read(std::istream& in);
    unsigned getBinaryStoreSize() const;

private:
    // Looked up by any text, so that no std::string is built for a name.
    using Table = std::map<std::string, VarTabContentType, std::less<>>;

    static void layoutChanged() { ++sm_layoutGeneration; }

    VarTabContentType* find(std::string_view name);
    const VarTabContentType* find(std::string_view name) const;
    bool step(const std::string& name, int direction);
    void copyEntriesFrom(const DMIVariable& other);

    Table m_table;
    DMIVariable* m_pParent;
    static std::uint64_t sm_layoutGeneration;
};
