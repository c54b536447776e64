/*
 * Implements the gateway singleton between the program and the DataManager it owns. The
 * constructor points the schema context at the program's folders. Init and InitForMode load a
 * schema, count up the schema generation and register the UI callbacks, and Load reads a tax file.
 * Node access starts at the schema root, which exists only after a schema has loaded. The typed
 * Set and Get turn every DMException and std::exception into false, and Get changes its output
 * only when the node's value is of an accepted kind.
 */
#include "app/Core/DataManagement.h"

#include "app/Core/Configuration.h"
#include "app/Core/DMUICallbacks.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/Mode.h"
#include "app/options/OptionsConst.h"
#include "base/ApplicationInfo.h"
#include "base/Date.h"
#include "base/FilePath.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/values/DMException.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <exception>

namespace {

// The common settings folder, where the shared external data files lie.
const char* const kCommonFolder = "<COMMONSETTINGS>/";

DMFileName folderName(const std::string& text) {
    DMFileName folder;
    folder.setFullPath(text);
    return folder;
}

// What a read accepts of each kind; the CURRENCY amount only below a node.
bool take(const DataType& value, bool& out, bool) {
    // Each take leaves out untouched on a kind mismatch, so the caller's preset value survives as
    // the default.
    if (value.getType() != DataType::BOOL) return false;
    out = value.getBool();
    return true;
}

bool take(const DataType& value, int& out, bool) {
    if (value.getType() != DataType::INT) return false;
    out = value.getInt();
    return true;
}

bool take(const DataType& value, double& out, bool belowNode) {
    // DOUBLE and INT both read as double. CURRENCY is read only by calls that start at a given
    // node: Get(path, double&) from the root fails on a CURRENCY node, while Get(node, path,
    // double&) returns its amount.
    switch (value.getType()) {
        case DataType::DOUBLE:
        case DataType::INT: out = value.getDouble(); return true;
        case DataType::CURRENCY:
            if (!belowNode) return false;
            out = value.getCurrency();
            return true;
        default: return false;
    }
}

bool take(const DataType& value, std::string& out, bool) {
    if (value.getType() != DataType::STRING) return false;
    out = value.getString();
    return true;
}

// Through the text form "day.month.year"; the empty date reads "0.0.0",
// which makes the invalid cDate.
bool take(const DataType& value, cDate& out, bool) {
    if (value.getType() != DataType::DATE) return false;
    out = cDate(value.asString());
    return true;
}

}  // namespace

cDataManagement* cDataManagement::theInstance() {
    // Built on the first call and shared by every caller as the one gateway.
    static cDataManagement instance;
    return &instance;
}

// The four folders of the schema context are set once here, before any schema is loaded.
cDataManagement::cDataManagement() : m_pDataManager(std::make_unique<DataManager>()) {
    DMSchemaContext& context = m_pDataManager->getSchemaContext();
    context.m_homeDataDir = folderName(cApplicationInfo::getHomeDataPath());
    context.m_appDir = folderName(cApplicationInfo::theInstance().getAppDir());
    context.m_commonSettingsDir = folderName(kCommonFolder);
    context.m_userSettingsDir = folderName(cApplicationInfo::getUserSettingsDir());
}

cDataManagement::~cDataManagement() = default;

// --- schema and tax file ------------------------------------------------------

std::string cDataManagement::GetModeSchemaPath() {
    FilePath schema(cMode::TheMode().GetSchemaFile());
    // A relative schema path goes through makeRelativeTo with the program folder; an absolute one
    // passes unchanged.
    if (!schema.isAbsolute()) schema.makeRelativeTo(FilePath(cApplicationInfo::theInstance().getAppDir()));
    return schema.asString();
}

void cDataManagement::InitForMode() {
    Init(GetModeSchemaPath().c_str());
    // Reached only when Init did not throw; after it, the currency sign is read from the
    // configuration.
    GlobalDMIVariable::theInstance()->defineProgramVariables();
    updateCurrencySign();
}

bool cDataManagement::loadSchemaFile(const char* schemaPath) {
    // A null path becomes the empty text, which is then handed to the loader and named in the
    // error.
    const std::string path = schemaPath ? schemaPath : "";
    if (!m_pDataManager->loadSchemaFile(path))
        throw xWzqFatalExc(cRef<cUserMessage>(new cStringMessage(cszErrorOpeningSchema))) << path;
    // Counts only successful loads; the count makes GetRoot return the tree and tells cDMAccess to
    // rebuild its cached paths.
    ++m_schemaGeneration;
    return true;
}

void cDataManagement::Init(const char* schemaPath) {
    loadSchemaFile(schemaPath);
    // Registration follows every successful load; a load that throws skips it.
    DMUICallbackRegistry::registerWithDataModel();
}

// Loads like Init but leaves the UI callbacks as they are.
bool cDataManagement::loadSchema(const char* schemaPath) { return loadSchemaFile(schemaPath); }

bool cDataManagement::Load(const char* taxFile) {
    // A null name, a false return and any caught exception all end in the same message, whose text
    // names no file.
    bool read = false;
    try {
        // The reader lets a stream failure escape for some paths, a folder
        // among them.
        read = taxFile && m_pDataManager->readDataFile(DMFileName(taxFile));
    } catch (const DMException&) {
    } catch (const std::exception&) {
    }
    if (!read) throw xWzqMessageExc(cRef<cUserMessage>(new cStringMessage(w1252("Datei kann nicht geöffnet werden"))));
    return true;
}

// --- nodes ------------------------------------------------------------------------

const NDX& cDataManagement::GetRootNDX() const {
    // Built once; the reference stays valid for the program's life.
    static const NDX root("/");
    return root;
}

// The data manager starts with an empty tree of its own; the program has a
// root only once a schema is loaded.
Node* cDataManagement::GetRoot() { return m_schemaGeneration ? m_pDataManager->getSchemaContext().m_root : nullptr; }

void cDataManagement::makeAllNodesClean() {
    // Does nothing before the first schema load.
    if (Node* root = GetRoot()) root->setClean();
}

Node* cDataManagement::GetNode(const NDX& path) {
    Node* root = GetRoot();
    return root ? root->getNode(path) : nullptr;
}

// A null start falls back to a lookup from the root.
Node* cDataManagement::GetNode(Node* start, const NDX& path) { return start ? start->getNode(path) : GetNode(path); }

// --- typed values -------------------------------------------------------------------

template <class T>
bool cDataManagement::setValue(Node* start, const NDX& path, const T& value) {
    // A null start, which GetRoot gives before any schema load, makes every Set and Get answer
    // false.
    if (!start) return false;
    try {
        return start->set(DataType(value), path, 0);
    } catch (const DMException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

template <class T>
bool cDataManagement::getValue(Node* start, const NDX& path, T& value, bool belowNode) {
    if (!start) return false;
    try {
        Node* node = start->getNode(path);
        // False for a missing node and for a value the matching take does not accept.
        return node && take(node->get(), value, belowNode);
    } catch (const DMException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool cDataManagement::Set(const NDX& path, bool value) { return setValue(GetRoot(), path, value); }
bool cDataManagement::Set(const NDX& path, int value) { return setValue(GetRoot(), path, value); }
bool cDataManagement::Set(const NDX& path, double value) { return setValue(GetRoot(), path, value); }
bool cDataManagement::Set(const NDX& path, const std::string& value) { return setValue(GetRoot(), path, value); }
bool cDataManagement::Set(Node* start, const NDX& path, bool value) { return setValue(start, path, value); }
bool cDataManagement::Set(Node* start, const NDX& path, int value) { return setValue(start, path, value); }
bool cDataManagement::Set(Node* start, const NDX& path, double value) { return setValue(start, path, value); }
bool cDataManagement::Set(Node* start, const NDX& path, const std::string& value) {
    return setValue(start, path, value);
}

// The root forms pass false, so a CURRENCY value is not read as double; the node forms below pass
// true.
bool cDataManagement::Get(const NDX& path, bool& value) { return getValue(GetRoot(), path, value, false); }
bool cDataManagement::Get(const NDX& path, int& value) { return getValue(GetRoot(), path, value, false); }
bool cDataManagement::Get(const NDX& path, double& value) { return getValue(GetRoot(), path, value, false); }
bool cDataManagement::Get(const NDX& path, std::string& value) { return getValue(GetRoot(), path, value, false); }
bool cDataManagement::Get(const NDX& path, cDate& value) { return getValue(GetRoot(), path, value, false); }
bool cDataManagement::Get(Node* start, const NDX& path, bool& value) { return getValue(start, path, value, true); }
bool cDataManagement::Get(Node* start, const NDX& path, int& value) { return getValue(start, path, value, true); }
bool cDataManagement::Get(Node* start, const NDX& path, double& value) { return getValue(start, path, value, true); }
bool cDataManagement::Get(Node* start, const NDX& path, std::string& value) {
    return getValue(start, path, value, true);
}
bool cDataManagement::Get(Node* start, const NDX& path, cDate& value) { return getValue(start, path, value, true); }

// --- currency sign ----------------------------------------------------------------

void cDataManagement::updateCurrencySign() {
    // A missing entry counts as 1 and shows the short sign; any nonzero value does too, and only 0
    // turns it off.
    DMCurrency::sm_showShortCurrencySign =
        cConfiguration::theInstance()->GetInt(OptionsConst::iniSecAnzeige, OptionsConst::iniValEuroSymbol, 1) != 0;
}
