/*
 * Holds one schema's tree and the state around it: loading or creating the tree, the date settings
 * that complete short years, the external data buffers tied to the schema's name and versions, and
 * the idle cleaning of dirty nodes. readSchema and newSchema both end by resetting background
 * cleaning, and readSchema rebuilds the external buffers only after the new tree is in place.
 * m_root may be the owned tree or cleared; deleteOwnTree clears it only when it is that tree. The
 * cached DefaultYear nodes point into the tree and are dropped before any tree is deleted.
 */
#include "datamodel/model/DMSchemaContext.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeList.h"
#include "services/DMDate.h"

#include <istream>
#include <string>

// Starts with the empty NodeList tree from newSchema and marks the data file as new.
DMSchemaContext::DMSchemaContext() : m_nodeFactory(*this), m_dataFile(*this), m_functionContainer(*this) {
    newSchema();
    m_dataFile.m_newFile = true;
}

// The cached config nodes are cleared before the tree holding them is deleted.
DMSchemaContext::~DMSchemaContext() {
    m_pDefaultYearNode = nullptr;
    m_pDefaultYearStartMonthNode = nullptr;
    deleteOwnTree();
    deleteExternalFileBuffers();
}

// The cleaning cursor points into the tree, so it is dropped first; m_root is cleared only when it
// is the owned tree, so a root set from elsewhere stays.
void DMSchemaContext::deleteOwnTree() {
    m_cleaningCursor = nullptr;
    if (m_root == m_ownTree.get()) m_root = nullptr;
    m_ownTree.reset();
}

// ---- schema -----------------------------------------------------------------

bool DMSchemaContext::readSchema(const DMFileName& fileName) {
    DMTreeLoader loader(*this);
    // The loader finds no tree meanwhile: expressions it evaluates while
    // loading see only the new one.
    Node* previousRoot = m_root;
    m_root = nullptr;
    // The modules of the previous tree point at its functions: they stay
    // where they are until the new tree has replaced it.
    DMFunctionContainer previousFunctions(*this);
    // The fresh container takes the place of the old functions for the load; on failure they are
    // swapped back, so the old tree and its functions are left as they were.
    previousFunctions.swap(m_functionContainer);
    m_cleaningCursor = nullptr;
    // With the cursor dropped and m_root null, an idle cleaning step during the load finds no tree
    // and returns false.
    resetBackgroundCleaning();
    Node* tree = loader.loadFromSchemaFile(fileName.compose());
    if (!tree) {
        m_functionContainer.swap(previousFunctions);
        m_root = previousRoot;
        resetBackgroundCleaning();
        return false;
    }
    m_schemaName = fileName;
    m_pDefaultYearNode = nullptr;
    m_pDefaultYearStartMonthNode = nullptr;
    // The previous root is put back for a moment so deleteOwnTree recognises it as the owned tree
    // and clears m_root along with it.
    m_root = previousRoot;
    deleteOwnTree();
    deleteExternalFileBuffers();
    // previousFunctions is destroyed only when this method returns, after the old tree that refers
    // to it has been deleted.
    m_ownTree.reset(tree);
    m_root = tree;
    m_root->setIndex(1);
    const DDBHeader& header = loader.header();
    m_schemaFormatVersion = header.m_formatVersion;
    m_majorDataVersion = header.m_majorVersion;
    m_minorDataVersion = header.m_minorVersion;
    // The external buffers are named after the schema name and data versions set just above, so
    // they are rebuilt only now; readSystemConfiguration then finds the config nodes in the new
    // tree.
    resetExternalFileBuffers();
    readSystemConfiguration();
    resetBackgroundCleaning();
    return true;
}

// The versions become 0 and the external buffers are deleted but not recreated; the empty NodeList
// becomes both owned tree and root. Always true.
bool DMSchemaContext::newSchema() {
    m_pDefaultYearNode = nullptr;
    m_pDefaultYearStartMonthNode = nullptr;
    deleteOwnTree();
    resetBackgroundCleaning();
    deleteExternalFileBuffers();
    m_schemaFormatVersion = 0;
    m_majorDataVersion = 0;
    m_minorDataVersion = 0;
    m_ownTree.reset(new NodeList(*this));
    m_root = m_ownTree.get();
    m_root->setIndex(1);
    resetBackgroundCleaning();
    return true;
}

// Reads two u16 in host byte order, century window start then default year; on a short read
// neither setting changes.
bool DMSchemaContext::readDateSettings(std::istream& in) {
    std::uint16_t windowStart = 0;
    std::uint16_t defaultYear = 0;
    in.read(reinterpret_cast<char*>(&windowStart), sizeof windowStart);
    in.read(reinterpret_cast<char*>(&defaultYear), sizeof defaultYear);
    if (!in.good()) return false;
    m_centuryWindowStart = windowStart;
    m_defaultYear = defaultYear;
    return true;
}

// Any missing config node leaves its pointer null, which getDefaultYear treats as unconfigured.
void DMSchemaContext::readSystemConfiguration() {
    m_pDefaultYearNode = nullptr;
    m_pDefaultYearStartMonthNode = nullptr;
    if (!m_root) return;
    Node* config = m_root->getNode(NDX("/.System.Config"));
    if (!config) return;
    m_pDefaultYearNode = config->getNode(NDX("DefaultYear"));
    m_pDefaultYearStartMonthNode = config->getNode(NDX("DefaultYearStartMonth"));
}

// Null when no string resource is set.
const char* DMSchemaContext::getResString(std::uint16_t id) const {
    return m_pStringRes ? m_pStringRes->getString(id) : nullptr;
}

// ---- dates ------------------------------------------------------------------

std::uint16_t DMSchemaContext::getYearWithCentury(std::uint16_t year) const {
    // Two-digit years below the window start fall in the 2000s, the rest in the 1900s: with a
    // window start of 30, year 25 gives 2025 and year 45 gives 1945; years from 100 up pass
    // unchanged.
    if (year >= 100) return year;
    return static_cast<std::uint16_t>(year + (year < m_centuryWindowStart ? 2000 : 1900));
}

namespace {
std::uint16_t currentYear() { return static_cast<std::uint16_t>(DMDate().Year()); }
}  // namespace

std::uint16_t DMSchemaContext::getDefaultYear(std::uint16_t month) const {
    // Without the config node the stored default year is used, or the current year when that is 0.
    if (!m_pDefaultYearNode) return m_defaultYear != 0 ? m_defaultYear : currentYear();
    const DataType configured = m_pDefaultYearNode->get();
    std::uint16_t year = currentYear();
    // A configured value that is not an INT, or is 0, falls back to the current year.
    if (configured.getType() == DataType::INT && configured.getInt() != 0)
        year = static_cast<std::uint16_t>(configured.getInt());
    if (m_pDefaultYearStartMonthNode && month != 0) {
        const DataType startMonth = m_pDefaultYearStartMonthNode->get();
        // A month before the start month belongs to the following year: with DefaultYear 2023 and
        // start month 7, month 3 gives 2024 and month 9 gives 2023; month 0 never shifts.
        if (startMonth.getType() == DataType::INT && startMonth.getInt() > 0 && month < startMonth.getInt())
            ++year;
    }
    return year;
}

std::uint32_t DMSchemaContext::getConfiguredDate(std::uint16_t day, std::uint16_t month, std::uint16_t year) const {
    // Year 0 means no year was given, so the default year for the month is taken; otherwise a
    // short year is completed.
    const std::uint16_t fullYear = year != 0 ? getYearWithCentury(year) : getDefaultYear(month);
    return DMDate(day, month, fullYear).Hash();
}

// ---- external data ------------------------------------------------------------

int DMSchemaContext::externalBufferIndex(bool global, bool user, bool namedFile) {
    // The index is the user bit plus twice the kind (0 schema, 1 global, 2 named file): global
    // user gives 3, named file 4, named user 5; a named file wins over global.
    return (user ? 1 : 0) + 2 * (namedFile ? 2 : (global ? 1 : 0));
}

DMExternalDataBuffer* DMSchemaContext::getExternalDataBuffer(bool global, bool user, bool namedFile) const {
    return m_externalData[externalBufferIndex(global, user, namedFile)].get();
}

namespace {
// The schema names its own file; like every name that comes from a content
// file it may only name a file in the settings folder, never a path.
std::string confinedFileName(std::string name) {
    // Keeps only the text after the last slash or backslash and drops . and .., so a/b.dmc becomes
    // b.dmc.
    const auto separator = name.find_last_of("/\\");
    if (separator != std::string::npos) name.erase(0, separator + 1);
    if (name == "." || name == "..") name.clear();
    return name;
}
}  // namespace

DMFileName DMSchemaContext::getExternalDataFileName(bool global, bool user, bool namedFile) const {
    const std::string major = std::to_string(m_majorDataVersion);
    std::string base;
    if (namedFile) {
        // A schema without the constant has no file of its own.
        const DataType constant = DMInterpreter::sm_constants.get("EXTERNAL_FILE");
        if (!constant.valid()) return DMFileName();
        // The constant's text, cut down to a bare file name; an empty result means no file.
        base = confinedFileName(constant.asString(false, 2));
        if (base.empty()) return DMFileName();
    } else if (global) {
        base = "Global";
    } else {
        base = m_schemaName.m_fileName;
    }
    // For a schema file named Tax with data versions 3 and 1 and the user flag, the name is
    // Tax.User.3.1 with extension dmc in the user settings folder; global and named files carry
    // only the major version.
    if (user) base += ".User";
    base += "." + major;
    if (!namedFile && !global) base += "." + std::to_string(m_minorDataVersion);
    DMFileName name(user ? m_userSettingsDir : m_commonSettingsDir);
    name.m_fileName = base;
    name.m_extension = "dmc";
    return name;
}

DataType DMSchemaContext::getExternalData(bool global, bool user, bool namedFile, const NDX& path) const {
    const DMExternalDataBuffer* buffer = getExternalDataBuffer(global, user, namedFile);
    // Without a buffer for that kind the result is a default DataType.
    return buffer ? buffer->getValue(path) : DataType();
}

bool DMSchemaContext::setExternalData(bool global, bool user, bool namedFile, const NDX& path,
                                      const DataType& value, const DMIVariable& meta) {
    DMExternalDataBuffer* buffer = getExternalDataBuffer(global, user, namedFile);
    // Without a buffer for that kind the write counts as succeeded.
    return buffer ? buffer->setValue(path, value, meta) : true;
}

void DMSchemaContext::createExternalFileBuffers() {
    for (int index = 0; index < kExternalBuffers; ++index) {
        const bool user = index % 2 == 1;
        const bool namedFile = index >= 4;
        const bool global = index == 2 || index == 3;
        const DMFileName name = getExternalDataFileName(global, user, namedFile);
        // A kind whose file name composes to empty gets no buffer, so the named-file slots stay
        // null for a schema without the constant.
        m_externalData[index].reset(name.compose().empty() ? nullptr : new DMExternalDataBuffer(name));
    }
}

void DMSchemaContext::readExternalFileBuffers() {
    for (auto& buffer : m_externalData)
        if (buffer) buffer->read();
}

void DMSchemaContext::pasteExternalFileBuffers() {
    if (!m_root) return;
    for (auto& buffer : m_externalData)
        if (buffer) buffer->values().pasteExternal(m_root);
}

void DMSchemaContext::deleteExternalFileBuffers() {
    for (auto& buffer : m_externalData) buffer.reset();
}

// The order matters: buffers are named from the current schema, read from their files and only
// then pasted onto the tree.
void DMSchemaContext::resetExternalFileBuffers() {
    deleteExternalFileBuffers();
    createExternalFileBuffers();
    readExternalFileBuffers();
    pasteExternalFileBuffers();
}

// ---- idle cleaning ------------------------------------------------------------

bool DMSchemaContext::cleanDirtyNodes() {
    // The walk restarts from the root when there is no cursor or the generation has moved on since
    // the last step.
    if (!m_cleaningCursor || m_cleaningGenerationSeen != m_cleaningGeneration) {
        m_cleaningGenerationSeen = m_cleaningGeneration;
        m_cleaningCursor = m_root;
        if (!m_cleaningCursor) return false;
    }
    // No chain of owners or of dirty sub-nodes can be longer than the number
    // of nodes without visiting one twice: computed nodes that depend on
    // each other end the walk there instead of keeping it going forever.
    const long limit = static_cast<long>(m_nodeCount) + 1;
    long steps = 0;
    // Climbs owners until a dirty node is found; reaching the top or passing the limit ends the
    // step with a null cursor and false.
    while (!m_cleaningCursor->isDirty()) {
        m_cleaningCursor = m_cleaningCursor->getOwner();
        if (!m_cleaningCursor || ++steps > limit) {
            m_cleaningCursor = nullptr;
            return false;
        }
    }
    steps = 0;
    // Descends while a dirty sub-node is found, so the node cleaned is one with no dirty sub-node
    // left, unless the limit stops the descent.
    while (Node* sub = m_cleaningCursor->findDirtySubNode()) {
        m_cleaningCursor = sub;
        if (++steps > limit) break;
    }
    // When bgSetClean reports true the cursor moves up to the owner for the next step; the result
    // says whether a cursor remains to continue from.
    if (m_cleaningCursor->bgSetClean()) m_cleaningCursor = m_cleaningCursor->getOwner();
    return m_cleaningCursor != nullptr;
}
