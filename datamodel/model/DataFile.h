#pragma once
// The tax file bound to a schema's tree: one user's work on one tax case.
//
// On disk: the header (DataFileHeader), the plain quick-view block that
// file lists read without the password (QuickViewInfo), and the object
// container whose objects are enciphered in one block
// (DMCryptedObjectContainer). Its object "DEFAULTDATA" holds the node
// values and meta data (DMNodeValueContainer); other objects belong to
// other parts of the program and survive a load and a save unchanged.
//
// A save writes the whole file under "<name>_Temp" (created anew, never
// through a link), checks every write, the sync and the close, gives the
// current file the second name "<name>_Backup" and renames the temporary
// file over the name: the name always points at a complete file, also when
// the program is killed half-way, and the file keeps its permissions. A
// failure removes the temporary file and leaves the previous file as it
// was. Copies (autosave, save-a-copy) also go through a temporary name, so
// a crash while writing a copy never destroys the last good one.
//
// Every load runs the adjust script "Adjust.cnb" beside the schema file;
// files of another data version are taken over by import with a convert
// script.

#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/DataFileHeader.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "services/DMFileName.h"

#include <fstream>
#include <iosfwd>
#include <string>

class DMConvertScriptManager;
class DMSchemaContext;
class Node;
class QuickViewInfo;
class SafeSave;

// Sets the five "File." nodes below the node (the result of looking up
// "/.System") from the file name: the whole name, its drive, folder,
// "." + extension and base name. Nothing happens for a null node.
void setSysInfoNodes(Node* node, const std::string& fileName);

class DataFile {
public:
    enum DataState { Unchanged = 0, DataChanged = 1, SettingsChanged = 2 };

    // Appended to a file name's extension.
    static const char* const TEMP_APPENDIX;
    static const char* const BACKUP_APPENDIX;
    // The script run after every load, beside the schema file.
    static const char* const ADJUST_SCRIPT;
    // Nothing turns it on; while it is off the file is never read only.
    static bool sm_isReadOnlyEnabled;

    explicit DataFile(DMSchemaContext& context);
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    // --- loading and saving ----------------------------------------------
    // Loads a file of the schema's own data version. On failure the reason
    // is in getErrorMsg(); the tree is then at its defaults or a new file.
    // A successful load may leave a warning of the adjust script there.
    bool read(const DMFileName& file);
    bool restoreAutoSaved(const DMFileName& file);
    // Loads a file of any data version from base version 14 on; another
    // data version is converted by the convert script (the given one when
    // it is not empty, else the one set with setConvertFile). The file's
    // other objects are dropped.
    bool import(const DMFileName& file, const DMFileName& convertScript);
    // Saves under the name through "<name>_Temp", leaving the previous
    // version as "<name>_Backup".
    bool write(const DMFileName& file);
    // Writes the complete file under another name (through a temporary
    // name); nothing else of the open file changes.
    bool writeCopy(const DMFileName& file, bool backup);
    // A copy with the backup flag set.
    bool autoSave(const std::string& fileName);
    // An empty file on the current tree.
    void newFile();

    // --- objects of the file ----------------------------------------------
    // Where the object of that name goes when it is written as a file into
    // the folder: the folder and the last element of the name. Object
    // names come from tax files, which may come from anyone, so a name
    // never leads out of the folder; a name without a usable last element
    // ("", ".", "..", an embedded zero byte) gives the empty name.
    static DMFileName objectFileName(const DMFileName& folder, const std::string& objectName);
    // Writes the object's bytes into the folder under objectFileName; false
    // for a missing object, a name without a usable last element or a
    // failed write. The file written is in `written` when given.
    bool writeObjectToFolder(const std::string& objectName, const DMFileName& folder,
                             DMFileName* written = nullptr) const;

    // --- state ------------------------------------------------------------
    // A change of the password of a loaded, unchanged file counts as a
    // settings change.
    void setPassword(const std::string& password);
    bool checkPassword(const std::string& password) const { return password == m_password; }
    bool activePassword() const { return !m_password.empty(); }
    void setConvertFile(const std::string& fileName);
    const DMFileName& getConvertFile() const { return m_convertFile; }
    // Stored as false unless sm_isReadOnlyEnabled; switching it on marks
    // the tree clean first.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Settings alone do not make a never saved file changed; a data change
    // makes it an old file.
    void setDataState(DataState state);
    DataState getDataState() const { return m_dataState; }
    bool isNewFile() const { return m_newFile; }
    // With append the text and "\r\n" are added, otherwise the text
    // replaces the error text.
    void setErrorMsg(const std::string& text, bool append);
    const std::string& getErrorMsg() const { return m_errorMsg; }
    // The header's major and minor data version are the schema's.
    bool isSameVersion(const DataFileHeader& header) const;

    // --- pasting loaded values -------------------------------------------
    // Hands one loaded value to the convert manager's value buffer and sets
    // it on the node at the path below the root, unless that node keeps an
    // external value. assignDMValue does the same for valid values only.
    void importNodeValue(DMConvertScriptManager& manager, const NDX& path, const DataType& value, Node* root);
    void assignDMValue(DMConvertScriptManager& manager, const NDX& path, const DataType& value, Node* root);

    // Debug listing of the container's objects.
    void printObjects(std::ostream& out, int indent) const;

    // --- steps of the operations above ------------------------------------
    // Opens the file, reads its header and passes its quick-view block, so
    // the stream stands at the object container.
    bool openAndCheckFileStream(const DMFileName& file, DataFileHeader& header, std::ifstream& in);
    void resetFileState();
    void setQuickViewInfo(QuickViewInfo& info, const DataFileHeader& header);
    // Writes the whole file into the save's temporary file (named `temp` in
    // messages).
    bool writeToTemporaryFile(SafeSave& save, const DMFileName& temp, const DMFileName& dest);
    bool checkIfDestIsWritable(const DMFileName& dest, const DMFileName& backup);
    bool applyAdjustScript(DMConvertScriptManager& manager);

    DMSchemaContext& m_schemaContext;
    std::string m_password;
    std::string m_errorMsg;
    DMUndoStack m_undoStack;
    bool m_readOnly = false;
    DMCryptedObjectContainer m_container;
    DMFileName m_convertFile;
    DataState m_dataState = Unchanged;
    bool m_newFile = true;

private:
    // Reads the enciphered part and "DEFAULTDATA" and pastes the values;
    // the common middle of read and import. False after a failure whose
    // handling the caller decides (the error text is set).
    enum class LoadStep { Ok, Container, DefaultData };
    LoadStep loadContent(std::istream& in, DMConvertScriptManager& manager);
    void setLoadedFileNodes(const DMFileName& file, const DataFileHeader& header);
    // The text of a load that failed at the node values.
    std::string unreadableDataText() const;
    // Header, quick-view block and enciphered part into an open stream; a
    // save (savedAs set) also records the destination in the tree and
    // leaves its messages in the error text.
    bool writeContent(std::ostream& out, bool backup, const DMFileName* savedAs);
    // Header and quick-view block; false on a failed write.
    bool writeHead(std::ostream& out, bool backup, bool forSave);

    // Set while loading when a value names a row beyond its table's limit:
    // which table, and how many rows it holds.
    std::string m_refusedRows;
};
