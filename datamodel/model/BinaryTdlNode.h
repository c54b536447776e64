#pragma once
// One node of the navigation tree as stored in the navigation-tree file: a
// record of 44 bytes, little-endian, without padding. The text fields are
// string ids into the file's string table (0 = no text). The record is read
// and written field by field, so its stored form does not depend on how the
// compiler lays out this struct.

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace TdbService {

struct BinaryTdlNode {
    static constexpr std::size_t kStoredSize = 44;
    // What a new record carries in its first field; readers preset it and
    // never look at what the file holds there.
    static constexpr std::uint16_t kRecordTag = 0x5449;

    // Node types the main program's tree builder tells apart; every other
    // value is a plain node.
    enum NodeType : std::uint16_t { RepeatingNode = 1, RepeatingTemplateNode = 2 };

    std::uint16_t recordTag = kRecordTag;
    std::uint16_t availableExpression = 0;
    std::uint16_t caption = 0;
    std::uint16_t dataExistsExpression = 0;
    std::uint16_t dataIsCompleteExpression = 0;
    std::uint16_t maleDMNodeName = 0;
    std::uint16_t femaleDMNodeName = 0;
    std::uint16_t defaultCaption = 0;
    std::uint16_t stateInfoDMNode = 0;
    std::uint16_t visibleExpression = 0;
    std::uint16_t explainText = 0;
    std::uint16_t spouseNodeNumber = 0;
    std::uint16_t nodeNumber = 0;
    std::uint16_t nodeType = 0;
    std::uint16_t showDialogID = 0;
    std::uint16_t childNodeCount = 0;
    std::uint8_t branchSelector = 0;
    std::uint8_t noSpouse = 0;
    std::uint16_t nodeName = 0;
    std::uint16_t helpTopicName = 0;
    std::uint16_t helpTopicArgument = 0;
    std::uint16_t redThreadTopicName = 0;
    std::uint16_t redThreadSpouseTopicName = 0;

    // Reads the 44 bytes into this record. The tag keeps its preset value.
    // False, with the record unchanged, when the stream cannot deliver them.
    bool read(std::istream& in);
    // Writes the 44 bytes; whether the stream is still good.
    bool write(std::ostream& out) const;
};

}  // namespace TdbService
