#include "app/Navigation/NavigationCommands.h"

#include "app/CommandHandler/CommandStandIn.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NavigationStepCommands.h"
#include "app/Navigation/RecordCommands.h"
#include "app/Navigation/RefreshCommands.h"
#include "datamodel/goto/GotoRepresentation.h"

namespace {

constexpr const char* kApp = "App";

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

std::vector<Command*> createNavigationCommands(cNavMan& manager, const std::string& standardFile,
                                               const std::string& alternativeFile) {
    const std::string navigation = cszNavigationCommandGroup;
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
        new CommandRefreshNavTree(nav),
        standIn("SearchValidations", "CommandSearchValidations"),
        standIn("SearchDialogErrors", "CommandSearchDialogErrors"),
        standIn("SearchDialogDependencies", "CommandSearchDialogDependencies"),
        standIn("GenerateNavtreeXML", "CommandGenerateNavtreeXML"),
        new CommandForceCompleteRefresh,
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
        new CommandUpdateTaxcheckData(nav),
        new CommandEditRecordNew(nav),
        new CommandViewDlgCopy(nav),
        new CommandViewDlgPaste(nav),
        new CommandNavSearchUp(nav),
        new CommandNavSearchDown(nav),
    };
}
