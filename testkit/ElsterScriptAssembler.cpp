/*
 * Builds ELSTER script elements on top of ScriptElement. assembler() wraps the statements in a
 * block under the QMOREDB header, version 273. The statement builders write their type byte
 * followed by counts, flags and optional texts. transferDB and bescheidDB each fill a StringBlock
 * of their own while appending fixed-size records, then emit that string table, a 16-bit record
 * count and the records as one raw payload. The text ids in those records therefore refer to the
 * table inside the same element, not to the script's table.
 */
#include "testkit/ElsterScriptAssembler.h"

#include "testkit/StringBlock.h"

namespace testkit {
namespace elster {

namespace {
// A text in a fixed field: cut to the width, padded with zero bytes.
std::string fixedText(const std::string& text, std::size_t width) {
    // Example: "ABCDEFGHI" at width 7 becomes "ABCDEFG", and "AB" becomes "AB" plus five zero
    // bytes, so every record keeps its fixed size.
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    return field;
}

// An empty text is written as id 0 and is never added to the table.
std::uint16_t optId(StringBlock& strings, const std::string& text) { return text.empty() ? 0 : strings.add(text); }

ScriptElement withExpression(std::uint8_t type, const std::string& expression,
                             const std::optional<ScriptElement>& child) {
    ScriptElement element(type);
    element.optText(expression);
    // An absent child is written as ScriptElement::none(), so the child slot is present either
    // way.
    element.child(child ? *child : ScriptElement::none());
    return element;
}
}  // namespace

ScriptAssembler assembler(const std::vector<ScriptElement>& statements) {
    ScriptAssembler result;
    result.magic = "QMOREDB";
    result.version = 273;
    result.root = script::block(statements);
    return result;
}

ScriptElement transfer(const std::vector<TransferEntry>& entries) {
    ScriptElement element(TRANSFER);
    // The count is cut to 16 bits. Each entry follows as an always byte (1 or 0), the width, the
    // description position and the expression.
    element.u16(static_cast<std::uint16_t>(entries.size()));
    for (const TransferEntry& entry : entries)
        element.u8(entry.always ? 1 : 0).u16(entry.width).u16(entry.description).optText(entry.expression);
    return element;
}

ScriptElement index(const std::string& expression) { return ScriptElement(INDEX).optText(expression); }

ScriptElement lfdNum(const std::string& expression) { return ScriptElement(LFDNUM).optText(expression); }

ScriptElement openOutput(const std::string& expression, const std::optional<ScriptElement>& child) {
    return withExpression(OPENOUTPUT, expression, child);
}

ScriptElement usb(const std::string& expression, const std::optional<ScriptElement>& child) {
    return withExpression(USB, expression, child);
}

ScriptElement readRecords() { return ScriptElement(READ_RECORDS); }

ScriptElement bescheidDatensatz(const std::string& expression, const ScriptElement& child) {
    return ScriptElement(BESCHEID_DATENSATZ).optText(expression).child(child);
}

ScriptElement transferDB(const std::vector<TransferDescription>& descriptions) {
    StringBlock strings;
    std::string records;
    for (const TransferDescription& d : descriptions) {
        // Layout is a 7-byte number, the type byte and seven 16-bit words: 7 + 1 + 14 = 22 bytes
        // per record.
        records += fixedText(d.number, 7);
        appendU8(records, d.recordType);
        appendU16(records, d.maxLength);
        appendU16(records, d.maxIndex);
        appendU16(records, optId(strings, d.name));
        appendU16(records, optId(strings, d.form));
        appendU16(records, optId(strings, d.field));
        appendU16(records, d.line);
        appendU16(records, d.fieldNumber);
    }
    // The table is complete only after the loop has assigned every id, so it is serialized here
    // and placed before the count and the records.
    std::string bytes = strings.bytes();
    appendU16(bytes, static_cast<std::uint16_t>(descriptions.size()));
    return ScriptElement(TRANSFER_DB).raw(bytes + records);
}

ScriptElement bescheidDB(const std::vector<BescheidDescription>& descriptions) {
    StringBlock strings;
    std::string records;
    for (const BescheidDescription& d : descriptions) {
        // Layout is a 10-byte number, the name id, kind, precision and textRepeat: 10 + 2 + 1 + 1
        // + 2 = 16 bytes per record.
        records += fixedText(d.number, 10);
        appendU16(records, optId(strings, d.name));
        appendU8(records, d.kind);
        appendU8(records, d.precision);
        appendU16(records, d.textRepeat);
    }
    std::string bytes = strings.bytes();
    appendU16(bytes, static_cast<std::uint16_t>(descriptions.size()));
    return ScriptElement(BESCHEID_DB).raw(bytes + records);
}

}  // namespace elster
}  // namespace testkit
