#pragma once
// Writes compiled script files without the data-model library, so the
// script reader is tested against an independent writer: the header, the
// string resource block, the script's own functions and the element tree.
//
// Element records are built generically (a type byte, then fields and child
// elements in the order the record has them); texts are given as strings
// and turn into string ids when the file is written. Helpers below build
// the records of the base language; dialects add their own helpers in files
// of their own on top of ScriptElement.

#include "testkit/StringBlock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

class ScriptElement {
public:
    // An element of the type; type 0 is the single byte of an absent element.
    explicit ScriptElement(std::uint8_t type = 0);
    static ScriptElement none() { return ScriptElement(0); }

    std::uint8_t type() const { return m_type; }

    // Fields in file order.
    ScriptElement& u8(std::uint8_t value);
    ScriptElement& u16(std::uint16_t value);
    ScriptElement& u32(std::uint32_t value);
    ScriptElement& raw(const std::string& bytes);
    // The string id of the text (added to the file's strings).
    ScriptElement& text(const std::string& text);
    // The string id of the text, or 0 when it is empty.
    ScriptElement& optText(const std::string& text);
    // A nested element record at this place.
    ScriptElement& child(const ScriptElement& element);

    // The record: type byte, the debug field when wanted (not for type 0),
    // then the parts. Texts are added to the strings.
    void write(std::string& out, StringBlock& strings, bool debug, std::uint32_t debugField) const;

private:
    struct Part {
        enum Kind { BYTES, TEXT, CHILD } kind;
        std::string data;
        std::shared_ptr<ScriptElement> element;
    };

    std::uint8_t m_type;
    std::vector<Part> m_parts;
};

// One function record of the script's own functions.
struct ScriptFunction {
    struct Param {
        std::string name;
        std::uint8_t attribute = 0;
    };

    std::string name;
    std::uint8_t reserved = 0;
    std::vector<Param> params;
    // 0: exactly the parameters; 1: more arguments as a list.
    std::uint8_t varArgs = 0;
    // Type 0 for a function without body.
    ScriptElement body;

    void write(std::string& out, StringBlock& strings, bool debug, std::uint32_t debugField) const;
};

struct ScriptAssembler {
    std::string magic = "QMORTEST";
    std::uint16_t baseVersion = 515;
    std::uint16_t version = 0;
    std::uint8_t debugFlag = 0;
    // Written into every element's debug field when debugFlag is set.
    std::uint32_t debugField = 0xFFFFFFFFu;
    // Texts may be added ahead, so that their ids are known.
    StringBlock strings;
    std::vector<ScriptFunction> functions;
    // Written in place of the real count when set.
    std::optional<std::uint16_t> functionCountOverride;
    ScriptElement root = ScriptElement(1).u16(0);

    std::string bytes() const;
    // Writes the bytes to the path; false when that fails.
    bool writeFile(const std::string& path) const;
};

// --- records of the base language ------------------------------------------
namespace script {

enum Type : std::uint8_t {
    BLOCK = 1,
    WHILE = 2,
    SELECT = 3,
    SELECTNUM = 4,
    IFELSE = 5,
    ASSIGN = 6,
    OUTPUT = 7,
    PRINT = 8,
    INPUT = 9,
    ERROR = 10,
    DEFINE = 11,
    TABLE = 12,
    CALL_FUNCTION = 13,
    RETURN = 14,
    FOR = 15,
    SWITCH_CASE = 16,
    TABEDIT = 17,
    TRY = 18,
    DELETE = 19,
    FILE_DIALOG = 20
};

// Value kinds of the Define and FOR records.
enum Kind : std::uint8_t { K_NONE = 0, K_CHAR = 1, K_INT = 2, K_DOUBLE = 3, K_STRING = 4, K_BOOL = 6 };

ScriptElement block(const std::vector<ScriptElement>& children = {});
ScriptElement whileLoop(const std::string& condition, const ScriptElement& body);
// Cases are (condition, path) pairs; an empty default path writes 0.
ScriptElement select(const std::string& defaultPath, const std::vector<std::pair<std::string, std::string>>& cases,
                     const ScriptElement& body);
ScriptElement selectNum(const std::string& index, const ScriptElement& body);
ScriptElement ifElse(const std::string& condition, const ScriptElement& thenBranch,
                     const std::optional<ScriptElement>& elseBranch = std::nullopt);
ScriptElement assign(const std::string& text);
ScriptElement error(const std::string& message);
// An empty initial value writes 0.
ScriptElement define(std::uint8_t kind, const std::string& name, const std::string& initial = "");
ScriptElement ret(const std::string& value);
ScriptElement forRange(std::uint8_t kind, const std::string& name, const std::string& first,
                       const std::string& last, const ScriptElement& body);
ScriptElement forEach(std::uint8_t kind, const std::string& name, const std::string& container,
                      const ScriptElement& body);
// Cases are (expression, body or none); the default may be none.
ScriptElement switchCase(const std::string& value, const std::vector<std::pair<std::string, ScriptElement>>& cases,
                         const ScriptElement& defaultBody = ScriptElement::none());
ScriptElement tryBlock(const ScriptElement& body);
// An empty path deletes the selected node.
ScriptElement del(const std::string& path = "");

}  // namespace script
}  // namespace testkit
