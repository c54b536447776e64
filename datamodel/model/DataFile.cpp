/*
 * Loads, imports and saves the data file of the schema tree. The file holds a header, a quick-view
 * block, then an encrypted container whose DEFAULTDATA entry carries the node values. read and
 * import check the stream and load the values. When content cannot be used they fall back to a
 * default tree through newFile; otherwise they set the system file nodes and run the adjust
 * script, or for import across versions a conversion script. write and writeCopy stream the same
 * layout into a SafeSave temporary and commit it. The data state, new-file flag, password and
 * error message are shared by all steps, and the undo stack is reset whenever the tree is
 * replaced.
 */
#include "datamodel/model/DataFile.h"

#include "datamodel/interpreter/convert/DMConvertScriptManager.h"
#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/model/DMNodeValueTreeWriter.h"
#include "datamodel/model/DMCryptedObject.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeIterator.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/QuickViewInfo.h"
#include "services/CrossPlatformApi.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "services/SafeSave.h"

#include <algorithm>
#include <memory>
#include <ostream>

const char* const DataFile::TEMP_APPENDIX = "_Temp";
const char* const DataFile::BACKUP_APPENDIX = "_Backup";
const char* const DataFile::ADJUST_SCRIPT = "Adjust.cnb";
bool DataFile::sm_isReadOnlyEnabled = false;

namespace {

// read and import refuse any file whose header base version is at or below this.
constexpr std::uint16_t kLastIncompatibleBaseVersion = 13;

std::string temporaryFileFailure(const DMFileName& temp) {
    return w1252("Die Temporärdatei >") + temp.compose() + "< kann nicht geschrieben werden.";
}

const std::string& readErrorText() {
    static const std::string text = "Fehler beim Einlesen von Daten.";
    return text;
}

std::string systemPath(const DMFileName& file) {
    return CrossPlatformApi::fileSystemEncoding(file.compose());
}

// The appendix goes onto the extension: extension "ext" becomes "ext_Temp" or "ext_Backup", so the
// extra files share the original's folder and base name.
DMFileName withAppendix(const DMFileName& file, const char* appendix) {
    DMFileName result = file;
    result.m_extension += appendix;
    return result;
}

// A linear scan of the children; the first child with the exact name wins, and unnamed children
// are skipped.
Node* findChild(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    std::unique_ptr<NodeIterator> children(parent->createIterator());
    if (!children) return nullptr;
    while (Node* child = children->next()) {
        const char* childName = child->getName();
        if (childName && name == childName) return child;
    }
    return nullptr;
}

// Every child of the node as a quick-view item named like the child,
// records left out when asked.
void addChildItems(QuickViewInfo& info, Node* parent, bool skipRecords) {
    if (!parent) return;
    std::unique_ptr<NodeIterator> children(parent->createIterator());
    if (!children) return;
    while (Node* child = children->next()) {
        if (skipRecords && child->getType() == Node::KIND_RECORD) continue;
        const char* name = child->getName();
        if (name) info.setItem(name, child->get());
    }
}

// A path that finds no node is ignored without an error.
void setNodeValue(Node* root, const char* path, const DataType& value) {
    if (!root) return;
    if (Node* node = root->getNode(NDX(path))) node->set(value, NDX(), 0);
}

}  // namespace

// Parses the name and writes the whole name and each part under File below the given node. The
// extension gets a leading dot, so extension "xyz" is stored as ".xyz".
void setSysInfoNodes(Node* node, const std::string& fileName) {
    if (!node) return;
    DMFileName file;
    file.parse(fileName);
    node->set(DataType(fileName), NDX("File.Name"), 0);
    node->set(DataType(file.m_drive), NDX("File.Drive"), 0);
    node->set(DataType(file.m_directory), NDX("File.Path"), 0);
    node->set(DataType("." + file.m_extension), NDX("File.Ext"), 0);
    node->set(DataType(file.m_fileName), NDX("File.BaseName"), 0);
}

DataFile::DataFile(DMSchemaContext& context) : m_schemaContext(context), m_undoStack(*this) {}

DataFile::~DataFile() {
    // Overwrites the password characters before the string releases its memory.
    std::fill(m_password.begin(), m_password.end(), '\0');
}

// ---- state ------------------------------------------------------------------

void DataFile::setDataState(DataState state) {
    // While the file was never saved, a settings change leaves its state alone; a data change ends
    // the new-file status for good.
    if (state == SettingsChanged && m_newFile) return;
    if (state == DataChanged) m_newFile = false;
    m_dataState = state;
}

void DataFile::setReadOnly(bool readOnly) {
    // While read-only mode is switched off for the program, every request leaves the file
    // writable.
    if (!sm_isReadOnlyEnabled) {
        m_readOnly = false;
        return;
    }
    // Nothing may stay waiting for a recomputation that could no longer be
    // written.
    if (readOnly && m_schemaContext.m_root) m_schemaContext.m_root->setClean();
    m_readOnly = readOnly;
}

void DataFile::setPassword(const std::string& password) {
    // Only an unchanged, already saved file is marked as having changed settings. The old password
    // is zeroed before it is replaced.
    if (password != m_password && m_dataState == Unchanged && !m_newFile) setDataState(SettingsChanged);
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password = password;
}

void DataFile::setConvertFile(const std::string& fileName) {
    // Cleared first so parse starts from an empty name.
    m_convertFile.clear();
    m_convertFile.parse(fileName);
}

// Each appended message ends with "\r\n", so several messages read as separate lines.
void DataFile::setErrorMsg(const std::string& text, bool append) {
    if (append) {
        m_errorMsg += text;
        m_errorMsg += "\r\n";
    } else {
        m_errorMsg = text;
    }
}

// Both major and minor must match. read refuses any mismatch, and import converts it with a
// script.
bool DataFile::isSameVersion(const DataFileHeader& header) const {
    return header.m_majorVersion == m_schemaContext.getMajorDataVersion() &&
           header.m_minorVersion == m_schemaContext.getMinorDataVersion();
}

// ---- new file and reset -----------------------------------------------------

void DataFile::newFile() {
    setReadOnly(false);
    m_errorMsg.clear();
    m_container.clear();
    Node* root = m_schemaContext.m_root;
    // Without a root only the flags, message and container are reset; the data state and the undo
    // stack stay as they were.
    if (!root) return;
    // DataChanged first clears m_newFile and leaves the state off Unchanged, so the empty password
    // below cannot switch the state to SettingsChanged.
    setDataState(DataChanged);
    setPassword(std::string());
    root->setDefault();
    root->forceRefresh();
    // The reset comes after the defaults, so the base snapshot holds the default tree.
    m_undoStack.reset();
    setDataState(Unchanged);
    m_newFile = true;
}

void DataFile::resetFileState() {
    setReadOnly(false);
    // The root's reset counts as a fresh tree; until the load has finished
    // the tree holds no saved state, so the changed state is set after it.
    if (Node* root = m_schemaContext.m_root) root->setDefault();
    setDataState(DataChanged);
    m_newFile = false;
    // The previous file's history is dropped, and the base snapshot is taken from the default
    // tree.
    m_undoStack.reset();
    m_errorMsg.clear();
}

// ---- loading ------------------------------------------------------------------

bool DataFile::openAndCheckFileStream(const DMFileName& file, DataFileHeader& header, std::ifstream& in) {
    const std::string name = file.compose();
    // Binary mode, since the content is encrypted and must be read byte for byte.
    in.open(systemPath(file), std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        m_errorMsg = w1252("Die Datei >") + name + w1252("< wurde nicht gefunden.");
        return false;
    }
    // Each check sets its own message and stops at the first failure; loadContent then reads the
    // container from wherever this leaves the stream.
    if (!header.read(in)) {
        m_errorMsg = "Falsches Dateiformat: Dateiheader der Datei >" + name + "< ist fehlerhaft.";
        return false;
    }
    QuickViewInfo info;
    if (!info.findInfoBlock(in)) {
        m_errorMsg = "QuickViewInfo nicht gefunden.";
        return false;
    }
    if (!info.read(in)) {
        m_errorMsg = "QuickViewInfo konnte nicht gelesen werden.";
        return false;
    }
    return true;
}

DataFile::LoadStep DataFile::loadContent(std::istream& in, DMConvertScriptManager& manager) {
    // importNodeValue fills m_refusedRows while values are pasted; clearing it first means only
    // this load's refusals count.
    m_refusedRows.clear();
    if (!m_container.readCrypted(in, m_password)) return LoadStep::Container;
    DMNodeValueContainer values;
    if (!m_container.readStreamableFromContainer(values, DMCryptedObjectContainer::DEFAULTDATA))
        return LoadStep::DefaultData;
    // The key the container was read with becomes the file's password.
    setPassword(m_container.getKey());
    values.pasteWithConversion(manager);
    // A table that refused rows fails the load as DefaultData, even though the other values were
    // pasted.
    if (!m_refusedRows.empty()) return LoadStep::DefaultData;
    m_errorMsg.clear();
    return LoadStep::Ok;
}

std::string DataFile::unreadableDataText() const {
    // A file that asks for more rows than a table holds says which table.
    return m_refusedRows.empty() ? readErrorText() : readErrorText() + "\r\n" + m_refusedRows;
}

void DataFile::setLoadedFileNodes(const DMFileName& file, const DataFileHeader& header) {
    Node* root = m_schemaContext.m_root;
    if (root) {
        setSysInfoNodes(root->getNode(NDX("/.System")), file.compose());
        // Records whether the header marks this file as a backup copy.
        setNodeValue(root, "/.System.File.IsBackup", DataType(header.m_backupFlag != 0));
    }
    m_schemaContext.resetExternalFileBuffers();
}

bool DataFile::read(const DMFileName& file) {
    // The tree is reset before anything is read, so an early return leaves default values with the
    // state DataChanged.
    resetFileState();
    DataFileHeader header;
    std::ifstream in;
    if (!openAndCheckFileStream(file, header, in)) return false;
    if (!isSameVersion(header)) {
        m_errorMsg = w1252("Die Datei hat eine andere Versionsnummer und kann daher nicht geöffnet werden.");
        return false;
    }
    DMConvertScriptManager manager(m_schemaContext, true);
    // A generic message is preset here. Each failure path below replaces it, and a successful
    // loadContent clears it.
    m_errorMsg = readErrorText();
    if (header.m_baseVersion <= kLastIncompatibleBaseVersion) {
        newFile();
        m_errorMsg = w1252("Inkompatibles Dateiformat. Laden der Datei ist nicht möglich.");
        return false;
    }
    if (loadContent(in, manager) != LoadStep::Ok) {
        // The message is saved before newFile, which clears m_errorMsg.
        const std::string message = unreadableDataText();
        newFile();
        m_errorMsg = message;
        return false;
    }
    setLoadedFileNodes(file, header);
    if (!applyAdjustScript(manager)) return false;
    setDataState(Unchanged);
    m_newFile = false;
    // A backup file, or one that exists but cannot be written, opens read-only; that takes effect
    // only when read-only mode is enabled.
    if (header.m_backupFlag != 0 || (file.exists() && !file.isWritable())) setReadOnly(true);
    return true;
}

bool DataFile::restoreAutoSaved(const DMFileName& file) {
    return read(file);
}

bool DataFile::import(const DMFileName& file, const DMFileName& convertScript) {
    resetFileState();
    DataFileHeader header;
    std::ifstream in;
    if (!openAndCheckFileStream(file, header, in)) return false;
    DMConvertScriptManager manager(m_schemaContext, true);
    // A different version needs its conversion script read before any data is loaded. The same
    // version runs the adjust script after loading instead.
    const bool sameVersion = isSameVersion(header);
    if (!sameVersion) {
        // An empty script name falls back to the one given to setConvertFile.
        const DMFileName script = convertScript.compose().empty() ? m_convertFile : convertScript;
        if (!manager.read(script.compose())) {
            m_errorMsg = manager.dmScriptErrorMsg();
            if (m_errorMsg.empty()) m_errorMsg = readErrorText();
            return false;
        }
    }
    m_errorMsg = readErrorText();
    if (header.m_baseVersion <= kLastIncompatibleBaseVersion) {
        newFile();
        m_errorMsg = w1252(
            "Fehler: Diese Datei hat ein veraltetes Format. Bitte verwenden Sie zum Öffnen der Datei eine ältere "
            "Programmversion.");
        return false;
    }
    switch (loadContent(in, manager)) {
        case LoadStep::Ok:
            break;
        case LoadStep::Container:
            // The tree stays at its defaults; nothing of the open case is lost
            // by a file that could not be deciphered.
            return false;
        case LoadStep::DefaultData: {
            const std::string message = unreadableDataText();
            newFile();
            m_errorMsg = message;
            return false;
        }
    }
    // An imported file is a new case: the other objects belonged to the old one.
    m_container.clear();
    setLoadedFileNodes(file, header);
    if (!sameVersion) {
        // The script learns which version it converts from, taken from the header, and which it
        // converts to, taken from the schema.
        manager.setConvertVersions(header.m_majorVersion, header.m_minorVersion,
                                   m_schemaContext.getMajorDataVersion(), m_schemaContext.getMinorDataVersion());
        if (!manager.execute()) {
            const std::string message = manager.dmScriptErrorMsg();
            newFile();
            m_errorMsg = message.empty() ? readErrorText() : message;
            return false;
        }
        // A script that succeeded may still leave a message; it is kept as a warning in
        // m_errorMsg.
        const std::string warning = manager.dmScriptErrorMsg();
        if (!warning.empty()) m_errorMsg = warning;
    } else if (!applyAdjustScript(manager)) {
        return false;
    }
    setDataState(Unchanged);
    m_newFile = false;
    return true;
}

bool DataFile::applyAdjustScript(DMConvertScriptManager& manager) {
    // The adjust script sits beside the schema under a fixed name: a schema folder/Schema.x gives
    // folder/Adjust.cnb.
    DMFileName script = m_schemaContext.getSchemaName();
    script.m_fileName = "Adjust";
    script.m_extension = "cnb";
    // Reading and running are both required; a script that cannot be read fails the load just like
    // one that fails while running.
    if (!manager.read(script.compose()) || !manager.execute()) {
        const std::string message = manager.dmScriptErrorMsg();
        newFile();
        // A failed load always says why.
        m_errorMsg = message.empty() ? readErrorText() : message;
        return false;
    }
    const std::string warning = manager.dmScriptErrorMsg();
    if (!warning.empty()) m_errorMsg = warning;
    return true;
}

void DataFile::importNodeValue(DMConvertScriptManager& manager, const NDX& path, const DataType& value, Node* root) {
    // Every value reaches the value buffer, even one the tree cannot take.
    if (DMConvertValueBuffer* buffer = manager.getValueBuffer()) buffer->insertPath(path, value);
    if (!root) return;
    Node* node = root->createPath(path, 0, 0);
    // Only the first table refusing a row is reported; later refusals keep that message.
    if (!node && m_refusedRows.empty()) {
        if (NodeTable* table = NodeTable::tableRefusingRow(root, path))
            m_refusedRows = w1252("Die Tabelle >") + table->getVQName().asString() + w1252("< kann höchstens ") +
                            std::to_string(table->rowLimit()) + " Zeilen aufnehmen.";
    }
    // Nodes marked external are created but keep their value.
    if (node && !(node->options() & Node::OPT_EXTERNAL)) node->set(value, NDX(), 0);
}

void DataFile::assignDMValue(DMConvertScriptManager& manager, const NDX& path, const DataType& value, Node* root) {
    // Invalid values are dropped before they reach the buffer or the tree.
    if (value.valid()) importNodeValue(manager, path, value, root);
}

// ---- saving -------------------------------------------------------------------

void DataFile::setQuickViewInfo(QuickViewInfo& info, const DataFileHeader& header) {
    info.setItem("svLastSaved", DataType(DMDate()));
    info.setItem("svMajorVersion", DataType(static_cast<int>(header.m_majorVersion)));
    info.setItem("svMinorVersion", DataType(static_cast<int>(header.m_minorVersion)));
    // activePassword decides both the svCrypted flag and which of the two quick-view groups is
    // shown below.
    info.setItem("svCrypted", DataType(activePassword() ? 1 : 0));
    info.setItem("svCurrency", DataType(1));
    Node* root = m_schemaContext.m_root;
    if (!root) return;
    Node* quickView = root->getNode(NDX("/.QuickViewInfo"));
    if (!quickView) return;
    // A file with a password shows only what may be seen of a protected case.
    addChildItems(info, findChild(quickView, activePassword() ? "Protected" : "Public"), false);
    // Then the direct children of the quick-view node itself, leaving out records.
    addChildItems(info, quickView, true);
}

bool DataFile::writeHead(std::ostream& out, bool backup, bool forSave) {
    DataFileHeader header;
    header.m_majorVersion = m_schemaContext.getMajorDataVersion();
    header.m_minorVersion = m_schemaContext.getMinorDataVersion();
    header.m_backupFlag = backup ? 1 : 0;
    QuickViewInfo info;
    setQuickViewInfo(info, header);
    // Only copies and auto-saves get this item; a save writes the header flag as 0.
    if (!forSave) info.setItem("svIsBackup", DataType(backup));
    // Each block is flushed, so a full disk shows at the block it stopped.
    if (!header.write(out) || !out.flush()) {
        // A copy fails without a message; only a save sets one.
        if (forSave) m_errorMsg = "Dateiheader konnte nicht geschrieben werden.";
        return false;
    }
    if (!info.write(out) || !out.flush()) {
        if (forSave) m_errorMsg = w1252("Daten für Schnellansicht konnten nicht geschrieben werden.");
        return false;
    }
    return true;
}

bool DataFile::writeContent(std::ostream& out, bool backup, const DMFileName* savedAs) {
    const bool forSave = savedAs != nullptr;
    if (!writeHead(out, backup, forSave)) return false;
    Node* root = m_schemaContext.m_root;
    if (forSave) {
        // Saving ends read-only mode before the file nodes are rewritten.
        setReadOnly(false);
        // The file records where it was saved and that it is an ordinary,
        // not a restored or backup, file.
        if (root) {
            setSysInfoNodes(root->getNode(NDX("/.System")), savedAs->compose());
            setNodeValue(root, "/.System.File.Restored", DataType(false));
            setNodeValue(root, "/.System.File.IsBackup", DataType(false));
        }
    }
    // Uses the default gather mode, not the mode the undo snapshots use.
    const DMNodeValueTreeWriter values(root, DMNodeValueContainer::kDefaultGatherMode);
    if (!m_container.writeStreamableToContainer(values, DMCryptedObjectContainer::DEFAULTDATA)) {
        m_errorMsg = forSave ? "Fehler beim Schreiben des internen Datenpuffers DEFAULTDATA."
                             : "Fehler beimm Schreiben des internen Datenpuffers DEFAULTDATA";
        return false;
    }
    // The flush surfaces a write failure here rather than at commit.
    if (!m_container.writeCrypted(out, m_password) || !out.flush()) {
        if (forSave) m_errorMsg = "Fehler beim Schreiben von Daten.";
        return false;
    }
    return true;
}

bool DataFile::writeToTemporaryFile(SafeSave& save, const DMFileName& temp, const DMFileName& dest) {
    if (!save.isOpen()) {
        m_errorMsg = temporaryFileFailure(temp);
        return false;
    }
    // An exception while writing becomes a message and a false result, so the temporary is never
    // committed.
    try {
        return writeContent(save.stream(), false, &dest);
    } catch (...) {
        m_errorMsg = "Fehler beim Schreiben der Datei: Unbekannte Exception.";
        return false;
    }
}

bool DataFile::checkIfDestIsWritable(const DMFileName& dest, const DMFileName& backup) {
    // A name whose extension holds either appendix is refused, so a save can never overwrite a
    // temporary or backup file.
    const bool reservedName = dest.m_extension.find(TEMP_APPENDIX) != std::string::npos ||
                              dest.m_extension.find(BACKUP_APPENDIX) != std::string::npos;
    // A name without a file name would save the case as "._Temp" in the folder.
    if (dest.isValid() && !reservedName && !dest.m_fileName.empty()) {
        if (dest.exists() && !dest.isWritable()) {
            m_errorMsg = w1252("Die Datei >") + dest.compose() + w1252("< ist schreibgeschützt.");
            return false;
        }
        if (backup.exists() && !backup.isWritable()) {
            m_errorMsg = w1252("Die Sicherungsdatei >") + backup.compose() + w1252("< ist schreibgeschützt.");
            return false;
        }
        return true;
    }
    // The error text rebuilds the name from its file name and extension only, without the folder.
    std::string name = dest.m_fileName;
    if (!dest.m_extension.empty()) name += "." + dest.m_extension;
    m_errorMsg = ">" + name + w1252("< ist kein gültiger Dateiname.");
    return false;
}

bool DataFile::write(const DMFileName& file) {
    m_errorMsg.clear();
    const DMFileName backup = withAppendix(file, BACKUP_APPENDIX);
    const DMFileName temp = withAppendix(file, TEMP_APPENDIX);
    if (!checkIfDestIsWritable(file, backup)) return false;
    SafeSave save(systemPath(file), TEMP_APPENDIX);
    if (!writeToTemporaryFile(save, temp, file)) return false;
    // The current file stays under its name, and gets the backup name as a
    // second one, until the complete new file replaces it in one step.
    if (!save.commit(BACKUP_APPENDIX)) {
        // Each failed commit step gets its own message; any other step is reported as a
        // temporary-file failure.
        switch (save.failedStep()) {
        case SafeSave::Step::Backup:
            m_errorMsg = w1252("Die Sicherungsdatei >") + backup.compose() + "< konnte nicht angelegt werden.";
            break;
        case SafeSave::Step::Rename:
            m_errorMsg = w1252("Die temporäre Datei >") + temp.compose() + "< konnte nicht in >" + file.compose() +
                         "< umbenannt werden.";
            break;
        case SafeSave::Step::SyncFolder:
            m_errorMsg = w1252("Die Datei >") + file.compose() +
                         w1252("< konnte nicht vollständig auf den Datenträger geschrieben werden.");
            break;
        default:
            m_errorMsg = temporaryFileFailure(temp);
            break;
        }
        return false;
    }
    // Only a completed commit marks the data as saved.
    setDataState(Unchanged);
    m_newFile = false;
    return true;
}

bool DataFile::writeCopy(const DMFileName& file, bool backup) {
    // Copies and auto-saves report no error text; the caller only gets false.
    if (file.compose().empty() || file.m_fileName.empty()) return false;
    if (file.exists() && !file.isWritable()) return false;
    // The copy replaces its predecessor only once it is complete.
    SafeSave save(systemPath(file), TEMP_APPENDIX);
    if (!save.isOpen()) return false;
    bool written = false;
    try {
        written = writeContent(save.stream(), backup, nullptr);
    } catch (...) {
        written = false;
    }
    // Commit is attempted only when the content was written completely.
    return written && save.commit();
}

bool DataFile::autoSave(const std::string& fileName) {
    DMFileName file;
    file.parse(fileName);
    // Auto-saves carry the backup flag, so reading one later through read opens it read-only.
    return writeCopy(file, true);
}

// ---- objects --------------------------------------------------------------------

DMFileName DataFile::objectFileName(const DMFileName& folder, const std::string& objectName) {
    // Only the part after the last directory separator is used: with '/' as a separator,
    // "a/b/report.pdf" gives report and pdf. An empty name, a name of "." or "..", or a name
    // holding NUL gives an empty DMFileName.
    const std::string::size_type separator = objectName.find_last_of(DMFileName::sm_dirSeparators);
    const std::string base = separator == std::string::npos ? objectName : objectName.substr(separator + 1);
    if (base.empty() || base == "." || base == ".." || base.find('\0') != std::string::npos) return DMFileName();
    DMFileName result = folder;
    if (!result.m_fileName.empty() || !result.m_extension.empty()) {
        // A folder given without its closing separator.
        std::string text = folder.compose();
        DMFileName::addTrailingDirSeparator(text);
        result.clear();
        result.parse(text);
    }
    // Set part by part: parsing would expand directory symbols and read
    // drives out of the name.
    const std::string::size_type dot = base.rfind('.');
    // dot > 0 keeps a leading dot in the file name, so ".profile" has no extension.
    if (dot != std::string::npos && dot > 0) {
        result.m_fileName = base.substr(0, dot);
        result.m_extension = base.substr(dot + 1);
    } else {
        result.m_fileName = base;
        result.m_extension.clear();
    }
    return result;
}

bool DataFile::writeObjectToFolder(const std::string& objectName, const DMFileName& folder,
                                   DMFileName* written) const {
    const DMCryptedObject* object = m_container.find(objectName);
    if (!object) return false;
    const DMFileName target = objectFileName(folder, objectName);
    // An empty file name means objectFileName refused the object name.
    if (target.m_fileName.empty()) return false;
    if (written) *written = target;
    return object->writeBufferToFile(target);
}

void DataFile::printObjects(std::ostream& out, int indent) const {
    // A negative indent counts as none; the detail lines sit one space deeper than the object
    // line.
    const std::string outer(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    const std::string inner = outer + ' ';
    for (std::size_t i = 0; i < m_container.count(); ++i) {
        const DMCryptedObject* object = m_container.at(i);
        out << outer << object->getType() << ' ' << object->getName() << '\n';
        out << inner << "Beschreibung: " << object->getDescription() << '\n';
        out << inner << "Size: " << object->getSize() << '\n';
        out << inner << "Buffer: ";
        // At most 64 bytes are shown. Letters and digits print as they are, and every other byte
        // prints as its decimal value in brackets, so a space prints [32].
        const std::uint32_t shown = std::min<std::uint32_t>(object->getSize(), 64);
        for (std::uint32_t b = 0; b < shown; ++b) {
            const unsigned char c = static_cast<unsigned char>(object->getBuffer()[b]);
            if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                out << static_cast<char>(c);
            else
                out << '[' << static_cast<unsigned>(c) << ']';
        }
        out << '\n';
    }
}
