/*
 * Implements the one-step navigation commands over two facades: tree and history steps call
 * Navigation, filtered searches call cNavMan. Tree steps share one execute that checks the dialog,
 * refreshes the tree and only then asks the member-function target for the node, so the choice
 * sees current states. History steps keep a step count that parametrize sets and both execute
 * overloads hand on. Subclasses differ only in target, name and text.
 */
#include "app/Navigation/NavigationStepCommands.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/Navigation.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

namespace {

constexpr const char* kRefreshNavTree = "RefreshNavTree";
constexpr const char* kParentKey = "DialogToolbarThemaVerlassen";

// Records and states must be current before a target is chosen. The
// manager always registers the refresh; without it the step still goes.
void refreshTreeBeforeStep() {
    if (Command* refresh = CommandRegistry::theInstance()->getCommand(kRefreshNavTree)) {
        // Its result is not looked at.
        refresh->execute();
        return;
    }
    traceCommand(std::string("Navigation: kein Befehl \"") + kRefreshNavTree + "\", Schritt ohne Auffrischen.");
}

// For 3 steps back this yields "In der Historie 3 Schritt(e) zurück navigieren"; the caller
// applies w1252 where the direction holds an umlaut.
std::string historyDescription(int steps, const char* direction) {
    return "In der Historie " + std::to_string(steps) + " Schritt(e) " + direction + " navigieren";
}

}  // namespace

// --- tree steps ---------------------------------------------------------------------

CommandNavTreeStep::CommandNavTreeStep(const std::string& name, Navigation* navigation, Target target, bool validate)
    : Command(name, cszNavigationCommandGroup), m_navigation(navigation), m_target(target), m_validate(validate) {}

// Asks the same target member the step would use, so the command is enabled while a target node
// exists now, before the refresh that execute runs.
bool CommandNavTreeStep::isExecutable() const { return (m_navigation->*m_target)() != nullptr; }

bool CommandNavTreeStep::execute() {
    // A dialog that will not close ends the step before the tree is touched, and the command
    // answers false.
    if (!SystemFunctions::theInstance()->canCloseDialog(0, GotoNavigation::GotoRepresentation())) return false;
    refreshTreeBeforeStep();
    // The target is taken after the refresh, so it is chosen from the refreshed records and
    // states.
    const cRef<cTDLNode> target = (m_navigation->*m_target)();
    if (target == nullptr) return false;
    // Goto's own answer is not used, so true below means only that a target existed.
    m_navigation->Goto(target, m_validate, false);
    return true;
}

CommandNavChild::CommandNavChild(Navigation* navigation)
    : CommandNavTreeStep("NavChild", navigation, &Navigation::getFirstChild, true) {}

std::string CommandNavChild::getDescription() const { return "Zum ersten Kind-Knoten navigieren"; }

CommandNavNextNode::CommandNavNextNode(Navigation* navigation)
    : CommandNavTreeStep("NavNextNode", navigation, &Navigation::getNextNode, true) {}

// Texts with umlauts go through w1252; the plain ones are returned as written.
std::string CommandNavNextNode::getDescription() const { return w1252("Zum nächsten Knoten navigieren"); }

CommandNavNextSibling::CommandNavNextSibling(Navigation* navigation)
    : CommandNavTreeStep("NavNextSibling", navigation, &Navigation::getNextSibling, false) {}

std::string CommandNavNextSibling::getDescription() const {
    return w1252("Zum nächsten Geschwister-Knoten navigieren");
}

CommandNavPreviousSibling::CommandNavPreviousSibling(Navigation* navigation)
    : CommandNavTreeStep("NavPrevSibling", navigation, &Navigation::getPrevSibling, false) {}

std::string CommandNavPreviousSibling::getDescription() const {
    return "Zum vorhergehenden Geschwister-Knoten navigieren";
}

CommandNavParent::CommandNavParent(Navigation* navigation)
    : CommandNavTreeStep("NavParent", navigation, &Navigation::GetParentTopic, true) {
    setWhatsThis(kParentKey);
}

std::string CommandNavParent::getDescription() const { return "Zum Parent-Knoten (Vater) navigieren"; }

std::string CommandNavParent::getWhatsThis() const {
    // Yields "DialogToolbarThemaVerlassenInaktiv" while isExecutable is false, the plain key
    // otherwise.
    return isExecutable() ? kParentKey : std::string(kParentKey) + "Inaktiv";
}

// --- history steps --------------------------------------------------------------------

CommandNavHistoryStep::CommandNavHistoryStep(const std::string& name, Navigation* navigation)
    : Command(name, cszNavigationCommandGroup), m_navigation(navigation) {
    // The stored parameter starts as DataType(1), in step with the default m_steps of 1.
    setParameterValues(DataType(1));
}

bool CommandNavHistoryStep::parametrize(DataType* parameters) {
    // A null argument is refused and changes nothing.
    if (!parameters) return false;
    switch (parameters->getType()) {
    // A container leaves m_steps as it is but is still stored as the parameter values.
    case DataType::CONTAINER: break;
    // A count is a 16-bit value, as the history menus hand it over.
    case DataType::INT: m_steps = static_cast<int>(parameters->getLong() & 0xFFFF); break;
    // Any other type is refused without being stored.
    default: return false;
    }
    setParameterValues(*parameters);
    return true;
}

std::string CommandNavHistoryStep::getParameters() const { return "INT AnzahlSchritte"; }

// The parameterless execute runs with the stored count.
bool CommandNavHistoryStep::execute() { return execute(m_steps); }

CommandNavHistoryBack::CommandNavHistoryBack(Navigation* navigation)
    : CommandNavHistoryBack(navigation, "NavHistoryBack") {}

CommandNavHistoryBack::CommandNavHistoryBack(Navigation* navigation, const std::string& name)
    : CommandNavHistoryStep(name, navigation) {}

bool CommandNavHistoryBack::isExecutable() const { return m_navigation->HistoryGetLastNode() != nullptr; }

Command* CommandNavHistoryBack::clone(std::string newName, DataType* parameters) {
    // The clone is a fresh command under the new name, bound to the same Navigation; completeClone
    // is handed the parameters.
    return completeClone(new CommandNavHistoryBack(m_navigation, newName), parameters);
}

std::string CommandNavHistoryBack::getDescription() const { return w1252(historyDescription(m_steps, "zurück")); }

// HistoryGoBack's answer, true or false, is the command's result.
bool CommandNavHistoryBack::execute(int steps) { return m_navigation->HistoryGoBack(static_cast<unsigned int>(steps)); }

CommandNavHistoryForward::CommandNavHistoryForward(Navigation* navigation)
    : CommandNavHistoryForward(navigation, "NavHistoryForward") {}

CommandNavHistoryForward::CommandNavHistoryForward(Navigation* navigation, const std::string& name)
    : CommandNavHistoryStep(name, navigation) {}

bool CommandNavHistoryForward::isExecutable() const { return m_navigation->historyGetNextNode() != nullptr; }

Command* CommandNavHistoryForward::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandNavHistoryForward(m_navigation, newName), parameters);
}

std::string CommandNavHistoryForward::getDescription() const { return historyDescription(m_steps, "vor"); }

bool CommandNavHistoryForward::execute(int steps) {
    return m_navigation->historyGoForward(static_cast<unsigned int>(steps));
}

// --- filtered search ------------------------------------------------------------------

CommandNavFilterSearch::CommandNavFilterSearch(const std::string& name, cNavMan* manager, Search search)
    : Command(name, cszNavigationCommandGroup), m_manager(manager), m_search(search) {}

bool CommandNavFilterSearch::execute() {
    // The base isExecutable is always true; the search gets 0 as its argument and its outcome is
    // not reported, so the command answers true.
    if (!isExecutable()) return false;
    (m_manager->*m_search)(0);
    return true;
}

CommandNavSearchUp::CommandNavSearchUp(cNavMan* manager)
    : CommandNavFilterSearch("NavSearchUp", manager, &cNavMan::NavSearchBack) {}

std::string CommandNavSearchUp::getDescription() const { return "Im Navigationsbaum nach oben suchen"; }

CommandNavSearchDown::CommandNavSearchDown(cNavMan* manager)
    : CommandNavFilterSearch("NavSearchDown", manager, &cNavMan::NavSearchForw) {}

std::string CommandNavSearchDown::getDescription() const { return "Im Navigationsbaum nach unten suchen"; }
