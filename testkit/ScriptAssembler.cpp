/*
 * Writes compiled script files from element and function records built in memory. Each element
 * keeps an ordered list of parts (raw bytes, texts, child elements) and expands them only when
 * written, so texts turn into string ids in a StringBlock at that moment. ScriptAssembler::bytes
 * writes the function count, the functions and the root element into a separate buffer first, then
 * puts the content header and the finished string table in front of it. The helpers in the script
 * namespace build the base-language records by chaining these part appenders in each record's
 * field order.
 */
#include "testkit/ScriptAssembler.h"

#include "testkit/ContentHeaderWriter.h"

#include <fstream>

namespace testkit {

ScriptElement::ScriptElement(std::uint8_t type) : m_type(type) {}

// The number is encoded with the append helper into a temporary string and kept as a BYTES part,
// so u8, u16, u32 and raw all follow one path at write time.
ScriptElement& ScriptElement::u8(std::uint8_t value) {
    std::string bytes;
    appendU8(bytes, value);
    return raw(bytes);
}

ScriptElement& ScriptElement::u16(std::uint16_t value) {
    std::string bytes;
    appendU16(bytes, value);
    return raw(bytes);
}

ScriptElement& ScriptElement::u32(std::uint32_t value) {
    std::string bytes;
    appendU32(bytes, value);
    return raw(bytes);
}

ScriptElement& ScriptElement::raw(const std::string& bytes) {
    m_parts.push_back(Part{Part::BYTES, bytes, nullptr});
    return *this;
}

ScriptElement& ScriptElement::text(const std::string& text) {
    m_parts.push_back(Part{Part::TEXT, text, nullptr});
    return *this;
}

// An empty text writes the id 0 instead of adding an empty string to the table; "this->" is needed
// because the parameter hides the member function.
ScriptElement& ScriptElement::optText(const std::string& text) { return text.empty() ? u16(0) : this->text(text); }

ScriptElement& ScriptElement::child(const ScriptElement& element) {
    // The child is copied into a shared pointer, so later changes to the argument do not reach
    // this record, while copies of the parent share the child.
    m_parts.push_back(Part{Part::CHILD, std::string(), std::make_shared<ScriptElement>(element)});
    return *this;
}

void ScriptElement::write(std::string& out, StringBlock& strings, bool debug, std::uint32_t debugField) const {
    appendU8(out, m_type);
    // Type 0 is the absent element: only its single byte is written, with no debug field and no
    // parts, even if parts were added.
    if (m_type == 0) return;
    // Every element, nested ones included, gets the same debug value, placed after the type byte
    // and before the fields.
    if (debug) appendU32(out, debugField);
    for (const Part& part : m_parts) {
        switch (part.kind) {
            case Part::BYTES:
                out += part.data;
                break;
            case Part::TEXT:
                appendU16(out, strings.add(part.data));
                break;
            case Part::CHILD:
                part.element->write(out, strings, debug, debugField);
                break;
        }
    }
}

// Layout: name id, reserved byte, parameter count, then each parameter's name id and attribute
// byte, the varArgs byte and the body; a body of type 0 adds one zero byte.
void ScriptFunction::write(std::string& out, StringBlock& strings, bool debug, std::uint32_t debugField) const {
    appendU16(out, strings.add(name));
    appendU8(out, reserved);
    appendU16(out, static_cast<std::uint16_t>(params.size()));
    for (const Param& param : params) {
        appendU16(out, strings.add(param.name));
        appendU8(out, param.attribute);
    }
    appendU8(out, varArgs);
    body.write(out, strings, debug, debugField);
}

std::string ScriptAssembler::bytes() const {
    // The records come first so that every text is in the table before it
    // is written.
    StringBlock table = strings;
    // The member table is copied, so bytes() stays const and gives the same ids on every call;
    // texts added ahead keep their ids.
    std::string records;
    appendU16(records, functionCountOverride ? *functionCountOverride : static_cast<std::uint16_t>(functions.size()));
    for (const ScriptFunction& function : functions) function.write(records, table, debugFlag != 0, debugField);
    root.write(records, table, debugFlag != 0, debugField);
    // The header comes first and the string table follows it, because the table is only complete
    // after the records have been written.
    return contentHeaderBytes(magic, baseVersion, version, debugFlag) + table.bytes() + records;
}

bool ScriptAssembler::writeFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string content = bytes();
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    // A stream that failed to open or write leaves its state false, so any failure returns false.
    return static_cast<bool>(out);
}

namespace script {

ScriptElement block(const std::vector<ScriptElement>& children) {
    ScriptElement element(BLOCK);
    // The count goes before the children; block() with no children gives the same record as the
    // default root.
    element.u16(static_cast<std::uint16_t>(children.size()));
    for (const ScriptElement& child : children) element.child(child);
    return element;
}

ScriptElement whileLoop(const std::string& condition, const ScriptElement& body) {
    return ScriptElement(WHILE).text(condition).child(body);
}

ScriptElement select(const std::string& defaultPath, const std::vector<std::pair<std::string, std::string>>& cases,
                     const ScriptElement& body) {
    ScriptElement element(SELECT);
    element.optText(defaultPath).u16(static_cast<std::uint16_t>(cases.size()));
    for (const auto& entry : cases) element.text(entry.first).text(entry.second);
    return element.child(body);
}

ScriptElement selectNum(const std::string& index, const ScriptElement& body) {
    return ScriptElement(SELECTNUM).text(index).child(body);
}

ScriptElement ifElse(const std::string& condition, const ScriptElement& thenBranch,
                     const std::optional<ScriptElement>& elseBranch) {
    ScriptElement element(IFELSE);
    // A flag byte of 1 or 0 says whether an else child follows.
    element.text(condition).child(thenBranch).u8(elseBranch ? 1 : 0);
    if (elseBranch) element.child(*elseBranch);
    return element;
}

ScriptElement assign(const std::string& text) { return ScriptElement(ASSIGN).text(text); }

ScriptElement error(const std::string& message) { return ScriptElement(ERROR).text(message); }

ScriptElement define(std::uint8_t kind, const std::string& name, const std::string& initial) {
    return ScriptElement(DEFINE).u8(kind).text(name).optText(initial);
}

ScriptElement ret(const std::string& value) { return ScriptElement(RETURN).text(value); }

ScriptElement forRange(std::uint8_t kind, const std::string& name, const std::string& first,
                       const std::string& last, const ScriptElement& body) {
    return ScriptElement(FOR).u8(1).u8(kind).text(name).text(first).text(last).child(body);
}

ScriptElement forEach(std::uint8_t kind, const std::string& name, const std::string& container,
                      const ScriptElement& body) {
    // Mode byte 2 marks for-each; it writes a zero word after the container text, where forRange
    // (mode 1) has its last-value text.
    return ScriptElement(FOR).u8(2).u8(kind).text(name).text(container).u16(0).child(body);
}

ScriptElement switchCase(const std::string& value, const std::vector<std::pair<std::string, ScriptElement>>& cases,
                         const ScriptElement& defaultBody) {
    ScriptElement element(SWITCH_CASE);
    element.text(value).u16(static_cast<std::uint16_t>(cases.size()));
    // Each case is its expression id followed by its body; a none body adds a single zero byte.
    for (const auto& entry : cases) element.text(entry.first).child(entry.second);
    return element.child(defaultBody);
}

ScriptElement tryBlock(const ScriptElement& body) { return ScriptElement(TRY).child(body); }

ScriptElement del(const std::string& path) { return ScriptElement(DELETE).optText(path); }

}  // namespace script
}  // namespace testkit
