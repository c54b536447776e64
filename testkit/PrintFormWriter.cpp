/*
 * Builds print-form scripts (QMORPRNT, version 300) out of ScriptElement records. Most statement
 * builders write a type, a size byte and a payload. noData writes the size byte and then that many
 * zero bytes. For boxes, optionBits and extensionBits derive flags from the fields that differ
 * from their defaults. length() adds up the payload size from those same flags, and appendBox
 * writes the parts in the order the bits are tested. GridBoxRecord::bytes lays out a designer
 * record with length-prefixed texts, and designerInfo appends such records raw after a count.
 */
#include "testkit/PrintFormWriter.h"

#include "testkit/StringBlock.h"

namespace testkit {
namespace print {

ScriptAssembler form(const std::vector<ScriptElement>& statements) {
    ScriptAssembler result;
    result.magic = "QMORPRNT";
    result.version = 300;
    result.root = script::block(statements);
    return result;
}

Goto Goto::oldForm(const std::string& dialog, std::uint16_t dialogId, const std::string& control,
                   const std::string& person, const std::string& record) {
    Goto target;
    // Kind 1 carries dialog, dialog id, control, person and record; Goto::path uses kind 2 with
    // only a path text.
    target.kind = 1;
    target.dialog = dialog;
    target.dialogId = dialogId;
    target.control = control;
    target.person = person;
    target.record = record;
    return target;
}

Goto Goto::path(const std::string& path) {
    Goto target;
    target.kind = 2;
    target.pathText = path;
    return target;
}

std::uint8_t Box::extensionBits() const {
    std::uint8_t bits = 0;
    // Each extension bit means its field is written: 0x01 the alternative text, 0x02 the decimal
    // width, 0x04 the inset.
    if (!alternative.empty()) bits |= 0x01;
    if (decimalWidth != 0) bits |= 0x02;
    if (inset != 0) bits |= 0x04;
    return bits;
}

std::uint8_t Box::optionBits() const {
    std::uint8_t bits = 0;
    // Each option bit marks a part that appendBox writes. Clip (0x10) is a flag only and adds no
    // bytes. 0x80 is set whenever any extension bit is set.
    if (target) bits |= 0x01;
    if (!font.neutral()) bits |= 0x02;
    if (rotation != 0) bits |= 0x04;
    if (breakBehaviour != 0) bits |= 0x08;
    if (clip) bits |= 0x10;
    if (backgroundColor != -1) bits |= 0x20;
    if (minFontSize != 0) bits |= 0x40;
    if (extensionBits() != 0) bits |= 0x80;
    return bits;
}

std::uint16_t Box::length() const {
    const std::uint8_t options = optionBits();
    const std::uint8_t extensions = extensionBits();
    // Worked example: with only a rotation set, options is 0x04 and the length is 12 + 2 = 14 plus
    // the trailing bytes. With alternative and inset set, 0x80 adds 1 + 2 * 2 = 5.
    int length = 11 + 1;
    if (options & 0x01) length += target->size();
    if (options & 0x02) length += 9;
    if (options & 0x04) length += 2;
    if (options & 0x08) length += 1;
    if (options & 0x20) length += 4;
    if (options & 0x40) length += 2;
    if (options & 0x80) length += 1 + 2 * ((extensions & 1) + ((extensions >> 1) & 1) + ((extensions >> 2) & 1));
    // The sum is cut to 16 bits on return.
    return static_cast<std::uint16_t>(length + trailing.size());
}

void appendUnits(ScriptElement& element, const Units& units) {
    // A non-empty text wins over the numeric value. It is written followed by flag 1, while a
    // number is written as 16 bits followed by flag 0, 3 bytes in all.
    if (units.text.empty())
        element.u16(static_cast<std::uint16_t>(units.value)).u8(0);
    else
        element.text(units.text).u8(1);
}

void appendFont(ScriptElement& element, const Font& font) {
    element.u8(font.flags);
    // An empty face is written as 0xFFFF in place of a text.
    if (font.face.empty())
        element.u16(0xFFFF);
    else
        element.text(font.face);
    element.u16(static_cast<std::uint16_t>(font.size)).u32(static_cast<std::uint32_t>(font.color));
}

void appendGoto(ScriptElement& element, const Goto& target) {
    element.u8(target.kind);
    // The write order (dialog, person, record, control, id) differs from oldForm's parameter
    // order. Any kind other than 1 writes only the path text.
    if (target.kind == 1)
        element.optText(target.dialog)
            .optText(target.person)
            .optText(target.record)
            .optText(target.control)
            .u16(target.dialogId);
    else
        element.optText(target.pathText);
}

void appendBox(ScriptElement& element, const Box& box) {
    const std::uint8_t options = box.optionBits();
    const std::uint8_t extensions = box.extensionBits();
    // lengthOverride replaces the computed length, but the parts written still follow the bits.
    element.u16(box.lengthOverride ? *box.lengthOverride : box.length());
    appendUnits(element, box.width);
    appendUnits(element, box.height);
    element.text(box.expression).u8(box.flags).u8(box.precision).u8(box.alignment).u8(options);
    // Parts are written in bit order; 0x10 has no data, so nothing is written for it.
    if (options & 0x01) appendGoto(element, *box.target);
    if (options & 0x02) appendFont(element, box.font);
    if (options & 0x04) element.u16(box.rotation);
    if (options & 0x08) element.u8(box.breakBehaviour);
    if (options & 0x20) element.u32(static_cast<std::uint32_t>(box.backgroundColor));
    if (options & 0x40) element.u16(static_cast<std::uint16_t>(box.minFontSize));
    if (options & 0x80) {
        element.u8(extensions);
        if (extensions & 0x01) element.text(box.alternative);
        if (extensions & 0x02) element.u16(static_cast<std::uint16_t>(box.decimalWidth));
        if (extensions & 0x04) element.u16(static_cast<std::uint16_t>(box.inset));
    }
    // Trailing bytes go last, after every optional part, and length() already counts them.
    if (!box.trailing.empty()) element.raw(box.trailing);
}

std::string recordBytes(const ScriptElement& element) {
    StringBlock strings;
    std::string bytes;
    // Writes into a fresh string with a local table that is then discarded, and returns the result
    // without its first byte.
    element.write(bytes, strings, false, 0);
    return bytes.substr(1);
}

std::string GridBoxRecord::bytes() const {
    std::string out;
    auto text = [&out](const std::string& s) {
        // Each text is a 32-bit length that counts the terminating zero, then the bytes and the
        // zero: "ab" takes 4 + 3 = 7 bytes.
        appendU32(out, static_cast<std::uint32_t>(s.size() + 1));
        out += s;
        out += '\0';
    };
    auto i32 = [&out](std::int32_t value) { appendU32(out, static_cast<std::uint32_t>(value)); };
    appendU16(out, version);
    text(text1);
    i32(number1);
    // These six 32-bit values sit between number1 and the alignment byte, in this fixed order.
    for (std::int32_t value : {x, y, cellCount, cellWidth, height, gap}) i32(value);
    appendU8(out, alignment);
    text(text2);
    i32(number2);
    text(text3);
    i32(number3);
    text(format);
    text(text4);
    i32(number4);
    appendU16(out, value5);
    appendU16(out, aspectFlags);
    return out;
}

namespace {

// A record with a size byte: the size, then the payload.
ScriptElement sized(std::uint8_t type, std::uint8_t size) { return ScriptElement(type).u8(size); }

ScriptElement position(std::uint8_t type, const Units& x, const Units& y) {
    // Size byte 6: two numeric units take 3 bytes each, a 16-bit value and the 0 flag.
    ScriptElement element = sized(type, 6);
    appendUnits(element, x);
    appendUnits(element, y);
    return element;
}

}  // namespace

ScriptElement pos(Units x, Units y) { return position(POS, x, y); }
ScriptElement offset(Units x, Units y) { return position(OFFSET, x, y); }
ScriptElement move(Units dx, Units dy) { return position(MOVE, dx, dy); }
ScriptElement sensiOffset(Units x, Units y) { return position(SENSI_OFFSET, x, y); }

ScriptElement margin(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    ScriptElement element = sized(MARGIN, 8);
    // Four 16-bit values make the 8 bytes the size byte gives; negative values keep their
    // two's-complement bits.
    for (std::int16_t value : {left, top, right, bottom}) element.u16(static_cast<std::uint16_t>(value));
    return element;
}

ScriptElement orientation(std::uint8_t value) { return sized(ORIENTATION, 1).u8(value); }
ScriptElement splitArea(std::uint8_t percentage) { return sized(SPLITAREA, 1).u8(percentage); }
ScriptElement split(std::int16_t height) { return sized(SPLIT, 2).u16(static_cast<std::uint16_t>(height)); }
ScriptElement need(std::int16_t height) { return sized(NEED, 2).u16(static_cast<std::uint16_t>(height)); }
ScriptElement vskip(std::int16_t skip) { return sized(VSKIP, 2).u16(static_cast<std::uint16_t>(skip)); }
ScriptElement newPage() { return noData(NEWPAGE); }
ScriptElement header(const std::vector<ScriptElement>& statements) {
    return noData(HEADER).child(script::block(statements));
}
ScriptElement formFlag() { return noData(FORM); }
ScriptElement layout(const std::string& name, const std::vector<ScriptElement>& statements) {
    // The named layout's statements go into a child block after the name.
    return sized(LAYOUT, 2).text(name).child(script::block(statements));
}
ScriptElement useLayout(const std::string& name) { return sized(USE_LAYOUT, 2).text(name); }
ScriptElement embeddedForm() { return noData(EMBEDDED_FORM_UNTIL_NEWPAGE); }
ScriptElement endOfDocument() { return noData(END_OF_DOCUMENT); }

namespace {
ScriptElement fontRecord(std::uint8_t type, const Font& fields) {
    // Size byte 9 fits a font whose face is 0xFFFF: 1 flags byte + 2 face + 2 size + 4 colour.
    ScriptElement element = ScriptElement(type).u8(9);
    appendFont(element, fields);
    return element;
}
}  // namespace

ScriptElement font(const Font& fields, const std::vector<ScriptElement>& statements) {
    return fontRecord(FONT, fields).child(script::block(statements));
}
ScriptElement globalFont(const Font& fields) { return fontRecord(GLOBAL_FONT, fields); }

ScriptElement line(Units length, std::uint8_t percentage, std::uint8_t style) {
    // Size byte 5: the style byte, a numeric length of 3 bytes, and the percentage.
    ScriptElement element = sized(LINE, 5).u8(style);
    appendUnits(element, length);
    return element.u8(percentage);
}

ScriptElement picBox(Units width, Units height, const std::string& pictureExpression) {
    // Six of the eight bytes are the two units when both are numeric.
    ScriptElement element = sized(PICBOX, 8);
    appendUnits(element, width);
    appendUnits(element, height);
    return element.optText(pictureExpression);
}

ScriptElement formPicBox(const std::string& pictureExpression) {
    return sized(FORMPICBOX, 2).optText(pictureExpression);
}

ScriptElement onClick(Units x, Units y, Units width, Units height, const Goto& target) {
    ScriptElement element(ONCLICK);
    // This record has no size byte: the four units come directly after the type, then the target
    // as appendGoto writes it.
    for (const Units& units : {x, y, width, height}) appendUnits(element, units);
    appendGoto(element, target);
    return element;
}

ScriptElement defaultPrecision(std::uint8_t decimals) { return sized(DEFAULT_PRECISION, 1).u8(decimals); }
ScriptElement globalSelect(const std::string& path) { return sized(GLOBAL_SELECT, 2).optText(path); }
ScriptElement globalSelectNum(const std::string& indexExpression) {
    return sized(GLOBAL_SELECTNUM, 2).optText(indexExpression);
}
ScriptElement globalUnselect() { return noData(GLOBAL_UNSELECT); }
ScriptElement globalUnselectNum() { return noData(GLOBAL_UNSELECTNUM); }
ScriptElement selectContext(const std::string& path, const std::vector<ScriptElement>& statements) {
    return sized(SELECT_CONTEXT, 2).optText(path).child(script::block(statements));
}
ScriptElement dummy() { return noData(DUMMY); }
ScriptElement debugPrint(const std::string& text) { return sized(DEBUG_PRINT, 2).optText(text); }

ScriptElement box(const Box& fields) {
    ScriptElement element(BOX);
    appendBox(element, fields);
    return element;
}

// Same payload as box; only the record type differs.
ScriptElement htmlBox(const Box& fields) {
    ScriptElement element(HTMLBOX);
    appendBox(element, fields);
    return element;
}

ScriptElement designerInfo(const std::string& generatedName, const std::vector<GridBoxRecord>& records,
                           std::uint32_t version) {
    ScriptElement element(DESIGNER_INFO);
    // The records follow the count as raw bytes with no separator, since each one's texts carry
    // their own lengths.
    element.optText(generatedName).u32(version).u32(static_cast<std::uint32_t>(records.size()));
    for (const GridBoxRecord& record : records) element.raw(record.bytes());
    return element;
}

ScriptElement noData(std::uint8_t type, std::uint8_t payload) {
    // payload is both the size byte and the number of zero bytes that follow. newPage and the
    // other one-argument calls take it from the declaration's default.
    return ScriptElement(type).u8(payload).raw(std::string(payload, '\0'));
}

}  // namespace print
}  // namespace testkit
