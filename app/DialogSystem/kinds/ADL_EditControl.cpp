/*
 * A free-text field bound to a data-model node: loadDmValue takes the value from the node or from
 * the default expression, preValidate keeps the typed text and checks its length, and validate
 * turns that text into the value through the filter, runs the rules and stores it. setTextLen runs
 * on every load, so the check in preValidate uses the precision record's current limit.
 */
#include "app/DialogSystem/kinds/ADL_EditControl.h"

#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_PreValidationTopics.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/Core/MacSystemException.h"
#include "datamodel/model/Node.h"

#include <cstring>

ADL_EditControl::ADL_EditControl() { setTabStop(true); }

ADL_EditControl::ADL_EditControl(DialogSystem* engine) : ADL_BoundControl(engine) { setTabStop(true); }

int ADL_EditControl::setTextLen() {
    // Without a precision record the limit keeps its last value, 0 at first, which means no limit.
    if (m_pPrecision) m_nMaxTextLen = static_cast<std::uint32_t>(m_pPrecision->getMaxSignNum());
    return static_cast<int>(m_nMaxTextLen);
}

void ADL_EditControl::loadDmValue() {
    setTextLen();
    if (!readsNode()) {
        m_value = m_szDefVisible ? evaluateDefault() : DataType(std::string());
        // Only a usable, non-empty default counts as a present value; an empty string leaves the
        // flag as it was.
        if (m_value.valid() && !m_value.isEmptyString()) m_bValuePresent = true;
        return;
    }
    ADL_BoundControl::loadDmValue();
    if (!m_pBoundNode) return;
    if (m_szDataSource && m_pBoundNode->getType() == DataType::INVALID) {
        showInternalError(EC_INVALID, std::string());
        return;
    }
    m_value = m_pBoundNode->get();
    // An unreadable node value becomes the empty string, so the field shows an empty text and not
    // an invalid value.
    if (!m_value.valid())
        m_value = DataType(std::string());
    else
        m_bValuePresent = true;
}

DataType ADL_EditControl::getControlData() {
    // Errors while loading are swallowed; the result is then whatever m_value held when the error
    // came.
    try {
        loadDmValue();
        if (Node* source = getSourceNode()) {
            const DataType stored = source->get();
            if (stored.valid()) m_value = stored;
        }
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return m_value;
}

std::string ADL_EditControl::getDisplayValue() {
    const DataType value = getControlData();
    return value.valid() ? value.asString(false, 2) : std::string();
}

bool ADL_EditControl::preValidate(const char* text, int) {
    if (isReadonly()) return true;
    setEnteredText(text ? text : "");
    // The length is checked only with a precision record, and only for text that differs from
    // m_sDefaultValue or for a multi-line field.
    const bool checked = m_pPrecision && (m_sDefaultValue != getEnteredText() || isMultiline());
    if (checked && m_nMaxTextLen != 0 && std::strlen(getEnteredText()) > m_nMaxTextLen) {
        auto* refusal = new ADL_PreValidation(cszValTextZuLang, getEnteredText());
        refusal->addParameter(DataType(static_cast<int>(m_nMaxTextLen)));
        setPreValidation(refusal);
        return false;
    }
    return true;
}

bool ADL_EditControl::setSelf() {
    m_value = applyFilter(DataType(std::string(getEnteredText() ? getEnteredText() : "")));
    return true;
}

bool ADL_EditControl::validate(int row, eValidationType kinds) {
    if (isReadonly() || !isModified()) return true;
    // The old value is published as "previous" before setSelf overwrites it.
    if (m_value.valid()) publishVariable("previous", m_value);
    setSelf();
    if (!executeValidation(kinds)) return false;
    if (row == -1)
        saveDmValue();
    else
        saveValueToDm(row, getEnteredText());
    setDefaultValue(getEnteredText());
    return true;
}

void ADL_EditControl::saveDmValue() { storeBoundValue(); }

void ADL_EditControl::loadValueFromDm(int) {}

void ADL_EditControl::saveValueToDm(int, const char*) {}
