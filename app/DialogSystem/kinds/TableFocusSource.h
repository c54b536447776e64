#pragma once
// What a cell asks of the table widget its editor sits in: the cell being
// edited, which the undo step of a saved value brings the user back to.

class TableFocusSource {
public:
    virtual ~TableFocusSource() = default;
    // The cell of the open editor; -1, -1 for none.
    virtual void getFocusCell(int& row, int& column) = 0;
};
