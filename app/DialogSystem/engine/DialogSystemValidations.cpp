// The open rules of every dialog collected for the tax checker, and the
// already-shown marks of the warnings and information of the shown dialog.

#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/controls/ADL_ContainerControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DataType.h"

namespace {

const char* const kInspectorTable = cszInspectorValidationsPath;

// A null text is evaluated as an empty expression. The evaluation uses the given data node and
// dialog variables against the data manager's schema.
DataType evaluate(const char* text, Node* node, DMIVariable* variables) {
    DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    return Expression(schema, node, variables, text ? text : "");
}

// Only a boolean true counts. Any other type, or false, is treated as not firing.
bool isTrue(const DataType& value) { return value.getType() == DataType::BOOL && value.getBool(); }

NodeTable* inspectorTable() {
    return dynamic_cast<NodeTable*>(cDataManagement::theInstance()->GetNode(NDX(kInspectorTable)));
}

// A missing table counts as zero rows, so row numbering still starts from 1.
int rowCount(NodeTable* table) { return table ? table->count() : 0; }

}  // namespace

const char* const DialogSystem::kInspectorTablePath = kInspectorTable;

// Each row written into the checker table describes one firing rule. Dialogs are read into a
// temporary tree.
void DialogSystem::searchValidations(cTDLNode* node) {
    NodeTable* table = inspectorTable();
    setShowMessage(false);
    if (!node || node->GetDialogId() == 0) return;
    readingLoad(node, [&](ADL_Control* root) {
        if (Node* data = node->GetDMSelectNode()) {
            const std::string key = data->getVQName().asString() + root->getName();
            // The key joins the data node's name and the dialog's name, so a dialog is listed once
            // per data node while m_searchedDialogs keeps its entries. Without a select node there
            // is no deduplication.
            if (!m_searchedDialogs.insert(key).second) return;
        }
        ADL_DialogControl* dialog = getDialog(root);
        // The root's own rules are listed here, because the walk below only visits children. The
        // row count is read again each time, so new rows follow the existing ones.
        searchValidationsInControl(root, table, rowCount(table), node, dialog);
        searchValidationsInControls(root->getChilds(), table, rowCount(table), node, dialog);
    });
}

// Only container controls are listed. rows is refreshed from the table after each child, so nested
// calls number from the real count. Returns 1 whenever controls is non-null.
int DialogSystem::searchValidationsInControls(ADL_Control** controls, NodeTable* table, int rows, cTDLNode* node,
                                              ADL_DialogControl* dialog) {
    if (!controls) return 0;
    for (ADL_Control** child = controls; *child; ++child) {
        // The rules of plain fields are checked when they are committed.
        if (dynamic_cast<ADL_ContainerControl*>(*child)) searchValidationsInControl(*child, table, rows, node, dialog);
        rows = rowCount(table);
        if ((*child)->getChilds()) searchValidationsInControls((*child)->getChilds(), table, rows, node, dialog);
    }
    return 1;
}

// Adds one row per rule whose condition is true, and returns true if any of those rows is an
// error, warning or information. resetGroupIndex runs on every call that has a table, even one
// that then lists nothing.
bool DialogSystem::searchValidationsInControl(ADL_Control* control, NodeTable* table, int rows, cTDLNode* node,
                                              ADL_DialogControl* dialog) {
    if (!table) return false;
    resetGroupIndex();
    if (!control || m_currentRequest.Virtual || !control->isVisible() || control->isGrey()) return false;
    ADL_Validation** rules = control->getValidations();
    if (!rules || !*rules || !node) return false;
    Node* data = node->GetDMSelectNode();
    DMIVariable* variables = dialog ? dialog->getDMIVariables() : nullptr;
    bool listedKnownKind = false;
    for (ADL_Validation** each = rules; *each; ++each) {
        ADL_Validation* rule = *each;
        if (!isTrue(evaluate(rule->m_szCondition, data, variables))) continue;
        const DataType listing = evaluate(rule->m_szShowInInspect, data, variables);
        // Only an explicit boolean false hides a firing rule from the checker; any other result of
        // the listing expression keeps it.
        if (listing.getType() == DataType::BOOL && !listing.getBool()) continue;

        const DataType title = evaluate(rule->m_sTitle.c_str(), data, variables);
        const DataType message = evaluate(rule->m_szMessage, data, variables);
        // Rows are numbered after the current count: with 3 rows in the table, the next is created
        // as 4. A create result of 0 ends the listing for this control.
        const std::uint16_t number = table->create(static_cast<std::uint16_t>(++rows));
        Node* row = number ? table->getNodeNum(number) : nullptr;
        if (!row) break;
        const auto put = [row](const char* field, const DataType& value) { row->set(value, NDX(field), 0); };
        put("DialogName", DataType(control->getRoot()->getName()));
        put("DialogCaption", DataType(control->getRoot()->getCaption()));
        put("TDLCaption", DataType(node->GetCaption()));
        // The tree path is only written when the node's parent itself has a parent.
        if (cRef<cTDLNode> parent = node->GetParent(); parent.GetPtr() && parent->GetParent().GetPtr())
            put("TDLPath", DataType(parent->GetTreePath()));
        put("GotoRep", DataType(makeGotoText(node->GetSex(), node->GetTDLPath(), nullptr)));
        put("ValidationType", DataType(static_cast<int>(rule->getValType())));
        // The title falls back to the rule's raw title text, and the message to a single space,
        // when their expressions do not give a string.
        put("ValidationTitle", DataType(title.getType() == DataType::STRING ? title.getString() : rule->m_sTitle));
        put("ValidationText",
            DataType(message.getType() == DataType::STRING ? message.getString() : std::string(" ")));
        put("NodeAsText", DataType(data ? data->getVQName().asString() : std::string()));
        put("Person", DataType(static_cast<int>(node->GetSex())));
        put("Noticed", DataType(rule->getIsAlreadyShown()));
        // Each of the rule's gotos becomes a link row numbered from 1. A caption that does not
        // evaluate to a string is stored as empty.
        if (auto* links = dynamic_cast<NodeTable*>(row->getNode(NDX("LinkList")))) {
            const GotoNavigation::ExecuteContext context(getGlobalDMIVariable(), data);
            for (int i = 0; i < rule->getGotoCount(); ++i) {
                const std::uint16_t linkNumber = links->create(static_cast<std::uint16_t>(i + 1));
                Node* link = linkNumber ? links->getNodeNum(linkNumber) : nullptr;
                if (!link) break;
                const DataType caption = evaluate(rule->getGotoRepCaptionExpression(i).c_str(), data, variables);
                link->set(DataType(caption.getType() == DataType::STRING ? caption.getString() : std::string()),
                          NDX("Caption"), 0);
                link->set(DataType(rule->getGotoRep(i, context).getSourceString()), NDX("GotoRep"), 0);
            }
        }
        const eValidationType type = rule->getValType();
        if (type == VT_ERROR || type == VT_INFORMATION || type == VT_WARNING) listedKnownKind = true;
    }
    return listedKnownKind;
}

// Only information and warning rules whose condition is true now are marked; errors are never
// marked. The root is done first, then every logical group, after resetGroupIndex starts the group
// iteration over.
void DialogSystem::markHintsAndWarningsAsRead() {
    if (!m_pLoadedRoot || m_currentRequest.Virtual) return;
    DMIVariable* variables = m_pDialogControl ? m_pDialogControl->getDMIVariables() : nullptr;
    const auto mark = [this, variables](ADL_Control* control) {
        ADL_Validation** rules = control->getValidations();
        if (!control->isVisible() || control->isGrey() || !rules) return;
        for (ADL_Validation** each = rules; *each; ++each) {
            const eValidationType type = (*each)->getValType();
            if (type != VT_INFORMATION && type != VT_WARNING) continue;
            if (isTrue(evaluate((*each)->m_szCondition, m_pDlgSelectNode, variables))) (*each)->setIsAlreadyShown(true);
        }
    };
    mark(m_pLoadedRoot);
    resetGroupIndex();
    for (ADL_Control* group = getNextLogGroupCtrl(); group; group = getNextLogGroupCtrl()) mark(group);
}

void DialogSystem::markHintsAndWarningsAsUnRead() {
    // Clears the shown-marks kept as metadata on the selected data node. The per-rule flags set in
    // markHintsAndWarningsAsRead are not touched here.
    if (m_pDlgSelectNode) m_pDlgSelectNode->setMeta("ValidationsAlreadyShown", DataType(std::string()));
}

// The rule to follow is the root's presented validation, or else the first direct child that has
// one. Only that rule's first goto is used, and an invalid target leaves the dialog where it is.
void DialogSystem::executeValidationGoto() {
    if (!m_pLoadedRoot) return;
    ADL_Validation* fired = m_pLoadedRoot->getPresValidation();
    for (ADL_Control** child = m_pLoadedRoot->getChilds(); !fired && child && *child; ++child)
        fired = (*child)->getPresValidation();
    if (!fired) return;
    const GotoNavigation::ExecuteContext context(getGlobalDMIVariable(), m_pDlgSelectNode);
    const GotoNavigation::GotoRepresentation& target = fired->getGotoRep(0, context);
    if (!target.isValid()) return;
    SystemFunctions::theInstance()->gotoDialog(target, false);
    updateValidationPreviewWindow();
}
