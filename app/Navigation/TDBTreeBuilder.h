#pragma once
// Turns the records of a navigation-tree file into the nodes of a topic
// tree, record by record as the data model's reader walks the file: the
// top-level record fills the tree's root, a group record makes a repeated
// group, a record template makes the group's placeholder (its children go
// to the template behind it), every other record a plain topic. The
// builder keeps a table of the nodes by their number in the file, through
// which the spouse topics of the two persons are linked once the whole
// file is read. One builder serves one load.

#include "app/Navigation/TDLNode.h"
#include "datamodel/model/TdbTreeBuilder.h"

#include <vector>

class cTDLTree;

class TDBTreeBuilder : public TdbService::TdbTreeBuilder<cTDLNode> {
public:
    // Node numbers are 16-bit: a file announcing more nodes is damaged.
    static constexpr std::uint32_t kMaxNodeCount = 65536;

    TDBTreeBuilder(DMStringRes& stringRes, TdbService::TdbFileHeader& header, cTDLTree* tree);

    // The node table sized for the announced count (plus one, numbers
    // counting from 1); false when the count is beyond what numbers name.
    bool prepareNodeBuilder(std::uint32_t nodeCount);
    // The data of one record; the placeholder of a group takes the
    // record's default caption.
    cTDLNodeData createNodeData(const TdbService::TdlNodeProperties& record, bool defaultCaption) const;
    // Enters the node under its number; false when the number is not below
    // the table's size.
    bool addToMap(cTDLNode* node);
    // Null for a number past the table or without a node.
    cTDLNode* getNodeByID(unsigned int number) const;
    // Points every topic at its spouse topic, from the root down to the
    // groups (a group's records are linked by the group itself).
    void setSpouseNodes();

    // The error text of the last failed read.
    const std::string& getErrorMsg() const { return m_errorMsg; }

protected:
    cTDLNode* createNode(const TdbService::TdlNodeProperties& record, cTDLNode* parent) override;

private:
    void setSpouseNodesRecursive(cTDLNode* node);
    cTDLNode* failDamaged();

    cTDLTree* m_pTree;
    std::vector<cTDLNode*> m_vNodesByNumber;
    bool m_prepared = false;
};
