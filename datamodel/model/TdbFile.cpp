/*
 * Checks a navigation-tree file by walking its records, and writes one from a NodeWriterIF.
 * Reading goes through ContentFileAccess to the stream, then to readNodes, which walks each
 * top-level record and, recursively, as many subtrees as each record's child count says. Writing
 * follows the same order: the two counts, then each top-level node with its children taken from
 * the writer.
 */
#include "datamodel/model/TdbFile.h"

#include "datamodel/model/ContentFileAccess.h"
#include "datamodel/model/DMStringRes.h"
#include "services/BinaryStream.h"

#include <fstream>

namespace TdbService {

TdbFile::TdbFile(DMStringRes& stringRes, TdbFileHeader& header) : m_header(header), m_stringRes(stringRes) {}

TdbFile::~TdbFile() = default;

bool TdbFile::read(const std::string& fileName) {
    std::ifstream in;
    return ContentFileAccess::openContentFile(in, fileName, m_errorMsg) && read(in);
}

bool TdbFile::read(std::istream& in) {
    if (!ContentFileAccess::readHeaderAndStrings(in, m_header, m_stringRes, m_errorMsg)) return false;
    // readNodes is virtual, so a deriving builder's reader runs here instead of this class's walk.
    return readNodes(in);
}

bool TdbFile::readNodes(std::istream& in) {
    // The total is read only to move past it.
    std::uint32_t total = 0;
    std::uint32_t topLevelCount = 0;
    // A file that ends before its counts is as damaged as one whose records
    // end early; neither is a tree read successfully.
    if (!readU32(in, total) || !readU32(in, topLevelCount)) {
        m_errorMsg = ContentFileAccess::damagedFileText();
        return false;
    }
    // Each record is read before the next is asked for, so an absurd count
    // ends at the end of the stream.
    for (std::uint32_t i = 0; i < topLevelCount; ++i) {
        if (!recursiveReadNode(in, 0)) {
            m_errorMsg = ContentFileAccess::damagedFileText();
            return false;
        }
    }
    return true;
}

bool TdbFile::recursiveReadNode(std::istream& in, int depth) {
    // Top-level records enter with depth 0, so at most 256 levels are accepted: a record at depth
    // 255 is still read, one at depth 256 fails.
    if (depth >= kMaxNodeDepth) return false;
    BinaryTdlNode node;
    if (!node.read(in)) return false;
    for (std::uint16_t child = 0; child < node.childNodeCount; ++child)
        if (!recursiveReadNode(in, depth + 1)) return false;
    return in.good();
}

bool TdbFile::write(const std::string& fileName, NodeWriterIF& writer) {
    return ContentFileAccess::saveContentFile(fileName, m_header, m_stringRes, writer, m_errorMsg,
                                              [&](std::ostream& out) { return writeNodes(out, writer); });
}

bool TdbFile::writeNodes(std::ostream& out, NodeWriterIF& writer) {
    const int total = writer.getNodeCount();
    // The total comes from the writer as is; it is not counted from the records written.
    writeU32(out, static_cast<std::uint32_t>(total));
    // The text is a temporary, valid only during the call.
    writer.reportProgress(("Schreibe " + std::to_string(total) + " TDL-Knoten").c_str());
    const int topLevelCount = writer.getTopLevelNodeCount();
    // A negative count stops the write with the total already in the stream.
    if (topLevelCount < 0) return false;
    writeU32(out, static_cast<std::uint32_t>(topLevelCount));
    for (int i = 0; i < topLevelCount; ++i) {
        const NodeWriterIF::StrukturedBinaryTdlNode* node = writer.getTopLevelNode(i);
        if (!node || !recursiveWriteNode(out, *node)) return false;
    }
    return out.good();
}

bool TdbFile::recursiveWriteNode(std::ostream& out, const NodeWriterIF::StrukturedBinaryTdlNode& node) {
    const BinaryTdlNode& record = node.getBinaryNode();
    if (!record.write(out)) return false;
    // The record's own child count decides how many children are asked for, so that many subtrees
    // follow the record, as the reader expects.
    for (int i = 0; i < record.childNodeCount; ++i) {
        const NodeWriterIF::StrukturedBinaryTdlNode* child = node.getChild(i);
        if (!child || !recursiveWriteNode(out, *child)) return false;
    }
    return out.good();
}

}  // namespace TdbService
