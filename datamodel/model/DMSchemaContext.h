#pragma once
// Everything of one loaded schema that its nodes need: the tax file the
// tree belongs to, the schema's string resources, the default years of the
// date settings, the external value stores and the state of the idle
// cleaning of computed nodes.
//
// This is the part of the schema context that the node tree uses. Loading a
// schema, the configuration nodes and the external data files are not here
// yet: a context does not own the tree it is given, and its external stores
// keep their values in memory only (their writes report failure, see
// below).

#include "datamodel/model/DMExternalDataBuffer.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/DataType.h"
#include "datamodel/model/NDX.h"

#include <array>
#include <cstdint>
#include <memory>

class DMIVariable;
class DMStringRes;
class Node;

class DMSchemaContext {
public:
    static constexpr int kExternalBuffers = 6;

    DMSchemaContext();
    DMSchemaContext(const DMSchemaContext&) = delete;
    DMSchemaContext& operator=(const DMSchemaContext&) = delete;
    virtual ~DMSchemaContext();

    // The text of a string resource id of the loaded schema; null without
    // string resources or for an unknown id.
    const char* getResString(std::uint16_t id) const;
    // The year that dates of the month fall in by default; the current
    // year when the date settings give 0.
    std::uint16_t getDefaultYear(std::uint16_t month) const;

    // Buffer index: user + 2 * (2 for a named file, else global).
    static int externalBufferIndex(bool global, bool user, bool namedFile);
    DMExternalDataBuffer* getExternalDataBuffer(bool global, bool user, bool namedFile) const;
    DataType getExternalData(bool global, bool user, bool namedFile, const NDX& path) const;
    // True when there is no such store.
    bool setExternalData(bool global, bool user, bool namedFile, const NDX& path, const DataType& value,
                         const DMIVariable& meta);

    // Any structural change restarts the idle cleaning at the root.
    void resetBackgroundCleaning() { ++m_cleaningGeneration; }
    int cleaningGeneration() const { return m_cleaningGeneration; }
    // One step of the idle cleaning of computed nodes: climbs from the
    // cursor to the nearest dirty node, descends to its deepest dirty
    // sub-node and cleans that one piece. True while there may be more to
    // do; false once the tree is clean (or there is no tree).
    bool cleanDirtyNodes();

    DataFile& getDataFile() { return m_dataFile; }
    const DataFile& getDataFile() const { return m_dataFile; }
    int nodeCount() const { return m_nodeCount; }

    // The schema's string resources; not owned, null when none is loaded.
    const DMStringRes* m_pStringRes = nullptr;
    // The top of the tree; not owned here. A deleted root clears it.
    Node* m_root = nullptr;
    std::uint16_t m_centuryWindowStart = 0;
    std::uint16_t m_defaultYear = 0;
    // Owned; null where a store is absent.
    std::array<std::unique_ptr<DMExternalDataBuffer>, kExternalBuffers> m_externalData;
    // Living nodes of this context, kept by the nodes.
    int m_nodeCount = 0;

private:
    Node* m_cleaningCursor = nullptr;
    int m_cleaningGenerationSeen = 0;
    DataFile m_dataFile;
    int m_cleaningGeneration = 0;
};
