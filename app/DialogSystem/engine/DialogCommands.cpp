/*
 * Builds the engine's commands for the command registry as DialogSystemCommand objects, each bound
 * to one engine and one optional operation. Commands created without an operation are
 * placeholders: they exist under their names but are never executable. isOwnedBy later recognises
 * a command as one of these by its type and its engine.
 */
#include "app/DialogSystem/engine/DialogCommands.h"

#include "app/CommandHandler/Command.h"
#include "app/Core/MessageBox.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "base/WzqException.h"

#include <functional>

const char* const DialogCommands::kShowAdlSource = "ShowAdlSource";

namespace {

// ShowAdlSource alone is created in this group; every other command uses
// DialogSystem::kCommandGroup.
const char* const kAppGroup = "App";

// A command that runs one engine operation; without an operation it is
// registered but never executable.
class DialogSystemCommand : public Command {
public:
    using Action = std::function<void(DialogSystem&)>;
    using Condition = std::function<bool(DialogSystem&)>;

    DialogSystemCommand(const std::string& name, const std::string& group, DialogSystem* engine, Action action,
                        Condition executable = Condition())
        : Command(name, group), m_engine(engine), m_action(std::move(action)), m_executable(std::move(executable)) {}

    // A command is executable only with an engine and an operation. The optional condition is then
    // asked; for example, CheckDialogControls needs an open dialog window.
    bool isExecutable() const override {
        if (!m_engine || !m_action) return false;
        return !m_executable || m_executable(*m_engine);
    }
    bool execute() override {
        // execute repeats the check, so a placeholder, or a command whose condition fails, returns
        // false without acting.
        if (!isExecutable()) return false;
        m_action(*m_engine);
        return true;
    }
    DialogSystem* engine() const { return m_engine; }

private:
    DialogSystem* m_engine;
    Action m_action;
    Condition m_executable;
};

}  // namespace

std::vector<Command*> DialogCommands::create(DialogSystem* engine) {
    const std::string group = DialogSystem::kCommandGroup;
    // nullptr becomes an empty std::function, which makes the command a placeholder. Capturing
    // group and engine by reference holds, because the lambda is only called inside this function.
    const auto waiting = [&](const char* name) { return new DialogSystemCommand(name, group, engine, nullptr); };
    return {
        waiting("ViewSteuerbuch"),
        waiting("HelpOnlineTax"),
        waiting("EditCopy"),
        waiting("EditCut"),
        waiting("EditDelete"),
        waiting("EditPaste"),
        waiting("ViewSetDefault"),
        new DialogSystemCommand("RefreshDialog", group, engine,
                                [](DialogSystem& e) {
                                    e.refreshDialog();
                                    // The dialog is refreshed before its window is updated, so the
                                    // window shows the refreshed state.
                                    e.updateDialogWindow(true, true);
                                }),
        waiting("UpdateValidationPreview"),
        new DialogSystemCommand("RefreshDialogVariables", group, engine, [](DialogSystem& e) { e.defineDmVariables(); }),
        new DialogSystemCommand("CheckDialogControls", group, engine,
                                [](DialogSystem& e) {
                                    std::string report;
                                    // The report is shown only when the check fails.
                                    if (!e.checkControls(report)) JVX_MessageBox::Ok(report, QMessageBox::Information, nullptr);
                                },
                                [](const DialogSystem& e) { return e.getDialogWindow() != nullptr; }),
        waiting("GenerateDialogScreenshots"),
        waiting("GenerateDialogStateXML"),
        new DialogSystemCommand(kShowAdlSource, kAppGroup, engine, [](DialogSystem& e) {
            // An editor that does not start is the user's to know.
            try {
                e.showSource(nullptr);
            } catch (const xWzqMessageExc& error) {
                // Only xWzqMessageExc becomes a warning box; any other exception leaves the
                // command.
                JVX_MessageBox::Ok(error.what(), QMessageBox::Warning, nullptr);
            }
        }),
    };
}

bool DialogCommands::isOwnedBy(const Command* command, const DialogSystem* engine) {
    const auto* own = dynamic_cast<const DialogSystemCommand*>(command);
    // A null command, or one of another type, gives a null cast and so false.
    return own && own->engine() == engine;
}
