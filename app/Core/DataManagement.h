#pragma once
// The main program's one way into the data model. The gateway owns the one
// DataManager of the run, gives the data model its four working folders,
// loads the schema of the current mode, hands the data model the program's
// answers to its questions for the user, and reads and writes node values
// by path, from the root of the tree or below a given node.
//
// Typed access never throws: a missing node, a missing start node or a
// value of another kind gives false and leaves the out value as it was.
// Only a schema that does not load throws (xWzqFatalExc), and a tax file
// that cannot be read (xWzqMessageExc).
//
// Node paths hold ids of the node-name table, which every schema load
// replaces: a path or node kept across a load must be built or looked up
// again. schemaGeneration() tells holders when that is due. Texts are
// Windows-1252. GUI thread only.

#include "datamodel/model/NDX.h"

#include <memory>
#include <string>

class DataManager;
class Node;
class cDate;

// The message of a schema that does not load; "%s" is its path.
constexpr const char* cszErrorOpeningSchema = "Schema-Datei >%s< konnte nicht geladen werden.";

class cDataManagement {
public:
    // Created on first use, destroyed at program exit.
    static cDataManagement* theInstance();
    virtual ~cDataManagement();

    cDataManagement(const cDataManagement&) = delete;
    cDataManagement& operator=(const cDataManagement&) = delete;

    // The schema of the current mode as a full path: the mode's "Schema"
    // setting, below the resource folder unless it begins with "/".
    static std::string GetModeSchemaPath();

    // The data-management step of start-up: loads the mode's schema (Init),
    // defines the program-wide interpreter variables and applies the
    // currency sign setting. Throws like Init.
    void InitForMode();

    // Loads the schema and then registers the installed UI callbacks with
    // the data model. A schema that does not load throws xWzqFatalExc with
    // cszErrorOpeningSchema and the path; the previous tree stays.
    void Init(const char* schemaPath);
    // Loads another schema into the same data manager (the mode change);
    // registers nothing. Throws like Init; true otherwise.
    bool loadSchema(const char* schemaPath);
    // Reads the tax file into the tree; throws xWzqMessageExc "Datei kann
    // nicht geöffnet werden" when it cannot. True otherwise.
    bool Load(const char* taxFile);

    // The document code reads, writes and resets the tax file through it.
    // Schemas are loaded through Init and loadSchema, which the readers of
    // the tree follow.
    DataManager& GetDataManager() { return *m_pDataManager; }

    // The root path "/".
    const NDX& GetRootNDX() const;
    // Null while no schema is loaded.
    Node* GetRoot();
    // Marks the whole tree clean.
    void makeAllNodesClean();

    // Below the root.
    Node* GetNode(const NDX& path);
    // Below the start node; a null start node means the root.
    Node* GetNode(Node* start, const NDX& path);

    // Writes into the node at the path below the root, with the node's own
    // undo and notification rules; false when nothing was stored.
    bool Set(const NDX& path, bool value);
    bool Set(const NDX& path, int value);
    bool Set(const NDX& path, double value);
    bool Set(const NDX& path, const std::string& value);
    bool Set(const NDX& path, const char* value) { return Set(path, std::string(value ? value : "")); }
    // Below the start node; a null start node writes nothing.
    bool Set(Node* start, const NDX& path, bool value);
    bool Set(Node* start, const NDX& path, int value);
    bool Set(Node* start, const NDX& path, double value);
    bool Set(Node* start, const NDX& path, const std::string& value);
    bool Set(Node* start, const NDX& path, const char* value) {
        return Set(start, path, std::string(value ? value : ""));
    }

    // Reads the node at the path below the root. bool takes a BOOL, int an
    // INT, double a DOUBLE or an INT, std::string a STRING, cDate a DATE (the
    // empty date giving the invalid cDate).
    bool Get(const NDX& path, bool& value);
    bool Get(const NDX& path, int& value);
    bool Get(const NDX& path, double& value);
    bool Get(const NDX& path, std::string& value);
    bool Get(const NDX& path, cDate& value);
    // Below the start node, where a double also takes a CURRENCY's amount;
    // a null start node reads nothing (it does not fall back to the root).
    bool Get(Node* start, const NDX& path, bool& value);
    bool Get(Node* start, const NDX& path, int& value);
    bool Get(Node* start, const NDX& path, double& value);
    bool Get(Node* start, const NDX& path, std::string& value);
    bool Get(Node* start, const NDX& path, cDate& value);

    // Shows currency values with the short sign unless the setting
    // "EuroSymbol" of "Anzeige" (default 1) is 0.
    static void updateCurrencySign();

    // Counts the successful schema loads; 0 before the first.
    unsigned schemaGeneration() const { return m_schemaGeneration; }

protected:
    // The program's gateway is theInstance(); tests make their own.
    cDataManagement();

private:
    bool loadSchemaFile(const char* schemaPath);
    template <class T>
    bool setValue(Node* start, const NDX& path, const T& value);
    template <class T>
    bool getValue(Node* start, const NDX& path, T& value, bool belowNode);

    std::unique_ptr<DataManager> m_pDataManager;
    unsigned m_schemaGeneration = 0;
};
