/*
 * Saves a copy of the case to a file chosen in the save dialog, preset from an expression's file
 * name. execute splits the evaluated name into folder and file part, sets the selection and the
 * home and start folders in backslash form, and writes the copy only when the dialog is accepted.
 */
#include "app/commands/CommandFileSaveAsCopy.h"

#include "app/Core/FileDialog.h"
#include "app/Core/MainWidget.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"
#include "services/DMFileName.h"

const char* const CommandFileSaveAsCopy::cCaption = "Kopie des Steuerfalles speichern";

CommandFileSaveAsCopy::CommandFileSaveAsCopy(const std::string& name)
    : ExpressionFileCommand(name, FileCommandTexts::cGroup) {}

ExpressionFileCommand* CommandFileSaveAsCopy::makeEmpty(const std::string& name) const {
    return new CommandFileSaveAsCopy(name);
}

std::string CommandFileSaveAsCopy::getDescription() const { return "Steuerfall als Kopie speichern."; }

bool CommandFileSaveAsCopy::execute() {
    std::string fileName;
    if (!evaluate(fileName)) return false;
    const DMFileName file(fileName);
    const std::string folder = file.getFullPath();
    // The file part is the composed text past the folder's length: folder "/a/" and composed
    // "/a/b.stf" give "b.stf", then backslashed.
    const std::string name = FileCommandTexts::backslashed(file.compose().substr(folder.size()));

    JVX_FileDialog dialog(MainWidget::get(), JVX_FilesAndPaths::Save, cCaption);
    // An empty part leaves the dialog's own default selection.
    if (!name.empty()) dialog.setSelection(name);
    if (!folder.empty()) {
        dialog.setHomeDir(FileCommandTexts::backslashed(folder));
        dialog.setInitialDir(FileCommandTexts::backslashed(folder));
    }
    if (!dialog.exec(9)) return false;
    return TaxCaseAccess::theInstance().saveAsCopy(dialog.selectedFile());
}
