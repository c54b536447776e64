/*
 * Radio items read their parent's data source below the dialog node as an integer, and an item is
 * selected when that integer equals its radio value. In a virtual dialog shown by default, the
 * parent's default expression is used instead, and a radio group caches the matching default.
 * Choosing an item stores its radio value under an undo label built from its caption; a failed
 * write is reported and the stored value is shown again.
 */
#include "app/DialogSystem/kinds/ADL_RadioControls.h"

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

namespace {

// The integer an item compares with: a boolean counts as 0 or 1; any other
// kind is no integer at all.
DataType asInteger(const DataType& value) {
    // Booleans become 1 or 0, so an item with radio value 1 is selected when a boolean node is
    // true.
    if (value.getType() == DataType::BOOL) return DataType(value.getBool() ? 1 : 0);
    if (value.getType() == DataType::INT) return value;
    return DataType();
}

}  // namespace

void ADL_RadioGroupControl::setValidateForSubctrls(bool on) {
    // Children that are not radio items are skipped.
    for (ADL_Control* child : children())
        if (auto* item = dynamic_cast<ADL_RadioItemControl*>(child)) item->setValidate(on);
}

ADL_RadioItemControl::ADL_RadioItemControl() { setTabStop(true); }

ADL_RadioItemControl::ADL_RadioItemControl(DialogSystem* engine) : ADL_BoundControl(engine) { setTabStop(true); }

DataType ADL_RadioItemControl::getControlData() {
    loadDmValue();
    return m_value;
}

std::string ADL_RadioItemControl::getDisplayValue() {
    const DataType value = getControlData();
    // The value is reloaded from the node on every call: a node holding 2 shows "1" only on the
    // item whose radio value is 2.
    const bool chosen = value.getType() == DataType::INT && value.getLong() == getwRadioReturn();
    return chosen ? "1" : "0";
}

HelpTopic ADL_RadioItemControl::getHelpTopic() {
    return group() ? group()->getHelpTopic() : ADL_BoundControl::getHelpTopic();
}

bool ADL_RadioItemControl::isModified() { return group() && group()->isModified(); }

void ADL_RadioItemControl::takeGroupDataSource() {
    if (group()) m_szDataSource = group()->getszDataSource();
}

void ADL_RadioItemControl::loadDmValue() {
    ADL_Control* owner = group();
    // The default is used only under a parent that is visible by default, or when neither the item
    // nor its parent has a visibility expression.
    const bool defaultShown = owner && (owner->isVisByDefault() || (!m_szVisible && !owner->getszVisible()));
    if (isVirtualDialog() && defaultShown) {
        loadDefault();
        return;
    }
    takeGroupDataSource();
    Node* dialogNode = engineDialogNode();
    // On this and the following failures, the value and selection from the last successful load
    // remain.
    if (!dialogNode) return;
    m_pBoundNode = resolveDataSource(dialogNode);
    if (!m_pBoundNode) {
        showInternalError(EC_NODE_NOT_FOUND, std::string());
        return;
    }
    if (m_pBoundNode->getType() == DataType::INVALID) {
        showInternalError(EC_INVALID, std::string());
        return;
    }
    m_value = asInteger(m_pBoundNode->get());
    m_bValuePresent = m_value.valid();
    m_bSelected = m_bValuePresent && m_value.getLong() == getwRadioReturn();
    if (!m_bValuePresent) showInternalError(EC_WRONG_TYPE, std::string());
}

void ADL_RadioItemControl::loadDefault() {
    ADL_Control* owner = group();
    const char* expression = owner->getszDefVisible();
    // Only a radio group remembers the default an item found; under any
    // other parent the default is computed afresh.
    auto* radioGroup = dynamic_cast<ADL_RadioGroupControl*>(owner);
    if (!expression) {
        m_value = DataType(0);
    } else if (radioGroup && radioGroup->getCachedDefault() != 0) {
        m_value = DataType(static_cast<int>(radioGroup->getCachedDefault()));
    } else {
        // A default of any other kind than integer or boolean is invalid.
        m_value = asInteger(evaluateSafely(expression, cDataManagement::theInstance()->GetRoot()));
        // An invalid default leaves the item without a present value.
        if (!m_value.valid()) return;
        // Only the matching item caches the default: a default of 3 is stored by the item with
        // radio value 3, and later items reuse it.
        if (radioGroup && m_value.getLong() == getwRadioReturn()) radioGroup->setCachedDefault(getwRadioReturn());
    }
    m_bValuePresent = true;
}

bool ADL_RadioItemControl::validate(int, eValidationType) {
    if (!m_bValidate) return true;
    // The item's radio value becomes its value before the write, whatever the node held.
    m_value = DataType(static_cast<int>(getwRadioReturn()));
    if (!isModified()) return true;
    if (isVirtualDialog()) createLastVirtuelDlg();
    try {
        saveDmValue();
    } catch (const std::exception&) {
        // The choice did not reach the tax data: say so, and let the items
        // show what is stored.
        showInternalError(EC_NODE_NOT_FOUND, std::string());
        showStoredValue();
        return false;
    }
    return true;
}

void ADL_RadioItemControl::showStoredValue() {
    loadDmValue();
    if (group() && group()->getUIInterface()) group()->getUIInterface()->notifyValueChanged();
    if (UI_Interface* widget = getUIInterface()) widget->notifyValueChanged();
}

void ADL_RadioItemControl::saveDmValue() {
    // In a virtual dialog the node is resolved only at this point, and the request is then marked
    // as not virtual.
    if (isVirtualDialog()) {
        takeGroupDataSource();
        Node* dialogNode = engineDialogNode();
        if (!dialogNode) return;
        m_pBoundNode = resolveDataSource(dialogNode);
        // From now on the dialog shows a real record.
        m_pDlgMan->getCurrentRequest().Virtual = false;
    }
    if (!m_pBoundNode) return;
    // A boolean node gets true for any non-zero radio value, so 2 is stored as true.
    if (m_pBoundNode->getType() == DataType::BOOL) m_value = DataType(m_value.getLong() != 0);
    storeBoundValue(w1252("Auswählen: ") + getCaption());
}
