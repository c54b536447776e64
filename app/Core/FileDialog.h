#pragma once
// The program's question for a file name. A caller makes a JVX_FileDialog
// for one question (usually on its stack), sets what it needs, calls exec
// and reads selectedFile. The filter, the default suffix and the start
// folder come from the file operation's settings (JVX_FilesAndPaths).
//
// The question itself goes to the installed FileChooser: the program's
// dialog window installs itself there, tests a scripted double. While none
// is installed, a plain file dialog is shown where a person can see it;
// without a screen the question counts as cancelled. Texts are
// Windows-1252. GUI thread only.

#include "app/Core/FilesAndPaths.h"

#include <string>

class QWidget;

// What a file question asks.
struct FileDialogRequest {
    JVX_FilesAndPaths::eFileOperation operation = JVX_FilesAndPaths::Open;
    // The window title, tags replaced; never empty.
    std::string caption;
    // In the data model's notation: descriptions and patterns between "|".
    std::string filter;
    std::string defaultSuffix;
    // The folder the question starts in.
    std::string initialDir;
    // The preselected file; may be empty.
    std::string selection;
    // What the caller asks for (documents, take-over files, ...).
    int dialogType = 0;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // True with the chosen file; false when the question was cancelled.
    virtual bool choose(const FileDialogRequest& request, QWidget* parent, std::string& chosen) = 0;
};

class JVX_FileDialog {
public:
    // The purpose a caller names; the question does not depend on it.
    enum DialogType { Document = 0, ConvertFile = 1, Other = 2 };

    JVX_FileDialog(QWidget* parent, JVX_FilesAndPaths::eFileOperation operation, const std::string& caption);
    virtual ~JVX_FileDialog();

    void setOverrideFilterAndSuffix(const std::string& filter, const std::string& suffix);
    void setSelection(const std::string& file) { m_selection = file; }
    // The preselected file before exec, the chosen one after an accepted exec.
    const std::string& selectedFile() const { return m_selection; }
    // Where the question starts instead of the operation's folder.
    void setInitialDir(const std::string& folder) { m_initialDir = folder; }
    const std::string& getInitialDir() const { return m_initialDir; }
    void setHomeDir(const std::string& folder) { m_homeDir = folder; }

    // 1 when a file was chosen, 0 when the question was cancelled.
    virtual int exec(int dialogType);

    // The title of a question without a caption of its own: "[[FileNames.FileName]]
    // öffnen" or "... speichern" with tags replaced, "Datenübernahme" for a
    // take-over.
    static std::string defaultCaption(JVX_FilesAndPaths::eFileOperation operation);

    // Installs a chooser (not owned) and returns the previous one; null
    // restores the standard one.
    static FileChooser* setChooser(FileChooser* chooser);

private:
    JVX_FilesAndPaths::eFileOperation m_operation;
    std::string m_defaultSuffix;
    std::string m_fileFilter;
    std::string m_selection;
    std::string m_initialDir;
    std::string m_homeDir;
    std::string m_caption;
    QWidget* m_parent;
};
