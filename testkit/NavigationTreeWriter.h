#pragma once
// Builds navigation-tree files ("VEZODAZ") without the data-model library:
// a tree of nodes with their texts and numbers becomes the header, the
// string table, the two counts and the 44-byte records in pre-order.
// Texts go into the string table in the order they are met; an empty text
// is stored as id 0.

#include "testkit/StringBlock.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct NavigationNode {
    std::string availableExpression;
    std::string caption;
    std::string dataExistsExpression;
    std::string dataIsCompleteExpression;
    std::string maleDMNodeName;
    std::string femaleDMNodeName;
    std::string defaultCaption;
    std::string stateInfoDMNode;
    std::string visibleExpression;
    std::string explainText;
    std::uint16_t spouseNodeNumber = 0;
    std::uint16_t nodeNumber = 0;
    std::uint16_t nodeType = 0;
    std::uint16_t showDialogID = 0;
    std::uint8_t branchSelector = 0;
    bool noSpouse = false;
    std::string nodeName;
    std::string helpTopicName;
    std::string helpTopicArgument;
    std::string redThreadTopicName;
    std::string redThreadSpouseTopicName;
    std::vector<NavigationNode> children;

    // For damaged files: a child count stored instead of children.size(),
    // and 16-bit values stored at byte offsets of the record instead of
    // what the fields give (e.g. a string id the table does not hold).
    std::optional<std::uint16_t> storedChildCount;
    std::map<int, std::uint16_t> storedWords;
};

struct NavigationTreeWriter {
    static constexpr std::size_t kRecordSize = 44;

    std::uint16_t baseVersion = 100;
    std::uint16_t version = 103;
    std::uint8_t debugFlag = 0;
    std::vector<NavigationNode> topLevel;
    // Stored instead of the number of nodes in the tree.
    std::optional<std::uint32_t> storedTotal;

    // The whole file.
    std::string bytes() const;
    // Where the first record starts in bytes().
    std::size_t firstRecordOffset() const;
    // Number of nodes in the tree.
    std::uint32_t nodeCount() const;
};

}  // namespace testkit
