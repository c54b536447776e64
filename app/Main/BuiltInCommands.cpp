/*
 * Registers the program's fixed set of built-in commands through a BuiltInTable, which wraps the
 * CommandRegistry and records the name of each command the registry accepts. Each add function
 * contributes one group of rows, and registerBuiltInCommands calls them in a fixed sequence and
 * returns the recorded names. A row is one of three things: a concrete command, a CommandStandIn
 * carrying a name, this group, a class name and text arguments, or a clone of an already
 * registered command bound to an installation file. Because of the clones, a base must be added
 * before any of its clones.
 */
#include "app/Main/BuiltInCommands.h"

#include "app/CommandHandler/App/DatenuebernahmeCommands.h"
#include "app/CommandHandler/App/InteraktiveDatenuebernahmeCommands.h"
#include "app/CommandHandler/CommandCommandList.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandDefaultAppIdle.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandRegistryUI/CommandExportCommands.h"
#include "app/CommandHandler/CommandRegistryUI/CommandShowCallerDlg.h"
#include "app/CommandHandler/CommandStandIn.h"
#include "app/commands/CommandCloseApplication.h"
#include "app/commands/CommandFileClose.h"
#include "app/commands/CommandFileDialog.h"
#include "app/commands/CommandFileNew.h"
#include "app/commands/CommandFileOpen.h"
#include "app/commands/CommandFileOpenFromDir.h"
#include "app/commands/CommandFileSave.h"
#include "app/commands/CommandFileSaveAs.h"
#include "app/commands/CommandFileSaveAsBackup.h"
#include "app/commands/CommandFileSaveAsCopy.h"
#include "app/commands/CommandFileSaveByName.h"
#include "app/commands/CommandOpenRecentFileQT.h"
#include "app/commands/CommandSetPassword.h"
#include "app/Navigation/GotoCommands.h"
#include "app/Navigation/NavigatorCommands.h"
#include "app/Navigation/OverviewCommands.h"
#include "base/ApplicationInfo.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <utility>

const char* const kBuiltInCommandGroup = "App";

namespace {

// Registers the rows in the order they are added and remembers that order.
class BuiltInTable {
public:
    explicit BuiltInTable(CommandRegistry& registry) : m_registry(registry) {}

    // The name is read before the registry takes the command. It is recorded only when addCommand
    // returns true, so a rejected command leaves no entry in the result.
    void add(Command* command) {
        const std::string name = command->getName();
        if (m_registry.addCommand(command)) m_names.push_back(name);
    }
    // The place of a command of a later subsystem; its class is "Command"
    // and the name unless given.
    void standIn(const std::string& name, std::string className = std::string(),
                 std::vector<std::string> arguments = {}) {
        // Without a class name, "ReadMe" becomes "CommandReadMe". Rows whose class does not follow
        // this pattern pass their class name explicitly.
        if (className.empty()) className = "Command" + name;
        add(new CommandStandIn(name, kBuiltInCommandGroup, className, std::move(arguments)));
    }
    // A clone of a registered command bound to a file of the installation.
    void cloneOf(const std::string& name, const std::string& baseName, const std::string& path) {
        Command* base = m_registry.getCommand(baseName);
        DataType parameter(path);
        // When the base is not registered, or clone returns null, nothing is added and no name is
        // recorded.
        if (Command* clone = base ? base->clone(name, &parameter) : nullptr) add(clone);
    }

    // This is rvalue-qualified, so the names can only be taken by moving the table, as
    // registerBuiltInCommands does at its end.
    std::vector<std::string> names() && { return std::move(m_names); }

private:
    CommandRegistry& m_registry;
    std::vector<std::string> m_names;
};

void addFileCommands(BuiltInTable& table) {
    table.standIn("ViewDatabase");
    table.add(new CommandFileSave);
    table.add(new CommandFileSaveAs);
    table.add(new CommandFileSaveByName);
    table.add(new CommandFileSaveAsBackup);
    table.add(new CommandFileSaveAsCopy);
    table.add(new CommandFileOpenFromDir);
    table.add(new CommandFileNew);
    table.add(new CommandFileOpen);
    table.add(new CommandFileClose);
    table.add(new CommandFileDialog);
    table.add(new CommandShowCallerDlg);
    table.standIn("ShowObjectBrowser");
    table.standIn("DlgGotoDlg");
    table.standIn("ShowHideSpeedbar", "CommandShowHideSpeedbar", {"ShowHideSpeedbar", "MainToolbarFactoryUI"});
    table.standIn("ShowSearchDlg");
    table.add(new CommandShowTestCallerDlg);
    // Rows added through such loops get the default class name, "Command" followed by the row's
    // name.
    for (const char* name : {"ViewOnlineInfo", "Calculator"}) table.standIn(name);
    table.standIn("ExitForOnlineUpdate", "CommandCloseAppStarter");
}

void addTakeOverAndFilingCommands(BuiltInTable& table) {
    table.add(new CommandDatenuebernahmeAssi);
    table.add(new CommandCallImportScript);
    // Both clones use "CallImportScript", added just above, as their base; each is bound to a
    // different script file of the installation.
    table.cloneOf("CallPostImportScript", "CallImportScript", "ddf/PostImportScript.cnb");
    table.cloneOf("CallStammdatenScript", "CallImportScript", "ddf/Stammdaten.cnb");
    table.standIn("SelectNebenkObjekt", "CommandSelectNebenkostenObjekt");
    table.standIn("CallElsterScript");
    table.cloneOf("CallExportIDEAScript", "CallElsterScript", "elster/ExportIDEA.edf");
    // The interactive take-over owns the convert mode the others share.
    auto* interactive = new CommandInteraktiveDatenuebernahme;
    table.add(interactive);
    // Each of these four is handed the interactive command, which is why that command is created
    // and added first.
    table.add(new CommandIDU_Starten(interactive));
    table.add(new CommandInteraktiveDatenuebernahmeVorauswahl(interactive));
    table.add(new CommandInteraktiveDatenuebernahmeAbbrechen(interactive));
    table.add(new CommandInteraktiveDatenuebernahmeAbschliessen(interactive));
    table.standIn("ElsterTransfer");
    table.standIn("ElsterTransferFromFile");
    table.standIn("ElsterOpenSteuerfallArchive", "CommandElsterOpenArchive");
    for (const char* name : {"ElsterShowTransferprotocol", "ElsterShowServerAnswer", "ElsterGetBescheid", "ProcessElsterStNr"})
        table.standIn(name);
}

void addOpeningCommands(BuiltInTable& table) {
    table.standIn("ShellExecute");
    table.standIn("OpenAssociatedFile");
    const char* const openAssociated = "CommandOpenAssociatedFile";
    table.standIn("OpenPdf", openAssociated,
                  {w1252("Es wurde kein Programm gefunden mit dem PDF Dateien angezeigt werden können.")});
    table.standIn("OpenRtf", openAssociated,
                  {w1252("Es wurde kein Programm gefunden mit dem RTF Dateien angezeigt werden können.")});
    table.standIn("OpenHtml", openAssociated,
                  {w1252("Es wurde kein Programm gefunden mit dem HTML Dateien angezeigt werden können.")});
    table.standIn("OpenUrl");
    table.add(new CommandDefaultAppIdle);
    table.standIn("ReadMe");
    table.add(new CommandExportCommands);
    for (const char* name : {"Execute", "ExecuteSingleInstance"}) table.standIn(name);
}

// The program started again in another mode: a new process, or the
// running one when it already shows that mode.
void addModeStarters(BuiltInTable& table) {
    const struct {
        const char* name;
        std::vector<std::string> parameters;
        // The mode a running program is asked to show; none for a mode that
        // opens no files.
        const char* openFileMode;
    } modes[] = {
        {"normal", {"-mnormal"}, "normal"},
        {"ermaess", {"-mermaess"}, "ermaess"},
        {"vorweg", {"-mvorweg"}, "vorweg"},
        {"fest", {"-mfest"}, "fest"},
        {"zulage", {"-mzulage"}, nullptr},
        {"einur", {"-meinur"}, "einur"},
        {"einurvor", {"-meinurvor"}, "einurvor"},
        {"nebenK", {"-n", "-mNebenK"}, "NebenK"},
    };
    const std::string program = cApplicationInfo::theInstance().getAppPath();
    for (const auto& m : modes) {
        // Each argument list starts with the program's own path, followed by the mode's switches;
        // "nebenK" gives the path, "-n" and "-mNebenK".
        std::vector<std::string> arguments{program};
        arguments.insert(arguments.end(), m.parameters.begin(), m.parameters.end());
        table.standIn(std::string("StartModus_") + m.name, "CommandExecute", std::move(arguments));
    }
    for (const auto& m : modes)
        if (m.openFileMode)
            table.standIn(std::string("StartModus_") + m.name + "_OpenFile", "CommandExecuteSingleInstanceJVX",
                          {m.openFileMode});
    // The argument is the program folder from getAppDir with "AppStarter" appended.
    table.standIn("StartAppStarter", "CommandExecute", {cApplicationInfo::theInstance().getAppDir() + "AppStarter"});
}

void addToolAndHelpCommands(BuiltInTable& table) {
    for (const char* name : {"Crash", "CreateNewNebenkostenFile", "AllAssis"}) table.standIn(name);
    table.add(new CommandCommandList);
    table.add(new CommandCommandQueue);
    table.add(new CommandEditRecordSel);
    for (const char* name : {"HelpAbout", "HelpKurzAnleitung", "HelpKurzAnleitungSuchen", "HelpUsage",
                             "HelpWhatsThis", "HelpDialogControl", "ImportElsterXml"})
        table.standIn(name);
    // These three rows name classes whose names differ from their command names.
    table.standIn("OnlineUpdate_Update", "CommandOnlineUpdate");
    table.standIn("OnlineUpdate_Check", "CommandOnlineUpdateCheck");
    table.standIn("OnlineUpdate_Config", "CommandOnlineUpdateConf");
    // The report tool is passed as a single argument: the full path getFilenameInAppDir builds for
    // "support".
    table.standIn("StartReportTool", "CommandExecute", {cApplicationInfo::theInstance().getFilenameInAppDir("support")});
    table.add(new CommandOverviewExit);
    table.add(new CommandOverviewLastWin);
    for (const char* name :
         {"ProgHandbook", "ShowPostIt", "ShowExplain", "ShowMessageBox", "ShowMovie",
          "HideMovie", "StartWord", "SysInfo", "JVXUndo", "UndoDlg", "JVXRedo", "RedoDlg", "TipsTricks", "TipsTricksNews",
          "ViewOnlineBescheidInfo", "WriteToDM", "WriteToIni", "Formbrief", "FormbriefVorlage", "ReloadDialog",
          "ReloadHelpContainer"})
        table.standIn(name);
    table.add(new CommandShowNavTreeBubble);
    table.add(new CommandSetTreeFocus);
    for (const char* name : {"NavigationDebug", "DialogDebug", "CopyDMNode"}) table.standIn(name);
    // Uses the class of CopyDMNode with "/" as its argument. CopyDMRootNodeToDMExplorer below
    // pairs with CopyDMNodeToDMExplorer the same way.
    table.standIn("CopyDMRootNode", "CommandCopyDMNode", {"/"});
    table.standIn("CopyDMNodeToDMExplorer");
    table.standIn("CopyDMRootNodeToDMExplorer", "CommandCopyDMNodeToDMExplorer", {"/"});
    table.add(new CommandCloseApplication);
    table.add(new CommandOpenRecentFileQT);
    table.add(new CommandGoto);
    table.add(new CommandGotoDialog);
    // A second CommandGotoDialog, constructed with "Expertenmenue". Its name comes from that
    // class, and it is recorded only if the registry accepts it alongside the plain one.
    table.add(new CommandGotoDialog("Expertenmenue"));
    for (const char* name : {"ShowStartupAssistants", "ShowImportedData", "OpenHomeBankingImport", "ShowHelpAssist",
                             "ShowJaNeinAssiWithCmds", "ShowBescheidCheckAssist", "ShowRuntimeInfoAssist", "ShowLexor"})
        table.standIn(name);
}

// The options dialog opened on one of its pages.
void addOptionsCommands(BuiltInTable& table, bool referenceWorkOptions) {
    // The page numbers do not follow list order (10 comes before 8), and pages 3, 18 and 19 have
    // no row. Registration follows the list, not the page number.
    const struct {
        const char* name;
        int page;
    } pages[] = {
        {"OptionsAllgemein", 0},      {"OptionsAnzeige", 1},
        {"OptionsBedienung", 2},      {"OptionsKlang", 4},
        {"OptionsSpeichern", 5},      {"OptionsMusterbriefe", 6},
        {"OptionsDarstellung", 7},    {"OptionsSymbolleiste", 10},
        {"OptionsFarben", 8},         {"OptionsFenster", 9},
        {"OptionsDruck", 15},         {"OptionsDruckAnlage", 16},
        {"OptionsDruckFormulare", 17}, {"OptionsHilfe", 11},
        {"OptionsAssistenten", 12},   {"OptionsHilfeSteuerlich", 13},
        {"OptionsHilfeWeitere", 14},  {"OptionsInternetNewsTicker", 22},
        {"OptionsInternetConfig", 21}, {"OptionsInternetElster", 20},
    };
    for (const auto& p : pages) {
        // Without the reference-work page, the loop registers 19 of the 20 rows.
        if (!referenceWorkOptions && std::string(p.name) == "OptionsHilfeSteuerlich") continue;
        // The page is passed as decimal text, for example "15" for "OptionsDruck".
        table.standIn(p.name, "CommandQTOptionsDialog", {std::to_string(p.page)});
    }
}

void addSettingsAndWindowCommands(BuiltInTable& table) {
    table.add(new CommandConfigureNavTree);
    table.add(new CommandUnfilterNavTree);
    table.add(new CommandSetPassword);
    table.standIn("EditViewTips", "CommandDulmarTipps");
    table.standIn("SearchWithProfile");
    // Asks before it resets the settings.
    table.standIn("SetDefaultSettings", "CommandSetDefaultSettings", {"true"});
    const struct {
        const char* name;
        int width;
        int height;
    } sizes[] = {
        {"AppResize", 0, 0},           {"AppResize800x600", 800, 600},   {"AppResize1024x600", 1024, 600},
        {"AppResize1024x768", 1024, 768}, {"AppResize1280x1024", 1280, 1024}, {"AppResize1366x768", 1366, 768},
        {"AppResize1440x900", 1440, 900},
    };
    // Width and height are passed as two decimal texts, such as "1024" and "768" for
    // "AppResize1024x768". All seven rows use CommandResizeMainWnd.
    for (const auto& s : sizes)
        table.standIn(s.name, "CommandResizeMainWnd", {std::to_string(s.width), std::to_string(s.height)});
}

}  // namespace

std::vector<std::string> registerBuiltInCommands(CommandRegistry& registry, bool referenceWorkOptions) {
    BuiltInTable table(registry);
    // The groups run in this order, which is also the order of the returned names. Each clone's
    // base comes earlier in the same group.
    addFileCommands(table);
    addTakeOverAndFilingCommands(table);
    addOpeningCommands(table);
    addModeStarters(table);
    addToolAndHelpCommands(table);
    addOptionsCommands(table, referenceWorkOptions);
    addSettingsAndWindowCommands(table);
    return std::move(table).names();
}
