/*
 * Builds the script element records for statements that call functions, print, read input, walk
 * tables, edit tables and open file dialogs. Each record is started as a ScriptElement of its
 * record type, then filled by chaining field writers. The call order in each chain is the record
 * layout, so reordering the calls changes the bytes. The four table edits share one prefix from
 * tabEdit: an operation byte 1 to 4, then the optional path, then the fields of that edit.
 */
#include "testkit/ScriptAssemblerStatements.h"

namespace testkit {
namespace script {

namespace {
// The shared head of every TABEDIT record; the operation byte tells the reader which of the four
// layouts follows the path.
ScriptElement tabEdit(std::uint8_t operation, const std::string& path) {
    return ScriptElement(TABEDIT).u8(operation).optText(path);
}
}  // namespace

ScriptElement callFunction(const std::string& name, const std::vector<std::string>& arguments,
                           const std::optional<ScriptElement>& block) {
    ScriptElement element(CALL_FUNCTION);
    // The count goes before the texts so a reader knows how many follow; for arguments {"a", "b"}
    // this writes 2, then "a", then "b".
    element.text(name).u16(static_cast<std::uint16_t>(arguments.size()));
    for (const std::string& argument : arguments) element.text(argument);
    // The flag byte is written in both cases, so the reader can tell whether a child record
    // follows it.
    element.u8(block ? 1 : 0);
    if (block) element.child(*block);
    return element;
}

ScriptElement output(const std::string& expression) { return ScriptElement(OUTPUT).text(expression); }

ScriptElement print(const std::string& expression) { return ScriptElement(PRINT).text(expression); }

ScriptElement input(std::uint8_t kind, const std::string& name, const std::string& length) {
    return ScriptElement(INPUT).u8(kind).optText(name).text(length);
}

ScriptElement table(const std::string& path, const std::string& countName, const std::string& indexName,
                    const std::string& condition, const ScriptElement& body) {
    // Path, count name, index name and condition may each be left empty; the body is always
    // appended as a child record.
    return ScriptElement(TABLE).optText(path).optText(countName).optText(indexName).optText(condition).child(body);
}

ScriptElement tabEditInsert(const std::string& path, const std::string& count, const std::string& position) {
    return tabEdit(1, path).optText(count).optText(position);
}

ScriptElement tabEditDeleteAt(const std::string& path, const std::string& count, const std::string& position) {
    return tabEdit(2, path).optText(count).optText(position);
}

ScriptElement tabEditDeleteWhere(const std::string& path, const std::string& condition) {
    // Unlike the path, the condition is written with text, not optText.
    return tabEdit(3, path).text(condition);
}

ScriptElement tabEditSort(const std::string& path, const std::string& expression, std::uint16_t direction) {
    return tabEdit(4, path).text(expression).u16(direction);
}

ScriptElement fileDialog(std::uint32_t kind, const std::string& caption, const std::string& fileName,
                         const std::string& filter, const std::string& suffix) {
    return ScriptElement(FILE_DIALOG).u32(kind).text(caption).text(fileName).text(filter).text(suffix);
}

}  // namespace script
}  // namespace testkit
