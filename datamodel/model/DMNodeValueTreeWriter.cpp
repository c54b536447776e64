#include "datamodel/model/DMNodeValueTreeWriter.h"

#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeNameTable.h"
#include "datamodel/values/DataType.h"
#include "services/BinaryStream.h"
#include "services/StringOutBuf.h"

#include <cstring>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace {

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i, value >>= 8) bytes += static_cast<char>(value & 0xFF);
}

// Writes each stored value as it comes by. The path of the node entered is
// kept as its stored bytes, one element more on every step down and cut
// back on the way up, so a value's path costs one copy of bytes that are
// already there rather than a walk up to the subtree's top and a list of
// names. The visit enters only children a node owns, so the walk down is
// the owner chain that the gathered path would follow.
class WriteNV : public DMNodeVisitorInterface {
public:
    WriteNV(const Node* top, std::uint16_t mode, std::ostream& values)
        : m_top(top), m_mode(mode), m_values(values), m_names(*NodeNameTable::instance()) {
        // The path's bytes start with the safe-form marker and the element
        // count, so each path goes out in one piece.
        putLittleEndian(m_path, NDX::kSafeMarker, 2);
        putLittleEndian(m_path, 0, 2);
    }

    void onEnter(Node* node) override {
        if (node != m_top) {
            m_elementStarts.push_back(m_path.size());
            appendElement(node->getIndex());
        }
        DataType value;
        if (DMNodeValueContainer::storesValue(node, m_mode, value)) {
            writePath();
            if (!value.write(m_values)) m_failed = true;
            ++m_count;
        }
        if (DMNodeValueContainer::storesMeta(node, m_mode))
            m_meta.push_back({node->getRQName(m_top), node->getMeta(), static_cast<std::uint8_t>(node->getType())});
    }

    void onLeave(Node* node) override {
        if (node == m_top) return;
        m_path.resize(m_elementStarts.back());
        m_elementStarts.pop_back();
    }

    std::uint32_t count() const { return m_count; }
    // A value that cannot be stored (a date past the 16-bit year) fails
    // the whole write, as it fails writing a gathered container.
    bool failed() const { return m_failed; }
    const std::deque<DMNodeValueContainer::NodeAndMetaData>& meta() const { return m_meta; }

private:
    // The element as the safe path form stores it: its text with a
    // terminating zero byte behind a u32 length that counts that byte.
    void appendElement(std::uint16_t element) {
        const char* name = m_names.getName(element);
        const std::size_t length = name ? std::strlen(name) : 0;
        putLittleEndian(m_path, static_cast<std::uint32_t>(length + 1), 4);
        m_path.append(name ? name : "", length);
        m_path += '\0';
    }

    void writePath() {
        const auto elements = static_cast<std::uint16_t>(m_elementStarts.size());
        m_path[2] = static_cast<char>(elements & 0xFF);
        m_path[3] = static_cast<char>(elements >> 8);
        // Straight to the buffer: the stream's sentry per write costs more
        // than copying a short path.
        const auto size = static_cast<std::streamsize>(m_path.size());
        if (m_values.rdbuf()->sputn(m_path.data(), size) != size) m_values.setstate(std::ios::badbit);
    }

    const Node* m_top;
    std::uint16_t m_mode;
    std::ostream& m_values;
    const NodeNameTable& m_names;
    std::string m_path;
    std::vector<std::size_t> m_elementStarts;
    std::uint32_t m_count = 0;
    bool m_failed = false;
    std::deque<DMNodeValueContainer::NodeAndMetaData> m_meta;
};

}  // namespace

DMNodeValueTreeWriter::DMNodeValueTreeWriter(const Node* node, std::uint16_t gatherMode)
    : m_node(node), m_gatherMode(gatherMode) {}

bool DMNodeValueTreeWriter::read(std::istream&) { return false; }

std::uint32_t DMNodeValueTreeWriter::getBinaryStoreSize() const { return 0; }

bool DMNodeValueTreeWriter::write(std::ostream& out) const {
    if (!m_node) return DMNodeValueContainer().write(out);
    std::uint16_t rowNumber = 0;
    const NDX base = DMNodeValueContainer::basePath(m_node, rowNumber);
    // The values go to a section of their own first: their count stands
    // in front of them, in a form whose length depends on it.
    StringOutBuf section;
    std::ostream values(&section);
    WriteNV writer(m_node, m_gatherMode, values);
    writer.visit(const_cast<Node*>(m_node));
    if (writer.failed() || !values) return false;
    const std::string valueBytes = section.take();

    if (!DMNodeValueContainer::writeHead(out, base, rowNumber) || !writeShortOrLong(out, writer.count())) return false;
    out.write(valueBytes.data(), static_cast<std::streamsize>(valueBytes.size()));
    return DMNodeValueContainer::writeMetaEntries(out, writer.meta()) && out.good();
}
