#pragma once
// The facade through which the main program uses the data model: one
// schema with its node tree and its tax file, node lookup, the idle
// cleaning of computed nodes, and the compiled import and ELSTER scripts
// run on the current data. The program makes one at start-up and keeps it
// for the whole run.

#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "services/DMFileName.h"

#include <iosfwd>
#include <sstream>
#include <string>

class Node;

class DataManager {
public:
    // An empty schema and a new tax file; the format settings of the
    // installation are applied.
    DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    virtual ~DataManager();

    // Reads the initialisation vector and the key constant from the
    // settings file and hands them to the cipher and the object container.
    // A missing file or a value of the wrong form leaves the value in use
    // and gives false.
    static bool applyFormatSettings(const std::string& settingsFile);
    // The settings file of the installation.
    static std::string formatSettingsFile();

    // --- schema and tree ----------------------------------------------------
    bool loadSchemaFile(const std::string& fileName);
    bool deleteAllNodes();
    bool loadSymbolTable(const std::string& fileName);
    // Null without a schema tree or when the path does not resolve.
    Node* getNode(const NDX& path);
    // One step of the idle cleaning; true while there may be more work.
    bool makeNextNodeClean();
    // Gives every table without rows one row; the number of tables filled.
    int createTblEntries();
    // Releases the data model's process-wide tables. Call it after the
    // last DataManager is gone.
    static void cleanUp();

    // --- tax file -----------------------------------------------------------
    DataFile* getDataFile() { return &m_schemaContext.getDataFile(); }
    bool readDataFile(const DMFileName& file);
    bool restoreAutoSaved(const DMFileName& file);
    bool writeDataFile(const DMFileName& file);
    bool importDataFile(const DMFileName& file, const DMFileName& convertScript);
    bool autoSave(const DMFileName& file);
    void newFile();
    void setPassword(const std::string& password);
    bool checkPassword(const std::string& password) const;
    bool activePassword() const;
    void setConvertFile(const std::string& fileName);
    std::string getConvertFileName() const;
    std::string getErrorMsg() const;

    // --- scripts --------------------------------------------------------------
    // Each clears m_scriptErrorMsg first and leaves the script manager's
    // error text there after a failure.
    bool callImportScript(const std::string& scriptFile, const DataType& parameters);
    bool callElsterScript(const std::string& scriptFile, std::istream& in, std::ostream& out, bool asXml,
                          const DataType& parameters);
    bool elsterTransfer(const std::string& scriptFile, std::ostringstream& out, bool asXml);
    // Reads an assessment into the tree. A failing script leaves the tree
    // and the change state as they were before the call.
    bool elsterBescheid(const std::string& scriptFile, std::istringstream& assessment);
    // The edition made for a firm imports personal data through the
    // schema's "PMVImport" when the schema has "/.System.PMV".
    void pmvImport();
    void pmvExport() {}

    DMSchemaContext& getSchemaContext() { return m_schemaContext; }

    std::string m_scriptErrorMsg;

protected:
    DMSchemaContext m_schemaContext;
};

// The online edition finds its folders from a base path.
class DataManagerOnline : public DataManager {
public:
    // An empty base path stands for the application folder. The base path
    // becomes the program folder of the schema and the base of the
    // directory symbols, which are then read from their default file.
    void setupBasePathAndReadSymbols(const std::string& basePath);
};

// Gives every table without rows its first row.
class MakeTblRecords : public DMNodeVisitorInterface {
public:
    void onEnter(Node* node) override;
    int filledTables() const { return m_filled; }

private:
    int m_filled = 0;
};
