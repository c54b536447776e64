/*
 * Answers questions about a tax file's quick-view items through a char-buffer interface. readFile
 * reads the header, finds the info block and reads it. Only when all three succeed is m_valid set,
 * and until then every getter returns 0 or false. Texts reach callers through copyToBuffer, which
 * always ends them with a zero byte.
 */
#include "datamodel/model/DMDataFileInfo.h"

#include "services/DMDate.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Copies the text with a closing zero byte, cut to the buffer; the number
// of bytes written.
int copyToBuffer(const std::string& text, char* buffer, int length) {
    if (!buffer || length < 1) return 0;
    const std::size_t size = static_cast<std::size_t>(length);
    // For example, "abc" into 10 bytes copies 4 (three characters and the zero). Into 3 bytes it
    // copies "ab" and the zero and returns 3.
    const std::size_t copied = text.size() < size ? text.size() + 1 : size;
    std::memcpy(buffer, text.data(), copied - 1);
    buffer[copied - 1] = '\0';
    return static_cast<int>(copied);
}

}  // namespace

bool DMDataFileInfo::readFile(const char* path) {
    m_valid = false;
    m_info.clear();
    if (!path) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    m_valid = m_header.read(in) && m_info.findInfoBlock(in) && m_info.read(in);
    if (!m_valid) m_info.clear();
    return m_valid;
}

int DMDataFileInfo::getStringValue(const char* name, char* buffer, int length) const {
    // A length of 0 is caught here. A negative length passes through to copyToBuffer, which
    // returns 0.
    if (!m_valid || !name || !buffer || length == 0) return 0;
    const DataType value = m_info.getItem(name);
    if (!value.valid()) return 0;
    std::string text;
    if (value.getType() == DataType::DATE) {
        const DMDate date = value.getDate();
        char formatted[32];
        // Day and month are padded to two digits and the year to four.
        std::snprintf(formatted, sizeof formatted, "%02u.%02u.%04u", date.DayOfMonth(), date.Month(), date.Year());
        text = formatted;
    } else {
        text = value.asString(false, 2);
    }
    return copyToBuffer(text, buffer, length);
}

bool DMDataFileInfo::getIntValue(const char* name, int& value) const {
    if (!m_valid || !name) return false;
    const DataType item = m_info.getItem(name);
    if (item.getType() != DataType::INT) return false;
    value = item.getInt();
    return true;
}

int DMDataFileInfo::getItemCount() const {
    return m_valid ? m_info.items().countLocal() : 0;
}

int DMDataFileInfo::getItemName(int index, char* buffer, int length) const {
    if (!m_valid || index < 0 || index >= getItemCount()) return 0;
    // Item numbers start at 1 in the local list, so index 0 asks for item 1.
    const std::string name = m_info.items().getVarName(static_cast<std::uint16_t>(index + 1));
    if (name.empty()) return 0;
    return copyToBuffer(name, buffer, length);
}
