/*
 * Saves the case under a configured file name, optionally confirmed in the save dialog.
 * parametrize stores the name in backslash form and the dialog flag. execute sets that name on the
 * case first, so a save without the dialog uses it directly. When the dialog is shown, it either
 * replaces the name with the user's choice or, on cancel, restores the case's previous name and
 * returns false.
 */
#include "app/commands/CommandFileSaveByName.h"

#include "app/Core/FileDialog.h"
#include "app/Core/MainWidget.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/commands/CommandParameters.h"
#include "app/commands/FileCommandTexts.h"
#include "datamodel/values/DMContainerType.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

CommandFileSaveByName::CommandFileSaveByName(const std::string& name) : Command(name, FileCommandTexts::cGroup) {}

Command* CommandFileSaveByName::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandFileSaveByName(newName), parameters);
}

bool CommandFileSaveByName::parametrize(DataType* parameters) {
    // Needs a valid container of exactly two elements, counted from 1: the name as a STRING, then
    // the flag as a BOOL.
    if (!CommandParameters::isContainerOf(parameters, 2) || !parameters->valid()) return false;
    const DMContainerType values = parameters->getContainer();
    if (!CommandParameters::isKind(&values.getConstRef(1), DataType::STRING) ||
        !CommandParameters::isKind(&values.getConstRef(2), DataType::BOOL))
        return false;
    DMFileName file;
    file.clear();
    file.parse(values.getConstRef(1).getString());
    // "/a/b.stf" is kept as "\a\b.stf", as the clone test checks.
    m_fileName = FileCommandTexts::backslashed(file.compose());
    m_showDialog = values.getConstRef(2).getBool();
    return true;
}

std::string CommandFileSaveByName::getDescription() const { return w1252("Übernommenen Steuerfall speichern."); }

std::string CommandFileSaveByName::getParameters() const {
    return "STRING FileName (immer absolut angeben!), BOOL ShowDialog";
}

bool CommandFileSaveByName::execute() {
    TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    // Kept so a cancelled dialog can put the original name back.
    const std::string previousName = taxCase.getFileName();
    // An empty configured name leaves the case's current name as the target.
    if (!m_fileName.empty()) taxCase.setFileName(m_fileName);
    if (m_showDialog) {
        JVX_FileDialog dialog(MainWidget::get(), JVX_FilesAndPaths::Save, FileCommandTexts::saveCaption());
        if (!m_fileName.empty()) dialog.setSelection(m_fileName);
        if (!dialog.exec(6)) {
            // A name the user refused must not become the target of a later
            // save that asks nothing.
            taxCase.setFileName(previousName);
            return false;
        }
        // The user's choice replaces the configured name before saving.
        taxCase.setFileName(dialog.selectedFile());
    }
    if (!taxCase.save()) return false;
    notifyStateChanged();
    return true;
}
