#pragma once
// Keeps the files of one folder inside the open tax file: imports them into
// the tax file's enciphered object container, writes them back into the
// folder, and deletes them from the folder. All state lives in the
// container of the tax file open when an operation runs, and reaches the
// disk when that tax file is saved.
//
// Objects in the container:
//   prefix + "_DIR"       STRING   the imported names, each followed by "|"
//   prefix + "/" + name   BINARY   the bytes of that file
//
// The names come back out of a tax file, which may come from anyone: only
// plain names (not empty, not "." or "..", no "/", "\" or "|") are
// imported, written or deleted, and only where the file resolves inside the
// base folder; other names are skipped with a debug line. Texts are
// Windows-1252. GUI thread only.

#include "services/DMFileName.h"

#include <string>
#include <vector>

class DMCryptedObjectContainer;

class CryptedObjectContainerFileHandler {
public:
    // The base folder names a folder (a trailing separator, or an existing
    // folder without one).
    CryptedObjectContainerFileHandler(const std::string& prefix, const DMFileName& baseDir);
    virtual ~CryptedObjectContainerFileHandler();

    std::string getBaseDir() const { return m_baseDir.compose(); }
    // The object of the file of that name; with an empty name the list's.
    std::string getContainerObjName(const std::string& fileName) const;

    // Takes the files of the base folder that match the wildcard pattern
    // into the container, replacing the list; a missing folder stores an
    // empty list. Objects of files imported earlier stay in the container,
    // unlisted. True.
    bool importFiles(const std::string& pattern);
    // Writes every listed file that has an object into the base folder,
    // creating the folder first; false only when it cannot be created.
    bool exportFiles() const;
    // Writes the object of the name to the target, replacing its content;
    // false for a name without object or that is not plain, or a failed
    // write. Nothing is created then.
    bool exportFile(const std::string& fileName, const DMFileName& target) const;
    // The listed names, in import order; empty without a list.
    std::vector<std::string> getFilenames() const;
    int getFileCount() const { return static_cast<int>(getFilenames().size()); }
    // Deletes the listed files from the base folder; the container keeps them.
    void deleteFiles();

    // Not empty, not "." or "..", and no "/", "\", "|" or zero byte.
    static bool isPlainName(const std::string& fileName);

private:
    static DMCryptedObjectContainer& container();
    // The file of the name in the base folder; false, with a debug line,
    // when the name is not plain or the file resolves outside the folder.
    bool fileInBaseDir(const std::string& fileName, DMFileName& file) const;

    std::string m_prefix;
    DMFileName m_baseDir;
};
