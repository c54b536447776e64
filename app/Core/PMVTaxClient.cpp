/*
 * Provides the platform link as a system event observer whose operations mostly do nothing and
 * report fixed results. The real work here is importing personal data. createTransferMap parses
 * key=value transfer text. importPersonalData then compares that text with the exported node
 * through transferNodesChanged, may ask the user, and starts the data manager's import.
 */
#include "app/Core/PMVTaxClient.h"

#include "app/Core/DataManagement.h"
#include "app/Core/MessageBox.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "services/Encoding.h"

namespace {

// Asked by the link's event observer before the observers with the default
// priority.
constexpr int kLinkPriority = 80;

bool nodeExists(const char* path) { return cDataManagement::theInstance()->GetNode(NDX(path)) != nullptr; }

// The question when the platform side lists the differing fields; the rows
// of the table are appended.
std::string differingDataQuestion() {
    return w1252(
        "Die Stammdaten aus der Plattform unterscheiden sich von den Daten aus dem Steuerfall. Sollen die "
        "Stammdaten aus dem Steuerfall mit denen aus der Plattform überschrieben werden?<br><br>"
        "<font color=#000><table border=0 cellpadding=2 cellspacing=0><tr>"
        "<th align=\"left\">&nbsp;&nbsp;Feldname&nbsp;&nbsp;</th>"
        "<th align=\"left\">&nbsp;&nbsp;Steuerfall Wert&nbsp;&nbsp;</th>"
        "<th align=\"left\">&nbsp;&nbsp;Plattform Wert</th></tr>");
}

}  // namespace

PMVTaxClient::PMVTaxClient() : SystemEventObserver(kLinkPriority) {}

PMVTaxClient::~PMVTaxClient() = default;

// Created on first use and kept until the program ends.
PMVTaxClient* PMVTaxClient::theInstance() {
    static PMVTaxClient instance;
    return &instance;
}

void PMVTaxClient::notifyModuleReady(int) {}
void PMVTaxClient::notifySaveFileSuccess(TaxDocument*) {}
void PMVTaxClient::notifyCloseApp() {}

// The operations from here on give fixed answers. The link reports itself disabled and unattached,
// actions report success, fileOpen reports failure, and text queries give empty strings.
bool PMVTaxClient::isPMVEnabled() const { return false; }
bool PMVTaxClient::getCurrentlyAttached() const { return false; }
bool PMVTaxClient::isOtherInstanceRunning() const { return false; }

bool PMVTaxClient::open() { return true; }
bool PMVTaxClient::openDLL() { return true; }
bool PMVTaxClient::fileNew() { return true; }
bool PMVTaxClient::askNewOpenConvert() { return true; }
bool PMVTaxClient::addFileOpenCommands(const std::string&, const std::string&) { return true; }
bool PMVTaxClient::addFileConvertCommands(const std::string&, const std::string&) { return true; }
bool PMVTaxClient::taxDataClosed(const std::string&) { return true; }
bool PMVTaxClient::taxProgramExit() { return true; }
bool PMVTaxClient::taxProgramSave() { return true; }
bool PMVTaxClient::importEKSData() { return true; }
bool PMVTaxClient::importPersonalData() { return true; }
bool PMVTaxClient::exportPersonalData(bool) { return true; }
bool PMVTaxClient::exportEKSData(bool) { return true; }
bool PMVTaxClient::writePMVNode(bool) { return true; }
bool PMVTaxClient::readTransferNodes(Node*, TransferMap&) { return true; }
bool PMVTaxClient::writeTransferNodes(Node*, TransferMap&) { return true; }
bool PMVTaxClient::transferNodesChanged(Node*, TransferMap&, std::string&, bool&) { return true; }
bool PMVTaxClient::fileOpen(const std::string&) { return false; }

void PMVTaxClient::attachToPMV() {}
void PMVTaxClient::close() {}
void PMVTaxClient::closeDLL() {}
void PMVTaxClient::relaunchApp() {}
void PMVTaxClient::forceNotifyAppExit() {}
void PMVTaxClient::hideApp() {}
void PMVTaxClient::showApp() {}
void PMVTaxClient::writeMgNr() {}
void PMVTaxClient::writeElsterDate() {}
void PMVTaxClient::handleTransferData() {}
void PMVTaxClient::triggerCommandQueue(int) {}
void PMVTaxClient::PMVError(const std::string&) {}

int PMVTaxClient::getDebugValue(const std::string&) const { return 0; }
std::string PMVTaxClient::getPersonalData(bool) const { return std::string(); }
std::string PMVTaxClient::getPmvTaxFileName(bool) const { return std::string(); }
std::string PMVTaxClient::getPmvTaxFileExt(bool) const { return std::string(); }
std::string PMVTaxClient::getPmvDataPath(const std::string&) const { return std::string(); }
std::string PMVTaxClient::getDisplayValue(const std::string&, const std::string&) const { return std::string(); }
std::string PMVTaxClient::createTransferBuffer(const TransferMap&) const { return std::string(); }

// Adds to values without clearing them first; a key seen again overwrites the earlier value.
void PMVTaxClient::createTransferMap(const std::string& text, TransferMap& values) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::size_t lineEnd = end;
        while (lineEnd > begin && text[lineEnd - 1] == '\r') --lineEnd;
        const std::size_t equals = text.find('=', begin);
        // Only the first "=" of a line separates key from value, and lines without one are
        // skipped: "A=1\r\nB\nC=x=y" gives A "1" and C "x=y". The "=" search can land in a later
        // line, which the lineEnd test rejects.
        if (equals < lineEnd) values[text.substr(begin, equals - begin)] = text.substr(equals + 1, lineEnd - equals - 1);
        begin = end + 1;
    }
}

bool PMVTaxClient::importPersonalData(const std::string& transferText) {
    // False only when the import node is missing; every other path reports true, whether or not
    // data was imported.
    if (!nodeExists(cszPMVImportPersonalData)) return false;
    TransferMap values;
    createTransferMap(transferText, values);

    bool changed = false;
    std::string question;
    if (Node* exported = cDataManagement::theInstance()->GetNode(NDX(cszPMVExportPersonalData))) {
        question = differingDataQuestion();
        // transferNodesChanged receives the question to append the table rows to and the changed
        // flag; when it reports no difference, nothing is imported.
        const bool differs = transferNodesChanged(exported, values, question, changed);
        question += "</table></font>";
        if (!differs) return true;
    } else {
        question = w1252("Sollen die Stammdaten aus dem Steuerfall\nmit denen aus der Plattform überschrieben werden?");
    }
    // The user is asked only when changed was set, and any answer but Yes keeps the case's data;
    // otherwise the import runs without a question.
    if (changed && JVX_MessageBox::YesNo(question, QMessageBox::Question, nullptr) != QMessageBox::Yes) return true;
    cDataManagement::theInstance()->GetDataManager().pmvImport();
    return true;
}
