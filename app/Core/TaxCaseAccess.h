#pragma once
// What the file commands may do with the application's tax case, for the
// app folders below the application: each step works on the current case
// through the application's file operations (which ask their questions in
// the program's boxes and dialogs and raise the application events), and a
// case a step produces becomes current, the previous one let go. The
// application installs its implementation when it registers its commands;
// without one there is no case and every step does nothing and says so
// with false. Texts are Windows-1252. GUI thread only.

#include <string>
#include <vector>

class TaxCaseAccess {
public:
    virtual ~TaxCaseAccess() = default;

    // The installed access, else one without a case.
    static TaxCaseAccess& theInstance();
    // Installs an access (not owned) and returns the previous one; null
    // restores the one without a case.
    static TaxCaseAccess* setInstance(TaxCaseAccess* access);

    virtual bool hasCase() const = 0;
    virtual bool isModified() const = 0;
    // The observers agree and a changed case was saved or given up.
    virtual bool prepareForClose() = 0;

    // Make a new, opened or chosen case current; false when none came.
    virtual bool newCase() = 0;
    // `rememberFolder` makes the file's folder the next dialog's.
    virtual bool openCase(const std::string& fileName, bool rememberFolder) = 0;
    // Asks for the file in the open dialog first.
    virtual bool openChosenCase() = 0;
    // Takes an earlier year's file over with the convert script (relative
    // to the program folder) into a new case; an empty name asks for the
    // file first.
    virtual bool convertCase(const std::string& scriptName, const std::string& fileName) = 0;

    // A case without a name (or taken over) asks for one.
    virtual bool save() = 0;
    virtual bool saveAs() = 0;
    // Writes the case to the file; it keeps its own name and change state.
    virtual bool saveAsCopy(const std::string& fileName) = 0;
    virtual std::string getFileName() const = 0;
    virtual void setFileName(const std::string& fileName) = 0;

    virtual bool isPasswordActive() const = 0;
    // An empty password removes the protection; the status bar's indicator
    // follows.
    virtual void setPassword(const std::string& password) = 0;

    // The recent files, newest first.
    virtual std::vector<std::string> recentFiles() const = 0;
    // The program runs as the partner edition ("/PMV").
    virtual bool isPartnerEdition() const = 0;
    // Closes the main window as its close button would; the normal end of
    // the program asks what it must.
    virtual void closeMainWindow() = 0;
};
