/*
 * Writes a DialogControl tree in the byte layout of dialog control records, putting texts into a
 * StringBlock and writing their u16 ids, with 0 for an empty text. A record holds the type code,
 * tab id, name, optional source position, style, part mask, geometry and data source. The present
 * optional parts follow in a fixed order. Container types then add a child count and the child
 * records, depth first. partMask and appendParts must list the parts in the same order, because
 * bit i of the mask announces part i.
 */
#include "testkit/DialogRecordWriter.h"

#include <set>

namespace testkit {

namespace {

void appendText(std::string& out, StringBlock& strings, const std::string& text) {
    // An empty text is written as 0 and never enters the table; any other text is added and its id
    // is written.
    appendU16(out, text.empty() ? 0 : strings.add(text));
}

// Source file and line sit right after the type code only when debugInfo is set, as in control
// records.
void appendRule(std::string& out, const DialogRule& rule, StringBlock& strings, bool debugInfo) {
    appendU16(out, controlTypeCode(rule.type));
    if (debugInfo) {
        appendText(out, strings, rule.sourceFile);
        appendU16(out, rule.sourceLine);
    }
    appendText(out, strings, rule.name);
    appendText(out, strings, rule.title);
    appendText(out, strings, rule.condition);
    appendText(out, strings, rule.message);
    // A u16 count, then a caption and target pair for each jump.
    appendU16(out, static_cast<std::uint16_t>(rule.jumps.size()));
    for (const DialogRule::Jump& jump : rule.jumps) {
        appendText(out, strings, jump.caption);
        appendText(out, strings, jump.target);
    }
    appendText(out, strings, rule.listingCondition);
}

void appendDialogProperties(std::string& out, const DialogPropertiesPart& dialog, StringBlock& strings) {
    appendText(out, strings, dialog.form);
    appendText(out, strings, dialog.annex);
    appendText(out, strings, dialog.taxBookTopic);
    appendU16(out, dialog.helpPage);
    appendText(out, strings, dialog.furtherText);
    // Variables are counted pairs of name and expression. The tab order is a counted list of u16
    // tab ids.
    appendU16(out, static_cast<std::uint16_t>(dialog.variables.size()));
    for (const DialogVariable& variable : dialog.variables) {
        appendText(out, strings, variable.name);
        appendText(out, strings, variable.expression);
    }
    appendU16(out, static_cast<std::uint16_t>(dialog.tabOrder.size()));
    for (std::uint16_t tabId : dialog.tabOrder) appendU16(out, tabId);
}

// The writing order follows the bits of partMask, 0 to 21. Bit 10 is never set and nothing is
// written for it. Moving a part here without moving its bit there misaligns every later field.
void appendParts(std::string& out, const DialogControl& control, StringBlock& strings, bool debugInfo) {
    if (control.font) appendU16(out, *control.font);
    if (control.visible) appendText(out, strings, *control.visible);
    if (control.defaultVisible) appendText(out, strings, *control.defaultVisible);
    if (control.grey) appendText(out, strings, *control.grey);
    if (control.helpPage) appendU16(out, *control.helpPage);
    if (control.caption) appendText(out, strings, *control.caption);
    if (control.precision) appendU16(out, *control.precision);
    if (control.filter) appendText(out, strings, *control.filter);
    if (control.rules) {
        appendU16(out, static_cast<std::uint16_t>(control.rules->size()));
        for (const DialogRule& rule : *control.rules) appendRule(out, rule, strings, debugInfo);
    }
    if (control.conditionalHelp) {
        appendU16(out, static_cast<std::uint16_t>(control.conditionalHelp->size()));
        for (const ConditionalHelp& entry : *control.conditionalHelp) {
            appendText(out, strings, entry.condition);
            appendU16(out, entry.page);
        }
    }
    if (control.comboInfo) {
        appendU16(out, control.comboInfo->first);
        appendU16(out, control.comboInfo->second);
        appendText(out, strings, control.comboInfo->items);
    }
    if (control.destination) appendText(out, strings, *control.destination);
    if (control.tooltip) appendText(out, strings, *control.tooltip);
    if (control.radioValue) appendU16(out, *control.radioValue);
    if (control.bitmap) appendText(out, strings, *control.bitmap);
    if (control.dialog) appendDialogProperties(out, *control.dialog, strings);
    // Seven u16 values in this fixed order, flags last.
    if (control.layout) {
        const LayoutPart& layout = *control.layout;
        for (std::uint16_t value : {layout.top, layout.bottom, layout.left, layout.right, layout.horizontalSpacing,
                                    layout.verticalSpacing, layout.flags})
            appendU16(out, value);
    }
    if (control.importExpression) appendText(out, strings, *control.importExpression);
    if (control.actions) {
        appendU16(out, static_cast<std::uint16_t>(control.actions->size()));
        for (const DialogAction& action : *control.actions) {
            // Every action writes its kind byte. Only kind 2 is followed by a command and its
            // parameters.
            appendU8(out, action.kind);
            if (action.kind != 2) continue;
            appendText(out, strings, action.command);
            appendText(out, strings, action.parameters);
        }
    }
    if (control.topic) {
        appendText(out, strings, control.topic->name);
        appendText(out, strings, control.topic->parameters);
    }
    if (control.distance) {
        // Four u16 values in this fixed order: above, below, left, right.
        const DistancePart& distance = *control.distance;
        for (std::uint16_t value : {distance.above, distance.below, distance.left, distance.right})
            appendU16(out, value);
    }
}

}  // namespace

// The two letters form a little-endian u16: "DG" gives 0x44 | 0x47 << 8 = 0x4744. Any other length
// gives 0.
std::uint16_t controlTypeCode(const std::string& letters) {
    if (letters.size() != 2) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(letters[0]) |
                                      (static_cast<unsigned char>(letters[1]) << 8));
}

bool isContainerType(const std::string& letters) {
    // Only these types carry a child count and child records.
    static const std::set<std::string> containers = {"CL", "DG", "GR", "HL", "LG", "RG", "TA", "VL"};
    return containers.count(letters) != 0;
}

std::uint32_t DialogControl::partMask() const {
    // The position in this array is the bit number. Position 10 is always false.
    const bool parts[22] = {font.has_value(),       visible.has_value(),   defaultVisible.has_value(),
                            grey.has_value(),       helpPage.has_value(),  caption.has_value(),
                            precision.has_value(),  filter.has_value(),    rules.has_value(),
                            conditionalHelp.has_value(), false,           comboInfo.has_value(),
                            destination.has_value(), tooltip.has_value(),  radioValue.has_value(),
                            bitmap.has_value(),     dialog.has_value(),    layout.has_value(),
                            importExpression.has_value(), actions.has_value(), topic.has_value(),
                            distance.has_value()};
    // The bits of present parts are ORed onto emptyMaskBits. A control with only a font and a
    // caption adds bits 0 and 5, that is 0x21.
    std::uint32_t mask = emptyMaskBits;
    for (unsigned bit = 0; bit < 22; ++bit)
        if (parts[bit]) mask |= 1u << bit;
    return mask;
}

void appendControlRecord(std::string& out, const DialogControl& control, StringBlock& strings, bool debugInfo) {
    appendU16(out, controlTypeCode(control.type));
    appendU16(out, control.tabId);
    appendText(out, strings, control.name);
    if (debugInfo) {
        appendText(out, strings, control.sourceFile);
        appendU16(out, control.sourceLine);
    }
    appendU32(out, control.style);
    appendU32(out, control.partMask());
    // Geometry in the order x, y, width, height.
    for (std::uint16_t value : {control.x, control.y, control.width, control.height}) appendU16(out, value);
    appendText(out, strings, control.dataSource);
    appendParts(out, control, strings, debugInfo);
    // A non-container record ends here, and any children it holds are not written.
    if (!isContainerType(control.type)) return;
    // storedChildCount, when set, replaces the real count. All children are still written, so the
    // announced count can differ from the records that follow.
    appendU16(out, control.storedChildCount.value_or(static_cast<std::uint16_t>(control.children.size())));
    for (const DialogControl& child : control.children) appendControlRecord(out, child, strings, debugInfo);
}

std::uint32_t countControls(const DialogControl& control) {
    // Counts the control and, recursively, every descendant. A dialog with two children, one of
    // which has a child, gives 4.
    std::uint32_t count = 1;
    for (const DialogControl& child : control.children) count += countControls(child);
    return count;
}

std::string DialogIndexWriter::bytes() const {
    std::string out;
    // One line per entry: name "Start" with id 3 gives "Start|3" followed by lineEnd.
    for (const DialogIndexEntry& entry : entries) out += entry.name + "|" + std::to_string(entry.id) + lineEnd;
    return out;
}

}  // namespace testkit
