/*
 * Implements the check box. loadDmValue reads the bool from the bound node, or from the default
 * when no node is read. validate turns the entered text into a bool, runs the rules and writes
 * only a change. saveDmValue stores the value with a step description. m_bChecked mirrors the last
 * bool read or entered, and the display value follows it.
 */
#include "app/DialogSystem/kinds/ADL_CheckBoxControl.h"

#include "app/Core/MacSystemException.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QString>

ADL_CheckBoxControl::ADL_CheckBoxControl() {
    setTabStop(true);
    setDefaultValue("0");
}

ADL_CheckBoxControl::ADL_CheckBoxControl(DialogSystem* engine) : ADL_BoundControl(engine) {
    setTabStop(true);
    setDefaultValue("0");
}

void ADL_CheckBoxControl::loadDmValue() {
    if (!readsNode()) {
        // Without a node to read, the default expression gives the value, or false when there is
        // none; a default that is not a bool leaves m_bChecked unchanged.
        m_value = m_szDefVisible ? evaluateDefault() : DataType(false);
        if (m_value.getType() == DataType::BOOL) m_bChecked = m_value.getBool();
        return;
    }
    ADL_BoundControl::loadDmValue();
    if (!(m_szDataSource && *m_szDataSource)) {
        showInternalError(EC_NODE_NOT_FOUND, std::string());
        return;
    }
    if (!m_pBoundNode) return;
    // A read-only box passes this type check, but a value that is not a bool is still reported
    // below.
    if (m_pBoundNode->getType() != DataType::BOOL && !isReadonly()) {
        showInternalError(EC_WRONG_TYPE, std::string());
        return;
    }
    m_value = m_pBoundNode->get();
    if (m_value.getType() == DataType::BOOL) {
        m_bValuePresent = true;
        m_bChecked = m_value.getBool();
    } else {
        m_bValuePresent = false;
        showInternalError(EC_WRONG_TYPE, std::string());
    }
}

DataType ADL_CheckBoxControl::getControlData() {
    try {
        loadDmValue();
        if (Node* source = getSourceNode()) m_value = source->get();
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return m_value;
}

std::string ADL_CheckBoxControl::getDisplayValue() {
    getControlData();
    return m_bChecked ? "1" : "0";
}

bool ADL_CheckBoxControl::preValidate(const char* text, int) {
    setEnteredText(text ? text : "");
    return true;
}

bool ADL_CheckBoxControl::validate(int row, eValidationType kinds) {
    const char* entered = getEnteredText() ? getEnteredText() : "";
    const bool checked = QString::compare(Encoding::toQString(entered), QStringLiteral("1"), Qt::CaseInsensitive) == 0;
    m_value = DataType(checked);
    m_bChecked = checked;
    publishVariable("self", m_value);
    if (!executeValidation(kinds)) return false;
    // m_sDefaultValue holds the last committed text, so committing the same text again writes
    // nothing after the rules have run; entering "1" twice writes once.
    if (m_sDefaultValue == entered) return true;
    if (row == -1)
        saveDmValue();
    else
        saveValueToDm(row, checked);
    setDefaultValue(entered);
    return true;
}

void ADL_CheckBoxControl::saveDmValue() {
    const std::string description = (m_bChecked ? w1252("Auswählen: ") : w1252("Abwählen: ")) + getCaption();
    storeBoundValue(description);
}
