#pragma once
// What the program attaches to an undo command of an edit made in a dialog:
// the navigation path of the dialog, the tab id of the edited control (0 for
// none) and the table cell (-1, -1 for none). Undo and redo run through it
// and answer what the command's own undo and redo answer.
//
// Bringing the user back to the dialog, control and cell after an undo
// needs the dialog engine; it comes with the engine's undo support. Until
// then only the data go back.

#include "datamodel/model/DMUndoCommand.h"

#include <cstdint>
#include <string>

class ApplicationDataDialog : public DMUndoCommandApplicationData {
public:
    ApplicationDataDialog(std::string dialogPath, std::uint16_t controlId, int row, int column);

    bool undo() override;
    bool redo() override;
    virtual void setDlgPath(const std::string& path) { m_dialogPath = path; }

    const std::string& getDlgPath() const { return m_dialogPath; }
    std::uint16_t getControlId() const { return m_controlId; }
    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }

private:
    int m_row;
    int m_column;
    std::uint16_t m_controlId;
    std::string m_dialogPath;
};
