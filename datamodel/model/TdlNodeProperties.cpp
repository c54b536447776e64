/*
 * Answers the fields of one node record: text fields are string-table ids looked up on each call,
 * and number fields are read from the record as they stand. Only references are kept, so each
 * answer reflects the record and the table at the time of the call.
 */
#include "datamodel/model/TdlNodeProperties.h"

#include "datamodel/model/DMStringRes.h"

namespace TdbService {

TdlNodeProperties::TdlNodeProperties(const BinaryTdlNode& node, const DMStringRes& stringRes)
    : m_node(node), m_stringRes(stringRes) {}

// An id the table answers with null becomes the empty literal, which lives for the whole program,
// so callers can copy the result without a null check.
const char* TdlNodeProperties::text(std::uint16_t id) const {
    const char* found = m_stringRes.getString(id);
    return found ? found : "";
}

// Each text getter passes one id field of the record to text.
const char* TdlNodeProperties::getAvailableExpression() const { return text(m_node.availableExpression); }
const char* TdlNodeProperties::getCaption() const { return text(m_node.caption); }
const char* TdlNodeProperties::getDataExistsExpression() const { return text(m_node.dataExistsExpression); }
const char* TdlNodeProperties::getDataIsCompleteExpression() const { return text(m_node.dataIsCompleteExpression); }
const char* TdlNodeProperties::getMaleDMNodeName() const { return text(m_node.maleDMNodeName); }
const char* TdlNodeProperties::getFemaleDMNodeName() const { return text(m_node.femaleDMNodeName); }
const char* TdlNodeProperties::getDefaultCaption() const { return text(m_node.defaultCaption); }
const char* TdlNodeProperties::getStateInfoDMNode() const { return text(m_node.stateInfoDMNode); }
const char* TdlNodeProperties::getVisibleExpression() const { return text(m_node.visibleExpression); }
const char* TdlNodeProperties::getExplainText() const { return text(m_node.explainText); }
const char* TdlNodeProperties::getNodeName() const { return text(m_node.nodeName); }
const char* TdlNodeProperties::getHelpTopicName() const { return text(m_node.helpTopicName); }
const char* TdlNodeProperties::getHelpTopicArgument() const { return text(m_node.helpTopicArgument); }
const char* TdlNodeProperties::getRedThreadTopicName() const { return text(m_node.redThreadTopicName); }
const char* TdlNodeProperties::getRedThreadSpouseTopicName() const { return text(m_node.redThreadSpouseTopicName); }

// Number getters widen the record's fields to int without checks or mapping.
int TdlNodeProperties::getSpouseNodeNumber() const { return m_node.spouseNodeNumber; }
int TdlNodeProperties::getNodeNumber() const { return m_node.nodeNumber; }
int TdlNodeProperties::getNodeType() const { return m_node.nodeType; }
int TdlNodeProperties::getShowDialogID() const { return m_node.showDialogID; }
int TdlNodeProperties::getChildNodeCount() const { return m_node.childNodeCount; }
int TdlNodeProperties::getbranchSelector() const { return m_node.branchSelector; }
// Any nonzero value counts as set; for example 2 gives true.
bool TdlNodeProperties::isNoSpouseSet() const { return m_node.noSpouse != 0; }

}  // namespace TdbService
