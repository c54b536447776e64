#pragma once
// The dialog index: "adl/DIALOGS.NDX" below the application folder names
// every dialog and gives it its id, one line "name|id" each. The index is
// read once, when the manager is made; the dialog file of a dialog is the
// name in lower case with ".adb" in the same folder.
//
// Names are content: a dialog's file keeps only the base name of its
// index name ("/" and "\" both separate folders), so no name reaches
// outside the dialog folder; a name without a base name has no file.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class ADBManager {
public:
    // The process-wide index, read at the first call.
    static ADBManager* theInstance();

    // Reads the index below the application folder now (buildMap).
    ADBManager();
    virtual ~ADBManager();
    ADBManager(const ADBManager&) = delete;
    ADBManager& operator=(const ADBManager&) = delete;

    // The full path of the dialog file; "" for an id the index lacks.
    std::string getFileName(unsigned id) const;
    // The file name without folder and extension (the name in lower case);
    // "" for an unknown id.
    std::string getDialogName(unsigned id) const;
    // The id of a name exactly as the index spells it; 0 when unknown.
    unsigned getDialogID(const std::string& name) const;

    // A file in memory with one zero byte after it: `size` bytes of it, or
    // all with size 0; null when it cannot be read. Opened through the
    // file-system encoding.
    static std::unique_ptr<char[]> getDataBuffer(unsigned size, const char* path);
    // The whole dialog file of the id, or null.
    std::unique_ptr<char[]> getDialog(unsigned id) const;
    // dir up to and including its last "/", then name; "" when dir has none.
    static std::string buildFullPath(const std::string& dir, const std::string& name);

    // Fills the maps from the index; false (after a message) when it is
    // missing or unreadable.
    bool buildMap();

    static constexpr const char* kIndexName = "adl/DIALOGS.NDX";
    static constexpr const char* kDialogFolder = "adl/";

private:
    void addEntry(const std::string& name, unsigned id, const std::string& dialogFolder);

    std::map<unsigned, std::string> m_idToPath;
    std::map<std::string, unsigned> m_nameToId;
};
