/*
 * Silently saves a copy of the case to the path an expression yields. execute evaluates the
 * expression, passes the result through confinedFileName, creates the target's folder through
 * FolderManager, and then writes the copy. The first step that fails stops the chain and returns
 * false.
 */
#include "app/commands/CommandFileSaveAsBackup.h"

#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"
#include "base/FolderManager.h"
#include "services/DMFileName.h"

#include <QString>
#include <QStringList>

CommandFileSaveAsBackup::CommandFileSaveAsBackup(const std::string& name)
    : ExpressionFileCommand(name, FileCommandTexts::cGroup) {}

ExpressionFileCommand* CommandFileSaveAsBackup::makeEmpty(const std::string& name) const {
    return new CommandFileSaveAsBackup(name);
}

std::string CommandFileSaveAsBackup::getDescription() const { return "Steuerfall als Backup speichern."; }

// Parsing lets DMFileName expand symbols. A relative or empty result is refused before any ".."
// check.
std::string CommandFileSaveAsBackup::confinedFileName(const std::string& fileName) {
    DMFileName file;
    file.parse(fileName);
    if (!file.isAbsPath() || file.compose().empty()) return std::string();
    // Looked at before and after expansion: a symbol's value may climb too.
    for (const std::string& text : {fileName, file.compose()}) {
        // Splits at both "/" and "\", so "C:\a\..\b.stf" gives parts that include ".." and the
        // name is rejected.
        const QStringList parts = QString::fromLatin1(text.c_str()).split(QRegExp(QStringLiteral("[/\\\\]")));
        if (parts.contains(QStringLiteral(".."))) return std::string();
    }
    return file.compose();
}

bool CommandFileSaveAsBackup::execute() {
    std::string fileName;
    if (!evaluate(fileName)) return false;
    const std::string target = confinedFileName(fileName);
    if (target.empty()) return false;
    if (!FolderManager::theInstance().ensureFolderExists(DMFileName(target).getFullPath())) return false;
    return TaxCaseAccess::theInstance().saveAsCopy(target);
}
