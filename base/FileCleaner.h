#pragma once
// Deletes files, empty folders and folder trees now or later: what cannot
// be deleted at once (a file still open, a folder not yet empty) is queued
// and tried again at every cleanup(). What is still queued at process exit
// stays on disk.
//
// A DMFileName with an empty file name and a directory counts as a folder;
// every other name as a file. Relative names are taken against the base
// folder of the file environment.

#include "services/DMFileName.h"

#include <list>

class FileCleaner {
public:
    typedef std::list<DMFileName> FileList;

    static FileCleaner& theInstance();
    virtual ~FileCleaner();

    FileCleaner(const FileCleaner&) = delete;
    FileCleaner& operator=(const FileCleaner&) = delete;

    // Deletes a file or empty folder, or queues it when that fails; true.
    bool deleteNow(const DMFileName& name);
    // Queues a file in front of the pending list, a folder behind it, so
    // files go first and their folders may be empty by their own turn.
    void deleteLater(const DMFileName& name);
    // Deletes a folder with all it holds, or queues it when that fails;
    // true. False, with nothing done, for a name it refuses: one with a file
    // name, without a folder, or of fewer than 5 characters.
    bool deleteTreeNow(const DMFileName& name);
    // Queues a folder tree; false for a name it refuses (see deleteTreeNow).
    bool deleteTreeLater(const DMFileName& name);
    // Tries every queued deletion again; the number that stay queued.
    int cleanup();
    // A copy of the pending files and folders (not of the trees).
    FileList getFilenameList() const { return m_pending; }

protected:
    FileCleaner();

private:
    static bool isFolder(const DMFileName& name);
    static bool isRefusedTree(const DMFileName& name);
    static bool deleteInternal(const DMFileName& name);
    static bool deleteTreeInternal(const DMFileName& name);

    FileList m_pending;
    FileList m_pendingTrees;
};
