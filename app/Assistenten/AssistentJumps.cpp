/*
 * Turns a jump target text into a go-to dialog command and reads text values from the data store.
 * jumpTo parses the target against an empty variable table and the active navigator node's data
 * selection. Only a valid result is handed to the command that runs it.
 */
#include "app/Assistenten/AssistentJumps.h"

#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/GotoCommands.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/NDX.h"

#include <memory>

bool AssistentJumps::jumpTo(const std::string& target) {
    DMIVariable variables;
    const cRef<cTDLNode> active = SystemFunctions::theInstance()->getActiveNode();
    // With no active node, the context gets a null selection node.
    const GotoNavigation::ExecuteContext context(&variables, active.GetPtr() ? active->GetDMSelectNode() : nullptr);
    auto jump = std::make_unique<GotoNavigation::GotoRepresentation>(target, context);
    // For an invalid target, the unique_ptr frees the parsed jump on return.
    if (!jump->isValid()) return false;
    // The command deletes itself when it has run.
    (new CommandGotoDialog(jump.release(), true))->execute();
    return true;
}

std::string AssistentJumps::readText(const char* path, const char* defaultValue) {
    std::string value;
    if (!cDataManagement::theInstance()->Get(NDX(path), value)) return defaultValue;
    return value;
}
