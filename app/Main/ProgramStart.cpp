/*
 * Takes the program from the process entry to the application object. The arguments are first made
 * absolute. The process is then prepared inside a guard that catches MacSystemException. After
 * that, JVX_Main finds the mode, sets style and interpreter globals, and hands over to the
 * application object's init and run. The mode is looked for in this order: the start parameters,
 * the start file's suffix, a short wait for events, the store edition's starter window and the
 * mode choice dialog; if all of them leave it empty, the process ends. StartHooks::current gives
 * the installed hooks, or a static set that does nothing, at fixed points in both stages.
 */
#include "app/Main/ProgramStart.h"

#include "app/Core/ColorManager.h"
#include "app/Core/IniFileCRC.h"
#include "app/Core/MacSystemException.h"
#include "app/Core/PMVTaxClient.h"
#include "app/Main/AppStarter.h"
#include "app/Main/CommandLineParams.h"
#include "app/Main/CrashSignals.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/StartAppearance.h"
#include "app/Main/WzqStartParams.h"
#include "app/Main/standins/Engines.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/SharedHelpers.h"
#include "app/dialogs/ModusAuswahlDlg.h"
#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "base/FolderManager.h"
#include "base/WzqWinIni.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DataType.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <clocale>
#include <filesystem>
#include <vector>
#include <cstdlib>

const char* const pStartupExceptionMsg =
    "Es ist ein kritischer Fehler beim Initialisieren der Anwendung aufgetreten.\nDas Programm muss beendet "
    "werden.\nBitte wenden sie sich an die Zyvenhaus.";

const char* const cszErrorWzqIntegrity =
    "Warnung!\n\nDie interne Sicherheits-Prüfung des Programms hat ergeben,\ndass eine oder mehrere Komponenten "
    "fehlen oder beschädigt sind.\nUrsache hierfür können eine fehlerhafte Aktualisierung der Software\noder "
    "Probleme mit Ihrem Datenträger sein.\n\nBitte deinstallieren Sie die Software. Führen Sie danach "
    "die\nInstallation sowie das Online-Update erneut durch.\n\n\nMöchten Sie das Programm dennoch starten?\n";

namespace {

constexpr const char* kConfigurationMissing =
    "Konfiguration nicht gefunden.\nDas Programm kann nicht gestartet werden.";
constexpr const char* kNetworkPath =
    "Das Programm kann nicht direkt aus einem Netzwerkpfad (UNC-Pfad) gestartet werden.";
// The name of the interpreter global that marks the partner edition.
constexpr const char* kPartnerVariable = "pmvIsActive";
// The desktop's file-open request may arrive just after the start.
constexpr qint64 kModeWaitMs = 90;
// The 90 ms limit is checked before each step. The loop checks at about 0 and 50 ms, sleeps twice,
// and stops at about 100 ms.
constexpr unsigned kModeWaitStepMs = 50;

// The process arguments with every file named relative to the starting
// folder made absolute; options stay as they are.
class StartArguments {
public:
    // Argument 0 stays as given, and arguments starting with '-' or '/' are kept. Any other
    // non-empty argument is made absolute against the current folder, or left as it is when that
    // fails. For example, "fall.xyz" started in /home/u becomes /home/u/fall.xyz.
    StartArguments(int argc, char** argv) {
        for (int i = 0; i < argc; ++i) {
            std::string argument = argv[i];
            if (i > 0 && !argument.empty() && argument[0] != '-' && argument[0] != '/') {
                std::error_code failed;
                const std::filesystem::path absolute = std::filesystem::absolute(argument, failed);
                // lexically_normal removes "." and ".." parts without touching the disk.
                if (!failed) argument = absolute.lexically_normal().string();
            }
            m_texts.push_back(std::move(argument));
        }
        // The pointers are taken only after every text is in place. Until then, a push_back could
        // move the strings and leave earlier data() pointers dangling.
        for (std::string& text : m_texts) m_pointers.push_back(text.data());
        // A terminating null follows the last argument, as argv has by convention.
        m_pointers.push_back(nullptr);
    }
    char** argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<char*> m_pointers;
};

// A function-local static, so the do-nothing hooks exist whenever current is first asked for them.
StartHooks& noHooks() {
    static StartHooks hooks;
    return hooks;
}

StartHooks* installedHooks = nullptr;

// Logs the locale now in effect, or the previous one when "C" cannot be set.
void forceCLocale() {
    const char* before = std::setlocale(LC_ALL, nullptr);
    const std::string previous = before ? before : "";
    const char* now = std::setlocale(LC_ALL, "C");
    const std::string line = now ? std::string("locale: ") + now + "\n"
                                 : "Die C-Locale konnte nicht gesetzt werden (bisher: " + previous + ")\n";
    CrossPlatformApi::outputDebugString(line.c_str());
}

// Damaged or incomplete installations are reported; the user may go on.
void testInstallationChecksums() {
    const std::string checksumFile = cApplicationInfo::theInstance().getFilenameInAppDir(cszInstallationChecksumFile);
    // Both CheckIniCRC and VerifyChecksums must pass; if either fails, the user is asked whether
    // to start anyway.
    CIniFileCRC checksums(checksumFile.c_str(), cszChecksumSection, cszChecksumKey);
    if (checksums.CheckIniCRC() && checksums.VerifyChecksums()) return;
    if (CrossPlatformApi::messageBox(w1252(cszErrorWzqIntegrity).c_str(), "Fehler", MB_YESNO) == IDNO)
        JVX_Application::exitAppPMVSafe(0);
}

// main's steps from the program folder to the picture set: everything a
// crash may interrupt before the application runs. The global setting
// "Exceptionhandling".
int prepareProcess(int& argc, char** argv) {
    cApplicationInfo& application = cApplicationInfo::theInstance();
    const FilePath programFolder(application.getAppDir());
    // A network path is refused before it becomes the working folder.
    if (programFolder.isUNC()) {
        CrossPlatformApi::messageBox(kNetworkPath, "Fehler", MB_ICONEXCLAMATION);
        JVX_Application::exitAppPMVSafe(0);
    }
    programFolder.setCWD();

    const std::string configuration = application.getFilenameInAppDir(cszWzqWinIniName);
    // These are parsed before the folders below are named by symbols such as <COMMONSETTINGS>.
    FolderManager::theInstance().parseSection(configuration, "DirectorySymbols");
    FolderManager::theInstance().parseSection(configuration, "DirectoryDefs");
    cWzqWinIni& settings = cWzqWinIni::theInstance();
    if (!settings.setGlobalIniName(cszWzqWinIniName)) {
        CrossPlatformApi::messageBox(kConfigurationMissing, "Fehler", MB_OK);
        JVX_Application::exitAppPMVSafe(0);
    }

    // The application object is created before the locale is forced, because Qt's application
    // constructor sets the locale from the environment on Unix and would undo an earlier "C".
    QApplicationAccess::createTheQApp(argc, argv);
    // Numbers are read and written the C way throughout.
    forceCLocale();

    // With default settings enabled, the user's mode ini files are deleted at every start.
    if (settings.defaultSettingsEnabled()) settings.removeUserModusIniFiles();
    FolderManager::theInstance().ensureFolderExists("<COMMONSETTINGS>");
    FolderManager::theInstance().ensureFolderExists("<COMMONLOGFILES>");
    testInstallationChecksums();
    PixmapManager::theInstance()->setInfoFile("images.ini");
    // The hooks run inside the crash guard, so a MacSystemException they throw ends the start with
    // the critical message.
    StartHooks::current().processPrepared();
    // Gives 3 when the configuration has no such key.
    return settings.getGlobalIniInt("DEBUG", "Exceptionhandling", 3);
}

}  // namespace

StartHooks::~StartHooks() = default;

void StartHooks::install(StartHooks* hooks) { installedHooks = hooks; }

StartHooks& StartHooks::current() { return installedHooks ? *installedHooks : noHooks(); }

int JVX_ProgramMain(int argc, char** argv) {
    SharedHelpers::SetOrganizationDomainAndApplicationName("JVX");
    // The signal handlers are installed before any other start step.
    installCrashSignalHandlers();
    // The start makes the program folder the working folder: a file named
    // relative to where the program was started must be found there.
    StartArguments arguments(argc, argv);
    argv = arguments.argv();
    int exceptionHandling = 3;
    try {
        // Only MacSystemException is caught here. It is logged with its description but shown to
        // the user without it.
        exceptionHandling = prepareProcess(argc, argv);
    } catch (const MacSystemException& fault) {
        CrossPlatformApi::outputDebugString(
            (std::string(pStartupExceptionMsg) + "\n\nFehler: " + fault.describe()).c_str());
        CrossPlatformApi::messageBox(pStartupExceptionMsg, "Kritischer Fehler", MB_ICONEXCLAMATION);
        JVX_Application::exitAppPMVSafe(0);
    }
    // Values 0 and 1 run unguarded; anything higher, including the default 3, runs under the crash
    // report.
    if (exceptionHandling <= 1)
        JVX_Main(argc, argv);
    else
        JVX_Main_ReportIfCrashed(argc, argv, nullptr);
    return 0;
}

std::string takeModeFromStartFile() {
    const std::string file = WzqStartParams::theInstance()->getFilename();
    // With no start file there is no mode to take.
    if (file.empty()) return std::string();
    JVX_Application& application = *QApplicationAccess::theQApp();
    // The suffix is lowercased before the lookup, so "Fall.XYZ" and "fall.xyz" find the same mode.
    const QString suffix = QFileInfo(Encoding::toQString(file)).suffix().toLower();
    const QString mode = application.getSuffixMap().value(suffix);
    if (mode.isEmpty()) return std::string();
    // The mode joins the command-line parameters as "-m" followed by the mode, as if it had been
    // given at the start.
    application.addCmdLineParams({QStringLiteral("-m") + mode});
    return Encoding::fromQString(mode);
}

std::string waitForStartMode() {
    const WzqStartParams& start = *WzqStartParams::theInstance();
    std::string mode = start.getMode();
    QElapsedTimer waited;
    waited.start();
    // Events are processed before each sleep, so a pending file-open request can set the mode.
    while (mode.empty() && waited.elapsed() <= kModeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        CrossPlatformApi::sleep(kModeWaitStepMs);
        mode = start.getMode();
    }
    return mode;
}

bool waitForStartProcess() {
    // atol gives 0 for an empty or non-numeric parameter, which means there is no process to wait
    // for.
    const long pid = std::atol(WzqStartParams::theInstance()->getPID().c_str());
    return pid == 0 || CrossPlatformApi::waitForProcess(pid);
}

// Defined as false here. JVX_Main changes it to true only for an enabled partner link, and that
// change needs the definition first.
void definePartnerEditionVariable() { DMInterpreter::sm_globalVars.defineValue(kPartnerVariable, DataType(false)); }

int JVX_Main(int& argc, char** argv) {
    // Colours are set up first, before any start window can appear.
    ColorManager::theInstance()->init("ApplicationColors", true);
    JVX_Application& application = *QApplicationAccess::theQApp();

    // The desktop sends no file-open request here: a file named without a
    // mode brings its mode by its suffix.
    std::string mode = WzqStartParams::theInstance()->getMode();
    // Each fallback runs only while the mode is still empty.
    if (mode.empty()) mode = takeModeFromStartFile();
    if (mode.empty()) mode = waitForStartMode();
    // The store edition has no start center program: its window inside the
    // program names the mode, and closing it without a choice ends the start.
    if (mode.empty() && JVX_Application::isAppStoreVersion()) {
        launchAppStarter(argc, argv);
        // The starter window stores its choice in the start parameters, so the mode is read back
        // from there.
        mode = WzqStartParams::theInstance()->getMode();
        if (mode.empty()) JVX_Application::exitAppPMVSafe(0);
    }

    applyStartStyleAndPalette();
    definePartnerEditionVariable();
    if (WzqStartParams::theInstance()->getPMVEnabled()) {
        // A second running partner-link instance ends this one quietly with 0, before the
        // interpreter global is changed.
        if (PMVTaxClient::theInstance()->isOtherInstanceRunning()) std::exit(0);
        DMInterpreter::sm_globalVars.modify(kPartnerVariable, DataType(true));
    }
    // A failed wait for the named process also ends the start with 0.
    if (!waitForStartProcess()) std::exit(0);

    if (mode.empty()) {
        // A file the desktop named while the choice was open is opened once
        // the program runs.
        QStringList files;
        // The mode choice dialog is the last source; files named to it while it was open are
        // collected in files.
        mode = ModusAuswahlDlg::getOverrideMode(&files);
        if (!files.isEmpty()) application.addCmdLineParams(files);
    }
    // An empty mode here ends the start with 0; a failed init below ends it with 1.
    if (mode.empty()) JVX_Application::exitAppPMVSafe(0);
    application.setMode(mode);

    StartHooks::current().beforeInit();
    if (!application.init(mode)) JVX_Application::exitAppPMVSafe(1);
    StartHooks::current().beforeRun();
    // The run's result becomes JVX_Main's result, though JVX_ProgramMain still returns 0.
    return application.run();
}

int JVX_Main_ReportIfCrashed(int& argc, char** argv, const char*) {
    try {
        // Only MacSystemException is reported. Its crash report text is shown before the process
        // ends with 1.
        return JVX_Main(argc, argv);
    } catch (const MacSystemException& fault) {
        CrossPlatformApi::messageBox(crashReport(fault).c_str(), "Kritischer Fehler", MB_ICONEXCLAMATION);
        JVX_Application::exitAppPMVSafe(1);
    }
}
