/*
 * The three ready-mark commands share one flow in CommandNavReadyMark. The active topic's origin
 * mark is passed to the subclass's test, and the result both sets the state and is handed to act.
 * Ready and NotReady toggle, setting their mark when it is absent and removing it when it is
 * present; UnMark only removes.
 */
#include "app/Navigation/ReadyMarkCommands.h"

#include "app/Core/SystemFunctions.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNode.h"

CommandNavReadyMark::CommandNavReadyMark(const std::string& name, const std::string& group) : Command(name, group) {}

int CommandNavReadyMark::getState() const {
    const cRef<cTDLNode> node = SystemFunctions::theInstance()->getActiveNode();
    if (node == nullptr) return 0;
    // 1 when the test holds on the mark, 0 otherwise.
    return test(node->GetOriginState().GetReadyMark()) ? 1 : 0;
}

bool CommandNavReadyMark::execute() {
    cRef<cTDLNode> node = SystemFunctions::theInstance()->getActiveNode();
    if (node == nullptr) return false;
    // The test result is taken before act changes the mark.
    act(*node, test(node->GetOriginState().GetReadyMark()));
    return true;
}

CommandNavMarkCurrentNodeReady::CommandNavMarkCurrentNodeReady()
    : CommandNavReadyMark("NavMarkCurrentNodeReady", "App") {}

std::string CommandNavMarkCurrentNodeReady::getDescription() const {
    return "Den aktuellen Dialog als fertig markieren.";
}

// Example: with mark READY the test is false and execute calls UnMark; with NOT_READY or no mark
// it calls MarkReady.
bool CommandNavMarkCurrentNodeReady::test(cTDLNodeState::ReadyMark mark) const { return mark != cTDLNodeState::READY; }

void CommandNavMarkCurrentNodeReady::act(cTDLNode& node, bool notReady) {
    if (notReady) node.MarkReady();
    else node.UnMark();
}

CommandNavMarkCurrentNodeNotReady::CommandNavMarkCurrentNodeNotReady()
    : CommandNavReadyMark("NavMarkCurrentNodeNotReady", cszNavigationCommandGroup) {}

std::string CommandNavMarkCurrentNodeNotReady::getDescription() const {
    return "Den aktuellen Dialog als unfertig markieren.";
}

bool CommandNavMarkCurrentNodeNotReady::test(cTDLNodeState::ReadyMark mark) const {
    // Same shape as the ready test, with NOT_READY in place of READY.
    return mark != cTDLNodeState::NOT_READY;
}

void CommandNavMarkCurrentNodeNotReady::act(cTDLNode& node, bool notMarkedNotReady) {
    if (notMarkedNotReady) node.MarkNotReady();
    else node.UnMark();
}

CommandNavUnMarkCurrentNode::CommandNavUnMarkCurrentNode()
    : CommandNavReadyMark("NavUnMarkCurrentNode", cszNavigationCommandGroup) {}

std::string CommandNavUnMarkCurrentNode::getDescription() const {
    return "Die Markierung des aktuellen Dialogs entfernen.";
}

bool CommandNavUnMarkCurrentNode::test(cTDLNodeState::ReadyMark mark) const {
    // True only for a set mark; with no mark, act still runs UnMark.
    return mark == cTDLNodeState::READY || mark == cTDLNodeState::NOT_READY;
}

void CommandNavUnMarkCurrentNode::act(cTDLNode& node, bool) { node.UnMark(); }

// Ownership passes to the caller; the order is ready, not ready, none.
std::vector<std::unique_ptr<Command>> createReadyMarkCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<CommandNavMarkCurrentNodeReady>());
    commands.push_back(std::make_unique<CommandNavMarkCurrentNodeNotReady>());
    commands.push_back(std::make_unique<CommandNavUnMarkCurrentNode>());
    return commands;
}
