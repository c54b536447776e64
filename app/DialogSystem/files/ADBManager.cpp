/*
 * Reads the dialog index once into two maps, one from id to dialog file path and one from name to
 * id, and answers lookups from them. The constructor calls buildMap, which splits each index line
 * on "|" and passes the name and id to addEntry; later calls only read the maps. theInstance
 * returns a function-local static that is built on the first call.
 */
#include "app/DialogSystem/files/ADBManager.h"
#include "app/DialogSystem/files/DialogFileMessages.h"

#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "base/StreamTokenizer.h"
#include "services/CrossPlatformApi.h"
#include "services/DMStringFunctions.h"
#include "services/Encoding.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The base name of an index name, or "" when it has none.
std::string baseName(const std::string& name) {
    // Both separators count, so "sub\Main" and "sub/Main" both give "Main"; "." and ".." give "",
    // so neither becomes a file name.
    const std::string::size_type separator = name.find_last_of("/\\");
    const std::string base = separator == std::string::npos ? name : name.substr(separator + 1);
    return base == "." || base == ".." ? std::string() : base;
}

}  // namespace

ADBManager* ADBManager::theInstance() {
    static ADBManager manager;
    return &manager;
}

ADBManager::ADBManager() { buildMap(); }

ADBManager::~ADBManager() = default;

std::string ADBManager::getFileName(unsigned id) const {
    const auto found = m_idToPath.find(id);
    return found == m_idToPath.end() ? std::string() : found->second;
}

std::string ADBManager::getDialogName(unsigned id) const { return FilePath(getFileName(id)).getPrefix(); }

unsigned ADBManager::getDialogID(const std::string& name) const {
    const auto found = m_nameToId.find(name);
    return found == m_nameToId.end() ? 0 : found->second;
}

std::unique_ptr<char[]> ADBManager::getDataBuffer(unsigned size, const char* path) {
    if (!path) return nullptr;
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(path), std::ios::binary);
    if (!in.is_open()) return nullptr;
    std::streamoff length = size;
    // With size 0 the length comes from seeking to the end; a negative tellg means the length is
    // unknown, so null is returned.
    if (size == 0) {
        in.seekg(0, std::ios::end);
        length = in.tellg();
        in.seekg(0, std::ios::beg);
        if (length < 0) return nullptr;
    }
    // make_unique value-initializes the array, so the extra byte after the data is zero.
    auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    in.read(buffer.get(), length);
    // Only a hard stream error fails. A short read, where size is more than the file holds, still
    // returns the buffer, and its unread tail is zero.
    if (in.bad()) return nullptr;
    return buffer;
}

std::unique_ptr<char[]> ADBManager::getDialog(unsigned id) const {
    const std::string path = getFileName(id);
    return path.empty() ? nullptr : getDataBuffer(0, path.c_str());
}

std::string ADBManager::buildFullPath(const std::string& dir, const std::string& name) {
    const std::string::size_type slash = dir.rfind('/');
    return slash == std::string::npos ? std::string() : dir.substr(0, slash + 1) + name;
}

bool ADBManager::buildMap() {
    const std::string appDir = cApplicationInfo::theInstance().getAppDir();
    const std::string indexPath = appDir + kIndexName;
    const std::string dialogFolder = appDir + kDialogFolder;
    const std::string systemPath = CrossPlatformApi::fileSystemEncoding(indexPath);
    std::error_code error;
    std::ifstream in;
    // The error-code overload does not throw. A missing index, or a folder with that name, leaves
    // the stream closed and leads to the message.
    if (std::filesystem::is_regular_file(systemPath, error)) in.open(systemPath, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        showDialogFileMessage("Datei '" + indexPath + w1252("' nicht gefunden!\nDialoge können nicht geladen werden!"));
        return false;
    }
    cStreamTokenizer fields(in, "|");
    while (!fields.AtEnd()) {
        const std::string name = fields.GetToken();
        ++fields;
        // The first field is the name and the second is the id; atoi gives 0 for text that is not
        // a number. Any further fields are skipped up to the end of the line.
        addEntry(name, static_cast<unsigned>(std::atoi(fields.GetToken().c_str())), dialogFolder);
        while (!fields.AtEndOfLine()) ++fields;
        ++fields;
    }
    return true;
}

void ADBManager::addEntry(const std::string& name, unsigned id, const std::string& dialogFolder) {
    // A repeated id keeps its first entry; the later line only shows a message, and its name gets
    // no id.
    if (m_idToPath.count(id)) {
        showDialogFileMessage("Dialog mit ID (" + std::to_string(static_cast<int>(id)) + ") schon vorhanden in " + name +
                        "!");
        return;
    }
    const std::string base = baseName(name);
    // Example: "Forms\Address" with the folder "C:/app/adl/" gives "C:/app/adl/address.adb". An
    // empty base name still stores the id, but with an empty path, so getFileName gives "" and
    // getDialog gives null.
    m_idToPath[id] = base.empty() ? std::string() : buildFullPath(dialogFolder, DMStringFunctions::lower(base) + ".adb");
    m_nameToId.emplace(name, id);
}
