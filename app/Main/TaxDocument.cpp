/*
 * Binds a file path to the shared data manager. Reading, importing from an older file, saving,
 * copying and restoring an autosave all act on the data manager, while the object tracks the name
 * and the loaded and converted flags. Every name change goes through setFileName, which replaces
 * the system-wide marker holding this process id. handleAutoSave starts or stops the AutoSave
 * according to the settings. The object listens to the autosave settings section from construction
 * to destruction, and close, which the destructor also runs, drops marker and autosave.
 */
#include "app/Main/TaxDocument.h"

#include "app/Core/FilesAndPaths.h"
#include "app/Main/AutoSave.h"
#include "app/QtExtensions/JVXSystemWideInfo.h"
#include "app/options/OptionsConst.h"
#include "base/StringFunctions.h"
#include "base/ValidatedBuffer.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/DataManager.h"
#include "services/DMFileName.h"

#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kDefaultSaveOn = 0;
constexpr int kDefaultSaveTimeMinutes = 5;

cConfiguration& settings() { return *cConfiguration::theInstance(); }

DMFileName dataModelName(const FilePath& path) { return DMFileName(path.asString()); }

}  // namespace

TaxDocument::TaxDocument(DataManager& dataManager, const std::string& fileName)
    : m_dataManager(dataManager), m_path(fileName) {
    settings().Register(this, OptionsConst::iniSecAutoSave);
    createSystemWideTaxdocInfo();
}

TaxDocument::~TaxDocument() {
    settings().Unregister(this, OptionsConst::iniSecAutoSave);
    close();
}

int TaxDocument::open(bool setWorkDir) {
    try {
        if (!m_dataManager.readDataFile(dataModelName(m_path))) return ReadFailed;
    } catch (...) {
        // Whatever the reader throws, the file was not read.
        return ReadFailed;
    }
    m_loaded = true;
    // Only a successful read updates the work directory and autosave.
    if (setWorkDir) JVX_FilesAndPaths::setLastWorkDir(m_path.asString());
    handleAutoSave();
    return Success;
}

int TaxDocument::saveAs(const FilePath& path, bool setWorkDir) {
    // The path may be the document's own, which the steps below replace.
    const FilePath target = path;
    if (target.empty()) return ReadFailed;
    // Nothing changes on a failed write: name, marker, flags and autosave all stay as they were.
    if (!m_dataManager.writeDataFile(dataModelName(target))) return WriteFailed;
    // Stopping before the rename makes handleAutoSave create a fresh AutoSave afterwards instead
    // of keeping the running one.
    stopAutoSave();
    setFileName(target.asString());
    // A saved take-over is an ordinary case, so later saves no longer go through save as.
    m_converted = false;
    if (setWorkDir) JVX_FilesAndPaths::setLastWorkDir(target.asString());
    handleAutoSave();
    return Success;
}

int TaxDocument::saveAsCopy(const std::string& fileName) {
    if (fileName.empty()) return ReadFailed;
    return m_dataManager.getDataFile()->writeCopy(DMFileName(fileName), false) ? Success : WriteFailed;
}

void TaxDocument::newDocument() {
    setFileName("");
    m_loaded = false;
    m_converted = false;
    m_dataManager.newFile();
    m_loaded = true;
    handleAutoSave();
}

int TaxDocument::restoreAutoSave() {
    if (!m_dataManager.restoreAutoSaved(dataModelName(m_path))) return ReadFailed;
    m_loaded = true;
    m_converted = false;
    // The restored case gets no name, which also removes the marker, so the next save asks for
    // one.
    setFileName("");
    return Success;
}

int TaxDocument::convert(const std::string& scriptName) {
    try {
        if (!m_dataManager.importDataFile(dataModelName(m_path), DMFileName(scriptName))) return ReadFailed;
    } catch (...) {
        return ReadFailed;
    }
    m_loaded = true;
    m_converted = true;
    JVX_FilesAndPaths::setConvertPath(m_path.asString());
    // The proposed name joins the last work directory directly with the older file's name, and
    // replaces its suffix with the default save suffix.
    FilePath converted(JVX_FilesAndPaths::getLastWorkDir() + m_path.getName());
    converted.setSuffix(JVX_FilesAndPaths::getDefaultSuffix(JVX_FilesAndPaths::Save));
    setFileName(converted.asString());
    handleAutoSave();
    return Success;
}

void TaxDocument::close() {
    m_marker.reset();
    stopAutoSave();
}

void TaxDocument::setFileName(const std::string& fileName) {
    m_path = fileName;
    createSystemWideTaxdocInfo();
}

bool TaxDocument::hasFile() const { return !m_path.empty() && m_path.exists(); }

int TaxDocument::getState() const {
    switch (m_dataManager.getDataFile()->getDataState()) {
    case DataFile::Unchanged:
        return Unchanged;
    case DataFile::SettingsChanged:
        return SettingsChanged;
    // Any other data state, not only data changes, counts as DataChanged.
    default:
        return DataChanged;
    }
}

std::string TaxDocument::getErrorMsg() const {
    return m_errorMsg.empty() ? m_dataManager.getErrorMsg() : m_errorMsg;
}

bool TaxDocument::isPasswordActive() const { return m_dataManager.activePassword(); }

void TaxDocument::setPassword(const std::string& password) { m_dataManager.setPassword(password); }

FilePath TaxDocument::getAutoSaveName() const { return m_autoSave ? m_autoSave->getFilename() : FilePath(); }

void TaxDocument::handleAutoSave() {
    // With the default of 0, autosave is off. An autosave that is enabled and already running is
    // kept with its current interval.
    if (settings().GetInt(OptionsConst::iniSecAutoSave, OptionsConst::iniValAutoSaveAktiv, kDefaultSaveOn) == 0)
        stopAutoSave();
    else if (!m_autoSave)
        startAutoSave();
}

void TaxDocument::startAutoSave() { m_autoSave = std::make_unique<AutoSave>(this, getAutoSaveIntervalSec()); }

void TaxDocument::stopAutoSave() { m_autoSave.reset(); }

long long TaxDocument::getAutoSaveIntervalSec() const {
    // For example, 5 minutes gives 300 seconds, while 0 or -3 give 60.
    const long long minutes =
        settings().GetInt(OptionsConst::iniSecAutoSave, OptionsConst::iniValAutoSaveIntervall, kDefaultSaveTimeMinutes);
    // No interval, or a negative one, would write the whole case at every
    // turn of the event loop.
    return std::max(minutes, 1LL) * 60;
}

bool TaxDocument::createSystemWideTaxdocInfo() {
    // The old marker is dropped before anything else, so an empty path leaves no marker and
    // returns false.
    m_marker.reset();
    if (m_path.empty()) return false;
    m_marker = std::make_unique<JVXSystemWideInfo>(m_path.asString());
    const std::uint32_t id = instanceId();
    ValidatedBuffer identity(sizeof id, '\0');
    // The marker content is the raw bytes of the 32-bit process id, which handleSingleDocInstance
    // in TaxDocOperations reads back.
    identity.set(&id, sizeof id);
    return m_marker->create(identity);
}

void TaxDocument::notifyConfigurationChanged(const std::string&, const std::string& key) {
    // Keys compare case-insensitively and the section is ignored. An interval change reaches only
    // a running autosave.
    if (StringFunctions::compareNoCase(key, OptionsConst::iniValAutoSaveAktiv) == 0) handleAutoSave();
    if (m_autoSave && StringFunctions::compareNoCase(key, OptionsConst::iniValAutoSaveIntervall) == 0)
        m_autoSave->setInterval(getAutoSaveIntervalSec());
}

// Casts the process id to 32 bits, so instances running at the same time get different ids.
std::uint32_t TaxDocument::instanceId() { return static_cast<std::uint32_t>(::getpid()); }
