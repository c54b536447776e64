#pragma once
// The filing controller: it owns the filing plug-in (loaded at run time,
// the remote one when [ELSTER] WsEnabled is set, else the local one), the
// filing settings and debug switches, the plug-in's capabilities, the
// cached list of federal states and tax offices, the table of signature
// media, and the threads that load the plug-in and run its requests. Loads
// are by absolute path and never touch the working directory.
//
// Requests and answers cross the plug-in interface as filing-container
// XML under the communication key of the installation (plain in the debug
// mode "InfoFiles"). PINs live only in the send thread while it runs.

#include "app/Core/SystemEventObserver.h"
#include "filing/common/ElsterClientInterface.h"
#include "filing/common/MetaInfoContainer.h"

#include <QFileInfo>
#include <QObject>

#include <map>
#include <string>
#include <utility>
#include <vector>

class QLibrary;
class LoadElsterBackgroundThread;
class SendAndPrintBackgroundThread;

// 0 without electronic signature, 1 software certificate, 2 security
// stick, 3 signature card.
enum eTmTransferType { TransferUnsigned = 0, TransferCertificate = 1, TransferStick = 2, TransferCard = 3 };

// Key and display name pairs.
using MetaInfos = std::vector<std::pair<std::string, std::string>>;

class Elster : public QObject, public SystemEventObserver {
    Q_OBJECT
public:
    enum SigType { SigCard = 0, SigStick = 1 };
    struct SignatureInfo {
        std::string name;
        std::string library;
        int type = SigCard;
    };
    // The loading states.
    enum State {
        NotLoaded = 0,
        Loading = 1,
        Ready = 2,
        PluginMissing = 4,
        NotLoadable = 5,
        FunctionsMissing = 6,
        ConnectionFailed = 8
    };

    // UTF-8; through w1252 before they are shown.
    static const char* const cszStatusNotFound;
    static const char* const cszStatusNotInitialised;
    static const char* const cszStatusNotLoaded;
    static const char* const cszStatusFunctionsMissing;
    static const char* const cszStatusConnection;
    static const char* const cszIntegrityFailed;

    static Elster* theInstance();
    // A controller of its own (tests); the program uses theInstance().
    Elster();
    ~Elster() override;

    // Settings, signature media, office list, then the plug-in: loaded in
    // the background when [Start] ElsterThread is 1, else at once.
    void init();
    void loadDebugSettings();

    // Event bus.
    void notifyCloseFile(TaxDocument* document) override;
    void notifyNewFileSuccess(TaxDocument* document) override;
    void notifyLoadFileSuccess(TaxDocument* document) override;
    void notifyCloseApp() override;

    // Settings and state.
    bool getWebServiceEnabled() const;
    void setWebServiceEnabled(bool enabled);
    int getState() const { return m_state; }
    bool getElsterInstalled() const { return m_installed; }
    int getTestmerker() const { return m_testMarker; }
    bool getTestFinAmt() const { return m_testFinAmt; }
    bool getNoVersionCheck() const { return m_noVersionCheck; }
    bool getInfoFiles() const { return m_infoFiles; }
    bool getXmlSenden() const { return m_xmlSenden; }
    bool getDebugSwitch_EnableAll() const { return m_enableAll; }
    std::string getDebugSwitchInfo() const;
    // The key under which containers cross the plug-in interface.
    std::string communicationKey() const;

    // Capabilities.
    int getCapability(const std::string& name, int defaultValue) const;
    bool hasCapability(const std::string& name) const;

    // Tax offices.
    MetaInfoContainer getBundeslandMap() const { return getFinanzamtMap(0); }
    MetaInfoContainer getFinanzamtMap(int state) const;
    bool updateBLandFinAmtMap();
    void saveBLandFinAmtMap();
    void loadBLandFinAmtMap();

    // Transfer parameters of "/.System.Program.Elster".
    eTmTransferType getTransferType() const;
    void setTransferParameter(eTmTransferType type, const std::string& info);
    std::string getCertificateInfo() const;
    std::string getPathToKeystore() const;

    // Signature media of "SigCards.ini".
    void readKnownSignatureInfos();
    void getSupportedSigItems(MetaInfos& items, SigType type) const;
    MetaInfos getSupportedSigSticks() const;
    MetaInfos getSupportedSigCards() const;
    std::string getSignatureDll(const std::string& key) const;

    // Checks: "" when valid, else the reason.
    std::string checkCertificate(const std::string& path) const;
    std::string checkDll(const std::string& path) const;
    bool checkTransferInfo(std::string& reason, int type, std::string info) const;
    bool checkElsterStatus(bool showMessage) const;
    bool getElsterAvailable() const;

    // Status.
    std::string getWrapperStatusText() const;
    void showWrapperStatus() const;
    std::string getWrapperNotLoadedMsg() const;

    // The plug-in.
    void initWrapperPath();
    const QFileInfo& getWrapperFile() const { return m_pluginFile; }
    bool checkElsterIntegrity();
    bool loadWrapper();
    void* getWrapperFnPtr(const char* name);
    bool connectWrapper();
    void initTM();
    void updateCapabilities();
    void cleanupTM();
    void requestTermination();
    void setPinCallback(void* callback);
    void setProgressCallback(void* callback);
    std::string callPrintPreview(const std::string& request) const;
    std::string callSendAndPrint(const std::string& request) const;
    std::string callGetBescheid(const std::string& request) const;
    void unloadWrapper();
    void reloadWrapper();

    // Transactions: the plug-in loaded and connected while one is open.
    int beginElsterTransaction();
    int endElsterTransaction();
    int getTransactionDepth() const { return m_transactionDepth; }

    // Waits for the start-up loading thread (GUI thread).
    void waitForLoadingThread();
    bool isLoadingThreadRunning() const { return m_loadingThread != nullptr; }

    // The send thread of the running send, or null; the send road sets it.
    void setSendThread(SendAndPrintBackgroundThread* thread) { m_sendThread = thread; }

public slots:
    void onLoadElsterFinished();
    void onLoadElsterTerminated();
    // GUI thread: asks for the PIN by the transfer type and hands it to the
    // send thread (an empty one when cancelled); returns nothing.
    QString getPinFromUser();

private:
    // Registers the progress receiver with the client.
    void registerProgressCallback();
    std::string settingsFile() const;

    std::string m_filingFolder;
    QFileInfo m_pluginFile;
    std::map<std::string, SignatureInfo> m_signatureMedia;
    MetaInfoContainer m_officeMap;
    bool m_installed = true;
    bool m_webService = false;
    MetaInfoContainer m_capabilities;
    int m_testMarker = 0;
    bool m_testFinAmt = false;
    bool m_noVersionCheck = false;
    bool m_simulation = false;
    bool m_infoFiles = false;
    bool m_enableAll = false;
    bool m_xmlSenden = false;
    QLibrary* m_library = nullptr;
    int m_state = NotLoaded;
    bool m_integrity = true;
    int m_transactionDepth = 0;
    LoadElsterBackgroundThread* m_loadingThread = nullptr;
    SendAndPrintBackgroundThread* m_sendThread = nullptr;
    ElsterClientInterface* m_client = nullptr;
    ElsterCreateClientFn m_createClient = nullptr;
    ElsterReleaseClientFn m_releaseClient = nullptr;
};
