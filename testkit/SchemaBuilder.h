#pragma once
// Writes schema files ("QMORDDB") for tests, benchmarks and the demo
// content: the header, the string resources, the node-name table, stored
// node definitions, constants, stored paths, date settings, node functions,
// global variables and the root command list with its node records.
//
// Names, texts and paths are given as text; the builder hands out the name
// and string ids as the file needs them. It works from the file layout
// alone, without the data-model library, so readers are checked against an
// independent writer.
//
//   testkit::SchemaBuilder schema;
//   using N = testkit::SchemaNode;
//   testkit::SchemaTable kinder;
//   kinder.minRows = 1;
//   kinder.rowTemplate = schema.definition(N::record("Kind", {N::string("Vorname")}));
//   schema.root()
//       .add(N::record("System", {N::record("File", {N::string("Name")})}))
//       .add(N::table("Kinder", kinder));
//   schema.write(dir.path() + "/schema.ddb");

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

// Leaf kinds and structural kinds as they stand in node records.
namespace SchemaKind {
constexpr std::uint8_t Char = 1, Int = 2, Double = 3, String = 4, Date = 5, Bool = 6, Currency = 7, Container = 8;
constexpr std::uint8_t Expression = 32, List = 33, Record = 34, Table = 35, Placeholder = 36, Event = 37,
                       Module = 38, ModuleIn = 39, ModuleOut = 40;
}  // namespace SchemaKind

// Option bits of a node record.
namespace SchemaOption {
constexpr std::uint16_t Settings = 0x0001, ReadOnly = 0x0002, Quiet = 0x0004, FireAlways = 0x0008,
                        External = 0x0200, ExternalGlobal = 0x0400, ExternalUser = 0x0800,
                        ExternalNamedFile = 0x1000;
}  // namespace SchemaOption

// A node path as text: elements separated by ".", "/" the root, "^" the
// owner, a number n row n, anything else a node name. Written in the plain
// form (name ids) or, with safe, in the form that stores the names.
struct SchemaPath {
    SchemaPath() = default;
    SchemaPath(const char* path) : text(path) {}
    SchemaPath(std::string path, bool safeForm = false) : text(std::move(path)), safe(safeForm) {}
    std::string text;
    bool safe = false;
};

// A value in the stored form of the tagged value: kind byte and payload.
struct SchemaValue {
    static SchemaValue Char(char c);
    static SchemaValue Int(std::int32_t i);
    static SchemaValue Double(double d);
    static SchemaValue String(const std::string& s);
    static SchemaValue Date(std::uint8_t day, std::uint8_t month, std::uint16_t year);
    static SchemaValue Bool(bool b);
    static SchemaValue Currency(double euros);
    std::string bytes;
};

struct SchemaNode;
class SchemaCommands;

// The content of a table record.
struct SchemaTable {
    std::uint16_t minRows = 0;
    std::uint16_t maxRows = 0;
    // A definition id (SchemaBuilder::definition); 0: rows are empty lists.
    std::uint16_t rowTemplate = 0;
    SchemaPath sumPath;
    std::uint8_t summaryKind = 0;
    // Per initialised row: (cell path relative to the row, expression).
    std::vector<std::vector<std::pair<SchemaPath, std::string>>> initRows;
    // (constant name, expression) evaluated on the table.
    std::vector<std::pair<std::string, std::string>> constants;
};

// A list of commands: node records, pushes, pops, nested lists and use
// records, in file order.
class SchemaCommands {
public:
    SchemaCommands();
    SchemaCommands(const SchemaCommands& other);
    SchemaCommands& operator=(const SchemaCommands& other);
    ~SchemaCommands();

    // A node record connected to the current node.
    SchemaCommands& add(const SchemaNode& node);
    // Makes the node at the path (seen from the current node) current.
    SchemaCommands& push(const SchemaPath& path);
    SchemaCommands& pop();
    // A nested command list; it counts as one command here.
    SchemaCommands& nested(const SchemaCommands& commands);
    // push, the body's commands, pop.
    SchemaCommands& inside(const SchemaPath& path, const SchemaCommands& body);
    // A node from a stored definition, optionally renamed.
    SchemaCommands& use(std::uint16_t definitionId, const std::string& newName = std::string());
    // A command byte followed by bytes written as they are.
    SchemaCommands& raw(std::uint8_t command, const std::string& bytes = std::string());
    std::size_t size() const;

private:
    friend class SchemaBuilder;
    struct Command;
    std::vector<std::shared_ptr<Command>> m_commands;
};

// One node record. Build them with the functions below and adjust the
// public fields where a test needs it.
struct SchemaNode {
    std::uint8_t kind = 0;
    std::string name;
    // Written instead of the name's id when set (0 makes a damaged record).
    std::optional<std::uint16_t> nameId;
    std::uint16_t options = 0;
    // Leaves: the default value formula; expressions, events and module
    // inputs: the expression text. Empty: none.
    std::string text;
    // Expressions and module inputs: declared result kind; module outputs:
    // the value kind.
    std::uint8_t resultKind = 0;
    // Records and modules.
    std::vector<SchemaNode> fields;
    // Lists.
    SchemaCommands elements;
    // Placeholders: the target; events: the target path.
    SchemaPath path;
    // Events.
    std::string condition;
    std::string valueText;
    // Modules: the module's name (its function is "#mod_" + this).
    std::string moduleName;
    // Tables.
    SchemaTable tableContent;

    SchemaNode& withOptions(std::uint16_t bits) {
        options = bits;
        return *this;
    }

    static SchemaNode leaf(std::uint8_t kind, const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode character(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode integer(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode real(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode string(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode date(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode boolean(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode currency(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode container(const std::string& name, const std::string& defaultFormula = "");
    static SchemaNode expression(const std::string& name, const std::string& text, std::uint8_t resultKind = 0);
    static SchemaNode list(const std::string& name, const SchemaCommands& elements = SchemaCommands());
    static SchemaNode record(const std::string& name, const std::vector<SchemaNode>& fields);
    static SchemaNode table(const std::string& name, const SchemaTable& table);
    static SchemaNode placeholder(const std::string& name, const SchemaPath& target);
    static SchemaNode event(const std::string& name, const std::string& watched, const std::string& condition,
                            const SchemaPath& target, const std::string& valueText);
    // A module's fields are usually "Input", "Output" and "Sub".
    static SchemaNode module(const std::string& name, const std::string& moduleName,
                             const std::vector<SchemaNode>& fields);
    static SchemaNode moduleIn(const std::string& name, const std::string& text, std::uint8_t kind);
    static SchemaNode moduleOut(const std::string& name, std::uint8_t kind);
};

// A compiled node function as the function section stores it.
struct SchemaFunction {
    std::string name;
    std::vector<std::uint16_t> code;
    std::array<std::uint16_t, 3> values{};
    // With the flag, a copy of the code follows that readers skip.
    bool debug = false;
};

class SchemaBuilder {
public:
    SchemaBuilder();

    // Header.
    SchemaBuilder& setFormatVersion(std::uint32_t version);
    SchemaBuilder& setContentVersion(std::uint16_t major, std::uint16_t minor);
    // The block that formats up to 276 carry; `sizeWord` is written as
    // given (a correct one is the text's length + 5).
    SchemaBuilder& setLegacyBlock(std::uint16_t sizeWord, std::uint32_t timeStamp, const std::string& text);
    // A 4-byte debug position before every command list, command and node
    // record.
    SchemaBuilder& setDebugInfo(bool on);
    // Versions of the blocks, for files a reader must refuse.
    SchemaBuilder& setStringResourceVersion(std::uint16_t version);
    SchemaBuilder& setNameTableVersion(std::uint16_t version);
    SchemaBuilder& setFunctionSectionVersion(std::uint16_t version);
    // The byte before the root command list ("@").
    SchemaBuilder& setRootMarker(std::uint8_t marker);

    // Ids: the name id of a node name ("/" 1, "^" 2, then in order of first
    // use) and the string id of a text (1, 2, ... in order of first use).
    std::uint16_t name(const std::string& nodeName);
    std::uint16_t text(const std::string& resourceText);

    // A stored node definition (kind byte and node record); its id.
    std::uint16_t definition(const SchemaNode& node);
    // A definition given as bytes (for damaged ones); its id.
    std::uint16_t rawDefinition(const std::string& bytes);
    SchemaBuilder& constant(const std::string& name, const SchemaValue& value);
    // An entry of the stored-path buffer; its index k for "@k".
    std::uint16_t storedPath(const SchemaPath& path);
    SchemaBuilder& dateSettings(std::uint16_t centuryWindowStart, std::uint16_t defaultYear);
    SchemaBuilder& function(const SchemaFunction& function);
    // A global variable (or, with isConstant, a constant) of the declared
    // kind whose value the expression gives.
    SchemaBuilder& global(bool isConstant, std::uint8_t kind, const std::string& name, const std::string& expression);

    // The root list's commands.
    SchemaCommands& root() { return m_root; }

    // The whole file.
    std::string bytes();
    // Writes the file; false when it cannot be written.
    bool write(const std::string& fileName);

    // Writes one path in the plain or safe form.
    void appendPath(std::string& out, const SchemaPath& path);
    // Writes a kind byte and node record as the command lists hold them.
    void appendNode(std::string& out, const SchemaNode& node);
    // Writes a command list (debug position, count, commands).
    void appendCommands(std::string& out, const SchemaCommands& commands);

private:
    void appendDebugPosition(std::string& out);
    void appendNodeHeader(std::string& out, const SchemaNode& node);
    void appendRecordContent(std::string& out, const SchemaNode& node);
    void appendExpressionContent(std::string& out, const SchemaNode& node);
    std::uint16_t textOrNone(const std::string& resourceText) { return resourceText.empty() ? 0 : text(resourceText); }

    std::uint32_t m_formatVersion = 280;
    std::uint16_t m_major = 1;
    std::uint16_t m_minor = 0;
    bool m_legacy = false;
    std::uint16_t m_legacySize = 0;
    std::uint32_t m_legacyTimeStamp = 0;
    std::string m_legacyText;
    bool m_debug = false;
    std::uint32_t m_debugPosition = 0;
    std::uint16_t m_stringVersion = 256;
    std::uint16_t m_nameVersion = 1;
    std::uint16_t m_functionVersion = 2;
    std::uint8_t m_rootMarker = 0x40;

    std::vector<std::string> m_names;
    std::map<std::string, std::uint16_t> m_nameIds;
    std::vector<std::string> m_texts;
    std::map<std::string, std::uint16_t> m_textIds;
    // A definition is written when the file is, so that it follows the
    // debug flag; raw ones are written as given.
    struct Definition {
        std::optional<SchemaNode> node;
        std::string raw;
    };
    std::vector<Definition> m_definitions;
    std::vector<std::pair<std::string, SchemaValue>> m_constants;
    std::vector<SchemaPath> m_storedPaths;
    std::uint16_t m_centuryWindowStart = 30;
    std::uint16_t m_defaultYear = 0;
    std::vector<SchemaFunction> m_functions;
    struct Global {
        bool isConstant;
        std::uint8_t kind;
        std::string name;
        std::string expression;
    };
    std::vector<Global> m_globals;
    SchemaCommands m_root;
};

}  // namespace testkit
