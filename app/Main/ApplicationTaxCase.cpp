/*
 * Gives access to the application's current tax case through simple calls. Each call builds a
 * throwaway TaxDocOperations on the current document. Operations that produce a document install
 * it as the current one through makeCurrent. The queries return false or empty when there is no
 * current case.
 */
#include "app/Main/ApplicationTaxCase.h"

#include "app/Main/JVX_Application.h"
#include "app/Main/MRUFileList.h"
#include "app/Main/MainLayoutWindow.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocOperations.h"
#include "app/Main/TaxDocument.h"
#include "app/Main/WzqStartParams.h"

#include <QWidget>

#include <memory>

namespace {

JVX_Application& application() { return *QApplicationAccess::theQApp(); }

TaxDocument* current() { return application().getCurrentTaxDoc(); }

// The previous document goes: the operations closed it while they made
// the new one.
bool makeCurrent(std::unique_ptr<TaxDocument> document) {
    // A null result, whether the operation was cancelled or failed, leaves the current document in
    // place and returns false.
    if (!document) return false;
    application().setCurrentTaxDoc(std::move(document)).reset();
    return true;
}

}  // namespace

bool ApplicationTaxCase::hasCase() const { return current() != nullptr; }

bool ApplicationTaxCase::isModified() const { return current() && current()->isModified(); }

bool ApplicationTaxCase::prepareForClose() { return TaxDocOperations(current(), nullptr).prepareForClose(); }

bool ApplicationTaxCase::newCase() { return makeCurrent(TaxDocOperations(current(), nullptr).taxDocNew()); }

bool ApplicationTaxCase::openCase(const std::string& fileName, bool rememberFolder) {
    return makeCurrent(TaxDocOperations(current(), nullptr).taxDocOpen(fileName, rememberFolder));
}

bool ApplicationTaxCase::openChosenCase() { return makeCurrent(TaxDocOperations(current(), nullptr).taxDocOpen()); }

bool ApplicationTaxCase::convertCase(const std::string& scriptName, const std::string& fileName) {
    return makeCurrent(TaxDocOperations(current(), nullptr).taxDocConvert(scriptName, fileName));
}

bool ApplicationTaxCase::save() { return TaxDocOperations(current(), nullptr).taxDocSave(); }

bool ApplicationTaxCase::saveAs() { return TaxDocOperations(current(), nullptr).taxDocSaveAs(); }

bool ApplicationTaxCase::saveAsCopy(const std::string& fileName) {
    return TaxDocOperations(current(), nullptr).taxDocSaveAsCopy(fileName);
}

std::string ApplicationTaxCase::getFileName() const { return current() ? current()->getFileName().asString() : ""; }

void ApplicationTaxCase::setFileName(const std::string& fileName) {
    if (current()) current()->setFileName(fileName);
}

bool ApplicationTaxCase::isPasswordActive() const { return current() && current()->isPasswordActive(); }

// Does nothing without a current case.
void ApplicationTaxCase::setPassword(const std::string& password) {
    if (!current()) return;
    current()->setPassword(password);
    // The main window's password indicator follows what the document reports after the change. If
    // the main widget is not a MainLayoutWindow, no indicator is updated.
    if (auto* window = qobject_cast<MainLayoutWindow*>(QApplicationAccess::getMainWidget()))
        window->setPasswordActive(current()->isPasswordActive());
}

std::vector<std::string> ApplicationTaxCase::recentFiles() const {
    std::vector<std::string> files;
    const MRUFileList& list = *application().getMRUList();
    // Copied in the list's own order, converted to strings.
    for (unsigned i = 0; i < list.count(); ++i) files.push_back(list[i].asString());
    return files;
}

// Read from the start parameters, not from the document.
bool ApplicationTaxCase::isPartnerEdition() const { return WzqStartParams::theInstance()->getPMVEnabled(); }

void ApplicationTaxCase::closeMainWindow() {
    if (QWidget* window = QApplicationAccess::getMainWidget()) window->close();
}
