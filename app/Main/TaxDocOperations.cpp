/*
 * Carries out file operations for one current document pointer, which may be null, and one parent
 * window for every dialog and box. Loading goes through processTaxDocOpenAndNotifications or
 * processTaxDocConvertAndNotifications, which raise begin, success and failure events on the event
 * bus around the document's own read. Every failed load, including a failed autosave restore, ends
 * in failedLoad, which deletes the new document and renews the current one. The get helpers wrap
 * the file and password dialogs and return empty or false on cancel, so callers test for that
 * before changing anything.
 */
#include "app/Main/TaxDocOperations.h"

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/Datenuebernahme.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/FileDialog.h"
#include "app/Core/MessageBox.h"
#include "app/Core/PasswordDlg.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocument.h"
#include "app/QtExtensions/JVXSystemWideInfo.h"
#include "app/dialogs/StartWindow.h"
#include "app/options/OptionsConst.h"
#include "base/ValidatedBuffer.h"
#include "services/Encoding.h"

#include <cstdint>
#include <cstring>

namespace {

// These are message and caption texts. Their [[...]] tags are filled in by replaceTags wherever it
// is applied, as in prepareForClose and getSaveFilename.
const std::string cFileOpenElsewhere =
    w1252("Dieser [[FileNames.FileName]] wurde bereits in einem anderen Programm geöffnet!\n"
          "Wechseln Sie bitte zu diesem Programm oder wählen Sie einen anderen [[FileNames.FileName]] aus.");
const std::string cAskSaveChanged = w1252("Der [[FileNames.FileName]] wurde geändert.\nMöchten Sie speichern?");
const std::string cAskSaveSettingsChanged = w1252("Die Einstellungen wurden geändert.\nMöchten Sie speichern?");
const std::string cSaveCaption = "[[FileNames.FileName]] speichern";
const std::string cSaveConvertedCaption = w1252("Übernommenen [[FileNames.FileName]] speichern");
const std::string cOpenConvertFileCaption = w1252("Datenübernahme: Datei auswählen");
constexpr const char* kDefaultImportScript = "ddf/Alles.cnb";

SystemEvents& events() { return *SystemEvents::theInstance(); }

std::string replaceTags(const std::string& text) { return AppNameTagReplacer::theInstance()->processString(text); }

// Every document made here shares the data manager of the data management singleton. Its
// constructor already registers it for settings and, when the name is not empty, creates a marker.
std::unique_ptr<TaxDocument> makeDocument(const std::string& fileName) {
    return std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), fileName);
}

}  // namespace

TaxDocOperations::TaxDocOperations(TaxDocument* document, QWidget* parent)
    : m_document(document), m_parent(parent ? parent : QApplicationAccess::getMainWidget()) {}

TaxDocOperations::~TaxDocOperations() = default;

// --- open, new, take-over, restore ---------------------------------------------

std::unique_ptr<TaxDocument> TaxDocOperations::taxDocOpen() {
    const std::string fileName = getOpenFilename();
    if (fileName.empty()) return nullptr;
    // A path chosen by the user also becomes the last work directory.
    return taxDocOpen(fileName, true);
}

std::unique_ptr<TaxDocument> TaxDocOperations::taxDocOpen(const std::string& fileName, bool setWorkDir) {
    // The check comes before closing, so a refused file leaves the current document open. A marker
    // written by this process carries its own id, so reopening a file this instance holds is
    // allowed.
    if (!handleSingleDocInstance(fileName)) return nullptr;
    // Closing first releases the current marker and autosave before the new document's constructor
    // creates a marker for fileName.
    taxDocClose();
    return processTaxDocOpenAndNotifications(makeDocument(fileName), setWorkDir);
}

std::unique_ptr<TaxDocument> TaxDocOperations::processTaxDocOpenAndNotifications(
    std::unique_ptr<TaxDocument> document, bool setWorkDir) {
    // Observers always see onBeginLoadFile first, then one of onLoadFileSuccess or onLoadFileFail,
    // the latter coming from failedLoad.
    events().onBeginLoadFile(document.get());
    if (document->open(setWorkDir) != TaxDocument::Success) return failedLoad(std::move(document));
    events().onLoadFileSuccess(document.get());
    return document;
}

bool TaxDocOperations::handleSingleDocInstance(const std::string& fileName) {
    JVXSystemWideInfo marker(fileName);
    if (!marker.exists()) return true;
    // Marker info that cannot be read, or is shorter than four bytes, leaves holder at 0. That
    // differs from this process id, so the file counts as held elsewhere.
    std::uint32_t holder = 0;
    ValidatedBuffer info(sizeof holder, '\0');
    if (marker.readInfo(info) && info.getSize() >= sizeof holder) std::memcpy(&holder, info.getConst(), sizeof holder);
    if (holder == TaxDocument::instanceId()) return true;
    // The splash is closed first so the box cannot hide behind it; the box has no parent.
    StartWindow::destroyStartWindow();
    JVX_MessageBox::Ok(cFileOpenElsewhere, QMessageBox::Information, nullptr);
    return false;
}

std::unique_ptr<TaxDocument> TaxDocOperations::taxDocNew() {
    taxDocClose();
    // An empty name gives a document without a marker. newDocument reports no failure, so no
    // failure event exists on this path.
    std::unique_ptr<TaxDocument> document = makeDocument("");
    events().onBeginLoadFile(document.get());
    document->newDocument();
    events().onNewFileSuccess(document.get());
    return document;
}

std::unique_ptr<TaxDocument> TaxDocOperations::taxDocConvert(const DatenuebernahmeSettings& settings,
                                                             const std::string& fileName) {
    // A given file name skips the dialog, and the settings' script still drives the import.
    const std::string olderFile = fileName.empty() ? getConvertFilename(settings) : fileName;
    if (olderFile.empty()) return nullptr;
    taxDocClose();
    return processTaxDocConvertAndNotifications(makeDocument(olderFile), settings.getScript());
}

std::unique_ptr<TaxDocument> TaxDocOperations::taxDocConvert(const std::string& scriptName,
                                                             const std::string& fileName) {
    // A bare script name gets the standard take-over caption, which is used only if the dialog is
    // shown.
    return taxDocConvert(DatenuebernahmeSettings(scriptName, cOpenConvertFileCaption), fileName);
}

std::unique_ptr<TaxDocument> TaxDocOperations::processTaxDocConvertAndNotifications(
    std::unique_ptr<TaxDocument> document, const std::string& scriptName) {
    events().onBeginLoadFile(document.get());
    if (document->convert(scriptName) != TaxDocument::Success) return failedLoad(std::move(document));
    events().onLoadFileSuccess(document.get());
    return document;
}

DatenuebernahmeSettings TaxDocOperations::getConvertSettings() const {
    const std::string script =
        cConfiguration::theInstance()->GetString(OptionsConst::iniSecDataImport, OptionsConst::iniValBaseImportScript,
                                                 kDefaultImportScript);
    return DatenuebernahmeSettings(script, cOpenConvertFileCaption);
}

std::unique_ptr<TaxDocument> TaxDocOperations::taxDocRestoreAutosave(const std::string& fileName) {
    // An empty name returns nothing before any document or event is made.
    if (fileName.empty()) return nullptr;
    std::unique_ptr<TaxDocument> document = makeDocument(fileName);
    int result = TaxDocument::ReadFailed;
    // Exceptions from the restore count as a read failure, which also renews the current document
    // through failedLoad. No begin event precedes the result here.
    try {
        result = document->restoreAutoSave();
    } catch (...) {
        result = TaxDocument::ReadFailed;
    }
    if (result != TaxDocument::Success) return failedLoad(std::move(document));
    events().onLoadFileSuccess(document.get());
    return document;
}

std::unique_ptr<TaxDocument> TaxDocOperations::failedLoad(std::unique_ptr<TaxDocument> document) {
    events().onLoadFileFail(document.get());
    // The document is deleted before the current one is renewed, so its destructor has already
    // released its marker and autosave.
    document.reset();
    renewCurrentAfterFailedLoad();
    return nullptr;
}

void TaxDocOperations::renewCurrentAfterFailedLoad() {
    if (!m_document) return;
    // Its marker and autosave belong to the file it no longer stands for.
    m_document->close();
    m_document->newDocument();
}

// --- save ------------------------------------------------------------------------

bool TaxDocOperations::taxDocSave() {
    if (!m_document) return false;
    // An unnamed or taken-over case goes through save as, so a converted case never writes
    // silently to its proposed name.
    if (m_document->getFileName().empty() || m_document->isConverted()) return taxDocSaveAs();
    events().onBeginSaveFile(m_document);
    if (m_document->save(false) == TaxDocument::Success) {
        events().onSaveFileSuccess(m_document);
        return true;
    }
    events().onSaveFileFail(m_document);
    return false;
}

bool TaxDocOperations::taxDocSaveAs() {
    if (!m_document) return false;
    const std::string fileName = getSaveFilename();
    if (fileName.empty()) return false;
    events().onBeginSaveFile(m_document);
    // saveAs renames the document and sets the work directory only after a successful write.
    if (m_document->saveAs(FilePath(fileName), true) == TaxDocument::Success) {
        events().onSaveFileSuccess(m_document);
        return true;
    }
    events().onSaveFileFail(m_document);
    return false;
}

bool TaxDocOperations::taxDocSaveAsCopy(const std::string& fileName) {
    if (!m_document || fileName.empty()) return false;
    events().onBeginSaveFile(m_document);
    return m_document->saveAsCopy(fileName) == TaxDocument::Success;
}

// --- close -------------------------------------------------------------------------

void TaxDocOperations::taxDocClose() {
    if (!m_document) return;
    // Observers hear of the close while the document's marker and autosave still exist.
    events().onCloseFile(m_document);
    m_document->close();
}

bool TaxDocOperations::prepareForClose() {
    if (!m_document) return true;
    // Observers can veto the close before the user is asked anything.
    if (!events().canCloseFile(m_document)) return false;
    if (!m_document->isModified()) return true;
    // A data change names the file through a replaced tag; a settings-only change uses a text
    // without tags.
    const std::string question = m_document->getState() == TaxDocument::DataChanged ? replaceTags(cAskSaveChanged)
                                                                                     : cAskSaveSettingsChanged;
    // Yes allows the close only if the save succeeds, so cancelling its save-as dialog also
    // cancels the close. Any other answer refuses.
    switch (JVX_MessageBox::YesNoCancel(question, QMessageBox::Information, m_parent)) {
    case QMessageBox::Yes:
        return taxDocSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// --- questions ---------------------------------------------------------------------

std::string TaxDocOperations::getOpenFilename() {
    JVX_FileDialog dialog(m_parent, JVX_FilesAndPaths::Open, "");
    // An exec result of 1 counts as a chosen file; any other result gives the empty name.
    return dialog.exec(JVX_FileDialog::Document) == 1 ? dialog.selectedFile() : std::string();
}

std::string TaxDocOperations::getSaveFilename() {
    const bool converted = m_document && m_document->isConverted();
    JVX_FileDialog dialog(m_parent, JVX_FilesAndPaths::Save,
                          replaceTags(converted ? cSaveConvertedCaption : cSaveCaption));
    // A taken-over case preselects its proposed name in the last work directory.
    if (converted) dialog.setSelection(JVX_FilesAndPaths::getLastWorkDir() + m_document->getFileName().getName());
    return dialog.exec(JVX_FileDialog::Document) == 1 ? dialog.selectedFile() : std::string();
}

std::string TaxDocOperations::getConvertFilename(const DatenuebernahmeSettings& settings) {
    JVX_FileDialog dialog(m_parent, JVX_FilesAndPaths::Convert, settings.getCaption());
    return dialog.exec(JVX_FileDialog::ConvertFile) == 1 ? dialog.selectedFile() : std::string();
}

std::string TaxDocOperations::getConvertFilename(const std::string& caption) {
    // getConvertFilename reads only the caption from the settings, so the empty script name goes
    // unused.
    return getConvertFilename(DatenuebernahmeSettings("", caption));
}

bool TaxDocOperations::getOpenPassword(std::string& password, int kind) {
    // Any kind other than ModeAsk becomes ModeAskAgain, so unknown kinds ask again.
    PasswordDlg dialog(m_parent, kind == PasswordDlg::ModeAsk ? PasswordDlg::ModeAsk : PasswordDlg::ModeAskAgain, "");
    if (dialog.exec() != QDialog::Accepted) return false;
    password = dialog.getPassword();
    return true;
}
