/*
 * Shows an open dialog rooted at a folder given as a STRING parameter and opens the case chosen
 * there.
 */
#include "app/commands/CommandFileOpenFromDir.h"

#include "app/Core/FileDialog.h"
#include "app/Core/MainWidget.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/commands/CommandParameters.h"
#include "app/commands/FileCommandTexts.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <algorithm>

CommandFileOpenFromDir::CommandFileOpenFromDir(const std::string& name) : Command(name, FileCommandTexts::cGroup) {}

Command* CommandFileOpenFromDir::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandFileOpenFromDir(newName), parameters);
}

bool CommandFileOpenFromDir::parametrize(DataType* parameters) {
    if (!CommandParameters::isKind(parameters, DataType::STRING)) return false;
    // The slash is appended before resolving the full path, which is then stored with backslashes.
    m_folder = FileCommandTexts::backslashed(DMFileName(parameters->getString() + "/").getFullPath());
    return true;
}

std::string CommandFileOpenFromDir::getDescription() const {
    return w1252("Dateidialog öffnen, dem ein Pfad mitgegeben werden kann.");
}

std::string CommandFileOpenFromDir::getParameters() const { return "STRING: Initial anzuzeigender Dateipfad."; }

bool CommandFileOpenFromDir::execute() {
    const BusyFlag busy(m_busy);
    // For the existence check the stored folder gets a trailing separator and all backslashes
    // become slashes; a missing folder ends execute with false before any dialog.
    std::string folder = m_folder + "\\";
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!DMFileName(folder).exists()) return false;

    JVX_FileDialog dialog(MainWidget::get(), JVX_FilesAndPaths::Open, FileCommandTexts::openCaption());
    dialog.setHomeDir(m_folder);
    dialog.setInitialDir(m_folder);
    if (!dialog.exec(6)) return false;
    // The save question comes only once a file was chosen.
    TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    // openCase's result is not used: once a file was chosen execute returns true, even if closing
    // the current case was refused.
    if (taxCase.prepareForClose()) taxCase.openCase(dialog.selectedFile(), false);
    return true;
}
