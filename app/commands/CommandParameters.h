#pragma once
// What the commands' parametrize accept, read the same way everywhere: a
// single value of one kind, or a container of a fixed size whose elements
// are counted from 1.

#include "datamodel/values/DataType.h"

#include <cstddef>

namespace CommandParameters {

// The value is there and of the kind.
inline bool isKind(const DataType* value, DataType::Type kind) { return value && value->getType() == kind; }
// The same, and valid.
inline bool isValidKind(const DataType* value, DataType::Type kind) { return isKind(value, kind) && value->valid(); }
// A container of exactly `size` elements.
inline bool isContainerOf(const DataType* value, std::size_t size) {
    return isKind(value, DataType::CONTAINER) && value->getContainer().size() == size;
}

}  // namespace CommandParameters

// Sets a flag for the lifetime of the object, so a command that runs a
// modal dialog refuses a second start from the dialog's event loop.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& m_flag;
};
