#pragma once
// Records of the convert-script dialect ("QMORCNB05") on top of the generic
// element records of ScriptAssembler: WITH, IMPORT, MOVE and the statement
// that reads a tax file into an import tree of its own. Empty texts are
// written as string id 0 where the record allows it; a body of type 0 is
// the single byte of an absent body.

#include "testkit/ScriptAssembler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {
namespace convert {

enum Type : std::uint8_t { WITH = 32, IMPORT = 33, MOVE = 34, READ_TO_BUFFER = 35 };

// An assembler for a convert script of the given version whose root block
// holds the statements.
ScriptAssembler program(const std::vector<ScriptElement>& statements, std::uint16_t version = 258);

struct WithOptions {
    bool tableMode = false;
    bool append = false;
    bool sourceOnly = false;
};

ScriptElement with(const std::vector<std::string>& sources, const std::vector<std::string>& destinations,
                   const ScriptElement& body, WithOptions options = {});
// Table mode: the sources and destinations are the records of the tables.
ScriptElement withTable(const ScriptElement& body, bool append = false, bool sourceOnly = false);
ScriptElement import(const std::string& source, const ScriptElement& body = ScriptElement::none());
// An empty destination writes 0, which means the source path.
ScriptElement move(const std::string& source, const std::string& destination = "");
ScriptElement readToBuffer(const std::string& fileNameExpression, const std::string& importName,
                           const ScriptElement& body = ScriptElement::none());

}  // namespace convert
}  // namespace testkit
