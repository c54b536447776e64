/*
 * Reads the file-type records of the data model through the gateway and keeps the remembered
 * folders in the settings. Record getters join a record path and a child name and return a fixed
 * fallback text when the joined path is malformed or the read fails. Folder getters fall back from
 * the stored setting to the home data folder, and the setters write only through rememberFolder's
 * "SavePath" check.
 */
#include "app/Core/FilesAndPaths.h"

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DmTagReplacer.h"
#include "app/options/OptionsConst.h"
#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "base/StreamTokenizer.h"
#include "datamodel/model/NDX.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <algorithm>
#include <sstream>

namespace {

const char* const kFileTypes = "/.System.Program.FileTypes";
const char* const kNoFilter = "No DM-Filter found!";
const char* const kNoDefaultExt = "No DM-DefaultExt found!";
// The directory symbol remembered folders are stored on.
const char* const kHomeDataSymbol = "HomeDataDir";

cConfiguration& settings() { return *cConfiguration::theInstance(); }

// The record of the operation; false for a value that names none.
bool recordOf(JVX_FilesAndPaths::eFileOperation operation, std::string& record) {
    static const char* const records[] = {".Open", ".Save", ".Convert"};
    const int index = static_cast<int>(operation);
    // Any value outside 0 to 2 names no record; Save (1), for example, gives
    // "/.System.Program.FileTypes.Save".
    if (index < 0 || index > 2) return false;
    record = std::string(kFileTypes) + records[index];
    return true;
}

// The node path of a record's child; false for texts that are no path.
bool childPath(const std::string& record, const char* child, NDX& path) {
    const std::string text = record + "." + child;
    // Checked before the NDX is built, so "X" and "Filter" give "X.Filter" and a malformed joined
    // text never reaches the gateway.
    if (!NDX::isValidNdxString(text.c_str())) return false;
    path = NDX(text);
    return true;
}

template <class T>
bool readChild(const std::string& record, const char* child, T& value) {
    NDX path;
    // Short-circuits: no gateway read without a valid path, and either failure leaves the caller's
    // fallback in place.
    return childPath(record, child, path) && cDataManagement::theInstance()->Get(path, value);
}

// The folder the text names, symbols expanded, made absolute; its
// composed form ends with "/".
DMFileName absoluteFolder(const std::string& text) {
    DMFileName folder;
    folder.setFullPath(text);
    folder.makeAbsPath(true);
    return folder;
}

std::string currentFolder() {
    std::string folder = FilePath::getCWD();
    // An empty working folder becomes "/"; a trailing "/" is added only when missing.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The folder of the file path, relative where it can be and on the home
// data folder's symbol, into the setting; only while "SavePath" is 1.
void rememberFolder(const char* key, const std::string& filePath) {
    // The setting is read on each call, and a missing one counts as 0, so nothing is written until
    // it is set to 1.
    if (settings().GetInt(OptionsConst::iniSecFiles, OptionsConst::iniValSpeicherPfad, 0) != 1) return;
    DMFileName folder;
    folder.setFullPath(DMFileName(filePath).getFullPath());
    folder.makeRelPath();
    settings().Write(OptionsConst::iniSecFiles, key, folder.asParmeterisedString(kHomeDataSymbol).c_str());
}

}  // namespace

// --- file-type records ----------------------------------------------------------------

std::string JVX_FilesAndPaths::getFileFilter(const std::string& type) {
    std::string filter;
    if (!readChild(type, "Filter", filter)) filter = kNoFilter;
    // Read with default 1, so a missing setting also appends the extra separators.
    if (settings().GetInt(OptionsConst::iniSecCompatibility, OptionsConst::iniValExternalFileDlg, 1) == 1)
        filter += "||";
    return filter;
}

std::string JVX_FilesAndPaths::getFileFilter(eFileOperation operation) {
    std::string record;
    return recordOf(operation, record) ? getFileFilter(record) : kNoFilter;
}

std::string JVX_FilesAndPaths::getDefaultSuffix(const std::string& type) {
    std::string suffix;
    return readChild(type, "DefaultExt", suffix) ? suffix : kNoDefaultExt;
}

std::string JVX_FilesAndPaths::getDefaultSuffix(eFileOperation operation) {
    std::string record;
    return recordOf(operation, record) ? getDefaultSuffix(record) : kNoDefaultExt;
}

bool JVX_FilesAndPaths::getType(const std::string& type) {
    int kind = 0;
    // A missing or unreadable "Type" counts as 0 and so as an opening dialog.
    return readChild(type, "Type", kind) && kind != 0;
}

std::string JVX_FilesAndPaths::getCaption(const std::string& type) {
    std::string caption;
    // The fallback is the tag-replaced program name, or the Qt application name before the schema
    // has its config node.
    return readChild(type, "Caption", caption) ? caption : AppNameTagReplacer::getAppName();
}

std::string JVX_FilesAndPaths::getLastPath(const std::string& type) {
    std::string path;
    readChild(type, "LastPath", path);
    return path;
}

bool JVX_FilesAndPaths::setLastPath(const std::string& type, const std::string& path) {
    NDX node;
    // The folder is made absolute and stored in its composed form, which ends in "/".
    return childPath(type, "LastPath", node) &&
           cDataManagement::theInstance()->Set(node, absoluteFolder(DMFileName(path).getFullPath()).compose());
}

std::string JVX_FilesAndPaths::getFilePath(const std::string& path) {
    std::string value;
    // A text that is no node path returns "" without asking the gateway.
    if (NDX::isValidNdxString(path.c_str())) cDataManagement::theInstance()->Get(NDX(path), value);
    return value;
}

bool JVX_FilesAndPaths::setFilePath(const std::string& path, const std::string& value) {
    return NDX::isValidNdxString(path.c_str()) && cDataManagement::theInstance()->Set(NDX(path), value);
}

QStringList JVX_FilesAndPaths::convertToQtFileFilter(const std::string& filter) {
    // The tokenizer sees the last field of a text only behind a delimiter.
    std::istringstream text(filter + "|");
    cStreamTokenizer tokens(text, "|");
    QStringList entries;
    // Tokens alternate between description and pattern, starting with a description; "Text
    // (*.txt)|*.txt|All|*.*" gives the entries "Text (*.txt)" and "All".
    for (bool description = true; !tokens.AtEnd(); ++tokens, description = !description) {
        if (!description) continue;
        std::string entry = tokens.GetToken();
        std::replace(entry.begin(), entry.end(), '/', ' ');
        entries << Encoding::toQString(entry);
    }
    return entries;
}

// --- remembered folders ---------------------------------------------------------------

std::string JVX_FilesAndPaths::getHomeDir() { return cApplicationInfo::getHomeDataPath(); }

std::string JVX_FilesAndPaths::getLastWorkDir() {
    std::string folder = settings().GetString(OptionsConst::iniSecFiles, OptionsConst::iniValLastWorkDir, "");
    // An empty setting falls back to the home data folder before the existence check.
    if (folder.empty()) folder = getHomeDir();
    const DMFileName absolute = absoluteFolder(folder);
    // A stored folder that was deleted yields the current folder, not the stale path.
    return absolute.exists() ? absolute.compose() : currentFolder();
}

void JVX_FilesAndPaths::setLastWorkDir(const std::string& filePath) {
    rememberFolder(OptionsConst::iniValLastWorkDir, filePath);
}

std::string JVX_FilesAndPaths::getConvertPath() {
    const std::string folder = settings().GetString(OptionsConst::iniSecFiles, OptionsConst::iniValWorkDirVorjahr, "");
    // An empty setting would make the program folder.
    if (!folder.empty()) {
        const DMFileName absolute = absoluteFolder(folder);
        // An existing folder is returned composed; a missing one falls through to the home data
        // folder rather than the current folder.
        if (absolute.exists()) return getExistingDirectory(absolute.compose());
    }
    return getHomeDir();
}

void JVX_FilesAndPaths::setConvertPath(const std::string& filePath) {
    rememberFolder(OptionsConst::iniValWorkDirVorjahr, filePath);
}

std::string JVX_FilesAndPaths::getExistingDirectory(const std::string& path) {
    return DMFileName(path).exists() ? path : currentFolder();
}

void JVX_FilesAndPaths::ensureBackslashEnd(std::string& text) {
    // "C:\Data" becomes "C:\Data\"; "x/" and "" stay as they are.
    if (!text.empty() && text.back() != '\\' && text.back() != '/') text += '\\';
}
