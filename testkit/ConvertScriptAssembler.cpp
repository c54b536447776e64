/*
 * Builds convert-script records on top of ScriptAssembler's elements. Each statement helper chains
 * its fields onto a ScriptElement of its type, with the body last. program() puts the statements
 * into the root block under the convert magic.
 */
#include "testkit/ConvertScriptAssembler.h"

namespace testkit {
namespace convert {

ScriptAssembler program(const std::vector<ScriptElement>& statements, std::uint16_t version) {
    ScriptAssembler assembler;
    assembler.magic = "QMORCNB05";
    assembler.version = version;
    assembler.root = script::block(statements);
    return assembler;
}

ScriptElement with(const std::vector<std::string>& sources, const std::vector<std::string>& destinations,
                   const ScriptElement& body, WithOptions options) {
    ScriptElement element(WITH);
    // Three flag bytes come first, then the source list and the destination list, each as a u16
    // count followed by its texts.
    element.u8(options.tableMode ? 1 : 0).u8(options.append ? 1 : 0).u8(options.sourceOnly ? 1 : 0);
    element.u16(static_cast<std::uint16_t>(sources.size()));
    for (const std::string& source : sources) element.text(source);
    element.u16(static_cast<std::uint16_t>(destinations.size()));
    for (const std::string& destination : destinations) element.text(destination);
    return element.child(body);
}

ScriptElement withTable(const ScriptElement& body, bool append, bool sourceOnly) {
    // Table mode writes both lists with a count of 0.
    return with({}, {}, body, WithOptions{true, append, sourceOnly});
}

ScriptElement import(const std::string& source, const ScriptElement& body) {
    // optText lets an empty source go out as string id 0.
    return ScriptElement(IMPORT).optText(source).child(body);
}

ScriptElement move(const std::string& source, const std::string& destination) {
    return ScriptElement(MOVE).optText(source).optText(destination);
}

ScriptElement readToBuffer(const std::string& fileNameExpression, const std::string& importName,
                           const ScriptElement& body) {
    // Both names use text() rather than optText(), so an empty one is not turned into id 0.
    return ScriptElement(READ_TO_BUFFER).text(fileNameExpression).text(importName).child(body);
}

}  // namespace convert
}  // namespace testkit
