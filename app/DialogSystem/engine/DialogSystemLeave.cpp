// Leaving the dialog on screen: the focused field is committed, the
// variables that tell the dialog's scripts where the user goes are set, and
// the dialog-level rules decide whether the step may happen.

#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/Core/MacSystemException.h"
#include "app/Core/MainWidget.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/OpenErrorsDialog.h"
#include "app/DialogSystem/UI/OpenWarningsDialog.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"
#include "app/dialogs/ModalRunner.h"

namespace {

// Gives an empty path when the reference holds no node, so a missing active node or target dialog
// yields an empty string instead of a dereference of null.
std::string tdlPath(const cRef<cTDLNode>& node) { return node.GetPtr() ? node->GetTDLPath() : std::string(); }

// Title bar and system menu only; both leave prompts below use these flags.
constexpr Qt::WindowFlags kPromptFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

}  // namespace

// In read-only mode nothing is set and leaving is always allowed. An invalid target, such as the
// default one passed when there is no destination node, skips the goto variables, and the field
// and dialog checks still run.
bool DialogSystem::canCloseDialog(unsigned int dialogId, const GotoNavigation::GotoRepresentation& target) {
    if (m_readOnly) return true;
    if (target.isValid()) {
        SystemFunctions* navigation = SystemFunctions::theInstance();
        const std::string from = tdlPath(navigation->getActiveNode());
        const std::string to = tdlPath(navigation->queryDialog(target));
        // Gives the path from the active node to the target. nextRelGotoRep is written only when
        // makeTrueRelPath returns a non-empty path; otherwise it keeps whatever value it had.
        const std::string relative = makeRelPath(from, to);
        setVariable("nextGotoRep", relative);
        if (!makeTrueRelPath(from, to).empty()) setVariable("nextRelGotoRep", relative);
    }
    // Only the low 16 bits of dialogId go on; a value of 0 there makes nextDlg name the current
    // request's dialog.
    return queryForDlgClose(static_cast<std::uint16_t>(dialogId));
}

bool DialogSystem::queryForDlgClose(std::uint16_t dialogId) {
    if (m_readOnly) return true;
    // The focused field commits before any dialog-level rule runs. If its value is invalid, focus
    // goes back to it and leaving is refused at once.
    if (UI_Control* current = m_pCurrentUIControl) {
        ADL_Control* control = current->getADLControl();
        if (control && !control->isReadonly()) {
            try {
                if (current->validateAndCommit(UI_Interface::VN_NOTIFY) == UI_Interface::CS_INVALID) {
                    current->selectCtrl();
                    current->activate();
                    return false;
                }
            } catch (const MacSystemException&) {
                // A field that fails to commit does not keep the user.
            } catch (const std::exception&) {
            }
        }
    }
    // nextDlg is set before the global rules run, so those rules can test where the user is going.
    setVariable("nextDlg", dialogName(dialogId != 0 ? dialogId : m_currentRequest.ID));
    // false means the rules are evaluated and may prompt, rather than only clearing the leave
    // variables.
    return activateGlobalValidation(false);
}

// With reset true, no rule runs: the leave variables are cleared and the call returns true.
bool DialogSystem::activateGlobalValidation(bool reset) {
    try {
        return activateGlobalValidationSub(reset);
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    // A check that fails never locks the user in the dialog.
    return true;
}

bool DialogSystem::activateGlobalValidationSub(bool reset) {
    if (!m_pLoadedRoot) return true;
    // Earlier results are dropped first, so each run reflects only the rules that fire now.
    m_pLoadedRoot->deleteValidations();
    if (reset) {
        // All four leave variables are emptied, so rules that test them no longer see a pending
        // step away from the dialog.
        for (const char* name : {"nextDlg", "nextGotoRep", "nextRelGotoRep", "DlgButton"}) setVariable(name, "");
        updateValidationPreviewWindow();
        return true;
    }
    bool result = true;
    // Errors take precedence: the error prompt is shown, and leaving is refused whatever the user
    // does there. Warnings or information only block the step if the user does not accept their
    // prompt.
    if (existGlobalValidation(VT_ERROR)) {
        OpenErrorsDialog prompt(MainWidget::get(), nullptr, true, kPromptFlags);
        ModalRun::exec(prompt);
        toggleHelpTabs();
        result = false;
    } else if (existGlobalValidation(VT_WARNING) || existGlobalValidation(VT_INFORMATION)) {
        ValidationPreview* checker = getValidationPreviewWindow();
        // Without a preview window, the prompt gets 0 for all three counts.
        OpenWarningsDialog prompt(MainWidget::get(), nullptr, true, checker ? checker->getUnreadWarningOrHintCount() : 0,
                                  checker ? checker->getWarningCount() : 0,
                                  checker ? checker->getInformationCount() : 0, kPromptFlags);
        result = ModalRun::exec(prompt) == QDialog::Accepted;
    }
    // Focus returns to the current field's tab after any prompt, and also when no rule fired.
    if (m_pCurrentUIControl && m_pCurrentUIControl->getADLControl())
        setFocusOnControl(m_pCurrentUIControl->getADLControl()->getTabId());
    return result;
}

// Returns true when some rule of this kind fires. The loop goes on after the first failure because
// getFirstLogGroupCtrl and getNextLogGroupCtrl share one iteration position.
bool DialogSystem::existGlobalValidation(eValidationType kind) {
    if (ADL_Control* group = getFirstLogGroupCtrl()) {
        bool failed = false;
        // Every visible group is checked, so each keeps the rule that fired.
        for (; group; group = getNextLogGroupCtrl())
            if (group->isVisible() && !group->isGrey() && !group->doValidation(-1, kind)) failed = true;
        if (failed) return true;
        // Groups all passed: the dialog's own rules still count.
    }
    // Reached when there are no groups or when every group passed. globalValidation reports a pass
    // as true, so the result is negated.
    return !m_pLoadedRoot->globalValidation(kind);
}
