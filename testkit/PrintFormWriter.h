#pragma once
// Writes compiled print forms ("QMORPRNT", version 300) without the
// data-model library, on top of the generic script records: the header,
// the string table, an empty function block and the root block, with the
// records of the print elements. Texts turn into string ids as the file is
// written; expressions are texts too.
//
//   testkit::ScriptAssembler form = testkit::print::form({
//       testkit::print::pos(2000, 3000),
//       testkit::print::box(testkit::print::Box::value("[Name]", 8000)),
//       testkit::print::endOfDocument()});
//   form.writeFile(dir.path() + "/est1a_1.frb");

#include "testkit/ScriptAssembler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {
namespace print {

enum Type : std::uint8_t {
    POS = 32,
    BOX = 33,
    FONT = 34,
    GLOBAL_FONT = 35,
    OFFSET = 36,
    ORIENTATION = 37,
    SPLITAREA = 38,
    SPLIT = 39,
    LINE = 40,
    NEED = 41,
    GLOBAL_UNSELECT = 42,
    GLOBAL_UNSELECTNUM = 43,
    VSKIP = 44,
    GLOBAL_SELECT = 45,
    GLOBAL_SELECTNUM = 46,
    NEWPAGE = 47,
    PICBOX = 48,
    FORMPICBOX = 49,
    ONCLICK = 50,
    HEADER = 51,
    MARGIN = 52,
    FORM = 53,
    DEFAULT_PRECISION = 54,
    SENSI_OFFSET = 55,
    MOVE = 56,
    LAYOUT = 60,
    USE_LAYOUT = 61,
    HTMLBOX = 64,
    DESIGNER_INFO = 67,
    SELECT_CONTEXT = 68,
    EMBEDDED_FORM_UNTIL_NEWPAGE = 240,
    DUMMY = 252,
    DEBUG_PRINT = 253,
    END_OF_DOCUMENT = 254
};

// A form: magic "QMORPRNT", base version 515, version 300, the statements
// in the root block.
ScriptAssembler form(const std::vector<ScriptElement>& statements = {});

// A position or size: a value in print units, or an expression (in
// millimetres) named by its text.
struct Units {
    Units(int value = 0) : value(static_cast<std::int16_t>(value)) {}
    static Units expression(const std::string& text) {
        Units units;
        units.text = text;
        return units;
    }
    std::int16_t value = 0;
    std::string text;
};
constexpr int kUnchanged = -32768;
constexpr int kAutomatic = -32767;
constexpr int kPreviousBoxHeight = -32766;

// Fields of a font record; an empty face keeps the current one.
struct Font {
    std::uint8_t flags = 0;
    std::string face;
    std::int16_t size = -32768;
    std::int32_t color = -1;
    bool neutral() const { return flags == 0 && face.empty() && size == -32768 && color == -1; }
};

// A jump target: kind 1 names dialog, control and the expressions of
// person and record; kind 2 the text of a jump path (empty: id 0).
struct Goto {
    static Goto oldForm(const std::string& dialog, std::uint16_t dialogId = 0, const std::string& control = "",
                        const std::string& person = "", const std::string& record = "");
    static Goto path(const std::string& path);

    std::uint8_t kind = 0;
    std::string dialog;
    std::string person;
    std::string record;
    std::string control;
    std::uint16_t dialogId = 0;
    std::string pathText;
    // Bytes it takes in a record.
    int size() const { return kind == 1 ? 11 : 3; }
};

// The fields of a box record; the option bits and the length follow from
// what is set.
struct Box {
    static Box value(const std::string& expression, Units width, Units height = 0) {
        Box box;
        box.expression = expression;
        box.width = width;
        box.height = height;
        return box;
    }
    static Box literal(const std::string& text, Units width, Units height = 0) {
        Box box = value(text, width, height);
        box.flags = 1;
        return box;
    }

    Units width;
    Units height;
    std::string expression;
    std::uint8_t flags = 0;
    std::uint8_t precision = 255;
    std::uint8_t alignment = 0;
    std::optional<Goto> target;
    Font font;
    std::uint16_t rotation = 0;
    std::uint8_t breakBehaviour = 0;
    bool clip = false;
    std::int32_t backgroundColor = -1;
    std::int16_t minFontSize = 0;
    std::string alternative;
    std::int16_t decimalWidth = 0;
    std::int16_t inset = 0;
    // Bytes appended inside the length, as a newer writer might.
    std::string trailing;
    // Written instead of the computed length when set.
    std::optional<std::uint16_t> lengthOverride;

    std::uint8_t optionBits() const;
    std::uint8_t extensionBits() const;
    std::uint16_t length() const;
};

void appendUnits(ScriptElement& element, const Units& units);
void appendFont(ScriptElement& element, const Font& font);
void appendGoto(ScriptElement& element, const Goto& target);
// The 16-bit length and the parts of the record.
void appendBox(ScriptElement& element, const Box& box);

// The record of an element as it stands in a file, without its type byte,
// its texts numbered from 1 in order of appearance.
std::string recordBytes(const ScriptElement& element);

// A record of one designer grid box (texts stored inline).
struct GridBoxRecord {
    std::uint16_t version = 1;
    std::string text1, text2, text3, format, text4;
    std::int32_t number1 = 0, number2 = 0, number3 = 0, number4 = 0;
    std::int32_t x = 0, y = 0, cellCount = 0, cellWidth = 0, height = 0, gap = 0;
    std::uint8_t alignment = 0;
    std::uint16_t value5 = 0;
    std::uint16_t aspectFlags = 0;

    std::string bytes() const;
};

// --- elements ---------------------------------------------------------------
// Placement: positions, offsets and moves take units (values or
// expressions).
ScriptElement pos(Units x, Units y);
ScriptElement offset(Units x, Units y);
ScriptElement move(Units dx, Units dy);
ScriptElement sensiOffset(Units x, Units y);
// In the record's order: left, top, right, bottom.
ScriptElement margin(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
ScriptElement orientation(std::uint8_t value);
ScriptElement splitArea(std::uint8_t percentage);
ScriptElement split(std::int16_t height);
ScriptElement need(std::int16_t height);
ScriptElement vskip(std::int16_t skip);
ScriptElement newPage();
ScriptElement header(const std::vector<ScriptElement>& statements);
ScriptElement formFlag();
// A named page layout with its header, margin and orientation elements.
ScriptElement layout(const std::string& name, const std::vector<ScriptElement>& statements);
ScriptElement useLayout(const std::string& name);
ScriptElement embeddedForm();
ScriptElement endOfDocument();

// Fonts, lines, pictures, click areas and the selected node.
ScriptElement font(const Font& font, const std::vector<ScriptElement>& statements);
ScriptElement globalFont(const Font& font);
// Style 0 single, 1 double.
ScriptElement line(Units length, std::uint8_t percentage = 100, std::uint8_t style = 0);
ScriptElement picBox(Units width, Units height, const std::string& pictureExpression);
ScriptElement formPicBox(const std::string& pictureExpression);
ScriptElement onClick(Units x, Units y, Units width, Units height, const Goto& target);
ScriptElement defaultPrecision(std::uint8_t decimals);
ScriptElement globalSelect(const std::string& path);
ScriptElement globalSelectNum(const std::string& indexExpression);
ScriptElement globalUnselect();
ScriptElement globalUnselectNum();
ScriptElement selectContext(const std::string& path, const std::vector<ScriptElement>& statements);
ScriptElement dummy();
ScriptElement debugPrint(const std::string& text);

ScriptElement box(const Box& box);
ScriptElement htmlBox(const Box& box);
ScriptElement designerInfo(const std::string& generatedName, const std::vector<GridBoxRecord>& records,
                           std::uint32_t version = 1);
// An element without data, its size byte followed by that many bytes.
ScriptElement noData(std::uint8_t type, std::uint8_t payload = 0);

}  // namespace print
}  // namespace testkit
