#include "app/Core/CryptedObjectContainerFileHandler.h"

#include "app/Core/DataManagement.h"
#include "base/FileCleaner.h"
#include "base/FilePath.h"
#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/DataManager.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QFileInfo>


namespace {

constexpr char kListSeparator = '|';
constexpr const char* kListSuffix = "_DIR";

// Reported through debug output only; the caller carries on with the next file.
void reportSkipped(const std::string& fileName, const char* why) {
    CrossPlatformApi::outputDebugString(
        ("CryptedObjectContainerFileHandler: >" + fileName + "< " + why + ", uebergangen\n").c_str());
}

}  // namespace

CryptedObjectContainerFileHandler::CryptedObjectContainerFileHandler(const std::string& prefix,
                                                                     const DMFileName& baseDir)
    : m_prefix(prefix), m_baseDir(baseDir) {
    // A folder named without its trailing separator.
    if (!m_baseDir.m_fileName.empty() && QFileInfo(Encoding::toQString(m_baseDir.compose())).isDir())
        m_baseDir.setFullPath(m_baseDir.compose() + "/");
}

CryptedObjectContainerFileHandler::~CryptedObjectContainerFileHandler() = default;

DMCryptedObjectContainer& CryptedObjectContainerFileHandler::container() {
    return cDataManagement::theInstance()->GetDataManager().getDataFile()->m_container;
}

std::string CryptedObjectContainerFileHandler::getContainerObjName(const std::string& fileName) const {
    // Example with prefix "Forms": "a.txt" gives "Forms/a.txt", and "" gives the list object
    // "Forms_DIR".
    return fileName.empty() ? m_prefix + kListSuffix : m_prefix + "/" + fileName;
}

bool CryptedObjectContainerFileHandler::isPlainName(const std::string& fileName) {
    // The explicit length 4 keeps the NUL character in the set. The names are also refused '|',
    // since that character separates entries in the list.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string("/\\|\0", 4)) == std::string::npos;
}

bool CryptedObjectContainerFileHandler::fileInBaseDir(const std::string& fileName, DMFileName& file) const {
    if (!isPlainName(fileName)) {
        reportSkipped(fileName, "ist kein einfacher Dateiname");
        return false;
    }
    file = m_baseDir;
    file.setFileName(fileName);
    // A link in the folder may lead anywhere.
    const QFileInfo target(Encoding::toQString(file.compose()));
    // A missing plain name passes, so export can create it. A broken link has no canonical path
    // and is refused. Adding the separator keeps "/data/x" from matching "/data/xy".
    if (target.exists() || target.isSymLink()) {
        const QString folder = QFileInfo(Encoding::toQString(getBaseDir())).canonicalFilePath();
        const QString resolved = target.canonicalFilePath();
        if (folder.isEmpty() || resolved.isEmpty() || !resolved.startsWith(folder + QLatin1Char('/'))) {
            reportSkipped(fileName, "liegt ausserhalb des Ordners");
            return false;
        }
    }
    return true;
}

bool CryptedObjectContainerFileHandler::importFiles(const std::string& pattern) {
    std::vector<std::string> names;
    FilePath(getBaseDir()).findFiles(pattern, names);
    std::string list;
    for (const std::string& name : names) {
        DMFileName file;
        if (!fileInBaseDir(name, file)) continue;
        // A folder or a pipe matching the pattern is no file to keep; a pipe
        // would block the read.
        if (!QFileInfo(Encoding::toQString(file.compose())).isFile()) {
            reportSkipped(name, "ist keine Datei");
            continue;
        }
        const std::string objectName = getContainerObjName(name);
        // Only an object that did not exist before the failed read is removed; an earlier copy
        // stays.
        const bool known = container().find(objectName) != nullptr;
        if (!container().getCryptedObject(objectName)->readBufferFromFile(file)) {
            // A file that went away or cannot be read.
            if (!known) container().remove(objectName);
            reportSkipped(name, "ist nicht lesbar");
            continue;
        }
        // Only files read successfully are listed.
        list += name + kListSeparator;
    }
    // The new list replaces the old one, even when empty. Objects imported earlier but missing
    // from it are no longer exported or deleted.
    container().writeStringToContainer(list, getContainerObjName(""));
    return true;
}

bool CryptedObjectContainerFileHandler::exportFiles() const {
    const FilePath folder(getBaseDir());
    // The folder is created when missing; that failing is the only false.
    if (!folder.exists() && !folder.makeDir()) return false;
    for (const std::string& name : getFilenames()) {
        DMFileName file;
        // Failures of single files are ignored.
        if (fileInBaseDir(name, file)) exportFile(name, file);
    }
    return true;
}

bool CryptedObjectContainerFileHandler::exportFile(const std::string& fileName, const DMFileName& target) const {
    // Checked again because exportFile can be called without fileInBaseDir.
    if (!isPlainName(fileName)) return false;
    const DMCryptedObject* object = container().find(getContainerObjName(fileName));
    return object && object->writeBufferToFile(target);
}

std::vector<std::string> CryptedObjectContainerFileHandler::getFilenames() const {
    std::vector<std::string> names;
    std::string list;
    if (!container().readStringFromContainer(list, getContainerObjName(""))) return names;
    // Each name ends with its separator; the empty piece after the last one
    // is none.
    std::string::size_type begin = 0;
    // Example: "a.txt||b.txt|" gives "a.txt" and "b.txt". Text after the last separator is not
    // taken.
    for (std::string::size_type end; (end = list.find(kListSeparator, begin)) != std::string::npos; begin = end + 1)
        if (end > begin) names.push_back(list.substr(begin, end - begin));
    return names;
}

void CryptedObjectContainerFileHandler::deleteFiles() {
    for (const std::string& name : getFilenames()) {
        DMFileName file;
        // Only the files are deleted; the container objects and the list stay.
        if (fileInBaseDir(name, file)) FileCleaner::theInstance().deleteNow(file);
    }
}
