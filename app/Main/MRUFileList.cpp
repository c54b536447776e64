/*
 * Converts recent-file paths to and from their stored text and keeps the list of recent files. add
 * reports every non-empty path to the current RecentDocumentsSink. It stores the path and saves
 * the whole list under ConfigurationSection only when that path is not already at the front. load
 * replaces the list with the stored one.
 */
#include "app/Main/MRUFileList.h"

#include "app/Main/RecentDocuments.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"

#include <iterator>

namespace {
constexpr const char* kHomeDataSymbol = "HomeDataDir";
}

// The stored form is the DMFileName's parameterised text, which uses the symbol named by
// kHomeDataSymbol.
std::string lruStoredText(const FilePath& path) {
    return DMFileName(path.asString()).asParmeterisedString(kHomeDataSymbol);
}

// Stored symbols are expanded back to an absolute path, and the entry is rejected only when that
// expansion is empty.
bool lruFromStoredText(const std::string& text, FilePath& path) {
    path = MRUFileList::expandFileName(text);
    return !path.empty();
}

MRUFileList::MRUFileList(unsigned capacity) : m_list(capacity) {}

MRUFileList::~MRUFileList() = default;

void MRUFileList::add(const FilePath& path) {
    if (path.empty()) return;
    RecentDocumentsSink::current().noteNewRecentDocument(CrossPlatformApi::fileSystemEncoding(path.asString()));
    // This check runs after the report, so reopening the newest file still reaches the system list
    // without rewriting the settings.
    if (!m_list.empty() && *m_list.begin() == path) return;
    m_list.add(path);
    m_saver.save(m_list, ConfigurationSection);
}

void MRUFileList::load() { m_saver.load(m_list, ConfigurationSection); }

FilePath MRUFileList::operator[](unsigned index) const {
    if (index >= m_list.count()) return FilePath();
    return *std::next(m_list.begin(), index);
}

std::string MRUFileList::expandFileName(const std::string& path) {
    DMFileName name;
    // The whole text as a folder, so the last part keeps its dots as they are.
    name.setFullPath(path);
    name.makeAbsPath(true);
    std::string text = name.compose();
    DMFileName::removeTrailingDirSeparator(text);
    return text;
}
