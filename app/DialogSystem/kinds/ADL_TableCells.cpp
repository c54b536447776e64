// The cell kinds of input tables: each is its base kind bound to one record
// of the table; it loads the value of a row, shows its default on the
// new-record line and stores a value into its row's record, made first
// when the row is the new-record line.

#include "app/DialogSystem/kinds/ADL_TableControl.h"

#include "app/Core/DataManagement.h"
#include "app/Core/NavigationInterface.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/TableFocusSource.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <cmath>

namespace {

constexpr std::uint16_t kColumnCode = ADL_Control::typeCode('C', 'L');

// The alignment bits of the style word, else the kind's default.
int alignmentOr(ADL_Control& cell, int fallback) {
    const int own = (cell.getStyle() >> 13) & 3;
    return own != 0 ? own : fallback;
}

// A number for a node of whole numbers is cut to one: the node decides,
// as the new-record line knew nothing of it when the text was read.
DataType asNodeKind(const DataType& value, Node* node) {
    if (!node || node->getType() != DataType::INT || value.getType() != DataType::DOUBLE) return value;
    return DataType(static_cast<int>(std::trunc(value.getDouble())));
}

}  // namespace

// --- rows -----------------------------------------------------------------------------

NodeTable* TableCellRows::tableNodeOf(ADL_Control* cell) {
    // The table's own bound node comes first; otherwise the table's data source is resolved from
    // the engine's dialog node, and it counts only if it is a NodeTable.
    ADL_TableControl* table = cell ? cell->getTableControl() : nullptr;
    if (!table) return nullptr;
    if (NodeTable* bound = table->getTableNode()) return bound;
    return dynamic_cast<NodeTable*>(table->resolveDataSource(ADL_Control::engineDialogNode()));
}

// Gives null for a row outside the table's records. With 3 records, row 2 passes (3 > 3 is false)
// and row 3, the new-record line, gives null. The cell's data source is resolved relative to the
// record that recordOfRow maps to the row.
Node* TableCellRows::cellNode(ADL_Control* cell, int row) {
    NodeTable* table = tableNodeOf(cell);
    if (!table || row < 0 || row + 1 > table->count()) return nullptr;
    return cell->resolveDataSource(cell->getTableControl()->recordOfRow(table, row));
}

Node* TableCellRows::writableCellNode(ADL_Control* cell, int row) {
    // A record of a topic that does not exist yet cannot hold a row.
    if (ADL_Control::isVirtualDialog() || row < 0) return nullptr;
    NodeTable* table = tableNodeOf(cell);
    // On the new-record line, createDMRecordIfNec makes the record first, so the cellNode call
    // below finds it within the grown count.
    if (!table || !cell->getTableControl()->createDMRecordIfNec(row + 1, table)) return nullptr;
    return cellNode(cell, row);
}

bool TableCellRows::showsDefault(ADL_Control* cell, int row) {
    if (ADL_Control::isVirtualDialog()) return true;
    NodeTable* table = tableNodeOf(cell);
    // The default shows when there is no table, for a negative row, and for the new-record line.
    // With 3 records, row 3 shows the default.
    return !table || row < 0 || row + 1 > table->count();
}

void TableCellRows::focusCell(int& row, int& column) {
    // Both stay -1 when there is no engine or current control, or when the current control's
    // parent is not a TableFocusSource.
    row = -1;
    column = -1;
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    UI_Control* current = engine ? engine->getCurrentUIControl() : nullptr;
    if (auto* table = dynamic_cast<TableFocusSource*>(current ? current->getParentControl() : nullptr))
        table->getFocusCell(row, column);
}

ADL_BoundControl::StoreResult ADL_BoundControl::storeCellValue(int row, const DataType& value,
                                                               const std::string& description) {
    Node* node = TableCellRows::writableCellNode(this, row);
    // A row that cannot get a record is refused without an error message; only a refusal from
    // storeValue itself reports one.
    if (!node) return StoreResult::Refused;
    int focusRow = -1;
    int focusColumn = -1;
    TableCellRows::focusCell(focusRow, focusColumn);
    const StoreResult result =
        storeValue(node, value, getTableControl()->getTabId(), focusRow, focusColumn, description);
    if (result == StoreResult::Refused) showInternalError(EC_NODE_NOT_FOUND, std::string());
    return result;
}

// --- text ---------------------------------------------------------------------------------

ADL_TableEditControl::ADL_TableEditControl(ADL_EditControl& cellTemplate) { ADL_Control::operator=(cellTemplate); }

// The fallback 2 applies only when the style word has no alignment bits. For example, a style of
// 0x4000 gives (0x4000 >> 13) & 3 = 2 from the cell itself.
int ADL_TableEditControl::getHorAlign() { return alignmentOr(*this, 2); }

ADL_Control* ADL_TableEditControl::makeCell() { return new ADL_TableEditControl(static_cast<ADL_EditControl&>(*this)); }

void ADL_TableEditControl::loadValueFromDm(int row) {
    // setTextLen runs before any return, so it applies to the default line as well.
    setTextLen();
    if (TableCellRows::showsDefault(this, row)) {
        m_value = m_szDefVisible ? evaluateDefault() : DataType(std::string());
        return;
    }
    Node* node = TableCellRows::cellNode(this, row);
    m_value = node ? node->get() : DataType();
    // An invalid value from a missing node or an empty record shows as empty text; only a valid
    // value marks the value as present.
    if (!m_value.valid())
        m_value = DataType(std::string());
    else
        m_bValuePresent = true;
}

void ADL_TableEditControl::saveValueToDm(int row, const char* text) {
    // Without a data source nothing is stored. The filter is not run either.
    if (!m_szDataSource || !*m_szDataSource) return;
    // A null text is taken as empty.
    DataType value(std::string(text ? text : ""));
    // The filter sees the text as "self"; its result is stored.
    publishVariable("self", value);
    if (m_szFilter) value = evaluate(m_szFilter);
    storeCellValue(row, value);
}

bool ADL_TableEditControl::pasteText(int row, const std::string& text) {
    // Pre-validation has to pass before anything is stored. Any result other than Refused counts
    // as pasted.
    if (!doPreValidation(text.c_str(), row)) return false;
    DataType value(text);
    publishVariable("self", value);
    if (m_szFilter) value = evaluate(m_szFilter);
    return storeCellValue(row, value) != StoreResult::Refused;
}

// --- numbers ----------------------------------------------------------------------------------

ADL_TableEditNumControl::ADL_TableEditNumControl(ADL_EditNumControl& cellTemplate) {
    ADL_Control::operator=(cellTemplate);
    // The copy takes over the template's precision; initCtrl then reads the digits before and
    // after the point, and whether a sign is allowed, from that precision.
    initCtrl(false);
}

int ADL_TableEditNumControl::getHorAlign() { return alignmentOr(*this, 1); }

void ADL_TableEditNumControl::initCtrl(bool insert) {
    // Without a precision, the three fields keep what the template assignment gave them.
    if (m_pPrecision) {
        m_wPreDecPoint = static_cast<std::uint16_t>(m_pPrecision->getPreDecPoint());
        m_wPostDecPoint = static_cast<std::uint16_t>(m_pPrecision->getPostDecPoint());
        m_bSignedNumAllowed = m_pPrecision->signedNumAllowed();
    }
    ADL_BoundControl::initCtrl(insert);
}

bool ADL_TableEditNumControl::getIsInt() const {
    // A cell answers for itself; a template for its first row, whose cell
    // is built for the answer when it was not yet.
    if (rowListSize() == 0) return m_bIsInt;
    // cellAt(0) builds the first row's cell when it is not yet built; a null or non-numeric cell
    // answers false.
    const auto* first = dynamic_cast<const ADL_TableEditNumControl*>(const_cast<ADL_TableEditNumControl*>(this)->cellAt(0));
    return first && first->m_bIsInt;
}

void ADL_TableEditNumControl::getDmEuroValue(double& euro, double& other, int row) {
    // The row's cell answers. Without a cell, euro and other are left unchanged.
    if (ADL_Control* cell = cellAt(row)) cell->getDmEuroValue(euro, other);
}

void ADL_TableEditNumControl::loadValueFromDm(int row) {
    if (TableCellRows::showsDefault(this, row)) {
        // On the default line nothing is present and the value does not count as a whole number;
        // without a visible default the kind's empty value shows.
        m_value = m_szDefVisible ? evaluateDefault() : m_emptyValue;
        m_bValuePresent = false;
        m_bIsInt = false;
        return;
    }
    // Without a table, an error is shown and the previous value is kept.
    if (!TableCellRows::tableNodeOf(this)) {
        showInternalError(EC_WRONG_TYPE, std::string());
        return;
    }
    Node* node = TableCellRows::cellNode(this, row);
    m_value = node ? node->get() : DataType();
    // The value counts as present even when the node is missing and the value is empty.
    m_bValuePresent = true;
    m_bIsInt = m_value.getType() == DataType::INT;
}

void ADL_TableEditNumControl::saveValueToDm(int row, const char*) {
    // preValidate turned the text into the value: the grammar, the digit
    // limits, DM into euro, the cut to the places and the filter.
    storeCellValue(row, asNodeKind(m_value, TableCellRows::writableCellNode(this, row)));
}

bool ADL_TableEditNumControl::pasteText(int row, const std::string& text) {
    if (!doPreValidation(text.c_str(), row)) return false;
    // The number is cut to the node's kind exactly as on save, for example 3.7 to 3 and -2.5 to
    // -2.
    return storeCellValue(row, asNodeKind(m_value, TableCellRows::writableCellNode(this, row))) !=
           StoreResult::Refused;
}

// --- dates ------------------------------------------------------------------------------------

namespace {

// What the date kinds of a row load: the default on the new-record line,
// else the node's value.
template <class Cell>
void loadDateRow(Cell& cell, int row, const DataType& fallback, DataType& value) {
    // On the default line the fallback is the value. Without a table an error shows and the value
    // stays as it was.
    if (TableCellRows::showsDefault(&cell, row)) {
        value = fallback;
        return;
    }
    if (!TableCellRows::tableNodeOf(&cell)) {
        cell.showInternalError(ADL_Control::EC_WRONG_TYPE, std::string());
        return;
    }
    Node* node = TableCellRows::cellNode(&cell, row);
    value = node ? node->get() : DataType();
}

}  // namespace

ADL_TableEditDateControl::ADL_TableEditDateControl(ADL_EditDateControl& cellTemplate) {
    ADL_Control::operator=(cellTemplate);
}

int ADL_TableEditDateControl::getHorAlign() { return alignmentOr(*this, 2); }

void ADL_TableEditDateControl::loadValueFromDm(int row) {
    // Without a visible default the line shows the date built from DMDate(0u, 0u, 0u).
    loadDateRow(*this, row, m_szDefVisible ? defaultValue() : DataType(DMDate(0u, 0u, 0u)), m_value);
}

// preValidate parsed the text, completed the year and applied the filter.
void ADL_TableEditDateControl::saveValueToDm(int row, const char*) { storeCellValue(row, m_value); }

bool ADL_TableEditDateControl::pasteText(int row, const std::string& text) {
    // The && stops the store when pre-validation fails, so a rejected text changes nothing.
    return doPreValidation(text.c_str(), row) && storeCellValue(row, m_value) != StoreResult::Refused;
}

ADL_TableEditDateRangeControl::ADL_TableEditDateRangeControl(ADL_EditDateRangeControl& cellTemplate) {
    ADL_Control::operator=(cellTemplate);
}

int ADL_TableEditDateRangeControl::getHorAlign() { return alignmentOr(*this, 2); }

void ADL_TableEditDateRangeControl::loadValueFromDm(int row) {
    // The default line of a range always shows the empty range; a visible default is not consulted
    // here.
    loadDateRow(*this, row, emptyRange(), m_value);
}

void ADL_TableEditDateRangeControl::saveValueToDm(int row, const char*) { storeCellValue(row, m_value); }

bool ADL_TableEditDateRangeControl::pasteText(int row, const std::string& text) {
    return doPreValidation(text.c_str(), row) && storeCellValue(row, m_value) != StoreResult::Refused;
}

// --- check boxes --------------------------------------------------------------------------------

ADL_TableCheckBoxControl::ADL_TableCheckBoxControl(ADL_CheckBoxControl& cellTemplate) {
    ADL_Control::operator=(cellTemplate);
}

int ADL_TableCheckBoxControl::getHorAlign() { return alignmentOr(*this, 3); }

DataType ADL_TableCheckBoxControl::getControlData() {
    const DataType value = ADL_CheckBoxControl::getControlData();
    // Only a cell bound to a source node syncs its box. A value that is not a bool reads as
    // unchecked.
    if (getSourceNode()) m_bChecked = value.getType() == DataType::BOOL && value.getBool();
    return value;
}

void ADL_TableCheckBoxControl::loadValueFromDm(int row) {
    if (TableCellRows::showsDefault(this, row)) {
        // Without a visible default, the new-record line shows false, so the box is unchecked.
        m_value = m_szDefVisible ? evaluateDefault() : DataType(false);
        m_bChecked = m_value.getType() == DataType::BOOL && m_value.getBool();
        return;
    }
    Node* node = TableCellRows::cellNode(this, row);
    m_value = node ? node->get() : DataType();
    // An empty box of a record reads as unchecked; every record of a table
    // has its boxes empty until set, so it is no fault of the description.
    m_bValuePresent = m_value.getType() == DataType::BOOL;
    m_bChecked = m_bValuePresent && m_value.getBool();
}

void ADL_TableCheckBoxControl::saveValueToDm(int row, bool checked) {
    m_value = DataType(checked);
    m_bChecked = checked;
    // The description is the text of the step handed to storeValue: the select or deselect prefix
    // followed by the caption.
    const std::string description = (checked ? w1252("Auswählen: ") : w1252("Abwählen: ")) + getCaption();
    storeCellValue(row, m_value, description);
    // Reloading from the record makes the box and the flags follow what the record actually holds
    // after the store.
    loadValueFromDm(row);
}

bool ADL_TableCheckBoxControl::pasteText(int row, const std::string& text) {
    doPreValidation(text.c_str(), row);
    // Only the exact text "1" checks the box; any other text, including an empty one, unchecks it.
    const bool checked = text == "1";
    m_value = DataType(checked);
    m_bChecked = checked;
    const std::string description = (checked ? w1252("Auswählen: ") : w1252("Abwählen: ")) + getCaption();
    const bool stored = storeCellValue(row, m_value, description) != StoreResult::Refused;
    loadValueFromDm(row);
    return stored;
}

// --- selection lists ---------------------------------------------------------------------------------

ADL_TableComboBoxControl::ADL_TableComboBoxControl(ADL_ComboBoxControl& cellTemplate) {
    ADL_Control::operator=(cellTemplate);
}

int ADL_TableComboBoxControl::getHorAlign() { return alignmentOr(*this, 2); }

void ADL_TableComboBoxControl::loadValueFromDm(int row) {
    // The list is built anew on each load. A list counts only when it is a container with at least
    // one entry.
    const DataType list = buildStringList();
    const bool hasList = list.getType() == DataType::CONTAINER && list.size() > 0;
    if (TableCellRows::showsDefault(this, row)) {
        // On the default line, the default is evaluated only when there is a list to choose from;
        // otherwise the previous value stays.
        if (hasList && m_szDefVisible) m_value = evaluateDefault();
        m_bValuePresent = hasList;
        return;
    }
    // The table and the bound node are kept in members. A missing table returns silently, while a
    // missing record node is reported.
    m_pTableNode = TableCellRows::tableNodeOf(this);
    if (!m_pTableNode) return;
    m_pBoundNode = TableCellRows::cellNode(this, row);
    if (!m_pBoundNode) {
        showInternalError(EC_NODE_NOT_FOUND, std::string());
        return;
    }
    m_bValuePresent = hasList;
    if (hasList) m_value = m_pBoundNode->get();
}

void ADL_TableComboBoxControl::saveValueToDm(int row, int selIndex) {
    m_nSelIndex = static_cast<std::int16_t>(selIndex);
    // The selection index is kept even when nothing is stored. An invalid value stores nothing.
    if (!m_value.valid()) return;
    // Only a value actually Stored gets a step description; other non-refused results do not.
    if (storeCellValue(row, m_value) == StoreResult::Stored) describeLastStep(w1252("Auswählen: ") + getDisplayValue());
}

bool ADL_TableComboBoxControl::pasteText(int row, const std::string& text) {
    if (!doPreValidation(text.c_str(), row)) return false;
    if (text.empty()) {
        Node* node = TableCellRows::writableCellNode(this, row);
        // Empty text stores the node's own default value. It fails when the row gets no record.
        return node && storeCellValue(row, node->getDefaultValue()) != StoreResult::Refused;
    }
    const DataType list = buildStringList();
    const int position = findEntryPosition(list, text);
    // A found entry stores that entry's value; a position of 0 stores the pasted text itself.
    m_value = position ? entryValue(list.getContainer().getConstRef(position), position) : DataType(text);
    const bool stored = storeCellValue(row, m_value) != StoreResult::Refused;
    if (stored) describeLastStep(w1252("Auswählen: ") + getDisplayValue());
    return stored;
}

// --- buttons ----------------------------------------------------------------------------------------------

ADL_TableButtonControl::ADL_TableButtonControl() { setTabStop(true); }

ADL_TableButtonControl::ADL_TableButtonControl(ADL_ButtonControl& cellTemplate) {
    ADL_Control::operator=(cellTemplate);
}

std::string ADL_TableButtonControl::getDisplayValue() {
    ADL_Control* parent = getParentPtr();
    // Only a button directly under a column shows its caption; every other parent gives "...".
    if (parent && parent->getwTypeID() == kColumnCode) return getCaption();
    return "...";
}

bool ADL_TableButtonControl::validate(int, eValidationType) {
    // A button never rejects anything. Validating only marks it as modified.
    m_bModified = true;
    return true;
}

Node* ADL_TableButtonControl::getDestinationRecord(int row, bool forJump) {
    NodeTable* table = TableCellRows::tableNodeOf(this);
    if (!table) {
        if (m_pDlgMan) m_pDlgMan->showMessage(w1252("Keine Datasource für Tabelle"));
        return nullptr;
    }
    if (forJump) {
        // A jump first makes the record of the new-record line, then calls makeAllNodesClean for
        // every node.
        if (!getTableControl()->createDMRecordIfNec(row + 1, table)) return nullptr;
        cDataManagement::theInstance()->makeAllNodesClean();
    }
    Node* record = row >= 0 ? table->getNodeNum(static_cast<std::uint16_t>(row + 1)) : nullptr;
    // A negative row or a missing record falls back to the table node itself.
    return record ? record : table;
}

std::string ADL_TableButtonControl::getButtonText(int row) {
    ADL_TableControl* table = getTableControl();
    NodeTable* tableNode = TableCellRows::tableNodeOf(this);
    // The row's record, or for a negative row or a missing record the engine's dialog node, is the
    // context of the expression and of the jump.
    Node* record = tableNode && row >= 0 ? tableNode->getNodeNum(static_cast<std::uint16_t>(row + 1)) : nullptr;
    Node* selected = record ? record : engineDialogNode();
    // Every return also stores the text in m_sButtonText.
    if (!table || !selected) return m_sButtonText = std::string();
    if (m_szToolTip && *m_szToolTip) {
        DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
        // The tooltip expression, evaluated on the selected node, gives the text. A result that is
        // not a string is reported, and the text is empty.
        const DataType text = Expression(schema, selected, getDialogVariables(), m_szToolTip);
        if (text.getType() == DataType::STRING) return m_sButtonText = text.getString();
        showInternalError(EC_EXPRESSION, m_szToolTip);
        return m_sButtonText = std::string();
    }
    std::string caption = "...";
    SystemFunctions* system = SystemFunctions::theInstance();
    NavigationInterface* navigation = system ? system->getNavigationInterface() : nullptr;
    if (DestDlgInfo* destination = getDestDlgInfo(); destination && navigation && m_pDlgMan) {
        GotoNavigation::ExecuteContext context(m_pDlgMan->getGlobalDMIVariable(), selected);
        const GotoNavigation::GotoRepresentation& target = destination->getGotoRep(context);
        // Without a destination, a navigation interface, an engine, or a valid target, or when the
        // target's dialog is not found, the caption stays "...".
        if (target.isValid())
            if (cRef<cTDLNode> topic = navigation->queryDialog(target); topic.GetPtr()) caption = topic->GetCaption();
    }
    return m_sButtonText = "Gehe zu: " + caption;
}
