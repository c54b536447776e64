/*
 * Runs a file dialog whose operation, caption, filter, default suffix and start folder all come
 * from the definition node, then writes the chosen file into the target node. parametrize must
 * succeed on a clone first, since execute reads both stored paths; isExecutable stays false while
 * either path is empty or m_busy is set.
 */
#include "app/commands/CommandFileDialog.h"

#include "app/Core/FileDialog.h"
#include "app/Core/MainWidget.h"
#include "app/commands/CommandParameters.h"
#include "app/commands/FileCommandTexts.h"
#include "datamodel/values/DMContainerType.h"
#include "services/Encoding.h"

CommandFileDialog::CommandFileDialog(const std::string& name) : Command(name, FileCommandTexts::cGroup) {}

Command* CommandFileDialog::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandFileDialog(newName), parameters);
}

bool CommandFileDialog::parametrize(DataType* parameters) {
    // Needs a two-entry container; both entries, 1 the definition and 2 the target, are checked as
    // STRING before either path is stored, so a rejected container leaves the old paths.
    if (!CommandParameters::isContainerOf(parameters, 2)) return false;
    const DMContainerType paths = parameters->getContainer();
    for (unsigned i = 1; i <= 2; ++i)
        if (!CommandParameters::isValidKind(&paths.getConstRef(i), DataType::STRING)) return false;
    m_definitionPath = paths.getConstRef(1).getString();
    m_targetPath = paths.getConstRef(2).getString();
    setParameterValues(*parameters);
    return true;
}

std::string CommandFileDialog::getDescription() const {
    return w1252("Dateidialog öffnen, der über Knoten im DM Konfiguriert wird.");
}

std::string CommandFileDialog::getParameters() const {
    return "STRING: DM Pfad auf die Dateidialogstruktur\nSTRING: DM Pfad auf den Knoten mit dem Dateipfad.";
}

bool CommandFileDialog::execute() {
    const BusyFlag busy(m_busy);
    // A nonzero type from the definition node selects Save, zero selects Open.
    const JVX_FilesAndPaths::eFileOperation operation =
        JVX_FilesAndPaths::getType(m_definitionPath) ? JVX_FilesAndPaths::Save : JVX_FilesAndPaths::Open;
    JVX_FileDialog dialog(MainWidget::get(), operation, JVX_FilesAndPaths::getCaption(m_definitionPath));
    dialog.setOverrideFilterAndSuffix(JVX_FilesAndPaths::getFileFilter(m_definitionPath),
                                      JVX_FilesAndPaths::getDefaultSuffix(m_definitionPath));
    dialog.setInitialDir(JVX_FilesAndPaths::getLastPath(m_definitionPath));
    dialog.setSelection(JVX_FilesAndPaths::getFilePath(m_targetPath));
    // When exec reports no choice, execute returns false and the target node is left unchanged.
    if (!dialog.exec(10)) return false;
    JVX_FilesAndPaths::setFilePath(m_targetPath, dialog.selectedFile());
    return true;
}
