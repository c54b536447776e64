#pragma once
// A detached copy of the values and meta data of a node subtree: pairs of
// (path relative to the copied node, value) and entries of (relative path,
// meta data, node kind), together with where the subtree was taken from.
// Tax files keep their node values in this form, the table clipboard copies
// rows with it and imports keep it as a snapshot to go back to. By default
// only what has to be stored is gathered: values that differ from their
// defaults, and the meta data.
//
// Stored form "DMNVC" (version 2): header, base path and row number, the
// pairs behind a short-or-long count, the meta entries behind another one.
// Version 1 (read only) stored the meta data beside each value.

#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMStreamableObject.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "services/DMFileHeader.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

class DMConvertScriptManager;
class DMConvertValueBuffer;
class Node;

class DMNodeValueContainerHeader : public DMFileHeader {
public:
    static constexpr std::uint16_t kBaseVersion = 1;
    static constexpr std::uint16_t kVersion = 2;

    DMNodeValueContainerHeader();

    const char* getMagic() const override;
    // Versions 1 and 2 are accepted. A base version other than 1 is noted
    // in the error text but does not refuse the header on its own.
    bool checkHeader() const override;

    std::uint16_t version() const { return m_version; }
};

// A count below 0xFFFF is one u16; any other is u16 0xFFFF and the u32.
bool writeShortOrLong(std::ostream& out, std::uint32_t value);
bool readShortOrLong(std::istream& in, std::uint32_t& value);

class DMNodeValueContainer : public DMStreamableObject {
public:
    static const char dmnvMagic[6];

    // Gather mode bits.
    static constexpr std::uint16_t GATHER_DEFAULT_VALUES = 0x02;
    static constexpr std::uint16_t GATHER_EXTERNAL = 0x04;
    static constexpr std::uint16_t GATHER_META = 0x08;
    static constexpr std::uint16_t GATHER_OPTION_0010 = 0x10;
    static constexpr std::uint16_t kDefaultGatherMode = GATHER_META;

    struct NodeAndValue {
        NDX m_path;
        DataType m_value;
    };

    struct NodeAndMetaData {
        NDX m_path;
        DMIVariable m_meta;
        // The node's kind; 0 for entries of version-1 data, which did not
        // store it.
        std::uint8_t m_nodeType = 0;
    };

    // Collects the pairs and meta entries of a subtree, relative to the
    // node the walk started at.
    class GatherNV : public DMNodeVisitorInterface {
    public:
        GatherNV(const Node* gathered, std::vector<NodeAndValue>& values, std::deque<NodeAndMetaData>& meta,
                 std::uint16_t mode)
            : m_pGathered(gathered), m_values(values), m_meta(meta), m_mode(mode) {}
        void onEnter(Node* node) override;

    private:
        const Node* m_pGathered;
        std::vector<NodeAndValue>& m_values;
        std::deque<NodeAndMetaData>& m_meta;
        std::uint16_t m_mode;
    };

    DMNodeValueContainer();
    explicit DMNodeValueContainer(std::uint16_t gatherMode);
    explicit DMNodeValueContainer(const Node* node);
    ~DMNodeValueContainer() override;

    // Replaces the content by the node's subtree; the number of pairs
    // gathered, 0 for a null node. The nodes are read with `get`, which
    // brings computed values up to date but changes no data.
    std::uint16_t copy(const Node* node);
    // Empties both lists, the base path and the row number; the gather mode
    // stays.
    void clear();

    // Replaces the value of the first pair with the path, else appends.
    bool setValue(const NDX& path, const DataType& value);
    // INVALID when no pair has the path.
    DataType getValue(const NDX& path) const;
    // Pair i counted from 1; INVALID and the empty path for 0 and past the
    // end.
    DataType getValue(std::uint16_t i) const;
    NDX getNode(std::uint16_t i) const;
    // Number of pairs; 65535 stands for that many or more.
    std::uint16_t count() const;

    // Resets the target to its defaults and sets every pair and meta entry
    // on it. With a row and a table target the values go to that row of
    // the table (created when missing, or always with `insert`). The number
    // of values set; 0 for a null target or a row the table refuses.
    std::uint16_t paste(Node* target, std::uint16_t row, bool insert) const;
    // Sets every pair without resetting anything first.
    std::uint16_t pasteIncremental(Node* target) const;
    // Hands the values of external data nodes below the target to them.
    std::uint16_t pasteExternal(Node* target) const;
    // Pastes a loaded tax file into the tree of the manager's schema
    // context: every value goes into the manager's import buffer and onto
    // the tree unless its node is external; the meta data go onto the
    // tree's nodes and into the buffer. True.
    bool pasteWithConversion(DMConvertScriptManager& manager) const;
    // Adds every pair as (path text, value) to the import buffer of a
    // convert script, which keeps it apart from the tree. True.
    bool pasteToImportStructure(DMConvertValueBuffer& buffer) const;

    bool write(std::ostream& out) const override;
    // On failure the container is empty.
    bool read(std::istream& in) override;
    std::uint32_t getBinaryStoreSize() const override;

    // The file is opened by its name in the file-system encoding; a write
    // replaces the file only when everything was written.
    bool write(const std::string& fileName) const;
    bool read(const std::string& fileName);

    const NDX& baseNode() const { return m_baseNode; }
    std::uint16_t rowNumber() const { return m_rowNumber; }
    std::uint16_t gatherMode() const { return m_gatherMode; }
    const std::vector<NodeAndValue>& values() const { return m_nvList; }
    const std::deque<NodeAndMetaData>& metaData() const { return m_metaList; }

    // The rules of gathering, also followed by DMNodeValueTreeWriter. True
    // when the node's value is stored under the mode; the value is then in
    // `value` (reading it brings a computed node up to date).
    static bool storesValue(Node* node, std::uint16_t gatherMode, DataType& value);
    static bool storesMeta(const Node* node, std::uint16_t gatherMode);
    // The path a subtree is stored under, and its row number when the
    // subtree is a row of a table (0 otherwise).
    static NDX basePath(const Node* node, std::uint16_t& rowNumber);

    // The parts of the stored form around the pairs, shared with
    // DMNodeValueTreeWriter: header, base path and row number; the meta
    // entries behind their count.
    static bool writeHead(std::ostream& out, const NDX& base, std::uint16_t rowNumber);
    static bool writeMetaEntries(std::ostream& out, const std::deque<NodeAndMetaData>& entries);

private:
    bool readEntries(std::istream& in, std::uint16_t version);
    bool readPair(std::istream& in, NodeAndValue& pair) const;

    std::vector<NodeAndValue> m_nvList;
    std::deque<NodeAndMetaData> m_metaList;
    // Full path of the subtree; for a table row the path of the table.
    NDX m_baseNode;
    // For a table row its position in the table, else 0.
    std::uint16_t m_rowNumber = 0;
    std::uint16_t m_gatherMode = kDefaultGatherMode;
};
