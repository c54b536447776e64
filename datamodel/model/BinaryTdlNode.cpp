/*
 * Converts one navigation node to and from its fixed 44-byte stored form. Each direction goes
 * through a local buffer with fixed offsets, using the little-endian helpers below. read takes the
 * bytes in one call before any field changes. write fills the whole buffer and then hands it to
 * the stream in one call.
 */
#include "datamodel/model/BinaryTdlNode.h"

#include <istream>
#include <ostream>

namespace TdbService {

namespace {

// Low byte first: the bytes 0x34, 0x12 give 0x1234.
std::uint16_t u16At(const unsigned char* bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The inverse of u16At: 0x1234 is stored as 0x34, then 0x12.
void putU16(unsigned char* bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

}  // namespace

bool BinaryTdlNode::read(std::istream& in) {
    unsigned char bytes[kStoredSize];
    if (!in.read(reinterpret_cast<char*>(bytes), kStoredSize)) return false;
    // Offsets 0 and 1 hold the tag and are skipped, so the fields start at offset 2.
    availableExpression = u16At(bytes, 2);
    caption = u16At(bytes, 4);
    dataExistsExpression = u16At(bytes, 6);
    dataIsCompleteExpression = u16At(bytes, 8);
    maleDMNodeName = u16At(bytes, 10);
    femaleDMNodeName = u16At(bytes, 12);
    defaultCaption = u16At(bytes, 14);
    stateInfoDMNode = u16At(bytes, 16);
    visibleExpression = u16At(bytes, 18);
    explainText = u16At(bytes, 20);
    spouseNodeNumber = u16At(bytes, 22);
    nodeNumber = u16At(bytes, 24);
    nodeType = u16At(bytes, 26);
    showDialogID = u16At(bytes, 28);
    childNodeCount = u16At(bytes, 30);
    // The two single-byte fields sit at 32 and 33. The next 16-bit field follows directly at 34,
    // with no gap.
    branchSelector = bytes[32];
    noSpouse = bytes[33];
    nodeName = u16At(bytes, 34);
    helpTopicName = u16At(bytes, 36);
    helpTopicArgument = u16At(bytes, 38);
    redThreadTopicName = u16At(bytes, 40);
    redThreadSpouseTopicName = u16At(bytes, 42);
    return true;
}

bool BinaryTdlNode::write(std::ostream& out) const {
    unsigned char bytes[kStoredSize];
    // Writes whatever recordTag holds. That is kRecordTag unless the caller changed it.
    putU16(bytes, 0, recordTag);
    putU16(bytes, 2, availableExpression);
    putU16(bytes, 4, caption);
    putU16(bytes, 6, dataExistsExpression);
    putU16(bytes, 8, dataIsCompleteExpression);
    putU16(bytes, 10, maleDMNodeName);
    putU16(bytes, 12, femaleDMNodeName);
    putU16(bytes, 14, defaultCaption);
    putU16(bytes, 16, stateInfoDMNode);
    putU16(bytes, 18, visibleExpression);
    putU16(bytes, 20, explainText);
    putU16(bytes, 22, spouseNodeNumber);
    putU16(bytes, 24, nodeNumber);
    putU16(bytes, 26, nodeType);
    putU16(bytes, 28, showDialogID);
    putU16(bytes, 30, childNodeCount);
    bytes[32] = branchSelector;
    bytes[33] = noSpouse;
    putU16(bytes, 34, nodeName);
    putU16(bytes, 36, helpTopicName);
    putU16(bytes, 38, helpTopicArgument);
    putU16(bytes, 40, redThreadTopicName);
    putU16(bytes, 42, redThreadSpouseTopicName);
    out.write(reinterpret_cast<const char*>(bytes), kStoredSize);
    // A failed or short write shows up only here, through the stream state.
    return out.good();
}

}  // namespace TdbService
