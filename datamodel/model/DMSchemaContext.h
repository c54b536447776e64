#pragma once
// Everything that belongs to one loaded schema: the schema file's name and
// versions, the node tree, the schema's compiled node functions, the tax
// file bound to the tree, the date settings and configuration nodes, the
// external data files and the state of the idle cleaning of computed
// nodes. Every node knows its context.

#include "datamodel/interpreter/expression/DMFunctionContainer.h"
#include "datamodel/model/DMExternalDataBuffer.h"
#include "datamodel/model/DMNodeFactory.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "services/DMFileName.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>

class DMIVariable;
class DMStringRes;
class Node;

class DMSchemaContext {
public:
    static constexpr int kExternalBuffers = 6;

    // An empty schema (a root list without children) and a new tax file.
    DMSchemaContext();
    DMSchemaContext(const DMSchemaContext&) = delete;
    DMSchemaContext& operator=(const DMSchemaContext&) = delete;
    virtual ~DMSchemaContext();

    // --- schema -------------------------------------------------------------
    // Loads the schema file (its name and extension are opened in lower
    // case, its folder as given) and makes its tree the root, replacing the
    // previous one, then rebuilds the external data files and finds the
    // configuration nodes. A failed load leaves the previous tree and
    // everything else as it was. The tax file is not touched.
    bool readSchema(const DMFileName& fileName);
    // An empty schema: versions 0, a root list without children, no
    // external data files. Always true.
    bool newSchema();
    // The century window start and the default year of the date settings.
    bool readDateSettings(std::istream& in);
    // Finds "DefaultYear" and "DefaultYearStartMonth" below
    // "/.System.Config" (each may be missing).
    void readSystemConfiguration();
    // The text of a string resource id of the loaded schema; null without
    // string resources or for an unknown id.
    const char* getResString(std::uint16_t id) const;

    const DMFileName& getSchemaName() const { return m_schemaName; }
    std::uint32_t getSchemaFormatVersion() const { return m_schemaFormatVersion; }
    std::uint16_t getMajorDataVersion() const { return m_majorDataVersion; }
    std::uint16_t getMinorDataVersion() const { return m_minorDataVersion; }

    // --- dates ----------------------------------------------------------------
    std::uint16_t getCenturyWindowStart() const { return m_centuryWindowStart; }
    // A two-digit year below the window start is in the 2000s, else in the
    // 1900s; a year from 100 on stays.
    std::uint16_t getYearWithCentury(std::uint16_t year) const;
    // The year that dates of the month fall in by default: the value of the
    // "DefaultYear" node (the current year for 0), one more for a month
    // before "DefaultYearStartMonth"; without such a node the default year
    // of the date settings, or the current year when that is 0.
    std::uint16_t getDefaultYear(std::uint16_t month) const;
    // The day number of the date; year 0 stands for the default year of
    // the month, a two-digit year goes through the century window.
    std::uint32_t getConfiguredDate(std::uint16_t day, std::uint16_t month, std::uint16_t year) const;

    // --- external data ----------------------------------------------------
    // Buffer index: user + 2 * (2 for a named file, else global).
    static int externalBufferIndex(bool global, bool user, bool namedFile);
    DMExternalDataBuffer* getExternalDataBuffer(bool global, bool user, bool namedFile) const;
    // The "dmc" file of the buffer: in the user's or the common settings
    // folder, named after the schema and its data version, "Global" and the
    // major version, or the schema's constant "EXTERNAL_FILE" and the major
    // version. Empty for a named file when the constant gives no usable
    // file name.
    DMFileName getExternalDataFileName(bool global, bool user, bool namedFile) const;
    DataType getExternalData(bool global, bool user, bool namedFile, const NDX& path) const;
    // True when there is no such store.
    bool setExternalData(bool global, bool user, bool namedFile, const NDX& path, const DataType& value,
                         const DMIVariable& meta);
    void createExternalFileBuffers();
    void readExternalFileBuffers();
    // Hands the stored values to the external nodes of the tree.
    void pasteExternalFileBuffers();
    void deleteExternalFileBuffers();
    // Delete, create, read and paste.
    void resetExternalFileBuffers();

    // --- idle cleaning --------------------------------------------------------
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
    // The schema's compiled node functions, filled by the schema loader.
    DMFunctionContainer& getFunctionContainer() { return m_functionContainer; }
    const DMFunctionContainer& getFunctionContainer() const { return m_functionContainer; }
    // Makes the nodes of this context while a schema is read.
    DMNodeFactory& getNodeFactory() { return m_nodeFactory; }
    Node* getDefaultYearNode() const { return m_pDefaultYearNode; }
    Node* getDefaultYearStartMonthNode() const { return m_pDefaultYearStartMonthNode; }

    // The schema's string resources; not owned, null when none is loaded.
    const DMStringRes* m_pStringRes = nullptr;
    // The top of the tree. A tree the context built (newSchema, readSchema)
    // is its own and deleted with it; a tree a caller puts here stays the
    // caller's. A deleted root clears it.
    Node* m_root = nullptr;
    // Set by the host after creating the context.
    DMFileName m_homeDataDir;
    DMFileName m_userSettingsDir;
    DMFileName m_commonSettingsDir;
    DMFileName m_appDir;
    std::uint16_t m_centuryWindowStart = 0;
    // 0 means the current year.
    std::uint16_t m_defaultYear = 0;
    // Kept by the schema loader.
    std::uint16_t m_setDefaultRequests = 0;
    // Owned; null where a store is absent.
    std::array<std::unique_ptr<DMExternalDataBuffer>, kExternalBuffers> m_externalData;
    // Living nodes of this context, kept by the nodes.
    int m_nodeCount = 0;

private:
    void deleteOwnTree();

    Node* m_cleaningCursor = nullptr;
    int m_cleaningGenerationSeen = 0;
    DMFileName m_schemaName;
    // The tree this context built; m_root points at it unless a caller put
    // another tree there.
    std::unique_ptr<Node> m_ownTree;
    DMNodeFactory m_nodeFactory;
    std::uint32_t m_schemaFormatVersion = 0;
    std::uint16_t m_majorDataVersion = 0;
    std::uint16_t m_minorDataVersion = 0;
    DataFile m_dataFile;
    DMFunctionContainer m_functionContainer;
    Node* m_pDefaultYearNode = nullptr;
    Node* m_pDefaultYearStartMonthNode = nullptr;
    int m_cleaningGeneration = 0;
};
