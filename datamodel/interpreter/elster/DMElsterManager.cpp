/*
 * Loads a compiled ELSTER script and runs it. read wraps readScript so that any exception leaves
 * the manager empty. readScript builds a file context, checks the version, builds the element tree
 * and requires a block at its root. The manager owns the root and the file context, while the base
 * class is handed only raw pointers to them. execute makes a fresh context for each run, defines
 * "transferAsXml", runs the root and closes any output file left open.
 */
#include "datamodel/interpreter/elster/DMElsterManager.h"

#include "datamodel/interpreter/elster/DMElsterContext.h"
#include "datamodel/interpreter/elster/DMElsterFileContext.h"
#include "datamodel/interpreter/elster/DMElsterFileHeader.h"
#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMStringRes.h"
#include "services/Encoding.h"

#include <istream>

DMElsterManager::DMElsterManager() = default;

DMElsterManager::~DMElsterManager() { clear(); }

void DMElsterManager::clear() {
    // The base class pointers are reset before the owned objects are deleted, so they never point
    // at freed memory.
    setRootElement(nullptr);
    m_pOwnedRoot.reset();
    if (m_pElsterFileContext) {
        // The file's string table is emptied before its context is deleted.
        m_pElsterFileContext->getStringRes()->clear();
        setFileContext(nullptr);
        m_pElsterFileContext.reset();
    }
}

bool DMElsterManager::read(const std::string& path) {
    try {
        return readScript(path);
    } catch (...) {
        // A second table statement: the elements read so far are gone
        // already; the file's functions may hold table statements too, so
        // the file goes with them before the caller sees the exception.
        clear();
        throw;
    }
}

bool DMElsterManager::readScript(const std::string& path) {
    clear();
    m_errorMsg.clear();
    m_pElsterFileContext.reset(new DMElsterFileContext(path));
    DMElsterFileContext& fileContext = *m_pElsterFileContext;
    setFileContext(&fileContext);
    if (!fileContext.read()) {
        // The reader's own message comes first; the manager adds only the line feed.
        m_errorMsg += fileContext.errorMsg() + "\n";
        clear();
        return false;
    }
    if (fileContext.getHeader()->getVersion() != DMElsterFileHeader::kVersion) {
        m_errorMsg += "Fehler beim Lesen der ELSTER-Datei: Falsche Versionsnummer.\n";
        return false;
    }
    // Null as the parent: the first element read becomes the root.
    std::unique_ptr<DMScriptElement> root(fileContext.create(nullptr));
    if (!root) {
        m_errorMsg += "Fehler beim Lesen der ELSTER-Objektbeschreibungen.\n";
        clear();
        return false;
    }
    if (root->type() != DMScriptFactory::TYPE_BLOCK) {
        m_errorMsg += "Fehler beim Lesen der ELSTER-Objektbeschreibungen: Basisobjekt hat falschen Typ.\n";
        // The elements are deleted while the file context they were read from still exists.
        root.reset();
        clear();
        return false;
    }
    // The manager keeps ownership; the base class gets only the pointer.
    m_pOwnedRoot = std::move(root);
    setRootElement(m_pOwnedRoot.get());
    const std::istream& in = fileContext.getInStream();
    // A root of the right type is not enough: the input stream must also be unharmed after the
    // tree was read.
    return !in.fail() && !in.bad();
}

bool DMElsterManager::execute(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext, bool asXml) {
    m_errorMsg.clear();
    // Each run gets a fresh context, so the sub-area bound starts again at 0 and no output file
    // carries over.
    DMElsterContext context(in, out, schemaContext, m_pElsterFileContext.get(), &m_functions);
    if (!m_pRoot) {
        // Static, so the text is converted only once.
        static const std::string nothingLoaded = w1252("Fehler: Keine ELSTER-Objektbeschreibungen verfügbar.");
        m_errorMsg += nothingLoaded + "\n";
        return false;
    }
    // When no variable table is returned, "transferAsXml" stays undefined, and the statements take
    // the XML form.
    if (DMIVariable* variables = m_pRoot->defLocalVar(m_pFileContext))
        variables->defineValue("transferAsXml", DataType(asXml));
    const int result = m_pRoot->execute(context);
    bool success = true;
    // A run that reports EXEC_DONE still fails when the script asked to stop.
    if (result != DMScriptElement::EXEC_DONE || context.stop()) {
        m_errorMsg += context.scriptErrorMsg() + "\n";
        success = false;
    }
    // Closed on success and on failure alike, before the result is returned.
    context.closeOFStream();
    return success;
}
