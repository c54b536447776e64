/*
 * Runs compiled take-over scripts through the data manager, opens and closes the take-over
 * assistant, and converts an earlier case into a new one. CommandCallImportScript turns its script
 * name into a file with scriptPath, which applies staysInProgramFolder; a refused name comes back
 * empty and is reported as unreadable. Its clones are made through completeClone with the script
 * name already fixed, so the clone's value becomes the script parameter. CommandIDU_Starten takes
 * its executability and state from the interactive take-over command when it has one, and
 * otherwise counts as executable with state 1.
 */
#include "app/CommandHandler/App/DatenuebernahmeCommands.h"

#include "app/CommandHandler/App/InteraktiveDatenuebernahmeCommands.h"
#include "app/Core/DataManagement.h"
#include "app/Core/FilesAndPaths.h"
#include "app/Core/MessageBox.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "services/Encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>

// Passed unchanged to convertCase as the script of the full take-over.
const char* const cConvertScript = "ddf/Alles.cnb";
// Receives the proposed file of the new case after each IDU_Starten run, or "" when it fails.
const char* const cszConvertNewFileNamePath = "/.System.Program.ConvertInfo.NewFileName";

namespace {

constexpr const char* kGroup = "App";

// Inside the program folder: relative, no ".." part, and (when it exists)
// not leading out through a link.
bool staysInProgramFolder(const std::string& name) {
    // The split is on '/' only, so callers must turn backslashes into '/' first, as scriptPath
    // does. Only a part that is exactly ".." is refused; "..." or "a..b" pass.
    const QString path = Encoding::toQString(name);
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    if (std::any_of(parts.begin(), parts.end(), [](const QString& part) { return part == QLatin1String(".."); }))
        return false;
    // The program folder is made canonical so that a link inside its own path does not fail the
    // prefix test below.
    const QString appDir = QFileInfo(Encoding::toQString(cApplicationInfo::theInstance().getAppDir())).canonicalFilePath();
    const QFileInfo file(QDir(appDir).filePath(path));
    // A file that does not exist has no canonical path to test, so only the textual checks above
    // apply to it.
    if (!file.exists()) return true;
    // The added '/' keeps a sibling such as "/opt/p2/x" from matching the folder "/opt/p". For
    // example, "ddf/Alles.cnb" under "/opt/p" resolves to "/opt/p/ddf/Alles.cnb" and passes.
    return file.canonicalFilePath().startsWith(appDir + QLatin1Char('/'));
}

}  // namespace

// --- "CallImportScript" ------------------------------------------------------------

CommandCallImportScript::CommandCallImportScript() : Command("CallImportScript", kGroup) {}

// A clone constructor: the script name is fixed here and also stands as the parameter values until
// parametrize replaces them.
CommandCallImportScript::CommandCallImportScript(const std::string& name, const std::string& scriptName)
    : Command(name, kGroup), m_scriptName(scriptName) {
    setParameterValues(DataType(scriptName));
}

std::string CommandCallImportScript::getDescription() const {
    return m_scriptName.empty() ? w1252("Script (.cnb) ausführen") : "Script '" + m_scriptName + w1252("' ausführen");
}

std::string CommandCallImportScript::getParameters() const {
    // The base command takes a script name as text; a clone with a script takes any DataType as
    // the script's parameter.
    return m_scriptName.empty() ? "STRING ScriptName (relativ zum LZ)" : "DATATYPE ScriptParameter";
}

std::string CommandCallImportScript::getParameterValues() const {
    return m_scriptParameter.valid() ? m_scriptParameter.asScriptString() : std::string();
}

// On the base command the value's text becomes the script name, so an empty text returns false.
// With a script already set, the value is stored as the parameter and the result is true.
bool CommandCallImportScript::parametrize(DataType* value) {
    if (!value) return false;
    if (m_scriptName.empty())
        m_scriptName = value->getString();
    else
        m_scriptParameter = *value;
    setParameterValues(*value);
    return !m_scriptName.empty();
}

// Passes on the current script name, so a clone of a named command takes its value as the
// parameter.
Command* CommandCallImportScript::clone(std::string name, DataType* value) {
    return completeClone(new CommandCallImportScript(name, m_scriptName), value);
}

// For example, "ddf\\Alles.cnb" becomes "ddf/Alles.cnb" before the check. A refused name returns
// "", which execute reports as an unreadable file.
std::string CommandCallImportScript::scriptPath(const std::string& scriptName) {
    std::string name = scriptName;
    // Content names may use the installed files' separator.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (!staysInProgramFolder(name)) return std::string();
    return cApplicationInfo::theInstance().getFilenameInAppDir(name);
}

bool CommandCallImportScript::execute() {
    // While this is set, isExecutable is false and getState is 0, so the command cannot be started
    // again while its script is running.
    m_running = true;
    const std::string path = scriptPath(m_scriptName);
    DataManager& manager = cDataManagement::theInstance()->GetDataManager();
    bool result = false;
    std::string error;
    if (path.empty()) {
        error = "Datei >" + m_scriptName + "< ist nicht lesbar.";
    } else {
        // The script's error text is read from the manager right after the call; an empty text
        // means there is nothing to report.
        result = manager.callImportScript(path, DataType(m_scriptParameter));
        error = manager.m_scriptErrorMsg;
    }
    // Cleared before the warning box, so the command already counts as idle while the modal box is
    // open.
    m_running = false;
    // Any error text is shown, even when the script returned true.
    if (!error.empty()) JVX_MessageBox::Ok(error, QMessageBox::Warning, nullptr);
    return result;
}

// --- "DatenuebernahmeAssi" --------------------------------------------------------------

CommandDatenuebernahmeAssi::CommandDatenuebernahmeAssi() : Command("DatenuebernahmeAssi", kGroup) {}

// Tests the id this command stored. After CloseConvertAssi that id is -1.
int CommandDatenuebernahmeAssi::getState() const {
    return AssistentenManager::theInstance()->isAssistentActive(m_assistentId) ? 0 : 1;
}

std::string CommandDatenuebernahmeAssi::getDescription() const {
    return w1252("Assistent zur Datenübernahme aufrufen");
}

// Toggles the assistant: a second run closes the one the first run opened.
bool CommandDatenuebernahmeAssi::execute() {
    if (AssistentenManager::theInstance()->isAssistentActive(m_assistentId))
        CloseConvertAssi();
    else
        ShowConvertAssi();
    return true;
}

void CommandDatenuebernahmeAssi::ShowConvertAssi() {
    m_assistentId = AssistentenManager::theInstance()->showDatenuebernahmeAssistent(nullptr);
}

void CommandDatenuebernahmeAssi::CloseConvertAssi() {
    AssistentenManager::theInstance()->closeAssistent(m_assistentId);
    // -1 marks that this command has no open assistant.
    m_assistentId = -1;
}

// --- "IDU_Starten" ----------------------------------------------------------------------

CommandIDU_Starten::CommandIDU_Starten(CommandInteraktiveDatenuebernahme* idu)
    : CommandIDU_Starten("IDU_Starten", idu) {}

// m_idu may be null; the getters below then fall back to executable and state 1.
CommandIDU_Starten::CommandIDU_Starten(const std::string& name, CommandInteraktiveDatenuebernahme* idu)
    : Command(name, kGroup), m_idu(idu) {}

bool CommandIDU_Starten::isExecutable() const { return m_idu ? m_idu->isExecutable() : true; }

int CommandIDU_Starten::getState() const { return m_idu ? m_idu->getState() : 1; }

std::string CommandIDU_Starten::getDescription() const { return w1252("Datenübernahme starten"); }

std::string CommandIDU_Starten::getParameters() const { return "STRING DateiName"; }

// Invalid values and values of other types are refused, and the stored file name stays as it was.
bool CommandIDU_Starten::parametrize(DataType* value) {
    if (!value || !value->valid() || value->getType() != DataType::STRING) return false;
    m_fileName = value->getString();
    setParameterValues(*value);
    return true;
}

Command* CommandIDU_Starten::clone(std::string name, DataType* value) {
    return completeClone(new CommandIDU_Starten(name, m_idu), value);
}

bool CommandIDU_Starten::execute() {
    TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    // When the current case is not ready to close, nothing changes and no proposal is written.
    if (!taxCase.prepareForClose()) return false;
    const bool converted = taxCase.convertCase(cConvertScript, m_fileName);
    // The node of the new case's data model.
    cDataManagement& gateway = *cDataManagement::theInstance();
    const NDX proposal(cszConvertNewFileNamePath);
    if (!converted) {
        // A failed take-over clears the proposal, so no name from an earlier run is left behind.
        gateway.Set(proposal, std::string());
        return false;
    }
    // The proposal joins the last work folder with only the file-name part of the new case's file.
    gateway.Set(proposal, JVX_FilesAndPaths::getLastWorkDir() + FilePath(taxCase.getFileName()).getName());
    return true;
}
