#pragma once
// The tax files the user worked on last, newest first, kept in the settings
// section "MRUFiles" and reported to the system's list of recent documents
// (RecentDocumentsSink). A path below the home data folder is stored as
// "<HomeDataDir>/..." so it stays valid when that folder moves. Paths that
// differ in letter case are different files. Texts are Windows-1252. GUI
// thread only.

#include "app/Main/LRUList.h"
#include "app/Main/LRUListSaver.h"
#include "base/FilePath.h"

#include <string>

// The stored form of a recent file.
std::string lruStoredText(const FilePath& path);
bool lruFromStoredText(const std::string& text, FilePath& path);

class MRUFileList {
public:
    static constexpr const char* ConfigurationSection = "MRUFiles";

    explicit MRUFileList(unsigned capacity);
    virtual ~MRUFileList();

    // Records a used file: reported to the system every time, stored unless
    // it is first already. An empty path does nothing.
    void add(const FilePath& path);
    // Replaces the list with the stored one.
    void load();

    unsigned count() const { return m_list.count(); }
    bool empty() const { return m_list.empty(); }
    unsigned maxCount() const { return m_list.maxCount(); }
    LRUList<FilePath>::const_iterator begin() const { return m_list.begin(); }
    LRUList<FilePath>::const_iterator end() const { return m_list.end(); }
    // The entry at that index, newest first; empty beyond the last.
    FilePath operator[](unsigned index) const;

    // The absolute form of a path (directory symbols expanded, relative to
    // the base folder), without a trailing separator.
    static std::string expandFileName(const std::string& path);

private:
    LRUList<FilePath> m_list;
    LRUListSaver<FilePath> m_saver;
};
