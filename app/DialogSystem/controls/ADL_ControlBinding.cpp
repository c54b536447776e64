// Binding controls to their tax data: where a data-source path starts, the
// walk that binds a dialog, table cells per record, and resetting a node to
// its default.

#include "app/DialogSystem/controls/ADL_Control.h"

#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/controls/ADL_BoundControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/Navigation/NavMan.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"

#include <string>

namespace {

// Record number `row + 1` and the sub-path below it: "%d.%s".
std::string cellPath(int row, const char* dataSource) {
    return std::to_string(row + 1) + "." + (dataSource ? dataSource : "");
}
}  // namespace

void ADL_Control::reclyConnectToDM() {
    for (ADL_Control* child : m_childs) {
        child->reclyConnectToDM();
        child->connectToDM();
    }
}

Node* ADL_Control::getStartNode() {
    if (ADL_TableControl* table = getTableControl()) {
        Node* tableNode = table->getSourceNode();
        if (tableNode && dynamic_cast<NodeTable*>(tableNode)) return tableNode;
    }
    return engineDialogNode();
}

Node* ADL_Control::resolveDataSource(Node* start) const {
    // An empty path would name the start node itself: a control without a
    // data source is bound to nothing.
    if (!start || !m_szDataSource || !*m_szDataSource) return nullptr;
    return start->getNode(NDX(m_szDataSource));
}

void ADL_Control::connectNodeObserver(int row) {
    Node* start = getStartNode();
    ADL_TableControl* table = getTableControl();
    auto* tableNode = dynamic_cast<NodeTable*>(start);
    if (table && tableNode && m_szDataSource && *m_szDataSource) {
        // The row's record from the table, not a walk to the row per cell.
        Node* record = table->recordOfRow(tableNode, row);
        m_pBoundNode = record ? record->getNode(NDX(m_szDataSource)) : nullptr;
    } else {
        m_pBoundNode = start ? start->getNode(NDX(cellPath(row, m_szDataSource))) : nullptr;
    }
    if (!m_pBoundNode) return;
    auto* bound = dynamic_cast<ADL_BoundControl*>(this);
    if (!bound) return;
    if (getTableControl())
        bound->attachTableNode(m_pBoundNode);
    else
        bound->attachNode(m_pBoundNode);
}

void ADL_Control::detachNodeObserver() {}

Node* ADL_Control::getSourceNode() { return m_pBoundNode; }

void ADL_Control::loadDmValue() {
    if (getTableControl()) return;
    Node* node = engineDialogNode();
    m_pBoundNode = resolveDataSource(node);
    if (node && m_szDataSource && *m_szDataSource && !m_pBoundNode) reportMissingNode();
}

bool ADL_Control::createLastVirtuelDlg() {
    const DataType kept = m_value;
    auto* manager = dynamic_cast<cNavMan*>(SystemFunctions::theInstance()->getNavigationInterface());
    const bool created = manager && manager->CreateLastVirtuelDlg();
    m_value = kept;
    return created;
}

void ADL_Control::reportMissingNode() { showInternalError(EC_NODE_NOT_FOUND, std::string()); }

void ADL_Control::saveDmValue() {}

void ADL_Control::loadValueFromDm(int) {}

void ADL_Control::saveValueToDm(int, const char*) {}

void ADL_Control::saveValueToDm(int, bool) {}

void ADL_Control::saveValueToDm(int, int) {}

bool ADL_Control::setDefault(int row) {
    if (row == -1) {
        if (Node* node = getSourceNode()) node->setDefault();
        return true;
    }
    ADL_TableControl* table = getTableControl();
    if (!table || row < 0) return false;
    Node* tableNode = table->resolveDataSource(engineDialogNode());
    if (!tableNode || tableNode->getType() != Node::KIND_TABLE) return false;
    Node* record = tableNode->getNodeNum(static_cast<std::uint16_t>(row + 1));
    Node* cell = resolveDataSource(record);
    if (!cell) return false;
    cell->setDefault();
    return true;
}
