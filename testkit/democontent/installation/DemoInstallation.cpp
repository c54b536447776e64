// The demo installation. Its settings files are written as the program
// reads them (through cIniFile) and read as data: every setting the
// program's start relies on is listed here once.

#include "testkit/democontent/installation/DemoInstallation.h"

#include "app/Core/IniFileCRC.h"
#include "app/Core/Mode.h"
#include "app/options/OptionsConst.h"
#include "base/IniFile.h"
#include "base/WzqWinIni.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/democontent/DemoContent.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/DemoImport.h"
#include "testkit/democontent/DemoLettersAndFilter.h"
#include "testkit/democontent/installation/DemoHandbookAndSounds.h"
#include "testkit/democontent/DemoDialogs.h"
#include "testkit/democontent/installation/DemoMedia.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

struct IniEntry {
    const char* section;
    const char* key;
    std::string value;
};

struct IniFileText {
    std::string name;
    std::vector<IniEntry> entries;
};

// Files the build puts into the program folder that belong to the
// installation too.
const char* const kBuiltInstalledFiles[] = {"Dateiformat.ini"};

const std::string kInstalledSchema = std::string(democontent::kInstalledContentFolder) + "\\" + democontent::kSchemaFile;

IniFileText installationConfiguration() {
    return {cszWzqWinIniName,
            {
                // The user's folders lie below the XDG folders.
                {"Settings", "UserSettings", "<SYS_LOCAL_APPDATA>/taxapp/Einstellungen/"},
                {"Settings", "HomeDataDir", "<SYS_MYDOCUMENTS>/taxapp/"},
                {cszIniSecModus, "normal", "normal.ini"},
                {cszIniSecModus, "vorweg", "vorweg.ini"},
                {cModes, cValidModes, "normal,vorweg"},
                {"ModeNames", "normal", "Einkommensteuer 2026"},
                {"ModeNames", "vorweg", "Vorweg-Erfassung 2027"},
                {"ModeHints", "normal", w1252("Die Einkommensteuererklärung für das Jahr 2026")},
                {"ModeHints", "vorweg", w1252("Eine Vorausschau auf die Steuer für das Jahr 2027")},
                {"DirectorySymbols", "COMMONSETTINGS", "<SYS_COMMON_APPDATA>/taxapp/Gemeinsam"},
                {"DirectorySymbols", "COMMONLOGFILES", "<SYS_LOCAL_APPDATA>/taxapp/Protokolle"},
                // The developers' exports go to the user's own folder.
                {"DirectorySymbols", "BASEDIR", "<SYS_MYDOCUMENTS>/taxapp"},
                // A changed case is saved aside every five minutes.
                {OptionsConst::iniSecAutoSave, OptionsConst::iniValAutoSaveAktiv, "1"},
                {OptionsConst::iniSecAutoSave, OptionsConst::iniValAutoSaveIntervall, "5"},
                // The picture of the demo dialogs moves.
                {OptionsConst::iniSecAnzeige, OptionsConst::iniValAnimateStaticBitmaps, "1"},
                // Texts typed into the dialogs are offered again and kept in the case.
                {"DialogEinstellungen", "AutoCompletionListEnabled", "1"},
                // The passphrase of the stored proxy password; files of
                // earlier versions were written under this value.
                {"Internet", "ProxyPwdPassphrase", "pQzr41mTNobe"},
            }};
}

// Both modes work on the demo schema; "\" is the installed files' separator.
IniFileText modeSettings(const std::string& mode, const char* autoSaveSuffix, const char* openPattern) {
    return {mode + ".ini",
            {
                {cszModeSettings, cszModeSchema, kInstalledSchema},
                {cszModeSettings, cszModeTdb, democontent::kInstalledNavigationTree},
                {cszModeSettings, cszModeAutoSaveSuffix, autoSaveSuffix},
                {cszModeSettings, cszModeParameter, "-m" + mode},
                {OptionsConst::iniSecFileExtensions, OptionsConst::iniValOpen, openPattern},
            }};
}

// The colours the program asks for by name, from a small palette; one of
// them follows a chain of references and raises the lightness.
IniFileText colorDefinitions() {
    IniFileText file{"ColorDefs.ini",
                     {
                         {"ColorDefs", "Papier", "255,250,235"},
                         {"ColorDefs", "Flieder", "240,240,255"},
                         {"ColorDefs", "Dunkelblau", "0,0,153"},
                         {"ColorDefs", "Verweis", "Dunkelblau"},
                         {"ColorDefs", "Markierung", "255,234,168"},
                         {"ColorDefs", "Grau", "128,128,128"},
                         {"ColorDefs", "Hellgelb", "255,250,210"},
                     }};
    const std::pair<const char*, const char*> colors[] = {
        {"Background", "Papier"},
        {"DefaultBkg", "Papier"},
        {"DefaultControlBkg", "Papier"},
        {"NormalText", "0,0,0"},
        {"DisabledText", "Grau"},
        {"ControlButtonBkg", "Grau"},
        {"ControlReadonlyBkg", "Grau"},
        {"ControlReadonlyText", "Dunkelblau"},
        {"ControlDisabledBkg", "Grau"},
        {"ControlHighlightBkgHigh", "Markierung"},
        {"TarbitBkg", "254,238,231"},
        {"ThemenfilterBkg", "Flieder"},
        {"AssistBkg", "Flieder"},
        {"SplitterFrame", "136,127,98"},
        {"SplitterTitleHigh", "Markierung"},
        {"FrameTitleText", "0,0,128"},
        // The frames' title bars run from the marking colour to a warm yellow.
        {"FrameTitleTop", "Markierung"},
        {"FrameTitleBottom", "255,210,103"},
        {"NavHighlightHigh", "Markierung"},
        {"MenuAndButtonHighlight", "Verweis + 60"},
        {"ErrorBkg", "255,188,181"},
        {"WarningBkg", "255,238,231"},
        {"TableBkg", "170,170,170"},
        {"Link", "Verweis"},
        {"LinkVisited", "153,0,153"},
        {"DatePickerBkg", "230,230,230"},
        {"DatePickerFg", "0,0,0"},
        {"DatePickerWeekdaysBkg", "255,255,255"},
        {"DatePickerWeekendBkg", "252,232,224"},
        {"DatePickerSelection", "Markierung"},
        {"DatePickerOtherMonthBkg", "215,215,215"},
        {"DatePickerOtherMonthFg", "255,255,255"},
        {"HelpViewerBkg", "Hellgelb"},
        {"PrueferBkg", "255,255,255"},
        {"HighlightNavTree", "Hellgelb"},
        {"HighlightDocListTree", "Hellgelb"},
        // Search hits in captions: white on dark blue.
        {"SuFiSearchHitForegroundColor", "255,255,255"},
        {"SuFiSearchHitBackgroundColor", "0,0,128"},
        {"SearchButtonLightBkg", "144,178,223"},
        {"SearchButtonDarkBkg", "44,111,202"},
        {"InfoBoxTitleTop", "227,231,236"},
        {"InfoBoxTitleBottom", "182,186,200"},
        {"InfoBoxItemTop", "238,241,242"},
        {"InfoBoxItemBottom", "215,218,219"},
        {"InfoBoxItemContentTop", "211,211,211"},
        {"InfoBoxItemContentMiddle", "255,255,255"},
        {"InfoBoxItemContentBottom", "239,242,243"},
        {"InfoBoxItemSelectedTop", "255,248,159"},
        {"InfoBoxItemSelectedBottom", "255,237,33"},
        {"InfoBoxBorderTop", "119,121,121"},
        // The main window's background runs from paper to a cool grey; the
        // status bar is a blue band, on which the refund plate is dark.
        {"MainWindowGradientTop", "Papier"},
        {"MainWindowGradientBottom", "221,227,236"},
        {"StatusbarGradientTop", "68,122,210"},
        {"StatusbarGradientBottom", "50,77,127"},
        {"SteuererstattungFontColor", "140,230,140"},
        {"SteuernachzahlungFontColor", "255,190,120"},
        // The menu bar: the status bar's blue, white texts, greyed ones a
        // pale blue that still reads on it.
        {"MenuBackground", "30,71,144"},
        {"NormalToolbarText", "255,255,255"},
        {"DisabledToolbarText", "150,170,205"},
        // The bars above the input dialog: a warm paper band.
        {"DialogbarGradientTop", "255,252,234"},
        {"DialogbarGradientBottom", "210,208,193"},
        {"ToolbarGradientTop", "68,122,210"},
        {"ToolbarGradientBottom", "50,77,127"},
        // The navigator: topics navy, records black.
        {"TreeColorTopLevel", "0,0,128"},
        {"TreeColorMultiChild", "0,0,0"},
        // The dialog's background tells whose data it shows.
        {"BkgColLedig", "Papier"},
        {"BkgColMann", "235,242,255"},
        {"BkgColFrau", "255,238,242"},
        {"BkgColBeide", "240,248,232"},
    };
    for (const auto& color : colors) file.entries.push_back({"ApplicationColors", color.first, color.second});
    return file;
}

// A fresh file, so nothing of an earlier run stays in it. Names keep their
// case: directory symbols are looked up exactly.
bool writeIni(const std::string& path, const std::vector<IniEntry>& entries) {
    QFile::remove(Encoding::toQString(path));
    cIniFile ini(path, true, false);
    return std::all_of(entries.begin(), entries.end(), [&](const IniEntry& entry) {
        return ini.WriteString(entry.section, entry.key, entry.value.c_str());
    });
}

// The installed files, relative to the program folder, content folder
// included, in a fixed order.
std::vector<std::string> installedFiles(const std::string& folder, const std::vector<std::string>& settingsFiles) {
    std::vector<std::string> files = settingsFiles;
    files.insert(files.end(), std::begin(kBuiltInstalledFiles), std::end(kBuiltInstalledFiles));
    const QDir programFolder(Encoding::toQString(folder));
    QDirIterator content(programFolder.filePath(democontent::kInstalledContentFolder), QDir::Files,
                         QDirIterator::Subdirectories);
    while (content.hasNext()) files.push_back(Encoding::fromQString(programFolder.relativeFilePath(content.next())));
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

namespace democontent {

bool writeDemoInstallation(const std::string& folder, std::string& error) {
    const std::string contentFolder = folder + "/" + kInstalledContentFolder;
    if (!writeDemoContent(contentFolder, error)) return false;

    // The program names its files in its own encoding.
    const std::string programFolder = CrossPlatformApi::internalEncoding(folder);
    std::vector<std::string> settingsFiles;
    for (const IniFileText& file : {installationConfiguration(), modeSettings("normal", ".w$$", "*.stf"),
                                    modeSettings("vorweg", ".v$$", "*.vst"), colorDefinitions()}) {
        if (!writeIni(programFolder + "/" + file.name, file.entries)) {
            error = "Einstellungen nicht schreibbar: " + file.name;
            return false;
        }
        settingsFiles.push_back(file.name);
    }

    if (!writeDemoMedia(programFolder, error)) return false;
    if (!writeDemoHandbookAndSounds(programFolder, error)) return false;
    if (!writeDemoLettersAndTips(programFolder, error)) return false;
    if (!writeImportSamples(programFolder, error)) return false;
    if (!writeDemoDialogs(programFolder)) {
        error = "Dialoge nicht schreibbar in " + programFolder;
        return false;
    }

    // Last, over everything installed.
    const std::string checksumFile = programFolder + "/" + cszInstallationChecksumFile;
    QFile::remove(Encoding::toQString(checksumFile));
    CIniFileCRC checksums(checksumFile.c_str(), cszChecksumSection, cszChecksumKey);
    for (const std::string& file : installedFiles(programFolder, settingsFiles)) {
        if (!checksums.WriteFileCRC(programFolder + "/" + file)) {
            error = "Kontrollsumme nicht geschrieben: " + file;
            return false;
        }
    }
    if (!checksums.WriteIniCRC()) {
        error = std::string("Kontrollsummen nicht geschrieben: ") + cszInstallationChecksumFile;
        return false;
    }
    return true;
}

}  // namespace democontent
