#pragma once
// One undo step over a whole input table: the table's state is taken when
// the step is made, the change is made, and commit() takes the state after
// it and pushes the step onto the open tax file's undo stack. The step
// brings the user back to the table's dialog, control and cell.

#include <memory>
#include <string>

class ADL_Control;
class DMUndoCmdEditTable;
class Node;

class TableUndoStep {
public:
    // `table` is the table control, `tableNode` its table node (null: a
    // step that records nothing).
    TableUndoStep(ADL_Control* table, Node* tableNode, int row, int column);
    ~TableUndoStep();
    TableUndoStep(const TableUndoStep&) = delete;
    TableUndoStep& operator=(const TableUndoStep&) = delete;

    // Pushes the step described by the prefix and the caption of the
    // dialog's navigation node; false when it could not be recorded.
    bool commit(const std::string& prefix);

private:
    std::unique_ptr<DMUndoCmdEditTable> m_command;
};
