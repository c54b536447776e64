/*
 * Owns one compiled convert script, its file context and a value buffer holding the import tree,
 * and runs the script over the schema. read resets everything, parses the file, checks the version
 * and that the root is a block, then hands the root to the base manager. setConvertVersions then
 * publishes four version numbers both as root-block variables and as import-tree leaves. execute
 * builds a run context over schema, buffer and file context and runs the root block. Error text
 * and progress lines are both kept in the convert file context.
 */
#include "datamodel/interpreter/convert/DMConvertScriptManager.h"

#include "datamodel/interpreter/convert/DMConvertScriptContext.h"
#include "datamodel/interpreter/convert/DMConvertScriptElements.h"
#include "datamodel/interpreter/convert/DMConvertScriptFileContext.h"
#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptFileHeader.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeNameTable.h"
#include "services/Encoding.h"
#include "services/NumberText.h"

const char* const DMConvertScriptManager::MAJOR_SOURCE_NAME = "majorSource";
const char* const DMConvertScriptManager::MINOR_SOURCE_NAME = "minorSource";
const char* const DMConvertScriptManager::MAJOR_DEST_NAME = "majorDest";
const char* const DMConvertScriptManager::MINOR_DEST_NAME = "minorDest";

namespace {
const char* const kCrLf = "\r\n";

// Null when there is no schema root, when the name parses to an empty path, or when no such node
// exists.
Node* existingImportRoot(DMSchemaContext& context) {
    Node* root = context.m_root;
    const NDX path(DMConvertScriptElement::IMPORT_ROOT_NAME);
    return root && !path.isEmpty() ? root->getNode(path) : nullptr;
}
}  // namespace

DMConvertScriptManager::DMConvertScriptManager(DMSchemaContext& context, bool fresh)
    : m_schemaContext(context), m_pRootNode(context.m_root) {
    if (fresh)
        m_pValueBuffer.reset(new DMConvertValueBuffer(context, std::string(DMConvertScriptElement::IMPORT_ROOT_NAME)));
    else
        m_pValueBuffer.reset(new DMConvertValueBuffer(context, existingImportRoot(context)));
}

DMConvertScriptManager::~DMConvertScriptManager() { clear(); }

void DMConvertScriptManager::clear() {
    // The base manager's pointers are dropped before the objects they point to are freed.
    setRootElement(nullptr);
    m_pOwnedRoot.reset();
    setFileContext(nullptr);
    m_pConvertFileContext.reset();
}

bool DMConvertScriptManager::read(const std::string& path) {
    clear();
    m_scriptFileName = DMFileName(path);
    // The file context is made before reading, so even a failed read leaves its error text where
    // dmScriptErrorMsg finds it.
    m_pConvertFileContext.reset(new DMConvertScriptFileContext(path, m_logStream));
    DMConvertScriptFileContext& fileContext = *m_pConvertFileContext;
    setFileContext(&fileContext);
    if (!fileContext.read()) return false;

    const std::uint16_t version = fileContext.getHeader()->getVersion();
    // Newer scripts are refused, older ones are read: a file of version 259 gets a message naming
    // both versions in hex, and read returns false.
    if (version > kMaxScriptVersion) {
        fileContext.appendErrorMsg("Fehler beim Lesen der DMScript-Datei >" + m_scriptFileName.compose() +
                                   "<: Falsche Versionsnummer: " + lTohex(version, true) + " statt " +
                                   lTohex(kMaxScriptVersion, true) + kCrLf);
        return false;
    }
    // The root is read without a parent; holding it in a unique_ptr frees it on each early return
    // below.
    std::unique_ptr<DMScriptElement> root(fileContext.create(nullptr));
    if (!root) {
        fileContext.appendErrorMsg(std::string("Fehler beim Lesen der DMScript-Objektbeschreibungen.") + kCrLf);
        return false;
    }
    if (root->type() != DMScriptFactory::TYPE_BLOCK) {
        fileContext.appendErrorMsg(
            std::string("Fehler beim Lesen der DMScript-Objektbeschreibungen: Basisobjekt hat falschen Typ.") + kCrLf);
        return false;
    }
    m_pOwnedRoot = std::move(root);
    setRootElement(m_pOwnedRoot.get());
    // A root is kept even when the stream failed, but read then reports false.
    return !fileContext.getInStream().fail();
}

void DMConvertScriptManager::setConvertVersions(std::uint16_t majorSource, std::uint16_t minorSource,
                                                std::uint16_t majorDest, std::uint16_t minorDest) {
    const std::pair<const char*, std::uint16_t> versions[] = {{MAJOR_SOURCE_NAME, majorSource},
                                                              {MINOR_SOURCE_NAME, minorSource},
                                                              {MAJOR_DEST_NAME, majorDest},
                                                              {MINOR_DEST_NAME, minorDest}};
    // Without a root block there are no variables; the names are still defined and the import
    // leaves still inserted.
    DMIVariable* variables = m_pRoot ? m_pRoot->defLocalVar(m_pFileContext) : nullptr;
    for (const auto& version : versions) {
        if (variables) variables->redefineValue(version.first, DataType(static_cast<int>(version.second)));
        // Defining the name gives it a name id, so the buffer's insert can parse it into a path.
        NodeNameTable::instance()->define(version.first);
    }
    if (!m_pValueBuffer) return;
    for (const auto& version : versions)
        m_pValueBuffer->insert(version.first, DataType(static_cast<int>(version.second)));
}

bool DMConvertScriptManager::execute() {
    // Streams that are never opened: INPUT and OUTPUT fail in convert
    // scripts.
    std::ifstream in;
    std::ofstream out;
    DMConvertScriptContext context(in, out, m_schemaContext, m_pConvertFileContext.get(), &m_functions,
                                   m_pValueBuffer.get());
    if (!m_pRoot) {
        context.setScriptErrorMsg(w1252("Fehler: Keine DMConvertScript-Objektbeschreibungen verfügbar."));
        return false;
    }
    m_pConvertFileContext->addConvertMessage("Starte Konvertierung");
    // The context is local, so it is published only for the run and withdrawn right after, leaving
    // no dangling pointer.
    setScriptContext(&context);
    const int result = m_pRoot->execute(context);
    setScriptContext(nullptr);
    m_pConvertFileContext->addConvertMessage("Konvertierung beendet");
    // Only a normal end of the root block counts as success; any other result code gives false.
    return result == DMScriptElement::EXEC_DONE;
}

std::string DMConvertScriptManager::dmScriptErrorMsg() const {
    // Empty before the first read, when there is no file context.
    return m_pConvertFileContext ? m_pConvertFileContext->errorMsg() : std::string();
}

std::string DMConvertScriptManager::getConvertMessages() const {
    return m_pConvertFileContext ? m_pConvertFileContext->getConvertMessages() : std::string();
}
