#include "app/Navigation/NavigationCommands.h"

#include "app/CommandHandler/CommandStandIn.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "datamodel/goto/GotoRepresentation.h"

namespace {

constexpr const char* kApp = "App";
constexpr int kRefreshSliceMs = 150;

}  // namespace

CommandGotoDialog::CommandGotoDialog(GotoNavigation::GotoRepresentation* target, bool check)
    : Command("GotoDialog", cszNavigationCommandGroup), m_target(target), m_check(check) {}

CommandGotoDialog::~CommandGotoDialog() = default;

bool CommandGotoDialog::isExecutable() const { return m_target != nullptr; }

std::string CommandGotoDialog::getDescription() const { return "Sprung zu " + m_target->toString(); }

bool CommandGotoDialog::execute() { return SystemFunctions::theInstance()->gotoDialog(*m_target, m_check); }

CommandNavManCall::CommandNavManCall(const std::string& name, const std::string& plugInName,
                                     std::function<bool()> executable, std::function<bool()> run)
    : Command(name, plugInName), m_executable(std::move(executable)), m_run(std::move(run)) {}

bool CommandNavManCall::isExecutable() const { return m_executable(); }

bool CommandNavManCall::execute() { return isExecutable() && m_run(); }

CommandLoadTDB::CommandLoadTDB(const std::string& name, cNavMan& manager, const std::string& fileName)
    : Command(name, cszNavigationCommandGroup), m_manager(manager), m_fileName(fileName) {}

bool CommandLoadTDB::isExecutable() const { return !m_fileName.empty(); }

bool CommandLoadTDB::execute() {
    if (m_fileName.empty()) return false;
    m_manager.setTDBFile(m_fileName);
    return true;
}

CommandRefreshDM::CommandRefreshDM() : CommandTimeSliced("RefreshDMIdle", cszNavigationCommandGroup, kRefreshSliceMs) {}

bool CommandRefreshDM::executeMacroCommand() {
    cDataManagement::theInstance()->makeAllNodesClean();
    return true;
}

std::vector<Command*> createNavigationCommands(cNavMan& manager, const std::string& standardFile,
                                               const std::string& alternativeFile) {
    const std::string navigation = cszNavigationCommandGroup;
    const auto always = [] { return true; };
    const auto standIn = [&](const char* name, const char* className) {
        return new CommandStandIn(name, navigation, className);
    };
    auto* selectDialog = standIn("ShowSelectDlg", "CommandShowSelectDlg");
    selectDialog->setWhatsThis("DialogToolbarAuswahl");
    cNavMan* nav = &manager;
    return {
        new CommandLoadTDB("LoadTDB", manager),
        new CommandLoadTDB("LoadStandardTDB", manager, standardFile),
        new CommandLoadTDB("LoadAlternativeTDB", manager, alternativeFile),
        new CommandRefreshDM,
        new CommandNavManCall("RefreshNavTree", navigation, always,
                              [nav] {
                                  nav->refreshTree();
                                  return true;
                              }),
        standIn("SearchValidations", "CommandSearchValidations"),
        standIn("SearchDialogErrors", "CommandSearchDialogErrors"),
        standIn("SearchDialogDependencies", "CommandSearchDialogDependencies"),
        standIn("GenerateNavtreeXML", "CommandGenerateNavtreeXML"),
        standIn("ForceCompleteRefresh", "CommandForceCompleteRefresh"),
        selectDialog,
        new CommandNavManCall("OverviewBack", kApp, [nav] { return nav->GetNavigation()->GetGoLeftNode() != nullptr; },
                              [nav] {
                                  nav->NavBarLeft();
                                  return true;
                              }),
        new CommandNavManCall("OverviewNext", kApp,
                              [nav] { return nav->GetNavigation()->GetGoRightNode() != nullptr; },
                              [nav] {
                                  nav->NavBarRight();
                                  return true;
                              }),
        new CommandNavManCall("UpdateTaxcheckData", navigation, always,
                              [nav] {
                                  nav->UpdateTaxCheckData();
                                  return true;
                              }),
        new CommandNavManCall("EditRecordNew", kApp, [nav] { return nav->IsMultinodeAddable(); },
                              [nav] {
                                  nav->AddMultinode();
                                  return true;
                              }),
        new CommandNavManCall("ViewDlgCopy", kApp, [nav] { return nav->CanCopy(); }, [nav] { return nav->copy(); }),
        new CommandNavManCall("ViewDlgPaste", kApp, [nav] { return nav->CanPaste(); }, [nav] { return nav->paste(); }),
        new CommandNavManCall("NavSearchUp", navigation, always,
                              [nav] {
                                  nav->NavSearchBack(0);
                                  return true;
                              }),
        new CommandNavManCall("NavSearchDown", navigation, always,
                              [nav] {
                                  nav->NavSearchForw(0);
                                  return true;
                              }),
    };
}
