/*
 * Builds the navigation manager's commands as newly allocated objects handed to the caller in the
 * vector. The three load commands get the manager by reference and, for the standard and
 * alternative variants, the file passed in. Most of the rest get a pointer to it, and a few take
 * no arguments. Commands without their own class are made as CommandStandIn objects under the
 * "Navigation" group, named by command and class.
 */
#include "app/Navigation/NavigationCommands.h"

#include "app/CommandHandler/CommandStandIn.h"
#include "app/Navigation/DialogReportCommands.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NavigationStepCommands.h"
#include "app/Navigation/NavtreeXmlExport.h"
#include "app/Navigation/OverviewCommands.h"
#include "app/Navigation/RecordCommands.h"
#include "app/Navigation/RefreshCommands.h"

std::vector<Command*> createNavigationCommands(cNavMan& manager, const std::string& standardFile,
                                               const std::string& alternativeFile) {
    const std::string navigation = cszNavigationCommandGroup;
    // Captures the group string by reference, so every CommandStandIn built here shares the one
    // group name.
    const auto standIn = [&](const char* name, const char* className) {
        return new CommandStandIn(name, navigation, className);
    };
    auto* selectDialog = standIn("ShowSelectDlg", "CommandShowSelectDlg");
    // Gives the select-dialog command its what's-this key before it joins the list; it is the only
    // command changed after construction.
    selectDialog->setWhatsThis("DialogToolbarAuswahl");
    cNavMan* nav = &manager;
    return {
        new CommandLoadTDB("LoadTDB", manager),
        new CommandLoadTDB("LoadStandardTDB", manager, standardFile),
        new CommandLoadTDB("LoadAlternativeTDB", manager, alternativeFile),
        new CommandRefreshDM,
        new CommandRefreshNavTree(nav),
        new CommandSearchValidations(nav),
        new CommandSearchDialogErrors(nav),
        new CommandSearchDialogDependencies(nav),
        new CommandGenerateNavtreeXML(nav),
        new CommandForceCompleteRefresh,
        selectDialog,
        new CommandOverviewBack(nav),
        new CommandOverviewNext(nav),
        new CommandUpdateTaxcheckData(nav),
        new CommandEditRecordNew(nav),
        new CommandViewDlgCopy(nav),
        new CommandViewDlgPaste(nav),
        new CommandNavSearchUp(nav),
        new CommandNavSearchDown(nav),
    };
}
