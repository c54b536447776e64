#pragma once
// Control records of dialog files ("QMORADB"), written without the main
// program: a tree of controls with the common record, the parts that are
// set (in the order of their part-mask bits), rules and actions becomes the
// bytes of the control stream, and the dialog index "DIALOGS.NDX" its text.
// Texts go into the dialog file's string table in the order they are met;
// an empty text is stored as id 0.

#include "testkit/StringBlock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// The type word of two letters, the first letter in the low byte ("DG" is
// 0x4744); 0 unless the text has exactly two characters.
std::uint16_t controlTypeCode(const std::string& letters);

// The kinds that carry a child list: CL, DG, GR, HL, LG, RG, TA, VL.
bool isContainerType(const std::string& letters);

// One validation rule.
struct DialogRule {
    // "VE" error, "VI" information, "VW" warning, or any two letters.
    std::string type = "VE";
    // Written only into files with debugging information.
    std::string sourceFile;
    std::uint16_t sourceLine = 0;
    std::string name;
    std::string title;
    std::string condition;
    std::string message;
    struct Jump {
        std::string caption;
        std::string target;
    };
    std::vector<Jump> jumps;
    std::string listingCondition;
};

// One entry of the action list: kind 2 is a command with its parameters;
// other kinds are written as the bare kind byte.
struct DialogAction {
    std::uint8_t kind = 2;
    std::string command;
    std::string parameters;
};

struct DialogVariable {
    std::string name;
    std::string expression;
};

struct DialogPropertiesPart {
    std::string form;
    std::string annex;
    std::string taxBookTopic;
    std::uint16_t helpPage = 0;
    std::string furtherText;
    std::vector<DialogVariable> variables;
    std::vector<std::uint16_t> tabOrder;
};

struct ConditionalHelp {
    std::string condition;
    std::uint16_t page = 0;
};

struct ComboInfoPart {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::string items;
};

struct LayoutPart {
    std::uint16_t top = 0, bottom = 0, left = 0, right = 0;
    std::uint16_t horizontalSpacing = 0, verticalSpacing = 0;
    std::uint16_t flags = 0;
};

struct DistancePart {
    std::uint16_t above = 0, below = 0, left = 0, right = 0;
};

struct TopicPart {
    std::string name;
    std::string parameters;
};

struct DialogControl {
    // Two letters: "DG", "ET", "TT", ...
    std::string type;
    std::uint16_t tabId = 0;
    std::string name;
    // Written only into files with debugging information.
    std::string sourceFile;
    std::uint16_t sourceLine = 0;
    std::uint32_t style = 0;
    std::uint16_t x = 0, y = 0, width = 0, height = 0;
    std::string dataSource;

    // The parts; each one that is set is written and sets its mask bit.
    std::optional<std::uint16_t> font;                         // bit 0
    std::optional<std::string> visible;                        // bit 1
    std::optional<std::string> defaultVisible;                 // bit 2
    std::optional<std::string> grey;                           // bit 3
    std::optional<std::uint16_t> helpPage;                     // bit 4
    std::optional<std::string> caption;                        // bit 5
    std::optional<std::uint16_t> precision;                    // bit 6
    std::optional<std::string> filter;                         // bit 7
    std::optional<std::vector<DialogRule>> rules;              // bit 8
    std::optional<std::vector<ConditionalHelp>> conditionalHelp;  // bit 9
    std::optional<ComboInfoPart> comboInfo;                    // bit 11
    std::optional<std::string> destination;                    // bit 12
    std::optional<std::string> tooltip;                        // bit 13
    std::optional<std::uint16_t> radioValue;                   // bit 14
    std::optional<std::string> bitmap;                         // bit 15
    std::optional<DialogPropertiesPart> dialog;                // bit 16
    std::optional<LayoutPart> layout;                          // bit 17
    std::optional<std::string> importExpression;               // bit 18
    std::optional<std::vector<DialogAction>> actions;          // bit 19
    std::optional<TopicPart> topic;                            // bit 20
    std::optional<DistancePart> distance;                      // bit 21
    // Mask bits that select no part (10 and 22 to 31), set as given.
    std::uint32_t emptyMaskBits = 0;

    // The child list of a container kind (written also when empty).
    std::vector<DialogControl> children;
    // For damaged files: stored instead of children.size().
    std::optional<std::uint16_t> storedChildCount;

    std::uint32_t partMask() const;
};

// Appends the record of the control and of its subtree.
void appendControlRecord(std::string& out, const DialogControl& control, StringBlock& strings, bool debugInfo);

// The number of records in the control's subtree, its own included.
std::uint32_t countControls(const DialogControl& control);

// The dialog index: one line "name|id" per entry.
struct DialogIndexEntry {
    std::string name;
    std::uint32_t id = 0;
};

struct DialogIndexWriter {
    std::vector<DialogIndexEntry> entries;
    // Ends every line, the last one included.
    std::string lineEnd = "\n";

    std::string bytes() const;
};

}  // namespace testkit
