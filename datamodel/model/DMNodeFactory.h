#pragma once
// Makes the nodes of a schema: one node per node record of the schema file,
// of a stored node definition (table descriptions) or of a row template.
// Every reader of node records goes through the factory of its schema
// context.

#include <cstdint>
#include <iosfwd>

class DMSchemaContext;
class Node;

class DMNodeFactory {
public:
    // The kinds a node record may have: the leaf kinds 1 to 8, then
    // expression, list, record, table, reference placeholder, event,
    // module, module input and module output (32 to 40).
    static const std::uint8_t nodeTypes[17];
    // The command byte of a use record ("D").
    static constexpr std::uint8_t kUseRecord = 0x44;
    // The kind byte of a reference placeholder ("$").
    static constexpr std::uint8_t kPlaceholder = 0x24;

    // How deeply node records, stored definitions and command lists may
    // nest. Schemas nest a few dozen levels; the bound keeps a damaged or
    // self-referring file (a definition that uses itself) from exhausting
    // the stack.
    static constexpr int kMaxNesting = 200;
    // How many nodes one schema context may hold before the factory makes
    // no more. A small file can describe a huge tree through definitions
    // that use each other and through table rows; this bound turns such a
    // file into a failed load instead of exhausting memory.
    static constexpr int kMaxNodes = 2000000;

    explicit DMNodeFactory(DMSchemaContext& context) : m_context(context) {}

    // An empty node of the kind, connected to the parent when there is one.
    // Null for an unknown kind, when the parent refuses the node (which is
    // then deleted) or when the context holds kMaxNodes nodes.
    Node* create(std::uint16_t kind, Node* parent);
    // Reads a kind byte, then as below.
    Node* createNode(std::istream& in, Node* parent);
    // A node from the record that follows the kind byte: "D" a use record,
    // any other byte a node of that kind that reads its record. A
    // placeholder with a parent is replaced at once when its target exists
    // already. Null when the node cannot be made or read (a node that
    // failed to read is deleted again).
    Node* createNode(std::uint8_t kind, std::istream& in, Node* parent);
    // A node from a stored definition: the definition id and an optional
    // new name id follow in the stream.
    Node* createUseRecord(std::istream& in, Node* parent);
    // Replaces the placeholder by the node its path names, seen from its
    // owner; the placeholder itself when that node does not exist (yet) or
    // the owner does not take it; null when the placeholder could not be
    // put back (it is then deleted).
    Node* tryToResolveRef(Node* placeholder);

    DMSchemaContext& getSchemaContext() const { return m_context; }

    // Counts one level of nesting while it lives; ok() is false beyond
    // kMaxNesting. Command lists nest through it as well.
    class NestingGuard {
    public:
        NestingGuard() { ++sm_depth; }
        ~NestingGuard() { --sm_depth; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        bool ok() const { return sm_depth <= kMaxNesting; }

    private:
        static int sm_depth;
    };

private:
    DMSchemaContext& m_context;
};
