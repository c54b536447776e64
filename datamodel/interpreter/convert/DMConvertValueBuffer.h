#pragma once
// The import tree of the convert scripts: a node tree below the schema
// root whose paths are those of an earlier year's tax file and whose leaves
// hold that file's values. The tree belongs to the schema tree, so it stays
// when the buffer goes; it is filled value by value while an old file is
// taken over, with the version numbers by the convert manager, or in one go
// from a tax file on disk.
//
// Every node the buffer makes carries the options 0x15 (settings, quiet and
// the bit that keeps value gathering away from it unless asked), so the
// import tree neither marks the tax file changed nor ends up in it.

#include <cstdint>
#include <string>
#include <vector>

class DataType;
class DMFileName;
class DMIVariable;
class DMSchemaContext;
class DMScriptContext;
class NDX;
class Node;

class DMConvertValueBuffer {
public:
    static constexpr std::uint16_t kImportOptions = 0x15;

    // Uses an existing node (possibly null) as the import root.
    DMConvertValueBuffer(DMSchemaContext& context, Node* importRoot);
    // Makes a fresh import root of that name below the schema root.
    DMConvertValueBuffer(DMSchemaContext& context, const std::string& importName);
    DMConvertValueBuffer(const DMConvertValueBuffer&) = delete;
    DMConvertValueBuffer& operator=(const DMConvertValueBuffer&) = delete;
    virtual ~DMConvertValueBuffer();

    // The node of that name below the schema root. Fresh: a node found is
    // deleted and a new empty marked list takes its place (null without a
    // schema root or when the name cannot be entered in the name table).
    Node* createImportNode(const std::string& name, bool fresh);

    // Adds one value at the path, making the nodes on its way. An existing
    // node is never changed, so the first value of a path stays. False for
    // an empty path, an INVALID value or a kind that no leaf holds, and for
    // a path the import tree cannot take (a name below a table, a record
    // number below a node that is no table, an element that names no node
    // or leads out of the import tree).
    bool insert(const std::string& path, const DataType& value);
    // The same for a path held as elements: what inserting its text form
    // would do, without the text where the path reads back as itself.
    bool insertPath(const NDX& path, const DataType& value);
    // Sets the meta data on the node at the path, making it when missing
    // (a leaf for the kinds 1 to 8, else a list). A missing record before
    // the last element sets nothing. Always true.
    bool insertMeta(const std::string& path, std::uint8_t kind, const DMIVariable& meta);
    bool insertMetaPath(const NDX& path, std::uint8_t kind, const DMIVariable& meta);
    // Copies the values below the path of the import tree onto the
    // destination; the number of values set, 0 when the path is missing.
    std::uint16_t setNodeValues(const std::string& path, Node* destination);
    // Reads the values of a tax file into the import tree; messages go to
    // the context (when there is one). The file's meta data are not taken.
    bool readFromDataFile(const DMFileName& fileName, DMScriptContext* context);

    Node* getImportRoot() const { return m_pImportRoot; }
    DMSchemaContext& getSchemaContext() const { return m_schemaContext; }

private:
    // The path its text form gives, without the text where every element
    // reads back as itself (then the path itself, else `reparsed`).
    const NDX& asTextReadsBack(const NDX& path, NDX& reparsed);
    bool textFormKeepsElement(std::uint16_t element);

    Node* m_pImportRoot;
    DMSchemaContext& m_schemaContext;
    // Per name id whether its text reads back as that id, learnt as paths
    // come in: a file repeats its names from value to value. An id keeps
    // its name until the name table loses its names.
    std::vector<std::uint8_t> m_nameTextVerdicts;
    std::uint64_t m_verdictsForResets = 0;
};
