#pragma once
// The plain block of named values in every tax file, between its header
// and its enciphered part, so file lists can show whose case a file holds
// without password or schema:
//   "FIIF\0", u16 version (1), u16 count, count x (name, DataType), "FIIF\0".
// Items are kept and written sorted by name; a name is defined once.

#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class QuickViewInfo {
public:
    // Written with its zero byte.
    static const char magic[5];
    static constexpr std::uint16_t qvInfoVersion = 1;

    // An invalid value (also the empty date) is skipped and gives true; a
    // name already set keeps its value and gives false.
    bool setItem(const std::string& name, const DataType& value);
    // Invalid when there is no such item.
    DataType getItem(const std::string& name) const;
    void clear();
    const DMIVariable& items() const { return m_items; }

    // Leaves the stream right behind the next opening marker; false, with
    // the stream back where it stood, when there is none.
    bool findInfoBlock(std::istream& in);
    // Reads a block whose opening marker has just been passed. A repeated
    // name keeps its first value. Version 0 is refused as malformed.
    bool read(std::istream& in);
    bool write(std::ostream& out) const;

private:
    DMIVariable m_items;
};
