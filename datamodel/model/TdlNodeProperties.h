#pragma once
// A read-only view of one navigation-tree record that answers its fields as
// texts (through the file's string table) and numbers. It copies nothing:
// record and table must outlive it.

#include "datamodel/model/BinaryTdlNode.h"

class DMStringRes;

namespace TdbService {

class TdlNodeProperties {
public:
    TdlNodeProperties(const BinaryTdlNode& node, const DMStringRes& stringRes);

    // Every text getter answers a zero-terminated text, never null: the
    // empty text for id 0 and for an id the table does not hold, since the
    // tree builder copies each answer into a string.
    const char* getAvailableExpression() const;
    const char* getCaption() const;
    const char* getDataExistsExpression() const;
    const char* getDataIsCompleteExpression() const;
    const char* getMaleDMNodeName() const;
    const char* getFemaleDMNodeName() const;
    const char* getDefaultCaption() const;
    const char* getStateInfoDMNode() const;
    const char* getVisibleExpression() const;
    const char* getExplainText() const;
    const char* getNodeName() const;
    const char* getHelpTopicName() const;
    const char* getHelpTopicArgument() const;
    const char* getRedThreadTopicName() const;
    const char* getRedThreadSpouseTopicName() const;

    int getSpouseNodeNumber() const;
    int getNodeNumber() const;
    int getNodeType() const;
    int getShowDialogID() const;
    int getChildNodeCount() const;
    int getbranchSelector() const;
    bool isNoSpouseSet() const;

private:
    const char* text(std::uint16_t id) const;

    const BinaryTdlNode& m_node;
    const DMStringRes& m_stringRes;
};

}  // namespace TdbService
