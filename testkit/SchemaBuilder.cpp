/*
 * Builds the bytes of a schema file in memory. SchemaValue holds ready-made bytes, and SchemaNode
 * and SchemaCommands describe the node tree as ordered lists of shared commands. The builder's
 * adders collect definitions, constants, paths, functions, globals and the root commands, and
 * bytes() serialises them in one pass. Names and resource texts become 1-based ids only as they
 * are written, so bytes() first writes every block that uses ids into buffers and only then emits
 * the name and string tables in front of them. With debug info on, a running position counter is
 * added to nodes and commands.
 */
#include "testkit/SchemaBuilder.h"

#include "testkit/StringBlock.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace testkit {

namespace {
// Stores a text as its length counting the terminating zero, then the characters and that zero:
// "ab" becomes 3, 'a', 'b', 0, and an empty text is just 1 and a zero byte.
void appendStored(std::string& out, const std::string& text) {
    appendU32(out, static_cast<std::uint32_t>(text.size() + 1));
    out += text;
    out.push_back('\0');
}

// Copies the double's bit pattern unchanged and writes its low 32 bits before its high 32 bits.
void appendDouble(std::string& out, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendU32(out, static_cast<std::uint32_t>(bits));
    appendU32(out, static_cast<std::uint32_t>(bits >> 32));
}

// Splits at every dot and keeps empty parts: "a.b" gives two parts and "a..b" three with an empty
// middle, while an empty text gives no parts rather than one empty part.
std::vector<std::string> splitPath(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Only non-empty runs of ASCII digits count, so signs, spaces or letters make the part a name.
bool isNumber(const std::string& part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

// --- SchemaValue ----------------------------------------------------------

SchemaValue SchemaValue::Char(char c) {
    // Each value is a kind byte followed by its payload; a char takes one byte.
    SchemaValue v;
    appendU8(v.bytes, SchemaKind::Char);
    appendU8(v.bytes, static_cast<std::uint8_t>(c));
    return v;
}

SchemaValue SchemaValue::Int(std::int32_t i) {
    SchemaValue v;
    appendU8(v.bytes, SchemaKind::Int);
    appendU32(v.bytes, static_cast<std::uint32_t>(i));
    return v;
}

SchemaValue SchemaValue::Double(double d) {
    SchemaValue v;
    appendU8(v.bytes, SchemaKind::Double);
    appendDouble(v.bytes, d);
    return v;
}

SchemaValue SchemaValue::String(const std::string& s) {
    SchemaValue v;
    appendU8(v.bytes, SchemaKind::String);
    appendStored(v.bytes, s);
    return v;
}

// Day and month take one byte each and the year a 16-bit word, in that order.
SchemaValue SchemaValue::Date(std::uint8_t day, std::uint8_t month, std::uint16_t year) {
    SchemaValue v;
    appendU8(v.bytes, SchemaKind::Date);
    appendU8(v.bytes, day);
    appendU8(v.bytes, month);
    appendU16(v.bytes, year);
    return v;
}

SchemaValue SchemaValue::Bool(bool b) {
    SchemaValue v;
    appendU8(v.bytes, SchemaKind::Bool);
    appendU8(v.bytes, b ? 1 : 0);
    return v;
}

// Currency uses the same eight-byte layout as Double and differs only in its kind byte.
SchemaValue SchemaValue::Currency(double euros) {
    SchemaValue v;
    appendU8(v.bytes, SchemaKind::Currency);
    appendDouble(v.bytes, euros);
    return v;
}

// --- SchemaCommands -------------------------------------------------------

struct SchemaCommands::Command {
    // One command of any kind; when writing, only the fields its kind needs are read, and the
    // others keep their defaults.
    enum Kind { Node, Push, Pop, Nested, Use, Raw } kind;
    SchemaNode node;
    SchemaPath path;
    // A whole command list held by a Nested command and written as its own counted block.
    SchemaCommands nested;
    std::uint16_t definitionId = 0;
    std::string newName;
    std::uint8_t rawByte = 0;
    std::string rawBytes;
};

// The special members are defined here, where Command is a complete type; copies share the same
// command objects, which nothing here changes after they are added.
SchemaCommands::SchemaCommands() = default;
SchemaCommands::SchemaCommands(const SchemaCommands& other) = default;
SchemaCommands& SchemaCommands::operator=(const SchemaCommands& other) = default;
SchemaCommands::~SchemaCommands() = default;

// Each adder appends one command at the end and returns the list, so calls chain and keep their
// order in the file.
SchemaCommands& SchemaCommands::add(const SchemaNode& node) {
    auto command = std::make_shared<Command>();
    command->kind = Command::Node;
    command->node = node;
    m_commands.push_back(command);
    return *this;
}

SchemaCommands& SchemaCommands::push(const SchemaPath& path) {
    auto command = std::make_shared<Command>();
    command->kind = Command::Push;
    command->path = path;
    m_commands.push_back(command);
    return *this;
}

SchemaCommands& SchemaCommands::pop() {
    auto command = std::make_shared<Command>();
    command->kind = Command::Pop;
    m_commands.push_back(command);
    return *this;
}

// Takes a copy of the list, so commands added to the argument later do not reach this command.
SchemaCommands& SchemaCommands::nested(const SchemaCommands& commands) {
    auto command = std::make_shared<Command>();
    command->kind = Command::Nested;
    command->nested = commands;
    m_commands.push_back(command);
    return *this;
}

// Splices the body between a push and a pop at this level instead of nesting a block: a body of
// two commands adds four entries to this list and to its count word.
SchemaCommands& SchemaCommands::inside(const SchemaPath& path, const SchemaCommands& body) {
    push(path);
    m_commands.insert(m_commands.end(), body.m_commands.begin(), body.m_commands.end());
    return pop();
}

// definitionId is the 1-based id returned by definition() or rawDefinition(); an empty newName is
// written as id 0 instead of registering a name.
SchemaCommands& SchemaCommands::use(std::uint16_t definitionId, const std::string& newName) {
    auto command = std::make_shared<Command>();
    command->kind = Command::Use;
    command->definitionId = definitionId;
    command->newName = newName;
    m_commands.push_back(command);
    return *this;
}

// The command byte and the bytes are written verbatim and without a debug position, so any command
// byte and payload can be produced.
SchemaCommands& SchemaCommands::raw(std::uint8_t commandByte, const std::string& bytes) {
    auto command = std::make_shared<Command>();
    command->kind = Command::Raw;
    command->rawByte = commandByte;
    command->rawBytes = bytes;
    m_commands.push_back(command);
    return *this;
}

// Counts entries at this level only: a nested block counts as one entry, and a push or pop as one
// each.
std::size_t SchemaCommands::size() const { return m_commands.size(); }

// --- SchemaNode -----------------------------------------------------------

SchemaNode SchemaNode::leaf(std::uint8_t kind, const std::string& name, const std::string& defaultFormula) {
    // Every factory starts here; text holds the default formula for leaves, the expression for
    // expression kinds and the watched text for events.
    SchemaNode node;
    node.kind = kind;
    node.name = name;
    node.text = defaultFormula;
    return node;
}

SchemaNode SchemaNode::character(const std::string& n, const std::string& d) { return leaf(SchemaKind::Char, n, d); }
SchemaNode SchemaNode::integer(const std::string& n, const std::string& d) { return leaf(SchemaKind::Int, n, d); }
SchemaNode SchemaNode::real(const std::string& n, const std::string& d) { return leaf(SchemaKind::Double, n, d); }
SchemaNode SchemaNode::string(const std::string& n, const std::string& d) { return leaf(SchemaKind::String, n, d); }
SchemaNode SchemaNode::date(const std::string& n, const std::string& d) { return leaf(SchemaKind::Date, n, d); }
SchemaNode SchemaNode::boolean(const std::string& n, const std::string& d) { return leaf(SchemaKind::Bool, n, d); }
SchemaNode SchemaNode::currency(const std::string& n, const std::string& d) { return leaf(SchemaKind::Currency, n, d); }
SchemaNode SchemaNode::container(const std::string& n, const std::string& d) {
    return leaf(SchemaKind::Container, n, d);
}

// resultKind is written as a byte after the text id of the expression.
SchemaNode SchemaNode::expression(const std::string& name, const std::string& text, std::uint8_t resultKind) {
    SchemaNode node = leaf(SchemaKind::Expression, name, text);
    node.resultKind = resultKind;
    return node;
}

// The elements are written as a command block after the node header and a 0x40 byte.
SchemaNode SchemaNode::list(const std::string& name, const SchemaCommands& elements) {
    SchemaNode node = leaf(SchemaKind::List, name);
    node.elements = elements;
    return node;
}

SchemaNode SchemaNode::record(const std::string& name, const std::vector<SchemaNode>& fields) {
    SchemaNode node = leaf(SchemaKind::Record, name);
    node.fields = fields;
    return node;
}

SchemaNode SchemaNode::table(const std::string& name, const SchemaTable& table) {
    SchemaNode node = leaf(SchemaKind::Table, name);
    node.tableContent = table;
    return node;
}

SchemaNode SchemaNode::placeholder(const std::string& name, const SchemaPath& target) {
    SchemaNode node = leaf(SchemaKind::Placeholder, name);
    node.path = target;
    return node;
}

SchemaNode SchemaNode::event(const std::string& name, const std::string& watched, const std::string& condition,
                             const SchemaPath& target, const std::string& valueText) {
    SchemaNode node = leaf(SchemaKind::Event, name, watched);
    node.condition = condition;
    node.path = target;
    node.valueText = valueText;
    return node;
}

// Built as a record and then retyped, so the fields are written as for a record and the module
// name follows them.
SchemaNode SchemaNode::module(const std::string& name, const std::string& moduleName,
                              const std::vector<SchemaNode>& fields) {
    SchemaNode node = record(name, fields);
    node.kind = SchemaKind::Module;
    node.moduleName = moduleName;
    return node;
}

// Uses the expression layout; only the kind byte differs.
SchemaNode SchemaNode::moduleIn(const std::string& name, const std::string& text, std::uint8_t kind) {
    SchemaNode node = expression(name, text, kind);
    node.kind = SchemaKind::ModuleIn;
    return node;
}

SchemaNode SchemaNode::moduleOut(const std::string& name, std::uint8_t kind) {
    SchemaNode node = leaf(SchemaKind::ModuleOut, name);
    node.resultKind = kind;
    return node;
}

// --- SchemaBuilder --------------------------------------------------------

SchemaBuilder::SchemaBuilder() {
    // Registering these two names first gives "/" name id 1 and "^" id 2 before any other name.
    name("/");
    name("^");
}

SchemaBuilder& SchemaBuilder::setFormatVersion(std::uint32_t version) {
    m_formatVersion = version;
    return *this;
}

SchemaBuilder& SchemaBuilder::setContentVersion(std::uint16_t major, std::uint16_t minor) {
    m_major = major;
    m_minor = minor;
    return *this;
}

// Turns on an extra block written right after the format version: the size word, the time stamp
// and the stored text.
SchemaBuilder& SchemaBuilder::setLegacyBlock(std::uint16_t sizeWord, std::uint32_t timeStamp, const std::string& text) {
    m_legacy = true;
    m_legacySize = sizeWord;
    m_legacyTimeStamp = timeStamp;
    m_legacyText = text;
    return *this;
}

SchemaBuilder& SchemaBuilder::setDebugInfo(bool on) {
    m_debug = on;
    return *this;
}

SchemaBuilder& SchemaBuilder::setStringResourceVersion(std::uint16_t version) {
    m_stringVersion = version;
    return *this;
}

SchemaBuilder& SchemaBuilder::setNameTableVersion(std::uint16_t version) {
    m_nameVersion = version;
    return *this;
}

SchemaBuilder& SchemaBuilder::setFunctionSectionVersion(std::uint16_t version) {
    m_functionVersion = version;
    return *this;
}

SchemaBuilder& SchemaBuilder::setRootMarker(std::uint8_t marker) {
    m_rootMarker = marker;
    return *this;
}

// Interns a node name: its first use gets the next id, starting at 1, and repeats return the same
// id. The id is the position in m_names, so the name table keeps that order.
std::uint16_t SchemaBuilder::name(const std::string& nodeName) {
    const auto found = m_nameIds.find(nodeName);
    if (found != m_nameIds.end()) return found->second;
    m_names.push_back(nodeName);
    const auto id = static_cast<std::uint16_t>(m_names.size());
    m_nameIds.emplace(nodeName, id);
    return id;
}

// Interns resource texts the same way; ids follow first use, including the texts bytes() registers
// while it builds its blocks.
std::uint16_t SchemaBuilder::text(const std::string& resourceText) {
    const auto found = m_textIds.find(resourceText);
    if (found != m_textIds.end()) return found->second;
    m_texts.push_back(resourceText);
    const auto id = static_cast<std::uint16_t>(m_texts.size());
    m_textIds.emplace(resourceText, id);
    return id;
}

// Definition ids are 1-based positions, and each call adds an entry even for an equal node.
std::uint16_t SchemaBuilder::definition(const SchemaNode& node) {
    m_definitions.push_back(Definition{node, std::string()});
    return static_cast<std::uint16_t>(m_definitions.size());
}

// The raw bytes take the place of a node and are written as the whole record.
std::uint16_t SchemaBuilder::rawDefinition(const std::string& bytes) {
    m_definitions.push_back(Definition{std::nullopt, bytes});
    return static_cast<std::uint16_t>(m_definitions.size());
}

SchemaBuilder& SchemaBuilder::constant(const std::string& constantName, const SchemaValue& value) {
    m_constants.emplace_back(constantName, value);
    return *this;
}

// Unlike definitions, stored paths are numbered from 0.
std::uint16_t SchemaBuilder::storedPath(const SchemaPath& path) {
    m_storedPaths.push_back(path);
    return static_cast<std::uint16_t>(m_storedPaths.size() - 1);
}

SchemaBuilder& SchemaBuilder::dateSettings(std::uint16_t centuryWindowStart, std::uint16_t defaultYear) {
    m_centuryWindowStart = centuryWindowStart;
    m_defaultYear = defaultYear;
    return *this;
}

SchemaBuilder& SchemaBuilder::function(const SchemaFunction& function) {
    m_functions.push_back(function);
    return *this;
}

SchemaBuilder& SchemaBuilder::global(bool isConstant, std::uint8_t kind, const std::string& globalName,
                                     const std::string& expression) {
    m_globals.push_back(Global{isConstant, kind, globalName, expression});
    return *this;
}

// With debug info on, each call writes the next value of a counter that bytes() resets to 0, so
// the first position is 1 and the numbers follow the order of writing.
void SchemaBuilder::appendDebugPosition(std::string& out) {
    if (m_debug) appendU32(out, ++m_debugPosition);
}

// A safe path is the marker 0xFFFF, the part count and each part as stored text. Otherwise each
// part becomes a 16-bit id: a digit part n becomes 30000 + n and any other part its name id, so
// "a.3.b" gives count 3, name("a"), 30003, name("b").
void SchemaBuilder::appendPath(std::string& out, const SchemaPath& path) {
    const std::vector<std::string> parts = splitPath(path.text);
    if (path.safe) {
        appendU16(out, 0xFFFF);
        appendU16(out, static_cast<std::uint16_t>(parts.size()));
        for (const std::string& part : parts) appendStored(out, part);
        return;
    }
    appendU16(out, static_cast<std::uint16_t>(parts.size()));
    for (const std::string& part : parts) {
        if (isNumber(part))
            appendU16(out, static_cast<std::uint16_t>(30000 + std::stoi(part)));
        else
            appendU16(out, name(part));
    }
}

// A preset nameId is written as it stands, and node.name is then not registered.
void SchemaBuilder::appendNodeHeader(std::string& out, const SchemaNode& node) {
    appendDebugPosition(out);
    appendU16(out, node.nameId ? *node.nameId : name(node.name));
    appendU16(out, node.options);
}

// Expression-like nodes carry the header, the text id and the result kind byte; events and module
// inputs share this start.
void SchemaBuilder::appendExpressionContent(std::string& out, const SchemaNode& node) {
    appendNodeHeader(out, node);
    appendU16(out, textOrNone(node.text));
    appendU8(out, node.resultKind);
}

// The fields follow their count and are written recursively, each with its own kind byte.
void SchemaBuilder::appendRecordContent(std::string& out, const SchemaNode& node) {
    appendNodeHeader(out, node);
    appendU16(out, static_cast<std::uint16_t>(node.fields.size()));
    for (const SchemaNode& field : node.fields) appendNode(out, field);
}

// Every node starts with its kind byte, and the kind alone chooses the layout that follows.
void SchemaBuilder::appendNode(std::string& out, const SchemaNode& node) {
    appendU8(out, node.kind);
    switch (node.kind) {
    case SchemaKind::Expression:
    case SchemaKind::ModuleIn: appendExpressionContent(out, node); break;
    case SchemaKind::List:
        appendNodeHeader(out, node);
        // The list's elements form a command block introduced by the same 0x40 byte as a nested
        // command.
        appendU8(out, 0x40);
        appendCommands(out, node.elements);
        break;
    case SchemaKind::Record: appendRecordContent(out, node); break;
    case SchemaKind::Table: {
        // Layout: header, minimum and maximum rows, row template, sum path and summary kind, then
        // the counted initial rows, each a counted list of cell path and expression text pairs,
        // then the counted constants as pairs of name and expression text ids.
        const SchemaTable& t = node.tableContent;
        appendNodeHeader(out, node);
        appendU16(out, t.minRows);
        appendU16(out, t.maxRows);
        appendU16(out, t.rowTemplate);
        appendPath(out, t.sumPath);
        appendU8(out, t.summaryKind);
        appendU16(out, static_cast<std::uint16_t>(t.initRows.size()));
        for (const auto& row : t.initRows) {
            appendU16(out, static_cast<std::uint16_t>(row.size()));
            for (const auto& [cell, expression] : row) {
                appendPath(out, cell);
                appendU16(out, textOrNone(expression));
            }
        }
        appendU16(out, static_cast<std::uint16_t>(t.constants.size()));
        for (const auto& [constantName, expression] : t.constants) {
            appendU16(out, textOrNone(constantName));
            appendU16(out, textOrNone(expression));
        }
        break;
    }
    case SchemaKind::Placeholder:
        appendNodeHeader(out, node);
        appendPath(out, node.path);
        break;
    // An event is an expression node whose text is the watched text, followed by the condition,
    // the target path and the value text.
    case SchemaKind::Event:
        appendExpressionContent(out, node);
        appendU16(out, textOrNone(node.condition));
        appendPath(out, node.path);
        appendU16(out, textOrNone(node.valueText));
        break;
    // The text id of the module name follows the record's fields.
    case SchemaKind::Module:
        appendRecordContent(out, node);
        appendU16(out, textOrNone(node.moduleName));
        break;
    case SchemaKind::ModuleOut:
        appendNodeHeader(out, node);
        appendU8(out, node.resultKind);
        break;
    default:
        // The leaf kinds, and any other byte a test wants to see refused.
        appendNodeHeader(out, node);
        appendU16(out, textOrNone(node.text));
        break;
    }
}

// A block is its debug position, the count of entries at this level and then each entry; node
// entries begin with their own kind byte instead of a command byte.
void SchemaBuilder::appendCommands(std::string& out, const SchemaCommands& commands) {
    appendDebugPosition(out);
    appendU16(out, static_cast<std::uint16_t>(commands.m_commands.size()));
    for (const auto& command : commands.m_commands) {
        switch (command->kind) {
        case SchemaCommands::Command::Node: appendNode(out, command->node); break;
        case SchemaCommands::Command::Push:
            // Push, pop and use write their debug position after the command byte, while the
            // block's own position comes before its count.
            appendU8(out, 0x42);
            appendDebugPosition(out);
            appendPath(out, command->path);
            break;
        case SchemaCommands::Command::Pop:
            appendU8(out, 0x43);
            appendDebugPosition(out);
            break;
        case SchemaCommands::Command::Nested:
            appendU8(out, 0x40);
            appendCommands(out, command->nested);
            break;
        case SchemaCommands::Command::Use:
            appendU8(out, 0x44);
            appendDebugPosition(out);
            // Layout: the name id, or 0 when there is no new name, then a zero word, then the
            // 1-based definition id.
            appendU16(out, command->newName.empty() ? 0 : name(command->newName));
            appendU16(out, 0);
            appendU16(out, command->definitionId);
            break;
        case SchemaCommands::Command::Raw:
            appendU8(out, command->rawByte);
            out += command->rawBytes;
            break;
        }
    }
}

std::string SchemaBuilder::bytes() {
    // Resetting the counter makes repeated calls number positions alike; the numbers follow the
    // order in which the buffers are built, so definition nodes come before the root tree.
    m_debugPosition = 0;
    // The blocks that refer to names and texts are written first, so that
    // the tables in front of them hold every id they use.
    std::string definitions;
    appendU16(definitions, static_cast<std::uint16_t>(m_definitions.size()));
    for (const Definition& entry : m_definitions) {
        // A raw definition is its bytes as they stand, and a node definition starts empty and gets
        // the node appended; each record is preceded by its 16-bit length.
        std::string record = entry.raw;
        if (entry.node) appendNode(record, *entry.node);
        appendU16(definitions, static_cast<std::uint16_t>(record.size()));
        definitions += record;
    }

    std::string constants;
    appendU16(constants, static_cast<std::uint16_t>(m_constants.size()));
    for (const auto& [constantName, value] : m_constants) {
        // Constant names are stored inline rather than as text ids, followed by the kind byte and
        // payload of the value.
        appendStored(constants, constantName);
        constants += value.bytes;
    }

    std::string paths;
    appendU16(paths, static_cast<std::uint16_t>(m_storedPaths.size()));
    for (const SchemaPath& path : m_storedPaths) appendPath(paths, path);

    // Functions are written sorted bytewise by name with strcmp; the stable sort keeps functions
    // of equal name in the order they were added.
    std::vector<SchemaFunction> sorted = m_functions;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SchemaFunction& a, const SchemaFunction& b) { return std::strcmp(a.name.c_str(), b.name.c_str()) < 0; });
    std::string functions;
    appendU16(functions, m_functionVersion);
    appendU16(functions, static_cast<std::uint16_t>(sorted.size()));
    for (const SchemaFunction& f : sorted) {
        appendU16(functions, static_cast<std::uint16_t>(f.code.size()));
        // The name enters the string table here, which is why functions are built before that
        // table is written.
        appendU16(functions, text(f.name));
        for (std::uint16_t word : f.code) appendU16(functions, word);
        // The values follow the code without a count of their own; with debug on, the code words
        // are written a second time after the flag byte.
        for (std::uint16_t value : f.values) appendU16(functions, value);
        appendU8(functions, f.debug ? 1 : 0);
        if (f.debug)
            for (std::uint16_t word : f.code) appendU16(functions, word);
    }

    std::string globals;
    appendU16(globals, static_cast<std::uint16_t>(m_globals.size()));
    for (const Global& g : m_globals) {
        appendU8(globals, g.isConstant ? 1 : 0);
        appendU8(globals, g.kind);
        appendU16(globals, textOrNone(g.name));
        appendU16(globals, textOrNone(g.expression));
    }

    std::string tree;
    // The tree is one marker byte followed by the root command block.
    appendU8(tree, m_rootMarker);
    appendCommands(tree, m_root);

    // Eight bytes: the seven letters and the terminating zero of the literal.
    std::string out("QMORDDB", 8);
    appendU32(out, m_formatVersion);
    // The legacy block appears only after setLegacyBlock has been called.
    if (m_legacy) {
        appendU16(out, m_legacySize);
        appendU32(out, m_legacyTimeStamp);
        appendStored(out, m_legacyText);
    }
    appendU16(out, m_major);
    appendU16(out, m_minor);
    appendU8(out, m_debug ? 1 : 0);

    // The texts are added in id order, so their order in the block matches the ids written by the
    // buffered blocks.
    StringBlock strings;
    for (const std::string& t : m_texts) strings.add(t);
    std::string stringBlock = strings.bytes();
    // The version word stands right behind the leading "DMSR" and its zero.
    stringBlock[5] = static_cast<char>(m_stringVersion & 0xFF);
    stringBlock[6] = static_cast<char>(m_stringVersion >> 8);
    out += stringBlock;

    // The name table is a stored tag, its version word, a fixed 1, the name count and each name
    // stored, in id order from 1.
    appendStored(out, "#NDX#");
    appendU16(out, m_nameVersion);
    appendU32(out, 1);
    appendU32(out, static_cast<std::uint32_t>(m_names.size()));
    for (const std::string& n : m_names) appendStored(out, n);

    // The buffered blocks follow the tables, with the two date words between the paths and the
    // functions.
    out += definitions;
    out += constants;
    out += paths;
    appendU16(out, m_centuryWindowStart);
    appendU16(out, m_defaultYear);
    out += functions;
    out += globals;
    out += tree;
    return out;
}

// bytes() runs before the file is opened; the result is false when opening, writing or closing
// left the stream failed.
bool SchemaBuilder::write(const std::string& fileName) {
    const std::string content = bytes();
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    return !out.fail();
}

}  // namespace testkit
