#pragma once
// The open tax case as the main program sees it: one tax file on disk bound
// to the one DataManager of the run (owned by the gateway). The data of the
// case always live in the data model; the document adds the file's path,
// whether it was loaded or taken over from an earlier year's file, an error
// text, the autosave while the "AutoSave" settings ask for it, and a
// system-wide marker that tells other running instances this file is open
// here.
//
// A document is made for a file name (empty for a new case; the older file
// for a take-over; the autosave copy for a restore) and filled by exactly
// one of open, newDocument, convert or restoreAutoSave. It raises no
// application events; the document operations raise them around each call.
//
// File operations answer 0 on success, 3 when nothing could be read,
// imported or restored (or no name was given), 4 when the data model could
// not write. Texts are Windows-1252. GUI thread only.

#include "app/Core/Configuration.h"
#include "base/FilePath.h"

#include <cstdint>
#include <memory>
#include <string>

class AutoSave;
class DataManager;
class JVXSystemWideInfo;

class TaxDocument : public cConfiguration::Observer {
public:
    enum Result { Success = 0, ReadFailed = 3, WriteFailed = 4 };
    // The data model's change states as the document reports them.
    enum State { Unchanged = 0, DataChanged = 1, SettingsChanged = 2 };

    // Observes the "AutoSave" settings and publishes the marker for the name.
    TaxDocument(DataManager& dataManager, const std::string& fileName);
    // Stops observing, then close().
    ~TaxDocument() override;

    TaxDocument(const TaxDocument&) = delete;
    TaxDocument& operator=(const TaxDocument&) = delete;

    // Reads the tax file at the path. An exception from the data model
    // counts as a failed read; a failed read leaves an empty case in the
    // data model and the document not loaded.
    int open(bool setWorkDir);
    int save(bool setWorkDir) { return saveAs(m_path, setWorkDir); }
    // Writes the case under the path and makes it the document's. A failed
    // write keeps path, marker, converted flag and autosave as they were.
    int saveAs(const FilePath& path, bool setWorkDir);
    // Writes a copy; the document keeps its path, state and autosave.
    int saveAsCopy(const std::string& fileName);
    // An empty case without a name.
    void newDocument();
    // Loads the autosave copy at the path; the name is then empty, so the
    // next save asks for one. The autosave is not started.
    int restoreAutoSave();
    // Takes the earlier year's file at the path over with the convert
    // script. The new name is the old file's with the save extension, in
    // the last work folder; the case counts as converted until it is saved
    // under a name.
    int convert(const std::string& scriptName);
    // Removes the marker and stops the autosave (its file is removed).
    void close();

    const FilePath& getFileName() const { return m_path; }
    // Sets the path and publishes the marker for it anew.
    void setFileName(const std::string& fileName);
    // A name is set and its file exists.
    bool hasFile() const;
    bool isLoaded() const { return m_loaded; }
    bool isConverted() const { return m_converted; }
    void setConverted(bool converted) { m_converted = converted; }

    // State; another value of the data model counts as DataChanged.
    int getState() const;
    bool isModified() const { return getState() != Unchanged; }

    // The document's own error text, else the data model's last one.
    std::string getErrorMsg() const;
    void setErrorMsg(const std::string& text) { m_errorMsg = text; }

    bool isPasswordActive() const;
    void setPassword(const std::string& password);

    // The file of the running autosave; empty when none runs.
    FilePath getAutoSaveName() const;
    const AutoSave* getAutoSave() const { return m_autoSave.get(); }
    // Starts or stops the autosave as "SaveOn" says; a running one stays.
    void handleAutoSave();
    void startAutoSave();
    void stopAutoSave();
    // "SaveTime" minutes (at least one) as seconds.
    long long getAutoSaveIntervalSec() const;

    // Publishes this process's identity under the path; false for an empty
    // path or when another holder published first (its block stays).
    bool createSystemWideTaxdocInfo();
    void notifyConfigurationChanged(const std::string& section, const std::string& key) override;

    DataManager& getDataManager() { return m_dataManager; }

    // What a marker holds: the 32-bit process id of the instance, distinct
    // among running instances.
    static std::uint32_t instanceId();

private:
    DataManager& m_dataManager;
    FilePath m_path;
    bool m_loaded = false;
    bool m_converted = false;
    std::string m_errorMsg;
    std::unique_ptr<AutoSave> m_autoSave;
    std::unique_ptr<JVXSystemWideInfo> m_marker;
};
