/*
 * Captures the values and meta data of a subtree as paths relative to the copied node, and replays
 * them into a tree, an import buffer or a file. copy records the base node's path (a table row as
 * its table plus row number) and gathers entries with GatherNV by the gather mode; the paste
 * variants replay the pair list against different targets. The stored form is header, base path,
 * row number, a counted pair list and, except in versions 0 and 1, a counted meta list. Reading
 * refuses counts the stream cannot hold and clears the container on any failure.
 */
#include "datamodel/model/DMNodeValueContainer.h"

#include "datamodel/interpreter/convert/DMConvertScriptManager.h"
#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/model/ContentFileAccess.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeTable.h"
#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/SafeSave.h"
#include "services/Encoding.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>

namespace {

// A u16 of this value means a u32 count follows: 65534 is written in two bytes, 65535 and 70000
// take six.
constexpr std::uint16_t kLongCountMarker = 0xFFFF;

// The fewest bytes a stored entry can take, to refuse counts that the rest
// of the stream cannot hold: a plain path is at least its u16 count, a
// value at least its kind byte, meta data at least the tag string and its
// u16 count.
constexpr std::uint64_t kMinPathBytes = 2;
constexpr std::uint64_t kMinValueBytes = 1;
constexpr std::uint64_t kMinMetaBytes = 4 + sizeof DMIV_HEADER_STRING + 2;
// Three bytes: a pair is never shorter than a path's u16 count plus a kind byte.
constexpr std::uint64_t kMinPairBytes = kMinPathBytes + kMinValueBytes;
constexpr std::uint64_t kMinMetaEntryBytes = kMinPathBytes + kMinMetaBytes + 1;
constexpr std::uint64_t kMinVersion1EntryBytes = kMinPathBytes + kMinValueBytes + kMinMetaBytes;
// Caps the up-front reserve at 65536 pairs, whatever the stored count claims.
constexpr std::uint32_t kMaxReservedPairs = 0x10000;

// When the stream cannot tell its remaining size every count passes; dividing rather than
// multiplying cannot overflow. With 100 bytes left and 3 per pair, 33 pairs pass and 34 are
// refused.
bool streamCanHold(std::istream& in, std::uint32_t count, std::uint64_t bytesPerEntry) {
    const std::optional<std::uint64_t> left = bytesLeftInStream(in);
    return !left || count <= *left / bytesPerEntry;
}

std::uint16_t saturatedCount(std::size_t count) {
    // Clamps to 65535 so counts beyond that do not wrap.
    return static_cast<std::uint16_t>(std::min<std::size_t>(count, std::numeric_limits<std::uint16_t>::max()));
}

unsigned shortOrLongSize(std::size_t count) { return count < kLongCountMarker ? 2u : 6u; }

}  // namespace

// ---- header ---------------------------------------------------------------

DMNodeValueContainerHeader::DMNodeValueContainerHeader() : DMFileHeader(kBaseVersion, kVersion, 0) {}

const char* DMNodeValueContainerHeader::getMagic() const { return DMNodeValueContainer::dmnvMagic; }

bool DMNodeValueContainerHeader::checkHeader() const {
    m_errorMsg.clear();
    if (m_baseVersion != kBaseVersion) m_errorMsg = "Fehler: Falsche Header-Basisversion.\r\n";
    // Only versions 1 and 2 pass; this message replaces any base version message set above.
    if (m_version != 1 && m_version != 2) {
        m_errorMsg = "Fehler: Falsche Header-Version.\r\n";
        return false;
    }
    return true;
}

// ---- counts ---------------------------------------------------------------

bool writeShortOrLong(std::ostream& out, std::uint32_t value) {
    if (value < kLongCountMarker) return writeU16(out, static_cast<std::uint16_t>(value));
    writeU16(out, kLongCountMarker);
    return writeU32(out, value);
}

bool readShortOrLong(std::istream& in, std::uint32_t& value) {
    std::uint16_t shortValue = 0;
    if (!readU16(in, shortValue)) return false;
    if (shortValue != kLongCountMarker) {
        value = shortValue;
        return true;
    }
    return readU32(in, value);
}

// ---- gathering ------------------------------------------------------------

void DMNodeValueContainer::GatherNV::onEnter(Node* node) {
    DataType value;
    // Paths are relative to the gathered node, so the entries can be pasted under another node of
    // the same shape.
    if (storesValue(node, m_mode, value)) m_values.push_back({node->getRQName(m_pGathered), std::move(value)});
    if (storesMeta(node, m_mode))
        m_meta.push_back({node->getRQName(m_pGathered), node->getMeta(), static_cast<std::uint8_t>(node->getType())});
}

bool DMNodeValueContainer::storesValue(Node* node, std::uint16_t gatherMode, DataType& value) {
    const std::uint16_t options = node->options();
    // Nodes flagged OPT_DEFAULTDATA_A are skipped unless the gather mode asks for them with
    // GATHER_OPTION_0010.
    if ((options & Node::OPT_DEFAULTDATA_A) && !(gatherMode & GATHER_OPTION_0010)) return false;
    const bool forced = (options & Node::OPT_DEFAULTDATA_B) != 0;
    // OPT_DEFAULTDATA_B forces a node in whatever its kind or flags; otherwise only writable data
    // nodes count, and external ones only under GATHER_EXTERNAL.
    const bool candidate =
        forced || (node->isDataNode() && !(options & Node::OPT_READONLY) &&
                   (!(options & Node::OPT_EXTERNAL) || (gatherMode & GATHER_EXTERNAL)));
    if (!candidate) return false;
    // The value lands in the out parameter before the default test, so it is filled even when
    // false is returned.
    value = node->get();
    // A node with a default specification is stored even at its default:
    // its formula may give another value next time.
    return !value.isDefaultValue() || (gatherMode & GATHER_DEFAULT_VALUES) ||
           node->getDefaultValueSpec() || forced;
}

bool DMNodeValueContainer::storesMeta(const Node* node, std::uint16_t gatherMode) {
    if ((node->options() & Node::OPT_DEFAULTDATA_A) && !(gatherMode & GATHER_OPTION_0010))
        return false;
    return (gatherMode & GATHER_META) && node->hasMeta();
}

NDX DMNodeValueContainer::basePath(const Node* node, std::uint16_t& rowNumber) {
    rowNumber = 0;
    const Node* owner = node->getOwner();
    // Outside a table the node's own path is the base and no row is recorded.
    if (!owner || owner->getType() != Node::KIND_TABLE) return node->getVQName();
    const std::uint16_t index = node->getIndex();
    // An index of POSITION_BASE + 3 gives row 3; an index at or below POSITION_BASE leaves the row
    // at 0.
    if (index > Node::POSITION_BASE) rowNumber = static_cast<std::uint16_t>(index - Node::POSITION_BASE);
    return owner->getVQName();
}

bool DMNodeValueContainer::writeHead(std::ostream& out, const NDX& base, std::uint16_t rowNumber) {
    DMNodeValueContainerHeader header;
    return header.write(out) && base.writeSafe(out) && writeU16(out, rowNumber);
}

bool DMNodeValueContainer::writeMetaEntries(std::ostream& out, const std::deque<NodeAndMetaData>& entries) {
    if (!writeShortOrLong(out, static_cast<std::uint32_t>(entries.size()))) return false;
    for (const NodeAndMetaData& entry : entries)
        if (!entry.m_path.writeSafe(out) || !entry.m_meta.write(out) || !writeU8(out, entry.m_nodeType)) return false;
    return true;
}

// ---- container ------------------------------------------------------------

const char DMNodeValueContainer::dmnvMagic[6] = "DMNVC";

DMNodeValueContainer::DMNodeValueContainer() = default;

DMNodeValueContainer::DMNodeValueContainer(std::uint16_t gatherMode) : m_gatherMode(gatherMode) {}

DMNodeValueContainer::DMNodeValueContainer(const Node* node) { copy(node); }

DMNodeValueContainer::~DMNodeValueContainer() = default;

std::uint16_t DMNodeValueContainer::copy(const Node* node) {
    // Clearing first means a null node leaves the container empty and returns 0.
    clear();
    if (!node) return 0;
    m_baseNode = basePath(node, m_rowNumber);
    GatherNV gather(node, m_nvList, m_metaList, m_gatherMode);
    // Reading values may bring computed nodes up to date; that is no change
    // of the tax data, so the node counts as unchanged for the caller.
    gather.visit(const_cast<Node*>(node));
    // Saturated at 65535 even when more pairs were gathered.
    return count();
}

void DMNodeValueContainer::clear() {
    m_nvList.clear();
    m_metaList.clear();
    m_baseNode = NDX();
    m_rowNumber = 0;
}

bool DMNodeValueContainer::setValue(const NDX& path, const DataType& value) {
    // The search keeps paths unique: an existing path gets the new value, a new one is appended.
    auto it = std::find_if(m_nvList.begin(), m_nvList.end(), [&](const NodeAndValue& p) { return p.m_path == path; });
    if (it != m_nvList.end())
        it->m_value = value;
    else
        m_nvList.push_back({path, value});
    return true;
}

DataType DMNodeValueContainer::getValue(const NDX& path) const {
    auto it = std::find_if(m_nvList.begin(), m_nvList.end(), [&](const NodeAndValue& p) { return p.m_path == path; });
    return it != m_nvList.end() ? it->m_value : DataType();
}

DataType DMNodeValueContainer::getValue(std::uint16_t i) const {
    // Indices are 1-based; 0 or anything past the end gives an INVALID value.
    return i >= 1 && i <= m_nvList.size() ? m_nvList[i - 1].m_value : DataType();
}

NDX DMNodeValueContainer::getNode(std::uint16_t i) const {
    return i >= 1 && i <= m_nvList.size() ? m_nvList[i - 1].m_path : NDX();
}

std::uint16_t DMNodeValueContainer::count() const { return saturatedCount(m_nvList.size()); }

// ---- pasting --------------------------------------------------------------

std::uint16_t DMNodeValueContainer::paste(Node* target, std::uint16_t row, bool insert) const {
    if (!target) return 0;
    NodeTable* intoRowOf = nullptr;
    std::uint16_t createdRow = 0;
    if (row != 0 && target->getType() == Node::KIND_TABLE) {
        auto* table = dynamic_cast<NodeTable*>(target);
        if (!table) return 0;
        const std::uint16_t rows = table->count();
        // Clamped to one past the last row: with 3 rows, row 10 becomes 4 and appends a row, while
        // row 2 makes a new row there only when inserting and otherwise pastes into the existing
        // row 2.
        const std::uint16_t position = std::min<unsigned>(row, rows + 1u);
        if (insert || rows < position) createdRow = table->create(position);
        target = table->getNodeNum(position);
        // The table refused the row (read only, at its maximum): there is
        // nothing to paste into, and nothing is reset.
        if (!target) return 0;
        intoRowOf = table;
    }
    // A value for a row beyond its table's limit could not be kept: rather
    // than paste half, nothing is pasted.
    for (const NodeAndValue& pair : m_nvList) {
        // A row created just above is destroyed again, so a refused paste leaves the table as it
        // was.
        if (!NodeTable::tableRefusingRow(target, pair.m_path)) continue;
        if (createdRow) intoRowOf->destroy(target, true);
        return 0;
    }

    NodeTable* heldTable = target->getType() == Node::KIND_TABLE ? dynamic_cast<NodeTable*>(target) : nullptr;
    // Holding notifications turns the many sets below into one structure change at the end.
    if (heldTable) heldTable->setHoldStructureNotifications(true);

    // Resetting first means entries missing from the container end at their defaults instead of
    // keeping old values.
    target->setDefault();
    std::uint16_t set = 0;
    for (const NodeAndValue& pair : m_nvList)
        if (target->set(pair.m_value, pair.m_path, 0) && set < std::numeric_limits<std::uint16_t>::max()) ++set;
    for (const NodeAndMetaData& entry : m_metaList)
        if (Node* node = target->getNode(entry.m_path)) node->setMeta(entry.m_meta);

    if (heldTable) {
        heldTable->setHoldStructureNotifications(false);
        heldTable->callNotifyStructureChanged();
    }
    return set;
}

// Sets values over the current ones: no reset, no meta data and no held notifications.
std::uint16_t DMNodeValueContainer::pasteIncremental(Node* target) const {
    if (!target) return 0;
    std::uint16_t set = 0;
    for (const NodeAndValue& pair : m_nvList)
        if (target->set(pair.m_value, pair.m_path, 0) && set < std::numeric_limits<std::uint16_t>::max()) ++set;
    return set;
}

std::uint16_t DMNodeValueContainer::pasteExternal(Node* target) const {
    if (!target) return 0;
    std::uint16_t set = 0;
    for (const NodeAndValue& pair : m_nvList) {
        Node* node = target->createPath(pair.m_path, 0, 0);
        // Only data nodes flagged OPT_EXTERNAL take a value; every other path is skipped.
        if (!node || !node->isDataNode() || !(node->options() & Node::OPT_EXTERNAL)) continue;
        if (static_cast<NodeData*>(node)->setFromExternal(pair.m_value) &&
            set < std::numeric_limits<std::uint16_t>::max())
            ++set;
    }
    return set;
}

bool DMNodeValueContainer::pasteWithConversion(DMConvertScriptManager& manager) const {
    DMSchemaContext& context = manager.getSchemaContext();
    Node* root = context.m_root;
    for (const NodeAndValue& pair : m_nvList)
        context.getDataFile().importNodeValue(manager, pair.m_path, pair.m_value, root);
    DMConvertValueBuffer* buffer = manager.getValueBuffer();
    for (const NodeAndMetaData& entry : m_metaList) {
        if (root)
            if (Node* node = root->getNode(entry.m_path)) node->setMeta(entry.m_meta);
        // Meta data is applied to the live tree where the node exists and also recorded in the
        // conversion buffer with its node type.
        if (buffer) buffer->insertMetaPath(entry.m_path, entry.m_nodeType, entry.m_meta);
    }
    return true;
}

bool DMNodeValueContainer::pasteToImportStructure(DMConvertValueBuffer& buffer) const {
    for (const NodeAndValue& pair : m_nvList) buffer.insertPath(pair.m_path, pair.m_value);
    return true;
}

// ---- stored form ----------------------------------------------------------

bool DMNodeValueContainer::write(std::ostream& out) const {
    // The order here is the one read and getBinaryStoreSize follow: head, pair count and pairs,
    // then the meta list.
    if (!writeHead(out, m_baseNode, m_rowNumber)) return false;
    if (!writeShortOrLong(out, static_cast<std::uint32_t>(m_nvList.size()))) return false;
    for (const NodeAndValue& pair : m_nvList)
        if (!pair.m_path.writeSafe(out) || !pair.m_value.write(out)) return false;
    return writeMetaEntries(out, m_metaList) && out.good();
}

bool DMNodeValueContainer::readPair(std::istream& in, NodeAndValue& pair) const {
    if (!pair.m_path.read(in)) return false;
    // A value stored without payload (INVALID, NODE, an empty container)
    // leaves the stream aligned and comes back INVALID; any other failure
    // leaves the stream somewhere inside the value.
    return pair.m_value.readStored(in) != DataType::READ_FAILED;
}

bool DMNodeValueContainer::readEntries(std::istream& in, std::uint16_t version) {
    std::uint32_t pairs = 0;
    if (!readShortOrLong(in, pairs)) return false;

    // Version 1 stores each entry's meta data right after its value; the meta entry takes the
    // pair's path and reads no node type.
    if (version == 1) {
        if (!streamCanHold(in, pairs, kMinVersion1EntryBytes)) return false;
        for (std::uint32_t i = 0; i < pairs; ++i) {
            NodeAndValue pair;
            NodeAndMetaData entry;
            if (!readPair(in, pair) || !entry.m_meta.read(in)) return false;
            entry.m_path = pair.m_path;
            m_nvList.push_back(std::move(pair));
            m_metaList.push_back(std::move(entry));
        }
        return true;
    }

    // Every version but 1 stores a plain pair list; only version 0 stops after it.
    if (!streamCanHold(in, pairs, kMinPairBytes)) return false;
    // Each pair is read in its place; a count beyond the reserve, which
    // bounds what a damaged count can claim up front, grows as it goes.
    m_nvList.reserve(m_nvList.size() + std::min<std::uint32_t>(pairs, kMaxReservedPairs));
    for (std::uint32_t i = 0; i < pairs; ++i)
        if (!readPair(in, m_nvList.emplace_back())) return false;
    if (version == 0) return true;

    std::uint32_t entries = 0;
    if (!readShortOrLong(in, entries) || !streamCanHold(in, entries, kMinMetaEntryBytes)) return false;
    for (std::uint32_t i = 0; i < entries; ++i) {
        NodeAndMetaData entry;
        if (!entry.m_path.read(in) || !entry.m_meta.read(in) || !readU8(in, entry.m_nodeType)) return false;
        m_metaList.push_back(std::move(entry));
    }
    return true;
}

bool DMNodeValueContainer::read(std::istream& in) {
    clear();
    bool ok = false;
    // Any exception from the readers counts as a failed read.
    try {
        DMNodeValueContainerHeader header;
        ok = header.read(in) && m_baseNode.read(in) && readU16(in, m_rowNumber) &&
             readEntries(in, header.version()) && in.good();
    } catch (...) {
        ok = false;
    }
    // Clearing on failure leaves no partial lists or base path behind.
    if (!ok) clear();
    return ok;
}

std::uint32_t DMNodeValueContainer::getBinaryStoreSize() const {
    std::uint32_t size = DMNodeValueContainerHeader().getBinaryStoreSize() + m_baseNode.getSafeBinaryStoreSize();
    // 2 bytes for the row number, then the pair count's 2 or 6 bytes.
    size += 2 + shortOrLongSize(m_nvList.size());
    for (const NodeAndValue& pair : m_nvList)
        size += pair.m_path.getSafeBinaryStoreSize() + pair.m_value.getBinaryStoreSize();
    size += shortOrLongSize(m_metaList.size());
    for (const NodeAndMetaData& entry : m_metaList)
        size += entry.m_path.getSafeBinaryStoreSize() + entry.m_meta.getBinaryStoreSize() + 1;
    return size;
}

bool DMNodeValueContainer::write(const std::string& fileName) const {
    SafeSave save(CrossPlatformApi::fileSystemEncoding(fileName));
    // The file is committed only after a complete write; a failed write leaves commit uncalled.
    return save.isOpen() && write(save.stream()) && save.commit();
}

bool DMNodeValueContainer::read(const std::string& fileName) {
    std::ifstream in;
    if (!ContentFileAccess::openForReading(in, fileName)) {
        // Clearing here gives the same empty state a failed stream read leaves.
        clear();
        return false;
    }
    return read(in);
}
