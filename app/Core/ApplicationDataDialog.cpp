/*
 * Undo and redo forward to the attached command and answer false when no command is set.
 */
#include "app/Core/ApplicationDataDialog.h"

#include <utility>

ApplicationDataDialog::ApplicationDataDialog(std::string dialogPath, std::uint16_t controlId, int row, int column)
    : m_row(row), m_column(column), m_controlId(controlId), m_dialogPath(std::move(dialogPath)) {}

bool ApplicationDataDialog::undo() { return m_pCommand && m_pCommand->undo(); }

bool ApplicationDataDialog::redo() { return m_pCommand && m_pCommand->redo(); }
