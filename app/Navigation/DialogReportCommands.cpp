/*
 * Implements the navigation commands that walk every visible, available dialog through the dialog
 * engine. CommandDialogReport deletes its report file, runs the walk, and if the walk wrote the
 * file again, tells the user where it is. It then opens the file with the editor set under
 * "Debug"/"SourceEditorCommand", through EditorLauncher. The launcher can be replaced with
 * setLauncher and otherwise starts a detached process. The two report subclasses supply only the
 * file name, the engine member and the message. CommandSearchValidations resets the validations
 * table and walks with searchValidations instead.
 */
#include "app/Navigation/DialogReportCommands.h"

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/MessageBox.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/Transaction.h"
#include "app/Navigation/TreeWalks.h"
#include "app/Navigation/WaitCursor.h"
#include "base/ApplicationInfo.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

// Stays empty until setLauncher installs a launcher, and an empty launcher means the detached
// process is used.
EditorLauncher::Launch& installedLauncher() {
    static EditorLauncher::Launch launch;
    return launch;
}

// Hands every visible and available node of the manager's tree, parents
// first, to the dialog engine; a hidden or unavailable topic is skipped
// with its branch. One tree transaction spans the walk.
void examineVisibleDialogs(cNavMan& manager, void (DialogInterface::*examine)(cTDLNode*)) {
    cRef<cTDLTree> tree = manager.GetNavigation()->GetTree();
    cTransaction<cTDLTree*> transaction(tree.GetPtr(), true);
    DialogInterface* dialogs = SystemFunctions::theInstance();
    CallAndRecurse(cRef<cTDLNode>(tree->GetRootNode()), VisibleAndAvailable,
                   [dialogs, examine](const cRef<cTDLNode>& node) { (dialogs->*examine)(nodeOf(node)); });
}

bool startDetached(const std::string& program, const std::vector<std::string>& arguments) {
    // An empty program name fails at once. With no editor configured, execute then throws its
    // message exception.
    if (program.empty()) return false;
    QStringList list;
    for (const std::string& argument : arguments) list << Encoding::toQString(argument);
    return QProcess::startDetached(Encoding::toQString(program), list);
}

}  // namespace

bool EditorLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
    const Launch& launch = installedLauncher();
    // An installed launcher replaces the process start completely, and the real process is not
    // started.
    return launch ? launch(program, arguments) : startDetached(program, arguments);
}

void EditorLauncher::setLauncher(Launch launch) { installedLauncher() = std::move(launch); }

CommandDialogReport::CommandDialogReport(const std::string& name, cNavMan* manager, const char* fileName,
                                         Examine examine, const char* savedMessage)
    : Command(name, cszNavigationCommandGroup),
      m_manager(manager),
      m_fileName(fileName),
      m_examine(examine),
      m_savedMessage(savedMessage) {}

// The program folder and the file name are joined without a separator, so the folder must end with
// one.
std::string CommandDialogReport::reportPath() const { return cApplicationInfo::theInstance().getAppDir() + m_fileName; }

bool CommandDialogReport::execute() {
    const std::string path = reportPath();
    const QString file = Encoding::toQString(path);
    {
        ScopedWaitCursor waiting;
        // The old report is removed first, so a file that exists after the walk was written by
        // this run. The wait cursor ends with this block, before the message box appears.
        QFile::remove(file);
        examineVisibleDialogs(*m_manager, m_examine);
    }
    // If no report was written there is nothing to show, and the command still succeeds.
    if (!QFile::exists(file)) return true;
    // The saved message ends with an opening "»", and "«." closes it around the path.
    JVX_MessageBox::Ok(w1252(m_savedMessage) + path + w1252("«."), QMessageBox::Warning, nullptr);
    const std::string editor = cConfiguration::theInstance()->GetString("Debug", "SourceEditorCommand", "");
    // If the editor cannot be started, the error reaches the user as a message exception instead
    // of a false result.
    if (!EditorLauncher::start(editor, {path}))
        throw xWzqMessageExc(cRef<cUserMessage>(new cStringMessage(w1252("Die Datei konnte nicht geöffnet werden.\n\n"))));
    return true;
}

CommandSearchValidations::CommandSearchValidations(cNavMan* manager)
    : Command("SearchValidations", cszNavigationCommandGroup), m_manager(manager) {}

std::string CommandSearchValidations::getDescription() const {
    return "Alle offenen Validierungen in allen Dialogen aufsammeln.";
}

bool CommandSearchValidations::execute() {
    // Clears the engine's record of searched dialogs first, so every dialog is examined anew.
    ScopedWaitCursor waiting;
    // Every dialog is examined anew, not only those a previous run missed.
    SystemFunctions::theInstance()->clearSearchedDialogs();
    Node* table = cDataManagement::theInstance()->GetNode(NDX(cszInspectorValidationsPath));
    // Without a validations table nothing is searched, but the command still reports success.
    if (!dynamic_cast<NodeTable*>(table)) return true;
    // Empties the table before the walk fills it again.
    table->setDefault();
    examineVisibleDialogs(*m_manager, &DialogInterface::searchValidations);
    return true;
}

CommandSearchDialogErrors::CommandSearchDialogErrors(cNavMan* manager)
    : CommandDialogReport("SearchDialogErrors", manager, "DialogErrors.txt", &DialogInterface::searchDialogErrors,
                          "Der Laufzeit-Fehlerbericht für die Dialoge wurde gespeichert in<br>»") {}

std::string CommandSearchDialogErrors::getDescription() const {
    return w1252("Sucht nach Laufzeit-Fehlern in allen verfügbaren Dialogen.");
}

CommandSearchDialogDependencies::CommandSearchDialogDependencies(cNavMan* manager)
    : CommandDialogReport("SearchDialogDependencies", manager, "DialogDependencies.txt",
                          &DialogInterface::searchDialogDependencies,
                          "Die Liste der abhängigen Controls für die Dialoge wurde gespeichert in<br>»") {}

std::string CommandSearchDialogDependencies::getDescription() const {
    return w1252("Suche nach von editierbaren Controls abhängigen Expressions im Dialog.");
}
