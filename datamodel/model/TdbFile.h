#pragma once
// The navigation-tree file ("VEZODAZ"): header, string table, the total and
// the top-level node counts, then the 44-byte node records in depth-first
// pre-order (each record followed by the subtrees of its children).
//
// The library builds no tree. The main program derives its tree builder
// from TdbFile and takes over at readNodes, which is entered with the
// stream at the total node count; this class's own readNodes walks the
// records without keeping them. Writing goes through a NodeWriterIF.

#include "datamodel/model/BinaryTdlNode.h"
#include "datamodel/model/NodeWriterIF.h"
#include "datamodel/model/TdbFileHeader.h"

#include <iosfwd>
#include <string>

class DMStringRes;

namespace TdbService {

class TdbFile {
public:
    // Deeper nesting is refused as a damaged file: real trees are a few
    // levels deep, and the records are read recursively.
    static constexpr int kMaxNodeDepth = 256;

    // Header and string table belong to the caller and must outlive this.
    TdbFile(DMStringRes& stringRes, TdbFileHeader& header);
    virtual ~TdbFile();

    // Opens the file under its name and extension in lower case (folder as
    // given) and reads it.
    virtual bool read(const std::string& fileName);
    // Header, string table, then readNodes.
    virtual bool read(std::istream& in);
    // Saves header, string table and the writer's nodes; the previous file
    // stays as it was unless everything was written.
    virtual bool write(const std::string& fileName, NodeWriterIF& writer);
    // Reads the two counts and walks every record; false when the counts or
    // the records end early (the error text then tells so).
    virtual bool readNodes(std::istream& in);
    virtual bool writeNodes(std::ostream& out, NodeWriterIF& writer);
    virtual bool recursiveWriteNode(std::ostream& out, const NodeWriterIF::StrukturedBinaryTdlNode& node);

    // Reads one record and the subtrees of its children; false when the
    // stream ends first or the nesting is deeper than kMaxNodeDepth.
    bool recursiveReadNode(std::istream& in, int depth);

    TdbFileHeader& getHeader() { return m_header; }
    DMStringRes& getStringResource() { return m_stringRes; }

protected:
    // Empty until an operation fails; the deriving class reads it.
    std::string m_errorMsg;
    TdbFileHeader& m_header;
    DMStringRes& m_stringRes;
};

}  // namespace TdbService
