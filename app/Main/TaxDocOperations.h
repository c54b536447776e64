#pragma once
// The user-level file operations on the tax case: open (refused while
// another running instance holds the file), new, save, save as, save a
// copy, take over an earlier year's file, restore from an autosave file,
// close, and whether the current case may be closed. File names come from
// the program's file dialog, questions go through its message boxes, and
// the application events are raised around each step, each carrying the
// document concerned.
//
// An operations object is short-lived: made on the spot for the current
// document and a parent window. It never replaces the application's current
// document: an operation that produces a document returns it, and the
// caller makes it current and lets the previous one go. Open, new and
// take-over close the current document first; when opening or taking over
// then fails, the current document becomes a new, unnamed, unchanged case,
// so no later save can write the emptied data model over its file.
// Texts are Windows-1252. GUI thread only.

#include <memory>
#include <string>

class DatenuebernahmeSettings;
class QWidget;
class TaxDocument;

class TaxDocOperations {
public:
    // Without a parent the main window parents dialogs and boxes.
    TaxDocOperations(TaxDocument* document, QWidget* parent);
    virtual ~TaxDocOperations();

    TaxDocOperations(const TaxDocOperations&) = delete;
    TaxDocOperations& operator=(const TaxDocOperations&) = delete;

    // Asks for a file and opens it; none when the user cancels.
    std::unique_ptr<TaxDocument> taxDocOpen();
    std::unique_ptr<TaxDocument> taxDocOpen(const std::string& fileName, bool setWorkDir);
    // False, after telling the user, when another instance holds the file.
    bool handleSingleDocInstance(const std::string& fileName);
    std::unique_ptr<TaxDocument> taxDocNew();
    // A case without a name or taken over asks for one.
    bool taxDocSave();
    bool taxDocSaveAs();
    // The document keeps its name and change state; no success or failure
    // event follows.
    bool taxDocSaveAsCopy(const std::string& fileName);
    // An empty name asks for the earlier year's file with the settings'
    // caption; none when the user cancels, and nothing changes then.
    std::unique_ptr<TaxDocument> taxDocConvert(const DatenuebernahmeSettings& settings, const std::string& fileName);
    std::unique_ptr<TaxDocument> taxDocConvert(const std::string& scriptName, const std::string& fileName);
    // The script of "BaseImportScript" in "DataImport" ("ddf/Alles.cnb")
    // with the take-over caption.
    DatenuebernahmeSettings getConvertSettings() const;
    // The current document is not closed here.
    std::unique_ptr<TaxDocument> taxDocRestoreAutosave(const std::string& fileName);
    // Tells the event bus, then closes the document (marker and autosave);
    // the object stays with its owner.
    void taxDocClose();
    // True when the current case may be closed now: the observers agree and
    // a changed case was saved or the user chose not to.
    bool prepareForClose();

    // Empty when the user cancels.
    std::string getOpenFilename();
    std::string getSaveFilename();
    std::string getConvertFilename(const DatenuebernahmeSettings& settings);
    std::string getConvertFilename(const std::string& caption);
    // Asks for the password of a file: kind 1 the first time, any other
    // kind again after a wrong one. The out value is untouched on a decline.
    bool getOpenPassword(std::string& password, int kind);

    // The event frame around reading and taking over a file: the document
    // on success, none (the document deleted) on failure.
    std::unique_ptr<TaxDocument> processTaxDocOpenAndNotifications(std::unique_ptr<TaxDocument> document,
                                                                   bool setWorkDir);
    std::unique_ptr<TaxDocument> processTaxDocConvertAndNotifications(std::unique_ptr<TaxDocument> document,
                                                                      const std::string& scriptName);

private:
    // After a failed read the data model holds an empty case: the current
    // document must no longer stand for its file.
    void renewCurrentAfterFailedLoad();
    std::unique_ptr<TaxDocument> failedLoad(std::unique_ptr<TaxDocument> document);

    TaxDocument* m_document;
    QWidget* m_parent;
};
