/*
 * Checks registerBuiltInCommands against a fixed list of 160 command names. It must register them
 * in exactly that order under the plug-in name "App", omit only OptionsHilfeSteuerlich when its
 * flag is false, and leave a registry that empties when that one group is removed. Each test
 * builds a fresh CommandRegistry, registers the table into it and looks commands up by name.
 * dynamic_cast tells framework command classes apart from CommandStandIn placeholders, whose class
 * name and arguments must match their rows and which report themselves not executable. The last
 * two tests use a CommandStandIn directly: one captures its trace output through a recorder
 * strategy, the other clones it under a new name.
 */
#include "app/Main/BuiltInCommands.h"

#include "app/CommandHandler/App/DatenuebernahmeCommands.h"
#include "app/CommandHandler/CommandCommandList.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandDefaultAppIdle.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandRegistryUI/CommandExportCommands.h"
#include "app/CommandHandler/CommandRegistryUI/CommandShowCallerDlg.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/CommandHandler/CommandStandIn.h"
#include "app/Navigation/GotoCommands.h"
#include "base/ApplicationInfo.h"
#include "base/Filter.h"
#include "base/Trace.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The table as the program's documentation lists it.
const Names& documentedOrder() {
    // A function-local static builds the list once on the first call and hands out the same vector
    // afterwards, so every test compares against one instance.
    static const Names names = {
        "ViewDatabase", "FileSave", "FileSaveAs", "FileSaveByName", "FileSaveAsBackup", "FileSaveAsCopy",
        "FileOpenFromDir", "FileNew", "FileOpen", "FileClose", "FileDialog", "ShowCommandCallerDlg",
        "ShowObjectBrowser", "DlgGotoDlg", "ShowHideSpeedbar", "ShowSearchDlg", "ShowTestCallerDlg", "ViewOnlineInfo",
        "Calculator", "ExitForOnlineUpdate", "DatenuebernahmeAssi", "CallImportScript", "CallPostImportScript",
        "CallStammdatenScript", "SelectNebenkObjekt", "CallElsterScript", "CallExportIDEAScript",
        "InteraktiveDatenuebernahme", "IDU_Starten", "InteraktiveDatenuebernahmeVorauswahl", "IDU_Abbrechen",
        "IDU_Abschliessen", "ElsterTransfer", "ElsterTransferFromFile", "ElsterOpenSteuerfallArchive",
        "ElsterShowTransferprotocol", "ElsterShowServerAnswer", "ElsterGetBescheid", "ProcessElsterStNr",
        "ShellExecute", "OpenAssociatedFile", "OpenPdf", "OpenRtf", "OpenHtml", "OpenUrl", "DefaultAppIdle", "ReadMe",
        "ExportCommands", "Execute", "ExecuteSingleInstance", "StartModus_normal", "StartModus_ermaess",
        "StartModus_vorweg", "StartModus_fest", "StartModus_zulage", "StartModus_einur", "StartModus_einurvor",
        "StartModus_nebenK", "StartModus_normal_OpenFile", "StartModus_ermaess_OpenFile",
        "StartModus_vorweg_OpenFile", "StartModus_fest_OpenFile", "StartModus_einur_OpenFile",
        "StartModus_einurvor_OpenFile", "StartModus_nebenK_OpenFile", "StartAppStarter", "Crash",
        "CreateNewNebenkostenFile", "AllAssis", "CommandList", "CommandQueue", "EditRecordSel", "HelpAbout",
        "HelpKurzAnleitung", "HelpKurzAnleitungSuchen", "HelpUsage", "HelpWhatsThis", "HelpDialogControl",
        "ImportElsterXml", "OnlineUpdate_Update", "OnlineUpdate_Check", "OnlineUpdate_Config", "StartReportTool",
        "OverviewExit", "OverviewLastWin", "ProgHandbook", "ShowPostIt", "ShowExplain", "ShowMessageBox", "ShowMovie",
        "HideMovie", "StartWord", "SysInfo", "JVXUndo", "UndoDlg", "JVXRedo", "RedoDlg", "TipsTricks",
        "TipsTricksNews", "ViewOnlineBescheidInfo", "WriteToDM", "WriteToIni", "Formbrief", "FormbriefVorlage",
        "ReloadDialog", "ReloadHelpContainer", "ShowNavTreeBubble", "Treefocus", "NavigationDebug", "DialogDebug",
        "CopyDMNode", "CopyDMRootNode", "CopyDMNodeToDMExplorer", "CopyDMRootNodeToDMExplorer", "CloseApplication",
        "OpenRecentFileQT", "Goto", "GotoDialog", "Expertenmenue", "ShowStartupAssistants", "ShowImportedData",
        "OpenHomeBankingImport", "ShowHelpAssist", "ShowJaNeinAssiWithCmds", "ShowBescheidCheckAssist",
        "ShowRuntimeInfoAssist", "ShowLexor", "OptionsAllgemein", "OptionsAnzeige", "OptionsBedienung",
        "OptionsKlang", "OptionsSpeichern", "OptionsMusterbriefe", "OptionsDarstellung", "OptionsSymbolleiste",
        "OptionsFarben", "OptionsFenster", "OptionsDruck", "OptionsDruckAnlage", "OptionsDruckFormulare",
        "OptionsHilfe", "OptionsAssistenten", "OptionsHilfeSteuerlich", "OptionsHilfeWeitere",
        "OptionsInternetNewsTicker", "OptionsInternetConfig", "OptionsInternetElster", "ConfigureNavTree",
        "UnfilterNavTree", "SetPassword", "EditViewTips", "SearchWithProfile", "SetDefaultSettings", "AppResize",
        "AppResize800x600", "AppResize1024x600", "AppResize1024x768", "AppResize1280x1024", "AppResize1366x768",
        "AppResize1440x900",
    };
    return names;
}

TEST(BuiltInCommandsTest, TheTableRegistersItsCommandsInOrderInTheGroupApp) {
    CommandRegistry registry;
    // The flag true turns on the OptionsHilfeSteuerlich row. The returned names are in
    // registration order, which the equality below compares element by element.
    const Names registered = registerBuiltInCommands(registry, true);
    // ASSERT rather than EXPECT: if the reference list itself has the wrong length, the order
    // check and the loop below would only report misleading differences. Adding or dropping a name
    // in the list therefore fails here first.
    ASSERT_EQ(documentedOrder().size(), 160u);
    EXPECT_EQ(registered, documentedOrder());
    // Each returned name must resolve in the registry. ASSERT_NE stops the test before a null
    // would reach getPlugInName, and the streamed name shows which row failed.
    for (const std::string& name : registered) {
        const Command* command = registry.getCommand(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(command->getPlugInName(), "App") << name;
    }

    EXPECT_TRUE(registry.removeCommands(kBuiltInCommandGroup));
    EXPECT_TRUE(registry.getCommandList().empty());
}

// With the flag false exactly one row disappears, and the other 159 names must still come back in
// the same relative order.
TEST(BuiltInCommandsTest, TheReferenceWorkOptionsPageNeedsItsSwitch) {
    CommandRegistry registry;
    Names expected = documentedOrder();
    // The name is in the documented list, so std::find yields a valid iterator for erase.
    expected.erase(std::find(expected.begin(), expected.end(), "OptionsHilfeSteuerlich"));
    EXPECT_EQ(registerBuiltInCommands(registry, false), expected);
    // The name is not only missing from the returned list but also absent from the registry.
    EXPECT_EQ(registry.getCommand("OptionsHilfeSteuerlich"), nullptr);
}

TEST(BuiltInCommandsTest, TheFrameworksOwnCommandsAreTheRealOnes) {
    CommandRegistry registry;
    registerBuiltInCommands(registry, true);
    EXPECT_NE(dynamic_cast<CommandCommandQueue*>(registry.getCommand("CommandQueue")), nullptr);
    EXPECT_NE(dynamic_cast<CommandCommandList*>(registry.getCommand("CommandList")), nullptr);
    EXPECT_NE(dynamic_cast<CommandDefaultAppIdle*>(registry.getCommand("DefaultAppIdle")), nullptr);
    EXPECT_NE(dynamic_cast<CommandShowCallerDlg*>(registry.getCommand("ShowCommandCallerDlg")), nullptr);
    EXPECT_NE(dynamic_cast<CommandShowTestCallerDlg*>(registry.getCommand("ShowTestCallerDlg")), nullptr);
    EXPECT_NE(dynamic_cast<CommandExportCommands*>(registry.getCommand("ExportCommands")), nullptr);
}

// Samples rows backed by CommandStandIn and checks that each keeps the class name and the argument
// list written in its row.
TEST(BuiltInCommandsTest, StandInsKeepTheClassAndArgumentsOfTheirRows) {
    CommandRegistry registry;
    registerBuiltInCommands(registry, true);
    // The running program's paths feed several rows. For example, StartAppStarter gets appDir +
    // "AppStarter", and StartModus_vorweg starts the program itself as {program, "-mvorweg"}.
    const std::string appDir = cApplicationInfo::theInstance().getAppDir();
    const std::string program = cApplicationInfo::theInstance().getAppPath();
    const struct {
        const char* name;
        const char* className;
        Names arguments;
    } rows[] = {
        {"ViewDatabase", "CommandViewDatabase", {}},
        {"ShowHideSpeedbar", "CommandShowHideSpeedbar", {"ShowHideSpeedbar", "MainToolbarFactoryUI"}},
        {"OpenPdf",
         "CommandOpenAssociatedFile",
         {w1252("Es wurde kein Programm gefunden mit dem PDF Dateien angezeigt werden können.")}},
        {"OpenHtml",
         "CommandOpenAssociatedFile",
         {w1252("Es wurde kein Programm gefunden mit dem HTML Dateien angezeigt werden können.")}},
        {"StartAppStarter", "CommandExecute", {appDir + "AppStarter"}},
        {"StartReportTool", "CommandExecute", {appDir + "support"}},
        {"StartModus_vorweg", "CommandExecute", {program, "-mvorweg"}},
        {"StartModus_nebenK", "CommandExecute", {program, "-n", "-mNebenK"}},
        {"StartModus_nebenK_OpenFile", "CommandExecuteSingleInstanceJVX", {"NebenK"}},
        {"CopyDMRootNode", "CommandCopyDMNode", {"/"}},
        {"CopyDMRootNodeToDMExplorer", "CommandCopyDMNodeToDMExplorer", {"/"}},
        {"EditViewTips", "CommandDulmarTipps", {}},
        {"OptionsSymbolleiste", "CommandQTOptionsDialog", {"10"}},
        {"OptionsInternetNewsTicker", "CommandQTOptionsDialog", {"22"}},
        {"SetDefaultSettings", "CommandSetDefaultSettings", {"true"}},
        {"AppResize", "CommandResizeMainWnd", {"0", "0"}},
        {"AppResize1366x768", "CommandResizeMainWnd", {"1366", "768"}},
    };
    for (const auto& row : rows) {
        const auto* standIn = dynamic_cast<const CommandStandIn*>(registry.getCommand(row.name));
        ASSERT_NE(standIn, nullptr) << row.name;
        EXPECT_EQ(standIn->getClassName(), row.className) << row.name;
        EXPECT_EQ(standIn->getArguments(), row.arguments) << row.name;
        EXPECT_FALSE(standIn->isExecutable()) << row.name;
    }
    // StartModus_zulage is in the documented list but has no _OpenFile variant, so that name must
    // not resolve.
    EXPECT_EQ(registry.getCommand("StartModus_zulage_OpenFile"), nullptr);
}

TEST(BuiltInCommandsTest, TheFileCommandsAreTheRealOnesInTheGroupApp) {
    CommandRegistry registry;
    registerBuiltInCommands(registry, true);
    for (const char* name : {"FileSave", "FileSaveAs", "FileSaveByName", "FileSaveAsBackup", "FileSaveAsCopy",
                             "FileOpenFromDir", "FileNew", "FileOpen", "FileClose", "FileDialog", "CloseApplication",
                             "OpenRecentFileQT", "SetPassword"}) {
        const Command* command = registry.getCommand(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(dynamic_cast<const CommandStandIn*>(command), nullptr) << name;
        EXPECT_EQ(command->getPlugInName(), "App") << name;
    }
}

TEST(BuiltInCommandsTest, TheJumpAndOverviewCommandsAreTheRealOnes) {
    CommandRegistry registry;
    registerBuiltInCommands(registry, true);
    // Jump, navigation tree and overview commands are real commands too. None of them reports
    // itself executable right after registration.
    for (const char* name : {"Goto", "GotoDialog", "Expertenmenue", "EditRecordSel", "OverviewExit", "OverviewLastWin",
                             "ConfigureNavTree", "UnfilterNavTree", "ShowNavTreeBubble"}) {
        const Command* command = registry.getCommand(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(dynamic_cast<const CommandStandIn*>(command), nullptr) << name;
        EXPECT_EQ(command->getPlugInName(), "App") << name;
        EXPECT_FALSE(command->isExecutable()) << name;
    }
    // Expertenmenue must be a CommandGotoDialog rather than a class of its own.
    EXPECT_NE(dynamic_cast<const CommandGotoDialog*>(registry.getCommand("Expertenmenue")), nullptr);
    // Treefocus is the contrast case: registered and executable straight away.
    EXPECT_TRUE(registry.getCommand("Treefocus")->isExecutable());
}

// Three rows are clones of another row bound to a fixed script. Each must report its base command
// and carry its script.
TEST(BuiltInCommandsTest, TheThreeClonesAreBoundToTheirScripts) {
    CommandRegistry registry;
    registerBuiltInCommands(registry, true);
    const struct {
        const char* name;
        const char* base;
        const char* script;
    } clones[] = {
        {"CallPostImportScript", "CallImportScript", "ddf/PostImportScript.cnb"},
        {"CallStammdatenScript", "CallImportScript", "ddf/Stammdaten.cnb"},
        {"CallExportIDEAScript", "CallElsterScript", "elster/ExportIDEA.edf"},
    };
    // Import-script clones expose the script name directly. The Elster clone is checked through
    // its parameter values, in the form DataType(script).asScriptString(2) produces.
    for (const auto& c : clones) {
        const Command* clone = registry.getCommand(c.name);
        ASSERT_NE(clone, nullptr) << c.name;
        // getBaseCommandName names the cloned row; for example, CallStammdatenScript reports
        // CallImportScript.
        EXPECT_EQ(clone->getBaseCommandName(), c.base);
        // A take-over script clone shows only a parameter of the script.
        if (const auto* script = dynamic_cast<const CommandCallImportScript*>(clone))
            EXPECT_EQ(script->getScriptName(), c.script);
        else
            EXPECT_EQ(clone->getParameterValues(), DataType(c.script).asScriptString(2));
        // Clones stay in the App plug-in like the rows they were made from.
        EXPECT_EQ(clone->getPlugInName(), "App");
    }
}

// Collects the trace lines of the command framework's group.
class CommandTraceRecorder : public cTraceStrategy {
public:
    // Traced texts in arrival order, read back by the test through a cast of the cRef's raw
    // pointer.
    std::vector<std::string> lines;

protected:
    // Builds a std::string from each text passed to it, so the recorded lines outlive the call.
    void TraceImplementation(const char* text) override { lines.push_back(text); }
};

TEST(CommandStandInTest, RunAnywayItSaysSoAndAnswersFalse) {
    // The trace filter and strategy list are process-wide, so the previous filter is saved and
    // restored at the end and the recorder is removed again. Otherwise later tests would keep
    // tracing into it.
    cRef<cFilter<int>> previousFilter = cTrace::theInstance().getFilter();
    cRef<cTraceStrategy> recorder(new CommandTraceRecorder);
    // Only the command framework's trace group passes, so output from other groups cannot add to
    // the single expected line.
    cTrace::theInstance().setFilter(new cFilterPassMatched<int>({kCommandTraceGroup}));
    cTrace::theInstance().add(recorder);

    CommandStandIn standIn("ElsterTransfer", "App", "CommandElsterTransfer");
    EXPECT_FALSE(standIn.execute());
    // The recorder was created as a CommandTraceRecorder, so the static_cast of the raw pointer
    // from GetPtr is valid.
    const auto& lines = static_cast<CommandTraceRecorder*>(recorder.GetPtr())->lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ElsterTransfer"), std::string::npos) << lines[0];

    cTrace::theInstance().remove(recorder);
    cTrace::theInstance().setFilter(previousFilter);
}

TEST(CommandStandInTest, ClonesHoldThePlaceUnderTheNewName) {
    CommandStandIn standIn("OpenUrl", "App", "CommandOpenUrl", {"x"});
    DataType address("https://www.example.org");
    Command* made = standIn.clone("OpenHomepage", &address);
    ASSERT_NE(made, nullptr);
    auto* clone = dynamic_cast<CommandStandIn*>(made);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "OpenHomepage");
    EXPECT_EQ(clone->getPlugInName(), "App");
    EXPECT_EQ(clone->getClassName(), "CommandOpenUrl");
    EXPECT_EQ(clone->getBaseCommandName(), "OpenUrl");
    // The parameter matches asScriptString(2) of the value passed to clone, not the source's own
    // argument "x".
    EXPECT_EQ(clone->getParameterValues(), address.asScriptString(2));
    EXPECT_FALSE(clone->isExecutable());
    // The clone comes back as a raw pointer, so the test deletes it itself.
    delete made;

    // Without a parameter value no clone is made and nullptr comes back.
    EXPECT_EQ(standIn.clone("Nothing", nullptr), nullptr);
}

}  // namespace
