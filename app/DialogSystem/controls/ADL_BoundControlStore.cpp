// What every input kind does alike between a typed value and its node:
// the default of a record not yet there, the filter, the interpreter
// variables of the rules, and the undoable write.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

#include "app/Core/ApplicationDataDialog.h"
#include "app/Core/DataManagement.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/model/DMUndoCommand.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"

// Drops the name from the global interpreter variables and defines it again with the value, so
// expressions evaluated afterwards read this value.
void ADL_BoundControl::publishVariable(const char* name, const DataType& value) {
    DMIVariable* globals = GlobalDMIVariable::theInstance()->getDMIVariable();
    globals->undefine(name);
    globals->defineValue(name, value);
}

// A real record is always read; in a virtual dialog the node is read only when the control is not
// visible by default and has a visibility expression. For example, a virtual dialog with
// STYLE_VIS_BY_DEFAULT set gives false.
bool ADL_BoundControl::readsNode() { return !isVirtualDialog() || (!isVisByDefault() && m_szVisible); }

DataType ADL_BoundControl::evaluateDefault() {
    // Without a default expression the result is an empty DataType; otherwise the expression is
    // evaluated against the data root, not the dialog node.
    if (!m_szDefVisible) return DataType();
    return evaluateSafely(m_szDefVisible, cDataManagement::theInstance()->GetRoot());
}

DataType ADL_BoundControl::applyFilter(const DataType& value) {
    // "self" is published before the filter runs so the filter expression can read the raw value.
    // It is published again afterwards so later rules see the filtered one; without a filter it
    // keeps the raw value.
    publishVariable("self", value);
    if (!m_szFilter) return value;
    const DataType filtered = evaluate(m_szFilter);
    publishVariable("self", filtered);
    return filtered;
}

bool ADL_BoundControl::storeBoundValue(const std::string& description) {
    // Only Refused counts as failure. Unchanged (no node, read-only or same value) is success, and
    // rows and columns of -1 mark a control outside a table.
    if (storeValue(m_pBoundNode, m_value, m_wTabId, -1, -1, description) != StoreResult::Refused) return true;
    showInternalError(EC_NODE_NOT_FOUND, std::string());
    return false;
}

ADL_BoundControl::StoreResult ADL_BoundControl::storeValue(Node* node, const DataType& value, std::uint16_t tabId,
                                                           int row, int column, const std::string& description) {
    // These cases make no undo step, so writing the value the node already holds leaves the undo
    // history as it is.
    if (!node || isReadonly() || node->get() == value) return StoreResult::Unchanged;
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    if (!stack) return StoreResult::Refused;
    cTDLNode* topic = m_pDlgMan ? m_pDlgMan->getCurrentNode() : nullptr;
    // The command records the path of the current navigation topic (empty without engine or
    // topic), the tab id, the row and the column.
    auto* appData = new ApplicationDataDialog(topic ? topic->GetTDLPath() : std::string(), tabId, row, column);
    auto* command = new DMUndoCmdEdit(node, value, appData);
    if (!stack->push(command)) return StoreResult::Refused;
    // The description is set only after the stack accepted the command.
    if (!description.empty()) command->setDescription(description);
    return StoreResult::Stored;
}

void ADL_BoundControl::describeLastStep(const std::string& description) {
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    // Renames whatever command is on top of the undo stack; nothing happens without a stack or a
    // command.
    if (DMUndoCommand* top = stack ? stack->getUndoCommand() : nullptr) top->setDescription(description);
}
