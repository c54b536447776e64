#pragma once
// Records of the script statements that call functions and move data, on
// top of the generic element records of ScriptAssembler. Empty texts are
// written as string id 0 (not given) wherever the record allows it.

#include "testkit/ScriptAssembler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {
namespace script {

// With a block, the block record follows the block flag.
ScriptElement callFunction(const std::string& name, const std::vector<std::string>& arguments = {},
                           const std::optional<ScriptElement>& block = std::nullopt);
ScriptElement output(const std::string& expression);
ScriptElement print(const std::string& expression);
// Kind 1 CHAR, 2 INT, anything else STRING; an empty name skips the bytes.
ScriptElement input(std::uint8_t kind, const std::string& name, const std::string& length);
ScriptElement table(const std::string& path, const std::string& countName, const std::string& indexName,
                    const std::string& condition, const ScriptElement& body);
ScriptElement tabEditInsert(const std::string& path, const std::string& count, const std::string& position);
ScriptElement tabEditDeleteAt(const std::string& path, const std::string& count, const std::string& position);
ScriptElement tabEditDeleteWhere(const std::string& path, const std::string& condition);
// Direction 1 ascending, anything else descending.
ScriptElement tabEditSort(const std::string& path, const std::string& expression, std::uint16_t direction);
// Kind 1 open, 2 save.
ScriptElement fileDialog(std::uint32_t kind, const std::string& caption, const std::string& fileName,
                         const std::string& filter, const std::string& suffix);

}  // namespace script
}  // namespace testkit
