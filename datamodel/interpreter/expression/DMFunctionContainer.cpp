/*
 * Holds a schema's compiled functions sorted by name. read fills a vector of records that counts
 * from 1, and find binary-searches it, turning each record's name id into text through the schema
 * context.
 */
#include "datamodel/interpreter/expression/DMFunctionContainer.h"

#include "datamodel/model/DMSchemaContext.h"
#include "services/BinaryStream.h"

#include <cstring>
#include <istream>
#include <utility>

namespace {
// Length, name, three words and the debug flag: the least a record takes.
constexpr std::uint64_t kSmallestRecord = 11;
}  // namespace

DMFunctionContainer::DMFunctionContainer(DMSchemaContext& context) : m_context(context) {}

DMFunctionContainer::~DMFunctionContainer() { clear(); }

void DMFunctionContainer::clear() {
    m_functions.clear();
    m_functions.shrink_to_fit();
    m_count = 0;
    m_version = 0;
}

void DMFunctionContainer::swap(DMFunctionContainer& other) {
    std::swap(m_version, other.m_version);
    std::swap(m_count, other.m_count);
    m_functions.swap(other.m_functions);
}

bool DMFunctionContainer::read(std::istream& in) {
    clear();
    std::uint16_t version = 0;
    std::uint16_t count = 0;
    if (!readU16(in, version) || version != 2 || !readU16(in, count)) return false;
    // Rejects a count the remaining bytes cannot hold before anything is resized: a count of 3
    // needs at least 33 bytes left. When the stream size is unknown, the check is skipped.
    const auto left = bytesLeftInStream(in);
    if (left && *left < count * kSmallestRecord) {
        in.setstate(std::ios::failbit);
        return false;
    }
    m_functions.resize(std::size_t(count) + 1);
    for (std::size_t i = 1; i <= count; ++i) {
        if (!m_functions[i].read(in)) {
            clear();
            return false;
        }
    }
    // Version and count are set only after every record has been read, so a failed read leaves
    // count 0 and find finds nothing.
    m_version = version;
    m_count = count;
    return !in.fail() && !in.bad();
}

const DMFunctionContext::FunctionCode* DMFunctionContainer::find(const char* name) const {
    if (!name) return nullptr;
    std::size_t low = 1;
    std::size_t high = m_count;
    while (low <= high) {
        const std::size_t middle = low + (high - low) / 2;
        const char* candidate = m_context.getResString(m_functions[middle].m_name);
        const int order = std::strcmp(name, candidate ? candidate : "");
        if (order == 0) return &m_functions[middle];
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}
