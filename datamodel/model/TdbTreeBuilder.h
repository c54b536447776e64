#pragma once
// The base of the main program's navigation-tree builder: reads the node
// records of a navigation-tree file in pre-order and hands each one, as a
// TdlNodeProperties, to createNode together with the node made for its
// parent. The deriving class owns the nodes it makes (it attaches each to
// its parent or keeps the top-level ones); this template only walks the
// file, with the same checks as TdbFile's own reader.

#include "datamodel/model/ContentFileAccess.h"
#include "datamodel/model/TdbFile.h"
#include "datamodel/model/TdlNodeProperties.h"
#include "services/BinaryStream.h"

#include <cstdint>
#include <istream>

namespace TdbService {

template <class Node>
class TdbTreeBuilder : public TdbFile {
public:
    TdbTreeBuilder(DMStringRes& stringRes, TdbFileHeader& header) : TdbFile(stringRes, header) {}

    // Reads both counts, then every record with the subtrees of its
    // children. False, with the damaged-file text, when the file ends early
    // or nests deeper than kMaxNodeDepth; false without a text when
    // createNode refuses a record.
    bool readNodes(std::istream& in) override {
        std::uint32_t topLevelCount = 0;
        if (!readU32(in, m_nodeCountInFile) || !readU32(in, topLevelCount)) return damaged();
        for (std::uint32_t i = 0; i < topLevelCount; ++i)
            if (!readSubtree(in, nullptr, 0)) return false;
        return true;
    }

    // The total node count the file states.
    std::uint32_t getNodeCountInFile() const { return m_nodeCountInFile; }

protected:
    // Makes the node of one record; `parent` is null for a top-level node.
    // The properties and the record behind them live only during the call.
    // Null stops the read.
    virtual Node* createNode(const TdlNodeProperties& properties, Node* parent) = 0;

private:
    bool damaged() {
        m_errorMsg = ContentFileAccess::damagedFileText();
        return false;
    }

    bool readSubtree(std::istream& in, Node* parent, int depth) {
        if (depth >= kMaxNodeDepth) return damaged();
        BinaryTdlNode record;
        if (!record.read(in)) return damaged();
        Node* node = createNode(TdlNodeProperties(record, m_stringRes), parent);
        if (!node) return false;
        for (std::uint16_t child = 0; child < record.childNodeCount; ++child)
            if (!readSubtree(in, node, depth + 1)) return false;
        return true;
    }

    std::uint32_t m_nodeCountInFile = 0;
};

}  // namespace TdbService
