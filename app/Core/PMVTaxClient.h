#pragma once
// The program's side of the link to a client-management platform, from
// which an edition for organisations starts one member's tax case at a time.
// In this program the link is inactive: it is never enabled, never sees
// another instance, never attaches, and every notification and query does
// nothing and gives a fixed answer, so its callers behave as without a
// platform. Two pieces do real work: reading a transfer text into keys and
// values, and taking personal data into the tax case from such a text.
//
// Transfer text: lines separated by a line feed, trailing carriage returns
// removed; a line holding "=" is split at its first "=" into key and value
// (nothing trimmed); other lines are ignored; a later key replaces an
// earlier one. Texts are Windows-1252. GUI thread only.

#include "app/Core/SystemEventObserver.h"

#include <map>
#include <string>

class Node;

// The node the content must have for a personal-data take-over.
constexpr const char* cszPMVImportPersonalData = "/.System.PMV.Import.PersonalData";
// When the content has it, the platform side is asked whether the data
// differs before the take-over.
constexpr const char* cszPMVExportPersonalData = "/.System.PMV.Export.PersonalData";

class PMVTaxClient : public SystemEventObserver {
public:
    using TransferMap = std::map<std::string, std::string>;

    static PMVTaxClient* theInstance();
    ~PMVTaxClient() override;

    void notifyModuleReady(int moduleId) override;
    void notifySaveFileSuccess(TaxDocument* document) override;
    void notifyCloseApp() override;

    // Always false: the link is inactive.
    bool isPMVEnabled() const;
    bool getCurrentlyAttached() const;
    bool isOtherInstanceRunning() const;

    // True without effect.
    bool open();
    bool openDLL();
    bool fileNew();
    bool askNewOpenConvert();
    bool addFileOpenCommands(const std::string& first, const std::string& second);
    bool addFileConvertCommands(const std::string& first, const std::string& second);
    bool taxDataClosed(const std::string& fileName);
    bool taxProgramExit();
    bool taxProgramSave();
    bool importEKSData();
    bool importPersonalData();
    bool exportPersonalData(bool flag);
    bool exportEKSData(bool flag);
    bool writePMVNode(bool flag);
    bool readTransferNodes(Node* node, TransferMap& values);
    bool writeTransferNodes(Node* node, TransferMap& values);
    // True; the message and the changed flag are left as they are.
    bool transferNodesChanged(Node* node, TransferMap& values, std::string& message, bool& changed);
    // False without effect.
    bool fileOpen(const std::string& fileName);

    // Without effect.
    void attachToPMV();
    void close();
    void closeDLL();
    void relaunchApp();
    void forceNotifyAppExit();
    void hideApp();
    void showApp();
    void writeMgNr();
    void writeElsterDate();
    void handleTransferData();
    void triggerCommandQueue(int milliseconds);
    void PMVError(const std::string& message);

    // 0 and empty texts.
    int getDebugValue(const std::string& name) const;
    std::string getPersonalData(bool flag) const;
    std::string getPmvTaxFileName(bool flag) const;
    std::string getPmvTaxFileExt(bool flag) const;
    std::string getPmvDataPath(const std::string& name) const;
    std::string getDisplayValue(const std::string& first, const std::string& second) const;
    std::string createTransferBuffer(const TransferMap& values) const;

    // Fills the map from a transfer text (see above); a last line without
    // a line feed counts.
    static void createTransferMap(const std::string& text, TransferMap& values);

    // Takes the personal data of the transfer text into the tax case
    // through the data model's own take-over. False, with the case
    // untouched, when the content has no "/.System.PMV.Import.PersonalData";
    // true when the take-over ran or the user declined it.
    bool importPersonalData(const std::string& transferText);

private:
    PMVTaxClient();
};
