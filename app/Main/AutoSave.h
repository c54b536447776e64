#pragma once
// While a tax case is open and "SaveOn" of the section "AutoSave" is set,
// its AutoSave writes a complete copy of the case at a fixed interval into
// an autosave file in the user settings folder, but only when the case has
// unsaved changes. The copy is a tax file marked as backup.
//
// A one-byte system-wide crash flag per autosave file tells whether a
// running program still owns the file: 1 while one autosaves into it, 0
// otherwise; a flag left by a process that died reads as unowned. After a
// crash the next start finds the file lost (getLostFiles) and moves it into
// the home data folder as an ordinary tax file (archive).
//
// Autosave file: "Wiederhergestellt-", the case file's name without
// extension (or "Neuer [[FileNames.FileName]]", tags replaced, for a case
// without a name), and the mode's autosave extension (".w$$"); when that
// file exists, "_1", "_2", ... before the extension. Texts are
// Windows-1252. GUI thread only.

#include "base/FilePath.h"

#include <QObject>

#include <list>
#include <memory>
#include <string>

class SystemWideMarker;
class TaxDocument;

class AutoSave : public QObject {
    Q_OBJECT

public:
    static constexpr const char* cAutosavePrefix = "Wiederhergestellt-";
    static constexpr const char* cFlagPrefix = "AutosaveMutex_";
    // Appended to the extension of an archived file.
    static constexpr const char* cAutosaveSuffix = "";
    // The timer counts milliseconds in a signed 32-bit number.
    static constexpr long long kMaxIntervalSec = 2147483;

    // Takes the autosave name, marks the file as owned and starts the timer.
    AutoSave(TaxDocument* document, long long seconds);
    // Stops, removes the file and clears the flag.
    ~AutoSave() override;

    AutoSave(const AutoSave&) = delete;
    AutoSave& operator=(const AutoSave&) = delete;

    // With keepFlag the crash flag is left as it is.
    void start(bool keepFlag);
    // Without keepFlag the file is removed and the flag cleared.
    void stop(bool keepFlag);
    // Restarts the timer; file and flag stay.
    void setInterval(long long seconds);
    unsigned getInterval() const { return m_interval; }
    bool isRunning() const { return m_timer != 0; }

    // Writes the copy when the case has changes (the case still counts as
    // changed afterwards); true without writing otherwise. False when the
    // copy could not be written; the next timer event tries again.
    bool save();
    const FilePath& getFilename() const { return m_path; }
    // The autosave name for the document's current name; empty when all
    // numbered names are taken.
    FilePath getUniqueAutoSaveName() const;
    // Takes a new name after the document's name changed.
    void notifyFilenameChanged();
    void remove();

    // The user settings folder.
    static FilePath getAutoSaveTempDir();
    // The folder, "Wiederhergestellt-*" and the autosave extension.
    static FilePath getAutoSaveWildcard();
    // Every autosave file of the folder, in the folder's listing order.
    static std::list<std::string> findAutosaveFiles();
    // Those no running program owns.
    static std::list<std::string> getLostFiles();
    // Moves the files into the home data folder with the default extension
    // for opening, "_1", ... on a clash; the new paths of those moved. A
    // file that cannot be moved stays where it is.
    static std::list<std::string> archive(const std::list<std::string>& paths);
    static std::string getFlagName(const std::string& path);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The flag other instances read to tell a live autosave from a lost one.
    void prepareFlag(const std::string& autosavePath);
    void setFlag(bool active);
    static unsigned limited(long long seconds);

    TaxDocument* m_document;
    FilePath m_path;
    unsigned m_interval;
    int m_timer = 0;
    std::unique_ptr<SystemWideMarker> m_flag;
};
