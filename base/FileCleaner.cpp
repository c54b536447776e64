#include "base/FileCleaner.h"

#include "base/FilePath.h"
#include "services/CrossPlatformApi.h"

namespace {

// The folder deletion takes relative paths from "/" while the existence
// test takes them from the current folder; an absolute name keeps both on
// the same entry.
DMFileName absolute(const DMFileName& name) {
    DMFileName result(name);
    result.makeAbsPath(true);
    return result;
}

}  // namespace

FileCleaner& FileCleaner::theInstance() {
    static FileCleaner instance;
    return instance;
}

FileCleaner::FileCleaner() = default;
FileCleaner::~FileCleaner() = default;

bool FileCleaner::isFolder(const DMFileName& name) {
    return name.m_fileName.empty() && !name.m_directory.empty();
}

// An empty name would become the base folder itself once made absolute.
bool FileCleaner::isRefusedTree(const DMFileName& name) {
    if (name.compose().empty()) return true;
    const DMFileName target = absolute(name);
    return !target.isAbsPath() || target.compose().size() < 5 || !target.m_fileName.empty() ||
           !target.m_extension.empty() || target.m_directory.empty();
}

bool FileCleaner::deleteInternal(const DMFileName& name) {
    if (name.compose().empty()) return true;  // names nothing: nothing to delete
    const DMFileName target = absolute(name);
    if (!target.isAbsPath()) return false;
    if (!target.exists()) return true;
    if (isFolder(target))
        CrossPlatformApi::deleteDirectory(target.compose());
    else
        CrossPlatformApi::deleteFile(target.compose());
    return !target.exists();
}

// A tree that is gone already is done; queued, it would count as left over
// at every cleanup for the rest of the run.
bool FileCleaner::deleteTreeInternal(const DMFileName& name) {
    const DMFileName target = absolute(name);
    if (!target.exists()) return true;
    return FilePath(target.compose()).deleteTree();
}

bool FileCleaner::deleteNow(const DMFileName& name) {
    if (!deleteInternal(name)) deleteLater(name);
    return true;
}

void FileCleaner::deleteLater(const DMFileName& name) {
    if (isFolder(name))
        m_pending.push_back(name);
    else
        m_pending.push_front(name);
}

bool FileCleaner::deleteTreeNow(const DMFileName& name) {
    if (isRefusedTree(name)) return false;
    if (!deleteTreeInternal(name)) m_pendingTrees.push_back(name);
    return true;
}

bool FileCleaner::deleteTreeLater(const DMFileName& name) {
    if (isRefusedTree(name)) return false;
    m_pendingTrees.push_back(name);
    return true;
}

int FileCleaner::cleanup() {
    m_pending.remove_if(deleteInternal);
    m_pendingTrees.remove_if(deleteTreeInternal);
    return static_cast<int>(m_pending.size() + m_pendingTrees.size());
}
