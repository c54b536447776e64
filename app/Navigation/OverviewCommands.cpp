/*
 * Four toolbar commands for stepping through the overview. Back and Next ask the navigation for
 * its left or right node on every call, both to enable themselves and to move. Exit and LastWin
 * only name the command they forward to.
 */
#include "app/Navigation/OverviewCommands.h"

#include "app/Navigation/NavMan.h"
#include "app/Navigation/Navigation.h"
#include "services/Encoding.h"

namespace {

constexpr const char* kOverviewGroup = "App";

}  // namespace

CommandOverviewBack::CommandOverviewBack(cNavMan* manager) : Command("OverviewBack", kOverviewGroup), m_manager(manager) {}

// Enabled only while the navigation has a node to the left; execute asks again instead of keeping
// this answer.
bool CommandOverviewBack::isExecutable() const { return m_manager->GetNavigation()->GetGoLeftNode() != nullptr; }

std::string CommandOverviewBack::getDescription() const {
    return w1252("Navigiert einen Knoten nach links (zurück)");
}

bool CommandOverviewBack::execute() {
    const cRef<cTDLNode> left = m_manager->GetNavigation()->GetGoLeftNode();
    if (left != nullptr) m_manager->Goto(left);
    // Reports true even when there was no node to go to.
    return true;
}

CommandOverviewNext::CommandOverviewNext(cNavMan* manager) : Command("OverviewNext", kOverviewGroup), m_manager(manager) {}

bool CommandOverviewNext::isExecutable() const { return m_manager->GetNavigation()->GetGoRightNode() != nullptr; }

std::string CommandOverviewNext::getDescription() const { return "Navigiert einen Knoten nach rechts (vor)"; }

bool CommandOverviewNext::execute() {
    const cRef<cTDLNode> right = m_manager->GetNavigation()->GetGoRightNode();
    if (right != nullptr) m_manager->Goto(right);
    return true;
}

// Exit forwards to NavParent; LastWin below forwards to NavHistoryBack.
CommandOverviewExit::CommandOverviewExit() : CommandForwardByName("OverviewExit", kOverviewGroup, "NavParent") {}

std::string CommandOverviewExit::getDescription() const { return "Navigiert zum Parent (hoch)"; }

CommandOverviewLastWin::CommandOverviewLastWin() : CommandForwardByName("OverviewLastWin", kOverviewGroup, "NavHistoryBack") {}

std::string CommandOverviewLastWin::getDescription() const {
    return w1252("Navigiert in der Historie einen Schritt zurück");
}
