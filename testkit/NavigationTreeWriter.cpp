/*
 * Serializes a navigation tree into a VEZODAZ file. appendRecords walks the nodes in pre-order,
 * building each 44-byte record and filling one shared StringBlock. bytes() then writes the content
 * header, that string table, the total node count, the top-level count and the records. Records
 * are built first because their text ids are assigned during the walk. storedChildCount,
 * storedTotal and storedWords replace computed values.
 */
#include "testkit/NavigationTreeWriter.h"

#include "testkit/ContentHeaderWriter.h"

namespace testkit {

namespace {

std::uint16_t textId(StringBlock& strings, const std::string& text) {
    return text.empty() ? 0 : strings.add(text);
}

std::uint32_t countNodes(const std::vector<NavigationNode>& nodes) {
    std::uint32_t count = 0;
    // Each node counts itself plus its subtree: a root with two leaf children gives 3.
    for (const NavigationNode& node : nodes) count += 1 + countNodes(node.children);
    return count;
}

// Fills the string table in pre-order and appends the records.
void appendRecords(const std::vector<NavigationNode>& nodes, StringBlock& strings, std::string& records) {
    for (const NavigationNode& node : nodes) {
        std::string record;
        // Size check: the type word plus ten text ids makes 22 bytes, five words make 32, two
        // bytes make 34, and five more ids make 44.
        appendU16(record, 0x5449);
        appendU16(record, textId(strings, node.availableExpression));
        appendU16(record, textId(strings, node.caption));
        appendU16(record, textId(strings, node.dataExistsExpression));
        appendU16(record, textId(strings, node.dataIsCompleteExpression));
        appendU16(record, textId(strings, node.maleDMNodeName));
        appendU16(record, textId(strings, node.femaleDMNodeName));
        appendU16(record, textId(strings, node.defaultCaption));
        appendU16(record, textId(strings, node.stateInfoDMNode));
        appendU16(record, textId(strings, node.visibleExpression));
        appendU16(record, textId(strings, node.explainText));
        appendU16(record, node.spouseNodeNumber);
        appendU16(record, node.nodeNumber);
        appendU16(record, node.nodeType);
        appendU16(record, node.showDialogID);
        // storedChildCount replaces the real count in the record, but the children are still
        // written below.
        appendU16(record, node.storedChildCount.value_or(static_cast<std::uint16_t>(node.children.size())));
        appendU8(record, node.branchSelector);
        appendU8(record, node.noSpouse ? 1 : 0);
        appendU16(record, textId(strings, node.nodeName));
        appendU16(record, textId(strings, node.helpTopicName));
        appendU16(record, textId(strings, node.helpTopicArgument));
        appendU16(record, textId(strings, node.redThreadTopicName));
        appendU16(record, textId(strings, node.redThreadSpouseTopicName));
        for (const auto& [offset, value] : node.storedWords) {
            // An offset that is negative, or at 43 or beyond where a whole word would not fit, is
            // skipped. Any other offset gets the word written low byte first, over what the fields
            // gave.
            if (offset < 0 || static_cast<std::size_t>(offset) + 2 > record.size()) continue;
            record[offset] = static_cast<char>(value & 0xFF);
            record[offset + 1] = static_cast<char>(value >> 8);
        }
        records += record;
        // Children follow their parent directly, which gives pre-order. Their texts enter the
        // table after the parent's texts.
        appendRecords(node.children, strings, records);
    }
}

}  // namespace

std::uint32_t NavigationTreeWriter::nodeCount() const { return countNodes(topLevel); }

std::string NavigationTreeWriter::bytes() const {
    StringBlock strings;
    std::string records;
    appendRecords(topLevel, strings, records);
    std::string out = contentHeaderBytes("VEZODAZ", baseVersion, version, debugFlag);
    out += strings.bytes();
    // storedTotal changes only this count; the records written stay the same.
    appendU32(out, storedTotal.value_or(nodeCount()));
    appendU32(out, static_cast<std::uint32_t>(topLevel.size()));
    return out + records;
}

std::size_t NavigationTreeWriter::firstRecordOffset() const {
    // Builds the whole file and relies on the records ending it at kRecordSize bytes each.
    // Example: a 300-byte file with 5 nodes gives 300 - 220 = 80.
    return bytes().size() - nodeCount() * kRecordSize;
}

}  // namespace testkit
