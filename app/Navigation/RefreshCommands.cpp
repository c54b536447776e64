/*
 * Implements the refresh and load commands of the navigation group. Most of them pass straight on
 * to the navigation manager, the data management singleton or a tree walk and then report true.
 * CommandLoadTDB checks its input: parametrize sends the content's file name through
 * confinedToAppDir, which refuses any ".." step and any absolute path outside the program folder.
 * Only then is the name stored, set as the parameter value and the command enabled.
 * CommandRefreshDM runs as a time-sliced macro command that cleans one dirty node per step.
 */
#include "app/Navigation/RefreshCommands.h"

#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TreeWalks.h"
#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <sstream>

namespace {

constexpr int kRefreshSliceMs = 150;

// True when any '/'-separated part is exactly "..", so names such as "a..b" or "..." pass. For
// "x/../y" the second part matches.
bool hasParentStep(const std::string& path) {
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');)
        if (part == "..") return true;
    return false;
}

// The file of a name from the content, confined to the program folder; empty
// when the name leads out of it.
std::string confinedToAppDir(const std::string& name) {
    const FilePath path(name);  // backslashes separate too
    // The check runs on the normalized string, so a parent step written with backslashes is caught
    // as well.
    if (path.empty() || hasParentStep(path.asString())) return std::string();
    // A relative name is resolved inside the program folder; it cannot climb out, since any ".."
    // was refused above.
    if (!path.isAbsolute()) return cApplicationInfo::theInstance().getFilenameInAppDir(path.asString());
    std::string appDir = FilePath(cApplicationInfo::theInstance().getAppDir()).asString();
    if (appDir.empty()) return std::string();
    // The trailing '/' stops a sibling folder whose name begins like the program folder from
    // passing the prefix test, e.g. "C:/App2/x" against "C:/App".
    if (appDir.back() != '/') appDir += '/';
    // The path must be strictly longer than the folder, so the folder "C:/App/" alone names no
    // file and is refused.
    const bool below = path.asString().size() > appDir.size() && path.asString().compare(0, appDir.size(), appDir) == 0;
    return below ? path.asString() : std::string();
}

}  // namespace

// --- tree refresh -----------------------------------------------------------------------

CommandRefreshNavTree::CommandRefreshNavTree(cNavMan* manager)
    : Command("RefreshNavTree", cszNavigationCommandGroup), m_manager(manager) {}

std::string CommandRefreshNavTree::getDescription() const { return "Navigationsbaum neu laden/aufbauen"; }

bool CommandRefreshNavTree::execute() {
    m_manager->refreshTree();
    return true;
}

CommandForceCompleteRefresh::CommandForceCompleteRefresh()
    : Command("ForceCompleteRefresh", cszNavigationCommandGroup) {}

std::string CommandForceCompleteRefresh::getDescription() const { return "Dialog komplett neu laden"; }

bool CommandForceCompleteRefresh::execute() {
    // All dirty data is made clean before the dialog is rebuilt, so the dialog shows recomputed
    // values.
    cDataManagement::theInstance()->makeAllNodesClean();
    SystemFunctions& system = *SystemFunctions::theInstance();
    system.showDialog(system.getActiveNode().GetPtr(), true);
    return true;
}

CommandRefreshDM::CommandRefreshDM() : CommandTimeSliced("RefreshDMIdle", cszNavigationCommandGroup, kRefreshSliceMs) {}

std::string CommandRefreshDM::getDescription() const {
    return w1252("Den nächsten 'Dirty'-Knoten im DM berechnen (Makro-Command)");
}

bool CommandRefreshDM::executeMacroCommand() {
    // Each call cleans at most one node; the result is the negation of what makeNextNodeClean
    // reports.
    return !cDataManagement::theInstance()->GetDataManager().makeNextNodeClean();
}

// --- loading a tree file --------------------------------------------------------------------

CommandLoadTDB::CommandLoadTDB(const std::string& name, cNavMan& manager)
    : Command(name, cszNavigationCommandGroup), m_manager(manager) {}

CommandLoadTDB::CommandLoadTDB(const std::string& name, cNavMan& manager, const std::string& fileName)
    : Command(name, cszNavigationCommandGroup), m_manager(manager), m_executable(true), m_fileName(fileName) {
    // This file skips confinedToAppDir and is stored as given; it also becomes the command's
    // parameter value.
    setParameterValues(DataType(fileName));
}

Command* CommandLoadTDB::clone(std::string newName, DataType* parameters) {
    // The clone is built with the two-argument constructor. It therefore has no file and stays
    // disabled until parametrize accepts one.
    return completeClone(new CommandLoadTDB(newName, m_manager), parameters);
}

bool CommandLoadTDB::parametrize(DataType* parameters) {
    // Only a string parameter is taken. A null parameter or any other type leaves the file and the
    // enabled state as they were.
    if (!parameters || parameters->getType() != DataType::STRING) return false;
    const std::string fileName = confinedToAppDir(parameters->getString());
    if (fileName.empty()) {
        // The rejected name is traced as it came, and the command keeps its earlier file and
        // enabled state.
        traceCommand("Navigation: Baumdatei \"" + parameters->getString() + "\" liegt nicht im Programmordner.");
        return false;
    }
    m_fileName = fileName;
    m_executable = true;
    setParameterValues(DataType(fileName));
    return true;
}

std::string CommandLoadTDB::getParameters() const { return "STRING ContainerName"; }

std::string CommandLoadTDB::getDescription() const { return "TDB laden"; }

bool CommandLoadTDB::execute() {
    // A command that was never given a file reports failure and leaves the manager alone.
    if (m_fileName.empty()) return false;
    m_manager.setTDBFile(m_fileName);
    return true;
}

// --- marks and flags -------------------------------------------------------------------------

CommandRemoveConvertFlag::CommandRemoveConvertFlag(Navigation* navigation)
    : Command("RemoveConvertFlag", cszNavigationCommandGroup), m_navigation(navigation) {}

std::string CommandRemoveConvertFlag::getDescription() const {
    return w1252("Alle Datenübernahme-Markierungen entfernen");
}

bool CommandRemoveConvertFlag::execute() {
    if (!m_navigation) return false;
    // The walk starts at the tree's root. Each node's ResetOldData writes a changed state back to
    // the data model and notifies the tree.
    RecurseAndCall(cRef<cTDLNode>(m_navigation->GetTree()->GetRootNode().GetPtr()), True, ResetOldData);
    return true;
}

CommandUpdateTaxcheckData::CommandUpdateTaxcheckData(cNavMan* manager)
    : Command("UpdateTaxcheckData", cszNavigationCommandGroup), m_manager(manager) {}

std::string CommandUpdateTaxcheckData::getDescription() const { return w1252("Daten für den Steuerprüfer aktualisieren"); }

bool CommandUpdateTaxcheckData::execute() {
    // A null manager gives false; isExecutable also reports the command disabled in that case.
    if (!m_manager) return false;
    m_manager->UpdateTaxCheckData();
    return true;
}
