/*
 * Implements the combo box over a list that an expression builds anew each time; an entry is a
 * plain value or a pair of a value and its shown text. preValidate checks typed text against the
 * list and substitutes the entry's spelling. validate turns the committed "text;index" into the
 * entry's key, its 1-based position or the text itself, then writes a change. loadDmValue and
 * getDisplayValue go the other way, from the node's value to the index and text. The list observer
 * is renewed at init and on connecting.
 */
#include "app/DialogSystem/kinds/ADL_ComboBoxControl.h"

#include "app/Core/DataManagement.h"
#include "app/Core/MacSystemException.h"
#include "app/DialogSystem/controls/ADL_ExpressionObserver.h"
#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_PreValidationTopics.h"
#include "base/StringFunctions.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace {

// The text before the last ";" and the entry index after it. A typed text
// has no ";" and is all text; a text that starts with its only ";" names
// nothing.
struct CommittedText {
    std::string text;
    std::string index;
};

CommittedText splitCommitted(const char* entered) {
    const std::string whole = entered ? entered : "";
    // Example: "Red;2" gives "Red" and "2"; "a;b;3" splits at the last ";" into "a;b" and "3";
    // ";4" gives "" and "4".
    const std::size_t separator = whole.rfind(';');
    if (separator == std::string::npos) return {whole, std::string()};
    if (separator == 0) return {std::string(), whole.substr(1)};
    return {whole.substr(0, separator), whole.substr(separator + 1)};
}

bool isPair(const DataType& entry) { return entry.getType() == DataType::CONTAINER && entry.size() >= 2; }

bool isList(const DataType& list) { return list.getType() == DataType::CONTAINER && list.size() > 0; }

// The 1-based position of the entry whose text is the text, letter case
// aside; 0 for none.
int findEntry(const DataType& list, const std::string& text) {
    if (!isList(list)) return 0;
    const DMContainerType entries = list.getContainer();
    for (int position = 1; position <= entries.size(); ++position)
        if (StringFunctions::compareNoCase(ADL_ComboBoxControl::entryText(entries.getConstRef(position)), text) == 0)
            return position;
    return 0;
}

}  // namespace

ADL_ComboBoxControl::ADL_ComboBoxControl() { setTabStop(true); }

ADL_ComboBoxControl::ADL_ComboBoxControl(DialogSystem* engine) : ADL_BoundControl(engine) { setTabStop(true); }

ADL_ComboBoxControl::~ADL_ComboBoxControl() = default;

// --- the list ------------------------------------------------------------------

std::string ADL_ComboBoxControl::entryText(const DataType& entry) {
    const DataType shown = isPair(entry) ? entry.getContainer().getConstRef(2) : entry;
    return shown.asString(false, 2);
}

// There are three ways to match: a pair's first element equals the value, a plain entry has the
// value's type and equals it, or the value is an int equal to the position. So the value 2 matches
// the second entry whatever its key.
bool ADL_ComboBoxControl::entryMatches(const DataType& entry, int position, const DataType& value) {
    if (isPair(entry) && entry.getContainer().getConstRef(1) == value) return true;
    if (!isPair(entry) && entry.getType() == value.getType() && entry == value) return true;
    return value.getType() == DataType::INT && value.getInt() == position;
}

int ADL_ComboBoxControl::findEntryPosition(const DataType& list, const std::string& text) {
    return findEntry(list, text);
}

DataType ADL_ComboBoxControl::entryValue(const DataType& entry, int position) {
    // A pair with a valid key commits the key; otherwise the 1-based position is committed, so a
    // plain list stores 1, 2, 3.
    const bool keyed = isPair(entry) && entry.getContainer().getConstRef(1).getType() != DataType::INVALID;
    return keyed ? entry.getContainer().getConstRef(1) : DataType(position);
}

DataType ADL_ComboBoxControl::buildStringList() {
    const char* expression = m_pComboInfo && m_pComboInfo->m_szListItems ? m_pComboInfo->m_szListItems : "";
    Node* base = engineDialogNode();
    if (!base) base = cDataManagement::theInstance()->GetRoot();
    return evaluateSafely(expression, base);
}

void ADL_ComboBoxControl::watchList() {
    Node* dialogNode = engineDialogNode();
    if (!m_pComboInfo || !m_pComboInfo->m_szListItems || !dialogNode) return;
    // The old observer is destroyed before the new one is built. An early return, caused by no
    // list or no dialog node, keeps the old observer.
    m_pListItemsObserver.reset();
    m_pListItemsObserver = std::make_unique<ADL_ListItemsExpressionObserver>(this, m_pComboInfo->m_szListItems,
                                                                              dialogNode, getDialogVariables());
}

void ADL_ComboBoxControl::initCtrl(bool insert) {
    watchList();
    ADL_BoundControl::initCtrl(insert);
}

void ADL_ComboBoxControl::connectToDM() {
    ADL_BoundControl::connectToDM();
    watchList();
}

// --- loading -------------------------------------------------------------------

int ADL_ComboBoxControl::loadSelIndex() {
    // A virtual dialog with a default takes the default. A virtual dialog without one, or a
    // missing bound node, returns -1 and keeps the old value. Only a positive int counts as an
    // index.
    if (isVirtualDialog() && m_szDefVisible) {
        m_value = evaluateDefault();
    } else {
        if (isVirtualDialog() || !m_pBoundNode) return -1;
        m_value = m_pBoundNode->get();
    }
    m_bValuePresent = true;
    publishVariable("previous", m_value);
    return m_value.getType() == DataType::INT && m_value.getInt() > 0 ? m_value.getInt() : -1;
}

void ADL_ComboBoxControl::loadDmValue() {
    ADL_BoundControl::loadDmValue();
    // A missing node counts as an error only outside a table, when there is a dialog node; in a
    // table, clear binds the node for each row.
    if (!m_pBoundNode && !getTableControl() && engineDialogNode()) {
        showInternalError(EC_NODE_NOT_FOUND, std::string());
        m_bValuePresent = false;
        return;
    }
    if (!isList(buildStringList())) {
        m_bValuePresent = false;
        return;
    }
    m_bValuePresent = true;
    const int index = loadSelIndex();
    m_nSelIndex = static_cast<std::int16_t>(index == -55 ? -1 : index);
}

DataType ADL_ComboBoxControl::getControlData() {
    try {
        loadDmValue();
        loadSelIndex();
        if (Node* source = getSourceNode()) m_value = source->get();
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return m_value;
}

std::string ADL_ComboBoxControl::getDisplayValue() {
    const DataType value = getControlData();
    if (value.getType() == DataType::INVALID) return std::string();
    const DataType list = buildStringList();
    if (!isList(list)) return std::string();
    const DMContainerType entries = list.getContainer();
    for (int position = 1; position <= entries.size(); ++position)
        if (entryMatches(entries.getConstRef(position), position, value)) return entryText(entries.getConstRef(position));
    return std::string();
}

std::uint16_t ADL_ComboBoxControl::heightAt(int dotsPerInch) {
    // Eight points at the given resolution, plus one: at 96 dpi, 8*96/72 is 10 in integer
    // division, so the height is 11.
    return static_cast<std::uint16_t>(8 * dotsPerInch / 72 + 1);
}

std::uint16_t ADL_ComboBoxControl::getHeight() {
    if (QWidget* active = QApplication::activeWindow()) return heightAt(active->logicalDpiY());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return heightAt(screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96);
}

// --- committing ----------------------------------------------------------------------

int ADL_ComboBoxControl::clear(const char* text, int row) {
    // In a table, the row's record (named row+1) rebinds m_pBoundNode. The value becomes that
    // node's default, or the text when there is no node. The result is always -1.
    if (row >= 0) {
        if (!m_pTableNode) return -1;
        Node* record = m_pTableNode->getNode(NDX(std::to_string(row + 1)));
        m_pBoundNode = record ? resolveDataSource(record) : nullptr;
    }
    m_value = m_pBoundNode ? m_pBoundNode->getDefaultValue() : DataType(std::string(text ? text : ""));
    return -1;
}

bool ADL_ComboBoxControl::preValidate(const char* text, int row) {
    if (isReadonly()) return true;
    setEnteredText(text ? text : "");
    const CommittedText committed = splitCommitted(getEnteredText());
    // An empty text, which includes "" and ";4", clears the box and is accepted.
    if (committed.text.empty()) {
        clear(committed.text.c_str(), row);
        return true;
    }
    const DataType list = buildStringList();
    if (const int position = findEntry(list, committed.text)) {
        std::string entered = getEnteredText();
        // Each occurrence of the typed text is replaced by the entry's spelling, so "red;2"
        // becomes "Red;2" when the entry reads "Red".
        StringFunctions::replaceAll(entered, committed.text, entryText(list.getContainer().getConstRef(position)));
        setEnteredText(entered.c_str());
        return true;
    }
    setPreValidation(new ADL_PreValidation(cszValKeinListenElement, committed.text.c_str()));
    return false;
}

bool ADL_ComboBoxControl::validate(int row, eValidationType kinds) {
    const char* entered = getEnteredText() ? getEnteredText() : "";
    const CommittedText committed = splitCommitted(entered);
    if (m_sDefaultValue == entered) return true;
    if (m_value.valid()) publishVariable("previous", m_value);
    m_nSelIndex = static_cast<std::int16_t>(std::atoi(committed.index.c_str()));

    // A negative index leaves an invalid value, which skips the rules and the write. atoi of an
    // absent index is 0, so typed text falls through to the list.
    if (m_nSelIndex < 0) {
        m_value = DataType();
    } else if (committed.text.empty()) {
        clear(committed.text.c_str(), row);
    } else {
        const DataType list = buildStringList();
        const int position = findEntry(list, committed.text);
        // Text found in no entry is kept as a string value.
        if (position == 0) {
            m_value = DataType(committed.text);
        } else {
            m_value = entryValue(list.getContainer().getConstRef(position), position);
        }
    }
    if (m_value.valid()) {
        publishVariable("self", m_value);
        if (!executeValidation(kinds)) return false;
        // An empty entry is written only when a text was committed before, so clearing a box that
        // is already empty writes nothing.
        if (*entered || !m_sDefaultValue.empty()) {
            if (row == -1)
                saveDmValue();
            else
                saveValueToDm(row, static_cast<int>(m_nSelIndex));
        }
    }
    setDefaultValue(entered);
    return true;
}

void ADL_ComboBoxControl::saveDmValue() {
    if (!m_pBoundNode || !m_value.valid()) return;
    const DataType value = m_value;
    const StoreResult result = storeValue(m_pBoundNode, value, m_wTabId, -1, -1);
    // A refused store reports a missing node; only a stored value adds a step description with the
    // display text.
    if (result == StoreResult::Refused) showInternalError(EC_NODE_NOT_FOUND, std::string());
    if (result != StoreResult::Stored) return;
    describeLastStep(w1252("Auswählen: ") + getDisplayValue());
}
