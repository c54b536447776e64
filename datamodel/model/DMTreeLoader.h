#pragma once
// Reads a schema file ("QMORDDB") and builds the tree of nodes it defines,
// together with the process-wide tables the tree and the interpreter use:
// string resources, node names, stored node definitions, constants, stored
// paths, date settings, node functions and global variables. Lists read
// the nested command lists of the same format with a loader of their own.

#include "datamodel/model/DDBHeader.h"
#include "datamodel/model/DMNodeStack.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class DMSchemaContext;
class DMStringRes;
class NDX;
class Node;

class DMTreeLoader {
public:
    // Command bytes of a command list.
    static constexpr std::uint8_t kPush = 0x42;        // "B"
    static constexpr std::uint8_t kPop = 0x43;         // "C"
    static constexpr std::uint8_t kCommandList = 0x40; // "@"

    explicit DMTreeLoader(DMSchemaContext& context);

    // The root (a list with name id 1, owned by the caller) of the schema
    // in the file, or null. The file name and extension are taken in lower
    // case, the folder as given. A failed load leaves the process-wide
    // tables and the context's date settings as they were before.
    Node* loadFromSchemaFile(const std::string& fileName);
    // The same from a stream positioned at the tag.
    Node* loadFromStream(std::istream& in);
    // Runs one command list against the node stack.
    bool loadCommandList(std::istream& in);
    // Makes the node the base of the stack and runs the command list that
    // follows an "@" byte; false for a null node or another byte.
    bool loadCommandListIntoNode(std::istream& in, Node* node);
    bool readGlobalVariables(std::istream& in);
    // The node at the path seen from the current node.
    Node* getNode(const NDX& path);

    const DDBHeader& header() const { return m_header; }
    // How many passes resolved the placeholders of the last load (0 when
    // it had none).
    int referencePasses() const { return m_referencePasses; }

    // Not 0 when the schema being read puts a 4-byte debug position before
    // every command and node record.
    static std::uint8_t sm_fileHasDebugInfo;
    // The string resources of the last schema read; the schema context's
    // string table points here.
    static std::unique_ptr<DMStringRes> sm_schemaStrings;

private:
    bool readBlocks(std::istream& in);
    Node* buildTree(std::istream& in);

    DDBHeader m_header;
    DMNodeStack m_stack;
    DMSchemaContext& m_context;
    int m_referencePasses = 0;
};
