/*
 * Implements the button. press runs validation and the record's actions in order, then queues a
 * jump to the destination. getButtonText builds the hover text from the tooltip expression, or
 * from the caption of the node that the destination resolves to. traceInformation reports
 * destinations the navigation cannot reach. destination evaluates the goto expression against the
 * dialog's node, or against the record of the button's row inside a table.
 */
#include "app/DialogSystem/kinds/ADL_ButtonControl.h"

#include "app/Core/DlgParam.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "app/Navigation/TDLNode.h"
#include "base/StringFunctions.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMIVariable.h"
#include "services/Encoding.h"

#include <optional>

const char* const ADL_ButtonControl::kPressSender = "Unknown Sender!";
const char* const ADL_ButtonControl::kTooltipSender = "Button query for tooltiptext";
const char* const ADL_ButtonControl::kPressedButtonVariable = "DlgButton";

ADL_ButtonControl::ADL_ButtonControl() { setTabStop(true); }

ADL_ButtonControl::ADL_ButtonControl(DialogSystem* engine) : ADL_StaticControl(engine) { setTabStop(true); }

std::string ADL_ButtonControl::getDisplayValue() {
    const std::string caption = getCaption();
    return caption.empty() ? "..." : caption;
}

bool ADL_ButtonControl::validate(int, eValidationType) {
    // Only a virtual dialog needs work. Creating its last virtual record clears the request's
    // Virtual flag, and m_bModified is set even when the creation fails; validate never refuses.
    if (!isVirtualDialog()) return true;
    if (createLastVirtuelDlg()) m_pDlgMan->getCurrentRequest().Virtual = false;
    m_bModified = true;
    return true;
}

void ADL_ButtonControl::getDestDlgParam(cDlgParam& request) {
    if (!m_pDestDlgInfo) return;
    request.ID = m_pDestDlgInfo->m_destDialogId;
    request.SubDlg = m_pDestDlgInfo->m_subDialogId;
    request.Sender = kTooltipSender;
}

GotoNavigation::GotoRepresentation ADL_ButtonControl::destination(int row) {
    if (!m_pDestDlgInfo) return GotoNavigation::GotoRepresentation();
    Node* base = engineDialogNode();
    // A button in a table leads from the record of its row.
    ADL_TableControl* table = row >= 0 ? getTableControl() : nullptr;
    // Rows count from 0 and record names from 1, so row 2 resolves the record "3". A missing
    // record leaves a null base.
    if (Node* records = table ? table->getSourceNode() : nullptr) base = records->getNode(NDX(std::to_string(row + 1)));
    const GotoNavigation::ExecuteContext context(GlobalDMIVariable::theInstance()->getDMIVariable(), base);
    return m_pDestDlgInfo->getGotoRep(context);
}

const std::string& ADL_ButtonControl::getButtonText() {
    // A non-empty tooltip expression takes precedence. A result that is not a string reports an
    // expression error and gives an empty text.
    if (m_szToolTip && *m_szToolTip) {
        const DataType text = evaluate(m_szToolTip);
        if (text.getType() == DataType::STRING) {
            m_sButtonText = text.getString();
        } else {
            showInternalError(EC_EXPRESSION, m_szToolTip);
            m_sButtonText.clear();
        }
        return m_sButtonText;
    }
    cDlgParam request(kPressSender);
    getDestDlgParam(request);
    std::string caption = "...";
    // The row is -1, so the hover text never uses a table row. With no node found the caption
    // stays "...", giving "Gehe zu: ...".
    if (const GotoNavigation::GotoRepresentation target = destination(-1); target.isValid()) {
        const cRef<cTDLNode> node = SystemFunctions::theInstance()->queryDialog(target);
        if (node.GetPtr()) caption = node->GetCaption();
    }
    m_sButtonText = "Gehe zu: " + caption;
    return m_sButtonText;
}

void ADL_ButtonControl::press(int row) {
    doValidation(row, VT_ALL);
    for (ADL_Action* action : m_actions) action->execute();
    cDlgParam request(kPressSender);
    getDestDlgParam(request);
    const GotoNavigation::GotoRepresentation target = destination(row);
    if (!target.isValid()) return;
    // The leave checks of the jump see which button left the dialog.
    GlobalDMIVariable::theInstance()->getDMIVariable()->redefineValue(kPressedButtonVariable, DataType(getName()));
    SystemFunctions::theInstance()->gotoDialogAsync(target, true);
}

namespace {
// Whether the navigation finds a visible and available node for the target;
// unset when it finds none.
std::optional<bool> reachable(const GotoNavigation::GotoRepresentation& target) {
    const cRef<cTDLNode> node = SystemFunctions::theInstance()->queryDialog(target);
    if (!node.GetPtr()) return std::nullopt;
    return node->IsVisible() && node->IsAvailable();
}

std::string secondPerson(std::string text) {
    // Each ".(0)", in any letter case, becomes ".(1)", and the search resumes after the
    // replacement. Example: "a.(0).b.(0)" gives "a.(1).b.(1)".
    for (int at = StringFunctions::findNoCase(text, ".(0)"); at >= 0; at = StringFunctions::findNoCase(text, ".(0)", at + 4))
        text.replace(static_cast<std::size_t>(at), 4, ".(1)");
    return text;
}
}  // namespace

void ADL_ButtonControl::traceInformation(cTDLNode* node, std::string& text, int level) {
    ADL_StaticControl::traceInformation(node, text, level);
    // Only a visible button of a real dialog, outside a table and with a destination, is checked,
    // because a table button's target depends on its row.
    if (!m_pDlgMan || isVirtualDialog() || !isVisible() || getTableControl() || !m_pDestDlgInfo || !node) return;
    const GotoNavigation::ExecuteContext context(GlobalDMIVariable::theInstance()->getDMIVariable(),
                                                 node->GetDMSelectNode());
    const GotoNavigation::GotoRepresentation target = m_pDestDlgInfo->getGotoRep(context);
    // A target that does not resolve is the expression's fault, not the navigation's.
    if (!target.isValid()) return;
    const std::string source = target.getSourceString();
    // A target for which the navigation finds no node counts as unreachable.
    bool found = reachable(target).value_or(false);
    if (StringFunctions::containsNoCase(source, ".(0)")) {
        const GotoNavigation::GotoRepresentation second(secondPerson(source), context);
        // The second-person result replaces the first only when its target is valid and the
        // navigation finds a node for it; otherwise the first result stands.
        if (second.isValid())
            if (const std::optional<bool> secondFound = reachable(second)) found = *secondFound;
    }
    if (!found) appendFinding(text, w1252(" Fehler: Ziel für Schalter nicht verfügbar: "), ", GotoExpression: " + source);
}
