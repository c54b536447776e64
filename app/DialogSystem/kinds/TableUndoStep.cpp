/*
 * Records a whole-table edit as one undo step: construction captures the table node and the dialog
 * position, and commit() finalizes the command after the change and pushes it.
 */
#include "app/DialogSystem/kinds/TableUndoStep.h"

#include "app/Core/ApplicationDataDialog.h"
#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/model/DMUndoCommand.h"
#include "datamodel/model/DMUndoStack.h"

// A null table or node makes no command, so commit() returns false.
TableUndoStep::TableUndoStep(ADL_Control* table, Node* tableNode, int row, int column) {
    if (!table || !tableNode) return;
    cTDLNode* topic = ADL_Control::m_pDlgMan ? ADL_Control::m_pDlgMan->getCurrentNode() : nullptr;
    auto* appData = new ApplicationDataDialog(topic ? topic->GetTDLPath() : std::string(), table->getTabId(), row, column);
    m_command = std::make_unique<DMUndoCmdEditTable>(tableNode, appData);
}

TableUndoStep::~TableUndoStep() = default;

bool TableUndoStep::commit(const std::string& prefix) {
    if (!m_command) return false;
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    if (!stack || !m_command->finalize()) return false;
    cTDLNode* topic = ADL_Control::m_pDlgMan ? ADL_Control::m_pDlgMan->getCurrentNode() : nullptr;
    m_command->setDescription(prefix + (topic ? topic->GetCaption() : std::string()));
    // release() empties the step even when push fails, so a second commit returns false.
    return stack->push(m_command.release());
}
