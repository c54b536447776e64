/*
 * Receives the records one at a time from the data model's TdbTreeBuilder through createNode. On
 * the first call createNode sizes the number table. It fills the root in place for the record
 * without a parent, and otherwise lets TDLNodeFactory build the node under its parent. Every
 * failure sets the damaged-file text and returns null. After the read, setSpouseNodes turns the
 * spouse numbers into node links through the table.
 */
#include "app/Navigation/TDBTreeBuilder.h"

#include "app/Navigation/TDLNodeFactory.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "datamodel/model/ContentFileAccess.h"
#include "datamodel/model/TdlNodeProperties.h"

TDBTreeBuilder::TDBTreeBuilder(DMStringRes& stringRes, TdbService::TdbFileHeader& header, cTDLTree* tree)
    : TdbTreeBuilder(stringRes, header), m_pTree(tree) {}

bool TDBTreeBuilder::prepareNodeBuilder(std::uint32_t nodeCount) {
    // Example: an announced count of 65536 passes and gives a table of 65537 entries, while 65537
    // is refused.
    if (nodeCount > kMaxNodeCount) return false;
    m_vNodesByNumber.assign(nodeCount + 1u, nullptr);
    m_prepared = true;
    return true;
}

cTDLNodeData TDBTreeBuilder::createNodeData(const TdbService::TdlNodeProperties& record, bool defaultCaption) const {
    return TDLNodeFactory::createNodeData(record, m_pTree->GetInterpreter(), defaultCaption);
}

bool TDBTreeBuilder::addToMap(cTDLNode* node) {
    const unsigned int number = node->GetNodeNo();
    // A number outside the table is not written past its end; createNode ignores the false, so
    // such a node stays out of the table.
    if (number >= m_vNodesByNumber.size()) return false;
    m_vNodesByNumber[number] = node;
    return true;
}

cTDLNode* TDBTreeBuilder::getNodeByID(unsigned int number) const {
    return number < m_vNodesByNumber.size() ? m_vNodesByNumber[number] : nullptr;
}

cTDLNode* TDBTreeBuilder::failDamaged() {
    m_errorMsg = ContentFileAccess::damagedFileText();
    return nullptr;
}

cTDLNode* TDBTreeBuilder::createNode(const TdbService::TdlNodeProperties& record, cTDLNode* parent) {
    // The count is read before the first record; the table is sized once.
    if (!m_prepared && !prepareNodeBuilder(getNodeCountInFile())) return failDamaged();
    if (!parent) {
        cTDLNode* root = m_pTree->GetRootNode().GetPtr();
        *root = createNodeData(record, false);
        return root;
    }
    // The announced count lies above every number of an intact file; checked
    // before anything is built, so no node is left that the table misses.
    if (static_cast<std::uint32_t>(record.getNodeNumber()) >= getNodeCountInFile()) return failDamaged();
    const TDLNodeFactory::BuiltNode built = TDLNodeFactory::buildNode(record, parent, m_pTree->GetInterpreter());
    addToMap(built.node);
    // The following records' children go under childrenParent, which need not be the node entered
    // in the table.
    return built.childrenParent;
}

void TDBTreeBuilder::setSpouseNodes() { setSpouseNodesRecursive(m_pTree->GetRootNode().GetPtr()); }

void TDBTreeBuilder::setSpouseNodesRecursive(cTDLNode* node) {
    // The descent stops at a node that is marked no-spouse itself or through an ancestor, so its
    // whole branch stays unlinked.
    if (!node || node->GetNoSpouse()) return;
    // A spouse number with no entry in the table yields null, which clears any earlier link.
    node->SetSpouseNode(getNodeByID(node->GetSpouseNodeNo()));
    if (dynamic_cast<cTDLNodeMulti*>(node)) return;
    for (auto child = node->Begin(); child != node->End(); ++child) setSpouseNodesRecursive(child->GetPtr());
}
