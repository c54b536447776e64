/*
 * Implements the facade by passing calls to the schema context and the tax file it owns, and by
 * running script managers on the current tree. Construction hands the installed format settings to
 * the cipher and the object container before any file can be read. The const tax-file queries
 * reach the file through the context, because getDataFile is not const. Each script call clears
 * m_scriptErrorMsg, loads its script into a fresh manager and runs it. Only the assessment call
 * snapshots the values and change state first and restores them when it fails.
 */
#include "datamodel/model/DataManager.h"

#include "datamodel/interpreter/convert/DMConvertScriptManager.h"
#include "datamodel/interpreter/elster/DMElsterManager.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/values/DMException.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeNameTable.h"
#include "datamodel/model/NodeTable.h"
#include "services/CrossPlatformApi.h"
#include "services/DMCrypt.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFormatSettings.h"

DataManager::DataManager() {
    // The result is dropped, so a failed apply leaves the manager usable with the values already
    // in use.
    applyFormatSettings(formatSettingsFile());
}

DataManager::~DataManager() = default;

std::string DataManager::formatSettingsFile() {
    return DMFormatSettings::installedFile();
}

bool DataManager::applyFormatSettings(const std::string& settingsFile) {
    using namespace DMFormatSettings;
    // The built-in defaults are passed as fallbacks for keys the settings file lacks.
    const std::string vector = value(settingsFile, INIT_VECTOR_KEY, DMCryptRijndael::defaultInitVector());
    const std::string constant =
        value(settingsFile, KEY_CONSTANT_KEY, DMCryptedObjectContainer::defaultKeyConstant());
    // Both setters run before their results are combined, so a refused vector does not stop the
    // key constant from being applied.
    const bool vectorSet = DMCryptRijndael::setInitVector(vector);
    const bool constantSet = DMCryptedObjectContainer::setKeyConstant(constant);
    return vectorSet && constantSet;
}

// --- schema and tree --------------------------------------------------------

bool DataManager::loadSchemaFile(const std::string& fileName) {
    return m_schemaContext.readSchema(DMFileName(fileName));
}

bool DataManager::deleteAllNodes() {
    return m_schemaContext.newSchema();
}

bool DataManager::loadSymbolTable(const std::string& fileName) {
    NodeNameTable* table = NodeNameTable::instance();
    // Without a name table instance nothing is read and the call fails.
    return table != nullptr && table->read(DMFileName(fileName));
}

Node* DataManager::getNode(const NDX& path) {
    Node* root = m_schemaContext.m_root;
    return root ? root->getNode(path) : nullptr;
}

bool DataManager::makeNextNodeClean() {
    return m_schemaContext.cleanDirtyNodes();
}

int DataManager::createTblEntries() {
    MakeTblRecords filler;
    // The visitor walks the whole tree from the root, counting each table it fills.
    filler.visit(m_schemaContext.m_root);
    return filler.filledTables();
}

void DataManager::cleanUp() {
    DMInterpreter::cleanUp();
    NodeTable::cleanUp();
    NDX::ndxBuffer.clear();
    NodeNameTable::cleanUp();
    DMTreeLoader::sm_schemaStrings.reset();
}

void MakeTblRecords::onEnter(Node* node) {
    // Only table nodes with zero rows are touched. A table counts only when create(1) reports
    // exactly one row. For example, with three tables of which one already has rows, two
    // successful creates give 2.
    if (!node || node->getType() != Node::KIND_TABLE || node->count() != 0) return;
    if (static_cast<NodeTable*>(node)->create(1) == 1) ++m_filled;
}

// --- tax file ---------------------------------------------------------------

bool DataManager::readDataFile(const DMFileName& file) {
    return getDataFile()->read(file);
}

bool DataManager::restoreAutoSaved(const DMFileName& file) {
    return getDataFile()->restoreAutoSaved(file);
}

bool DataManager::writeDataFile(const DMFileName& file) {
    return getDataFile()->write(file);
}

bool DataManager::importDataFile(const DMFileName& file, const DMFileName& convertScript) {
    return getDataFile()->import(file, convertScript);
}

bool DataManager::autoSave(const DMFileName& file) {
    // The file takes a plain string, so the name is composed first.
    return getDataFile()->autoSave(file.compose());
}

void DataManager::newFile() {
    getDataFile()->newFile();
}

void DataManager::setPassword(const std::string& password) {
    getDataFile()->setPassword(password);
}

bool DataManager::checkPassword(const std::string& password) const {
    // Goes through the context directly, since the const method cannot call the non-const
    // getDataFile.
    return m_schemaContext.getDataFile().checkPassword(password);
}

bool DataManager::activePassword() const {
    return m_schemaContext.getDataFile().activePassword();
}

void DataManager::setConvertFile(const std::string& fileName) {
    getDataFile()->setConvertFile(fileName);
}

std::string DataManager::getConvertFileName() const {
    return m_schemaContext.getDataFile().getConvertFile().compose();
}

std::string DataManager::getErrorMsg() const {
    return m_schemaContext.getDataFile().getErrorMsg();
}

// --- scripts ------------------------------------------------------------------

bool DataManager::callImportScript(const std::string& scriptFile, const DataType& parameters) {
    // Cleared first, so a message left by an earlier call never shows after a success.
    m_scriptErrorMsg.clear();
    // The script works on the tree's own node "Import".
    DMConvertScriptManager manager(m_schemaContext, false);
    if (!manager.read(scriptFile)) {
        m_scriptErrorMsg = manager.dmScriptErrorMsg();
        return false;
    }
    // Parameters are set only after the script has loaded, and just before it runs.
    manager.setScriptParameters(parameters);
    if (manager.execute()) return true;
    m_scriptErrorMsg = manager.dmScriptErrorMsg();
    return false;
}

namespace {

// Loads an ELSTER script. A script the manager refuses by exception (two
// table statements) is a failed call like any other, with its text.
bool readElsterScript(DMElsterManager& manager, const std::string& scriptFile, std::string& errorMsg) {
    try {
        if (manager.read(scriptFile)) return true;
        errorMsg = manager.getErrorMsg();
    } catch (const DMException& exception) {
        errorMsg = exception.message();
    }
    return false;
}

}  // namespace

bool DataManager::callElsterScript(const std::string& scriptFile, std::istream& in, std::ostream& out, bool asXml,
                                   const DataType& parameters) {
    m_scriptErrorMsg.clear();
    DMElsterManager manager;
    if (!readElsterScript(manager, scriptFile, m_scriptErrorMsg)) return false;
    manager.setScriptParameters(parameters);
    // A failed write to out makes the call fail even when the script itself succeeded.
    if (manager.execute(in, out, m_schemaContext, asXml) && out.good()) return true;
    m_scriptErrorMsg = manager.getErrorMsg();
    return false;
}

bool DataManager::elsterTransfer(const std::string& scriptFile, std::ostringstream& out, bool asXml) {
    m_scriptErrorMsg.clear();
    DMElsterManager manager;
    if (!readElsterScript(manager, scriptFile, m_scriptErrorMsg)) return false;
    // The transfer script gets an empty input stream, as it only writes output.
    std::istringstream nothing;
    if (manager.execute(nothing, out, m_schemaContext, asXml) && out.good()) return true;
    m_scriptErrorMsg = manager.getErrorMsg();
    return false;
}

bool DataManager::elsterBescheid(const std::string& scriptFile, std::istringstream& assessment) {
    m_scriptErrorMsg.clear();
    DMElsterManager manager;
    if (!readElsterScript(manager, scriptFile, m_scriptErrorMsg)) return false;

    // An assessment is taken whole or not at all: a script that fails
    // halfway must not leave some of its values in the case.
    DataFile& dataFile = m_schemaContext.getDataFile();
    // The values and both state flags are captured before the script runs, so a failure can
    // restore exactly this state.
    DMNodeValueContainer snapshot;
    snapshot.copy(m_schemaContext.m_root);
    const DataFile::DataState state = dataFile.m_dataState;
    const bool newFile = dataFile.m_newFile;

    // Whatever the assessment script writes is thrown away; only its effect on the tree counts.
    std::ostringstream discarded;
    try {
        // On success the script's changes and any change of state stay as they are.
        if (manager.execute(assessment, discarded, m_schemaContext, false)) return true;
        m_scriptErrorMsg = manager.getErrorMsg();
    } catch (const DMException& exception) {
        m_scriptErrorMsg = exception.message();
    }
    // Reached both after a false result and after an exception, so either kind of failure rolls
    // back.
    snapshot.paste(m_schemaContext.m_root, 0, false);
    // A data change while the script ran made a new file an old one; the
    // state before the call comes back whole.
    dataFile.m_dataState = state;
    dataFile.m_newFile = newFile;
    return false;
}

void DataManager::pmvImport() {
    Node* root = m_schemaContext.m_root;
    // Without a tree or without the node "/.System.PMV" nothing happens.
    if (!root || !getNode(NDX("/.System.PMV"))) return;
    // Evaluated for its effect on the tree; the value is of no use.
    const Expression result(m_schemaContext, root, nullptr, "PMVImport([/])");
    (void)result;
}

// --- online edition -------------------------------------------------------------

void DataManagerOnline::setupBasePathAndReadSymbols(const std::string& basePath) {
    DMFileName base;
    // An empty path resolves to the application folder, reported by the platform layer.
    if (basePath.empty()) {
        DMFileName application;
        application.setFullPath(CrossPlatformApi::getApplicationfolder());
        base.setFullPath(application.getFullPath());
    } else {
        base.setFullPath(basePath);
    }
    m_schemaContext.m_appDir = base;
    DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
    // The base directory is set before the symbols are read, so they are read against the new
    // base.
    environment.setBaseDir(base.compose());
    environment.readSymbolsFromFile(DMFileName());
}
