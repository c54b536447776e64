/*
 * Runs the command actions of controls. import reads the command name and then the parameter text,
 * in that order. On execute the name is looked up in the CommandRegistry. With non-empty
 * parameters and a clonable command, the parameter list is evaluated by a DMInterpreter against
 * the engine's dialog node, and a clone carrying those values runs once and is destroyed.
 * Otherwise the registered command runs itself.
 */
#include "app/DialogSystem/controls/ADL_Action.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/stream/ImportInfo.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DataManager.h"

#include <memory>

namespace {

// Turns a null C string into an empty std::string, so names and parameters can be concatenated
// even when unset.
std::string text(const char* value) { return value ? value : ""; }

// The parameter expressions on the shown dialog's node with its
// variables: invalid for none, the value of one, a list of several.
DataType parameterValues(const char* parameters) {
    // Without an engine or a dialog, the evaluation falls back to the program-wide interpreter
    // variables instead of the dialog's own.
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    ADL_DialogControl* dialog = engine ? engine->getDialog(nullptr) : nullptr;
    DMIVariable* variables =
        dialog ? dialog->getDMIVariables() : GlobalDMIVariable::theInstance()->getDMIVariable();
    DMInterpreter interpreter(&cDataManagement::theInstance()->GetDataManager().getSchemaContext(), variables);
    return interpreter.containerFromParamList(parameters, ADL_Control::engineDialogNode(), variables, true);
}

}  // namespace

ADL_Action::~ADL_Action() = default;

const char* const ADL_Action_Command::kCloneSuffix = "temp";

ADL_Action_Command::ADL_Action_Command(std::uint8_t kind, const char* command, const char* parameters)
    : ADL_Action(kind), m_szCommand(command), m_szParameters(parameters) {}

void ADL_Action_Command::import(ImportInfo* info) {
    m_szCommand = info->getString();
    m_szParameters = info->getString();
}

void ADL_Action_Command::execute() {
    // A null or empty command name does nothing, before any registry lookup.
    if (!m_szCommand || !*m_szCommand) return;
    Command* command = CommandRegistry::theInstance()->getCommand(m_szCommand);
    if (!command) return;
    // Parameters only count for a clonable command; a command that cannot be cloned runs below
    // with the parameters ignored.
    if (m_szParameters && *m_szParameters && command->isClonable()) {
        DataType values = parameterValues(m_szParameters);
        // The clone is named after the command plus the suffix, e.g. "Print" gives "Printtemp",
        // and the unique_ptr destroys it right after its run.
        const std::unique_ptr<Command> clone(command->clone(text(m_szCommand) + kCloneSuffix, &values));
        if (clone && clone->isExecutable()) clone->execute();
        // Returning here keeps the registered original from running as well.
        return;
    }
    if (command->isExecutable()) command->execute();
}

std::string ADL_Action_Command::dlgSpyInfo() {
    // Each value sits between > and <, so an empty name or parameter text still shows in the spy
    // output.
    return "\n        Typ = ACTION_COMMAND\n    Command = >" + text(m_szCommand) + "<\n  Parameter = >" +
           text(m_szParameters) + "<";
}
