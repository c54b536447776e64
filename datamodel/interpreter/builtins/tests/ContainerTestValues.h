#pragma once
// Expected values for the tests of the built-ins that make lists and
// arrays, and a comparison that also matches INVALID elements (the value
// operators treat two INVALID values as different).

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"

#include <initializer_list>

namespace containertest {

inline DataType list(std::initializer_list<DataType> values) {
    auto* elements = new DMContainerList();
    DataType result{DMContainerType(elements)};
    for (const DataType& v : values) *elements += v;
    return result;
}

inline DataType intList(std::initializer_list<int> values) {
    auto* elements = new DMContainerList();
    DataType result{DMContainerType(elements)};
    for (int v : values) *elements += DataType(v);
    return result;
}

inline DataType array(std::initializer_list<DataType> values) {
    auto* elements = new DMContainerArray(static_cast<std::uint16_t>(values.size()));
    DataType result{DMContainerType(elements)};
    unsigned n = 0;
    for (const DataType& v : values) (*elements)[++n] = v;
    return result;
}

// Same kind and value; INVALID matches INVALID, containers match by type
// and element by element.
inline bool sameValue(const DataType& a, const DataType& b) {
    if (a.getType() != b.getType()) return false;
    if (a.getType() == DataType::INVALID) return true;
    if (a.getType() != DataType::CONTAINER) return a == b;
    const DMContainerType x = a.getContainer(), y = b.getContainer();
    if (x.type() != y.type() || x.size() != y.size()) return false;
    for (unsigned n = 1; n <= x.size(); ++n)
        if (!sameValue(x.getConstRef(n), y.getConstRef(n))) return false;
    return true;
}

}  // namespace containertest
