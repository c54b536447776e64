#pragma once
// Defines the directory symbols ("<NAME>" in paths) in the process-wide
// file environment that every DMFileName expands with, and creates the
// folder behind a symbol path on request. Symbol names are case sensitive;
// values are stored as written and expanded when a path using them is.

#include <string>

class FolderManager {
public:
    // Created on first use: sets the environment's base folder to the
    // application folder and defines the "SYS_" symbols of the system folders.
    static FolderManager& theInstance();
    virtual ~FolderManager();

    FolderManager(const FolderManager&) = delete;
    FolderManager& operator=(const FolderManager&) = delete;

    // The application folder.
    std::string getBaseFolder() const;
    // Defines the symbol or replaces its value.
    void setSymbol(const std::string& name, const std::string& value);
    // One symbol per key of the section (found by its exact name), in the
    // byte order of the keys. A missing file or section defines nothing.
    void parseSection(const std::string& iniPath, const std::string& section);
    // Creates the folder of the symbol path when it is missing. False, after
    // telling the user, when a symbol is undefined or the folder cannot be
    // created.
    bool ensureFolderExists(const std::string& symbolPath);

private:
    FolderManager();
};
