/*
 * Implements the filing controller singleton. Settings come from ElsterSettings.ini, overlaid by
 * the program configuration, and the signature-media table and tax-office list are loaded before
 * the filing plug-in, which is loaded either on a background thread or at once. Loading moves
 * through m_state in order: integrity check, library load, resolving createClient and
 * releaseClient, creating the client, then connecting, which sets the proxy, fetches capabilities
 * and refreshes the office list. The call* requests go straight to the client, so callers open a
 * transaction first. unloadWrapper does nothing while the loading thread pointer is set, so
 * close-app and reload wait for that thread before unloading.
 */
#include "app/Elster/Elster.h"

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/IniFileCRC.h"
#include "app/Core/MainWidget.h"
#include "app/Core/MessageBox.h"
#include "app/Core/PasswordDlg.h"
#include "app/Core/SystemEvents.h"
#include "app/Elster/ElsterThreads.h"
#include "app/Elster/SendUI/ElsterProgressDlg.h"
#include "app/Elster/SendUI/ElsterProgressReceiver.h"
#include "app/dialogs/BlockInputDlg.h"
#include "filing/common/ElsterData.h"
#include "filing/common/FilingArchiveKeys.h"
#include "filing/common/FilingSecrets.h"
#include "online/InternetSettings.h"
#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "base/IniFile.h"
#include "base/StringFunctions.h"
#include "datamodel/model/NDX.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "services/SecureWipe.h"

#include <QApplication>
#include <QCursor>
#include <QLibrary>

#include <memory>

namespace FAK = FilingArchiveKeys;

const char* const Elster::cszStatusNotFound =
    "Das ELSTER Modul wurde nicht gefunden, wurde es bei der Installation abgewählt?.";
const char* const Elster::cszStatusNotInitialised = "Das ELSTER-Modul ist noch nicht initialisiert ...";
const char* const Elster::cszStatusNotLoaded = "Das ELSTER Modul konnte nicht geladen werden.";
const char* const Elster::cszStatusFunctionsMissing = "Es konnten nicht alle Funktionen von ELSTER geladen werden.";
const char* const Elster::cszStatusConnection = "Fehler bei der Verbindung zum ELSTER-Dienst.<br><br>";
const char* const Elster::cszIntegrityFailed =
    "Bei der Überprüfung der Systemintegrität wurde festgestellt, dass nicht alle ELSTER-Dateien im "
    "Originalzustand sind.<br>Bitte Deinstallieren Sie das Programm, führen Sie dann eine Neuinstallation "
    "durch und bringen Sie es anschliesend mit einem Online Update auf den aktuellen Stand.";

namespace {

// Sections read by loadDebugSettings from both the settings file and the configuration;
// kSectionElster also holds WsEnabled and SignatureDll.
const char* const kSectionDebug = "ELSTERDebug";
const char* const kSectionElster = "ELSTER";
// Data-model prefix whose children .TransferType, .VersandEing, .TransferTypeSigniert and
// .TransferInfo hold the transfer parameters.
const char* const kParameters = "/.System.Program.Elster";
const char* const kOfficeListFile = "FinAmtList.xml";

// Resolves a path that begins with a placeholder such as <COMPANYSETTINGS> through DMFileName.
std::string expanded(const std::string& symbolPath) { return DMFileName(symbolPath).compose(); }

}  // namespace

// Function-local static, built on the first call, whose constructor runs init and so starts
// loading the plug-in; at program exit the destructor waits for the loading thread.
Elster* Elster::theInstance() {
    static Elster instance;
    return &instance;
}

Elster::Elster() {
    init();
    SystemEvents::theInstance()->registerObserver(this);
}

Elster::~Elster() {
    SystemEvents::theInstance()->unregisterObserver(this);
    waitForLoadingThread();
}

std::string Elster::settingsFile() const { return expanded("<COMPANYSETTINGS>/ElsterSettings.ini"); }

// In the InfoFiles debug mode the key is empty, and capabilities and office-list answers are
// decoded with that empty key.
std::string Elster::communicationKey() const {
    return m_infoFiles ? std::string() : FilingSecrets::communicationKey();
}

void Elster::init() {
    // Must come first: m_webService, set here, decides which plug-in file initWrapperPath picks.
    loadDebugSettings();
    readKnownSignatureInfos();
    loadBLandFinAmtMap();
    m_filingFolder = cApplicationInfo::theInstance().getFilenameInAppDir("Elster/");
    initWrapperPath();
    // Only the file's presence is checked here; a missing file sets PluginMissing and nothing is
    // loaded.
    m_installed = m_pluginFile.exists();
    if (!m_installed) {
        m_state = PluginMissing;
        return;
    }
    // [Start] ElsterThread defaults to 1, so loading runs in the background unless it is set to
    // another value; onLoadElsterFinished registers the progress callback when the thread ends.
    if (cConfiguration::theInstance()->GetInt("Start", "ElsterThread", 1) == 1) {
        m_loadingThread = new LoadElsterBackgroundThread(this);
        connect(m_loadingThread, &QThread::finished, this, &Elster::onLoadElsterFinished);
        m_loadingThread->start(QThread::LowestPriority);
    } else {
        loadWrapper();
        // Does nothing if loadWrapper left no client.
        registerProgressCallback();
    }
}

void Elster::loadDebugSettings() {
    cIniFile file(settingsFile());
    struct Setting {
        const char* section;
        const char* key;
        int* number;
        bool* flag;
    };
    int testFinAmt = 0, noVersionCheck = 0, simulation = 0, infoFiles = 0, enableAll = 0, xml = 0, web = 0;
    const Setting settings[] = {
        {kSectionDebug, "Testmerker", &m_testMarker, nullptr},   {kSectionDebug, "TestFinAmt", &testFinAmt, &m_testFinAmt},
        {kSectionDebug, "NoVersionCheck", &noVersionCheck, &m_noVersionCheck},
        {kSectionDebug, "Simulation", &simulation, &m_simulation}, {kSectionDebug, "InfoFiles", &infoFiles, &m_infoFiles},
        {kSectionDebug, "EnableAll", &enableAll, &m_enableAll},   {kSectionElster, "XmlSenden", &xml, &m_xmlSenden},
        {kSectionElster, "WsEnabled", &web, &m_webService},
    };
    // First pass reads ElsterSettings.ini, with 0 for any missing key.
    for (const Setting& setting : settings) *setting.number = file.GetInt(setting.section, setting.key, 0);
    // Second pass lets the program configuration override each value, using the file's value as
    // the default; e.g. InfoFiles=1 in the file and absent in the configuration gives m_infoFiles
    // true. Testmerker has no flag and stays an int.
    for (const Setting& setting : settings) {
        *setting.number = cConfiguration::theInstance()->GetInt(setting.section, setting.key, *setting.number);
        if (setting.flag) *setting.flag = *setting.number != 0;
    }
}

void Elster::notifyCloseFile(TaxDocument*) {}

void Elster::notifyNewFileSuccess(TaxDocument*) {}

void Elster::notifyLoadFileSuccess(TaxDocument*) {}

// The plug-in is told to end its work, a pending PIN question is answered
// empty, and the send thread is given its time before the library goes.
void Elster::notifyCloseApp() {
    // Waits first because unloadWrapper does nothing while the loading thread pointer is set.
    waitForLoadingThread();
    requestTermination();
    if (SendAndPrintBackgroundThread* send = SendAndPrintBackgroundThread::current()) {
        send->setPin(std::string());
        // Waits at most one second, then cleanup and unload proceed regardless.
        send->wait(1000);
    }
    cleanupTM();
    unloadWrapper();
}

bool Elster::getWebServiceEnabled() const {
    // Reads the stored configuration, falling back to the value from the last loadDebugSettings;
    // after setWebServiceEnabled the two can differ until reloadWrapper rereads the settings and
    // picks the other plug-in.
    return cConfiguration::theInstance()->GetInt(kSectionElster, "WsEnabled", m_webService ? 1 : 0) != 0;
}

void Elster::setWebServiceEnabled(bool enabled) {
    cConfiguration::theInstance()->Write(kSectionElster, "WsEnabled", enabled ? 1 : 0);
}

std::string Elster::getDebugSwitchInfo() const {
    std::string info;
    // Only test markers 1, 4 and 9 are shown; e.g. marker 4 with simulation on gives "|T4|Sim".
    if (m_testMarker == 1 || m_testMarker == 4 || m_testMarker == 9) info += "|T" + StringFunctions::intToString(m_testMarker);
    if (m_noVersionCheck) info += "|NoVC";
    if (m_enableAll) info += "|Enable";
    if (m_simulation) info += "|Sim";
    return info;
}

int Elster::getCapability(const std::string& name, int defaultValue) const {
    // A missing capability gives defaultValue; hasCapability counts only the value 1 as present,
    // so a value of 2 is treated as absent.
    return m_capabilities.hasValue(name) ? m_capabilities.getInt(name) : defaultValue;
}

bool Elster::hasCapability(const std::string& name) const { return getCapability(name, 0) == 1; }

MetaInfoContainer Elster::getFinanzamtMap(int state) const {
    // Entries are keyed by the state number as text, each holding a nested container as a string;
    // key 0 is the one getBundeslandMap reads.
    return MetaInfoContainer(m_officeMap.getString(StringFunctions::intToString(state)), "");
}

bool Elster::updateBLandFinAmtMap() {
    if (!m_client) return false;
    const std::string answer = m_client->getBLandFinAmtMap();
    if (answer.empty()) return false;
    const ElsterData map(answer, communicationKey());
    // Rejects empty, erroneous or unchanged answers, so true means the cached map was replaced;
    // connectWrapper writes it to disk only then.
    if (map.size() == 0 || map.hasError() || !(map != m_officeMap)) return false;
    m_officeMap = map;
    return true;
}

void Elster::saveBLandFinAmtMap() {
    m_officeMap.toXmlFile(expanded(std::string("<COMMONSETTINGS>/") + kOfficeListFile), FilingSecrets::officeListKey());
}

void Elster::loadBLandFinAmtMap() {
    std::string path = expanded(std::string("<COMMONSETTINGS>/") + kOfficeListFile);
    // Prefers the copy written by saveBLandFinAmtMap and falls back to the list in the base
    // directory.
    if (!FilePath(path).exists()) path = expanded(std::string("<BASEDIR>/") + kOfficeListFile);
    m_officeMap.fromXmlFile(path, FilingSecrets::officeListKey());
}

eTmTransferType Elster::getTransferType() const {
    // Starts at 0, TransferUnsigned.
    int type = 0;
    cDataManagement::theInstance()->Get(NDX(std::string(kParameters) + ".TransferType"), type);
    return static_cast<eTmTransferType>(type);
}

void Elster::setTransferParameter(eTmTransferType type, const std::string& info) {
    cDataManagement* data = cDataManagement::theInstance();
    // Unsigned sending only sets VersandEing to 2 and leaves the signed type and info as they
    // were.
    if (type == TransferUnsigned) {
        data->Set(NDX(std::string(kParameters) + ".VersandEing"), 2);
        return;
    }
    data->Set(NDX(std::string(kParameters) + ".VersandEing"), 3);
    data->Set(NDX(std::string(kParameters) + ".TransferTypeSigniert"), static_cast<int>(type));
    data->Set(NDX(std::string(kParameters) + ".TransferInfo"), info);
}

std::string Elster::getCertificateInfo() const {
    std::string info;
    cDataManagement::theInstance()->Get(NDX(std::string(kParameters) + ".TransferInfo"), info);
    return info;
}

std::string Elster::getPathToKeystore() const {
    const eTmTransferType type = getTransferType();
    // For stick and card the stored info is a SigCards.ini section key, mapped to its driver
    // library; for a certificate the info is the file path itself.
    return type == TransferStick || type == TransferCard ? getSignatureDll(getCertificateInfo()) : getCertificateInfo();
}

void Elster::readKnownSignatureInfos() {
    m_signatureMedia.clear();
    cIniFile cards(cApplicationInfo::theInstance().getFilenameInAppDir("SigCards.ini"));
    for (const std::string& section : cards.GetSections()) {
        SignatureInfo info;
        info.name = cards.GetString(section.c_str(), "Name", "");
        info.library = cards.GetString(section.c_str(), "mac32dllintl", "");
        info.type = cards.GetInt(section.c_str(), "Type", 0);
        // Sections that lack a name or a library are skipped; the section name becomes the key
        // used by getSignatureDll and the Sig lists, and Type defaults to 0, SigCard.
        if (!info.name.empty() && !info.library.empty()) m_signatureMedia[section] = info;
    }
}

void Elster::getSupportedSigItems(MetaInfos& items, SigType type) const {
    for (const auto& medium : m_signatureMedia)
        if (medium.second.type == type) items.emplace_back(medium.first, medium.second.name);
}

MetaInfos Elster::getSupportedSigSticks() const {
    MetaInfos items;
    getSupportedSigItems(items, SigStick);
    return items;
}

MetaInfos Elster::getSupportedSigCards() const {
    MetaInfos items;
    getSupportedSigItems(items, SigCard);
    return items;
}

std::string Elster::getSignatureDll(const std::string& key) const {
    const std::string configured = cConfiguration::theInstance()->GetString(kSectionElster, "SignatureDll", "");
    // [ELSTER] SignatureDll overrides every medium; an unknown key gives an empty path, which
    // checkDll reports as no medium chosen.
    if (!configured.empty()) return configured;
    const auto found = m_signatureMedia.find(key);
    return found == m_signatureMedia.end() ? std::string() : found->second.library;
}

std::string Elster::checkCertificate(const std::string& path) const {
    if (path.empty()) return w1252("Es wurde kein »ELSTER Software-Zertifikat« angegeben.");
    const FilePath file(path);
    if (!file.exists()) return w1252("Das angegebene »ELSTER Software-Zertifikat« konnte nicht gefunden werden!<br>") + path;
    // The suffix test ignores case, so "cert.PFX" passes; the checks run in order: empty, missing,
    // wrong suffix.
    if (CrossPlatformApi::strCmpNoCase(file.getSuffix().c_str(), "pfx") != 0)
        return w1252("Die angegebene Datei ist kein »ELSTER Software-Zertifikat«!<br>") + path;
    return std::string();
}

std::string Elster::checkDll(const std::string& path) const {
    if (path.empty()) return "Es ist noch keine Signaturkarte/Stick ausgewählt.";
    QLibrary library(Encoding::toQString(path));
    // Loading the library is the whole test: nothing is resolved, and it is unloaded again right
    // after.
    if (!library.load())
        return "Eine Komponente (" + path +
               w1252(") für die ausgewählte Signaturkarte/Stick konnte nicht geöffnet werden.<br>Bitte überprüfen "
                     "Sie ob die Software (Treiber) für den ELSTER-Stick bzw. Ihre Signaturkarte/Kartenleser "
                     "installiert ist.");
    library.unload();
    return std::string();
}

bool Elster::checkTransferInfo(std::string& reason, int type, std::string info) const {
    // A type of -1 means the stored data-model values are checked; info is a copy, so the caller's
    // string is left untouched.
    if (type == -1) {
        info = getCertificateInfo();
        type = getTransferType();
    }
    if (type == TransferCertificate) {
        reason = hasCapability(FAK::ElsterBasis)
                     ? checkCertificate(info)
                     : w1252("Die Versandart ELSTERBasis (Software-Zertifikat) wird in dieser Programmversion "
                             "nicht unterstützt.");
    } else if (type == TransferStick) {
        reason = hasCapability(FAK::ElsterSpezial)
                     ? checkDll(getSignatureDll(info))
                     : w1252("Die Versandart ELSTERSpezial (Sicherheitsstick) wird in dieser Programmversion "
                             "nicht unterstützt.");
    } else if (type >= TransferCard) {
        // Any type of 3 or above is treated as a card. Each branch first needs its capability to
        // equal 1, and types below 1 give no reason and pass.
        reason = hasCapability(FAK::ElsterPlus)
                     ? checkDll(getSignatureDll(info))
                     : w1252("Die Versandart ELSTERPlus (Signaturkarte) wird in dieser Programmversion nicht "
                             "unterstützt.");
    } else {
        reason.clear();
    }
    return reason.empty();
}

bool Elster::checkElsterStatus(bool showMessage) const {
    // Reports the result of the last checkElsterIntegrity; before any check m_integrity is true.
    if (!m_integrity && showMessage)
        JVX_MessageBox::Ok(w1252(cszIntegrityFailed), QMessageBox::Critical, MainWidget::get());
    return m_integrity;
}

bool Elster::getElsterAvailable() const {
    // Needs only the feature flag and the plug-in file, and says nothing about whether the plug-in
    // is loaded.
    return ApplicationFeatures::theInstance()->featureEnabled("ELSTEREnabled") && m_installed;
}

std::string Elster::getWrapperStatusText() const {
    if (!m_installed) return w1252(cszStatusNotFound);
    // Ready, Loading and PluginMissing give no text; PluginMissing is set only together with
    // m_installed false, which returns above.
    switch (m_state) {
    case NotLoaded: return cszStatusNotInitialised;
    case NotLoadable: return getWrapperNotLoadedMsg();
    case FunctionsMissing: return cszStatusFunctionsMissing;
    // Appends the _ERIC_ERROR_TEXT capability.
    case ConnectionFailed: return cszStatusConnection + m_capabilities.getString(FAK::_ERIC_ERROR_TEXT);
    default: return std::string();
    }
}

void Elster::showWrapperStatus() const {
    const std::string text = getWrapperStatusText();
    if (!text.empty()) JVX_MessageBox::Ok(text, QMessageBox::Critical, MainWidget::get());
}

// Linux is a supported platform of the filing library.
std::string Elster::getWrapperNotLoadedMsg() const { return cszStatusNotLoaded; }

void Elster::initWrapperPath() {
    const std::string name = m_webService ? "FilingRemote" : "FilingLocal";
    // E.g. without the web service this is <appdir>../Frameworks/libFilingLocal.so.
    m_pluginFile = QFileInfo(Encoding::toQString(cApplicationInfo::theInstance().getAppDir() + "../Frameworks/lib" +
                                                 name + ".so"));
}

bool Elster::checkElsterIntegrity() {
    // The remote plug-in is not checksummed.
    if (m_webService) {
        m_integrity = true;
        return true;
    }
    const std::string file = cApplicationInfo::theInstance().getFilenameInAppDir(cszElsterChecksumFile);
    CIniFileCRC checksums(file.c_str(), cszChecksumSection, cszChecksumKey);
    // Both the checksum file's own CRC and the listed file checksums must pass.
    m_integrity = checksums.CheckIniCRC() && checksums.VerifyChecksums();
    return m_integrity;
}

bool Elster::loadWrapper() {
    if (!m_installed) return false;
    // When Ready, only the proxy settings are refreshed.
    if (m_state == Ready) {
        initTM();
        return true;
    }
    // Library and client already exist, so only the connection is retried.
    if (m_state == ConnectionFailed) return connectWrapper();
    // PluginMissing, NotLoadable and FunctionsMissing stay final until unloadWrapper resets the
    // state to NotLoaded.
    if (m_state > Ready) return false;
    if (!checkElsterIntegrity()) return false;
    m_state = Loading;
    // By absolute path: the working directory stays as it is.
    const QString path = m_pluginFile.absoluteFilePath();
    // The QLibrary object is reused across reloads; an already loaded one is kept and its symbols
    // are resolved again.
    if (!m_library) {
        m_library = new QLibrary(path);
        m_library->load();
    } else if (m_library->isLoaded()) {
        qWarning("Library %s is already loaded", qPrintable(path));
    } else {
        m_library->setFileName(path);
        m_library->load();
    }
    if (!m_library->isLoaded()) {
        m_state = NotLoadable;
        return false;
    }
    m_createClient = reinterpret_cast<ElsterCreateClientFn>(getWrapperFnPtr("createClient"));
    m_releaseClient = reinterpret_cast<ElsterReleaseClientFn>(getWrapperFnPtr("releaseClient"));
    if (!m_createClient || !m_releaseClient) {
        m_state = FunctionsMissing;
        return false;
    }
    // The plug-in writes the new client into m_client.
    m_createClient(&m_client);
    if (!m_client) return false;
    return connectWrapper();
}

void* Elster::getWrapperFnPtr(const char* name) {
    return m_library ? reinterpret_cast<void*>(m_library->resolve(name)) : nullptr;
}

bool Elster::connectWrapper() {
    initTM();
    updateCapabilities();
    // No capabilities, or a nonzero error code, counts as a failed connection; the next
    // loadWrapper call retries connectWrapper.
    if (m_capabilities.size() == 0 || (m_capabilities.hasValue(FAK::_ERIC_ERROR_CODE) &&
                                       m_capabilities.getInt(FAK::_ERIC_ERROR_CODE) != 0)) {
        m_state = ConnectionFailed;
        return false;
    }
    // The office list is refreshed on every successful connect and written to the common settings
    // only when it changed.
    if (updateBLandFinAmtMap()) saveBLandFinAmtMap();
    m_state = Ready;
    return true;
}

void Elster::initTM() {
    if (!m_client) return;
    // The proxy settings are reread on every call, so a call while Ready picks up changes. Without
    // a proxy all four values are empty, and the port is passed as decimal text.
    InternetSettings settings(expanded("<COMPANYSETTINGS>/InternetSettings.ini"));
    settings.loadSettings();
    if (settings.m_bUseProxy)
        m_client->init(settings.m_strProxyServer, StringFunctions::intToString(settings.m_nProxyPort),
                       settings.m_strProxyUser, settings.m_strProxyPwd);
    else
        m_client->init(std::string(), std::string(), std::string(), std::string());
}

void Elster::updateCapabilities() {
    if (m_client)
        m_capabilities.fromXml(m_client->getCapabilities(), communicationKey());
    else
        m_capabilities.clear();
}

void Elster::cleanupTM() {
    if (m_client) m_client->cleanup();
}

void Elster::requestTermination() {
    if (m_client) m_client->requestTermination();
}

void Elster::setPinCallback(void* callback) {
    if (m_client) m_client->setPinCallback(callback);
}

void Elster::setProgressCallback(void* callback) {
    if (m_client) m_client->setProgressCallback(callback);
}

// These three calls need a client; a nonzero result from beginElsterTransaction provides one.
std::string Elster::callPrintPreview(const std::string& request) const { return m_client->printPreview(request); }

std::string Elster::callSendAndPrint(const std::string& request) const { return m_client->sendAndPrint(request); }

std::string Elster::callGetBescheid(const std::string& request) const { return m_client->getBescheid(request); }

void Elster::unloadWrapper() {
    // Nothing is released while the loading thread pointer is set; callers wait for the thread
    // first.
    if (m_loadingThread) return;
    if (m_releaseClient && m_client) {
        // The client is released through the plug-in's own function before the library holding
        // that function is unloaded.
        m_releaseClient(&m_client);
        m_client = nullptr;
    }
    if (m_library) {
        m_library->unload();
        delete m_library;
        m_library = nullptr;
        m_createClient = nullptr;
        m_releaseClient = nullptr;
    }
    // NotLoaded lets the next loadWrapper run the full sequence again.
    m_state = NotLoaded;
}

void Elster::reloadWrapper() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitForLoadingThread();
    unloadWrapper();
    // Rereads WsEnabled so initWrapperPath can switch between the remote and the local plug-in.
    loadDebugSettings();
    initWrapperPath();
    m_installed = m_pluginFile.exists();
    if (!m_installed) {
        m_state = PluginMissing;
    } else {
        loadWrapper();
        registerProgressCallback();
    }
    QApplication::restoreOverrideCursor();
}

void Elster::registerProgressCallback() {
    if (!m_client) return;
    // Creates the progress dialog's instance before the plug-in is given the receiver.
    ElsterProgressDlg::theInstance();
    setProgressCallback(reinterpret_cast<void*>(&ElsterProgressReceiver::callback));
}

void Elster::waitForLoadingThread() {
    if (!m_loadingThread) return;
    m_loadingThread->wait();
    // Called directly because the queued finished signal may not have arrived yet; the slot clears
    // the pointer, so the later signal finds nothing to do.
    onLoadElsterFinished();
}

void Elster::onLoadElsterFinished() {
    if (!m_loadingThread) return;
    LoadElsterBackgroundThread* finished = m_loadingThread;
    // Cleared before deleteLater so that repeated calls do nothing; the event loop deletes the
    // thread object.
    m_loadingThread = nullptr;
    finished->deleteLater();
    registerProgressCallback();
}

void Elster::onLoadElsterTerminated() {
    if (m_loadingThread) m_loadingThread->deleteLater();
    m_loadingThread = nullptr;
}

int Elster::beginElsterTransaction() {
    // Nested begins only count up: begin gives 1, begin 2, end 1, end 0.
    if (m_transactionDepth > 0) return ++m_transactionDepth;
    // The start-up load may still run: it finishes first.
    waitForLoadingThread();
    std::unique_ptr<BlockInputDlg> busy;
    // The blocking dialog appears only when a load is needed and closes when busy goes out of
    // scope at return.
    if (m_state != Ready) busy = std::make_unique<BlockInputDlg>("ELSTER", "Verbindung mit ELSTER herstellen ...", "tool_elster");
    // Depth stays 0 when loading fails, so a result of 0 means no transaction was opened.
    if (loadWrapper()) m_transactionDepth = 1;
    registerProgressCallback();
    return m_transactionDepth;
}

int Elster::endElsterTransaction() {
    // Never goes below 0, and the plug-in stays loaded when the depth reaches 0.
    if (m_transactionDepth > 0) --m_transactionDepth;
    return m_transactionDepth;
}

QString Elster::getPinFromUser() {
    const int type = getTransferType();
    // Uses the same type ladder as checkTransferInfo: 3 and above ask for the card PIN.
    const char* prompt = type == TransferCertificate ? "Bitte geben Sie die PIN für Ihr ELSTER-Zertifikat ein."
                         : type == TransferStick     ? "Bitte geben Sie die PIN für den ELSTER-Stick ein."
                         : type >= TransferCard      ? "Bitte geben Sie die PIN für Ihre Signaturkarte ein."
                                                     : "Bitte geben geben Sie Ihre PIN ein.";
    PasswordDlg question(MainWidget::get(), PasswordDlg::ModeAsk, w1252(prompt));
    // A cancelled dialog returns at once without calling setPin.
    if (question.exec() != QDialog::Accepted) return QString();
    // The PIN goes straight to the waiting send thread, not through Qt.
    std::string pin = question.getPassword();
    if (SendAndPrintBackgroundThread* send = SendAndPrintBackgroundThread::current()) send->setPin(pin);
    // The local string is wiped after the hand-over, and the returned QString is always empty.
    secureWipe(pin);
    return QString();
}
