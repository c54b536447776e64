/*
 * Loads a schema. loadFromStream checks the header, snapshots the process-wide tables in a
 * ProcessWideBlocks, reads the blocks into those tables in file order and then runs the root
 * command list that builds the node tree. The command lists drive a node stack: push and pop move
 * the current node, and every other command byte makes the node factory create a node, given the
 * current node. Placeholders in the new tree are resolved at the end, and the snapshot is restored
 * unless a root comes back.
 */
#include "datamodel/model/DMTreeLoader.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DMNodeFactory.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeNameTable.h"
#include "datamodel/model/NodeSetDefaultRequests.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/NodeTempRef.h"
#include "datamodel/model/RefSolver.h"
#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/DMStringFunctions.h"

#include <fstream>
#include <istream>

std::uint8_t DMTreeLoader::sm_fileHasDebugInfo = 0;
std::unique_ptr<DMStringRes> DMTreeLoader::sm_schemaStrings;

namespace {
// The position is read and dropped. The flag comes from the first block of the schema, so it is
// set before any command is read.
bool skipDebugPosition(std::istream& in) {
    if (!DMTreeLoader::sm_fileHasDebugInfo) return true;
    std::uint32_t position = 0;
    return readU32(in, position);
}

// The process-wide tables a schema load replaces, kept so that a load that
// fails half-way does not leave the previous tree with names, definitions
// and texts of a schema that never arrived.
class ProcessWideBlocks {
public:
    // Strings and row templates are moved out rather than copied, so readBlocks fills fresh ones
    // while the old objects, which the previous tree points into, live on here; m_contextStrings
    // still points at the moved string table. The other tables are copies.
    explicit ProcessWideBlocks(DMSchemaContext& context)
        : m_context(context),
          m_debugFlag(DMTreeLoader::sm_fileHasDebugInfo),
          m_strings(std::move(DMTreeLoader::sm_schemaStrings)),
          m_contextStrings(context.m_pStringRes),
          m_names(*NodeNameTable::instance()),
          m_descriptions(std::move(NodeTable::sm_tableDescriptions)),
          m_constants(DMInterpreter::sm_constants),
          m_globals(DMInterpreter::sm_globalVars),
          m_paths(NDX::ndxBuffer),
          m_centuryWindowStart(context.m_centuryWindowStart),
          m_defaultYear(context.m_defaultYear) {}

    ~ProcessWideBlocks() {
        // After keep the new tables stay; otherwise every snapshot is put back, including the
        // string table the context points to.
        if (m_keep) return;
        DMTreeLoader::sm_fileHasDebugInfo = m_debugFlag;
        DMTreeLoader::sm_schemaStrings = std::move(m_strings);
        m_context.m_pStringRes = m_contextStrings;
        *NodeNameTable::instance() = m_names;
        // Moving the entries back keeps them where they were, so the row
        // templates of the previous tree stay valid.
        NodeTable::sm_tableDescriptions = std::move(m_descriptions);
        DMInterpreter::sm_constants = m_constants;
        DMInterpreter::sm_globalVars = m_globals;
        NDX::ndxBuffer = m_paths;
        m_context.m_centuryWindowStart = m_centuryWindowStart;
        m_context.m_defaultYear = m_defaultYear;
    }

    // The new blocks stay. The previous string resources and row
    // templates are kept until the next load: the previous tree points
    // into them until its owner deletes it.
    void keep() {
        m_keep = true;
        // The strings kept from the load before are released here.
        sm_previousStrings = std::move(m_strings);
        sm_previousDescriptions = std::move(m_descriptions);
    }

private:
    DMSchemaContext& m_context;
    bool m_keep = false;
    std::uint8_t m_debugFlag;
    std::unique_ptr<DMStringRes> m_strings;
    const DMStringRes* m_contextStrings;
    NodeNameTable m_names;
    TableDescriptions m_descriptions;
    DMIVariable m_constants;
    DMIVariable m_globals;
    NDXBuffer m_paths;
    std::uint16_t m_centuryWindowStart;
    std::uint16_t m_defaultYear;

    static std::unique_ptr<DMStringRes> sm_previousStrings;
    static TableDescriptions sm_previousDescriptions;
};

std::unique_ptr<DMStringRes> ProcessWideBlocks::sm_previousStrings;
TableDescriptions ProcessWideBlocks::sm_previousDescriptions;
}  // namespace

DMTreeLoader::DMTreeLoader(DMSchemaContext& context) : m_context(context) {}

Node* DMTreeLoader::loadFromSchemaFile(const std::string& fileName) {
    DMFileName name(fileName);
    DMStringFunctions::toLower(name.m_fileName);
    DMStringFunctions::toLower(name.m_extension);
    // A file that cannot be opened returns null before any table is touched.
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(name.compose()), std::ios::binary);
    if (!in) return nullptr;
    return loadFromStream(in);
}

Node* DMTreeLoader::loadFromStream(std::istream& in) {
    m_referencePasses = 0;
    // The header is checked before the snapshot, so a file of another kind or format version
    // changes nothing and needs no restore.
    if (!m_header.read(in) || m_header.m_formatVersion != DDBHeader::kFormatVersion) return nullptr;
    ProcessWideBlocks previous(m_context);
    // On a failed block or tree, the destructor of the snapshot restores the tables when this
    // function returns.
    if (!readBlocks(in)) return nullptr;
    Node* root = buildTree(in);
    if (root) previous.keep();
    return root;
}

bool DMTreeLoader::readBlocks(std::istream& in) {
    if (!readU8(in, sm_fileHasDebugInfo)) return false;
    sm_schemaStrings = std::make_unique<DMStringRes>();
    // The context points at the new table before it is read, because readGlobalVariables, at the
    // end of this chain, resolves names through getResString.
    m_context.m_pStringRes = sm_schemaStrings.get();
    if (!sm_schemaStrings->read(in)) return false;
    if (!NodeNameTable::instance()->read(in)) return false;
    if (!NodeTable::sm_tableDescriptions.read(in)) return false;
    if (!DMInterpreter::readConstants(in)) return false;
    if (!NDX::ndxBuffer.read(in)) return false;
    // The blocks follow each other in this fixed order in the file; each read leaves the stream at
    // the start of the next one.
    if (!m_context.readDateSettings(in)) return false;
    if (!m_context.getFunctionContainer().read(in)) return false;
    return readGlobalVariables(in);
}

Node* DMTreeLoader::buildTree(std::istream& in) {
    std::uint8_t start = 0;
    // The tree opens with its own "@" byte, as nested lists do.
    if (!readU8(in, start) || start != kCommandList) return nullptr;
    NodeSetDefaultRequests requests(m_context);
    auto* root = new NodeList(m_context);
    // The root becomes the base of the stack, so the first pushed paths are resolved from it.
    root->setIndex(Node::ID_ROOT);
    m_stack.setBase(root);
    // A failed list deletes the partial tree, and the caller gets null.
    if (!loadCommandList(in)) {
        delete root;
        return nullptr;
    }
    // The counter of living placeholder nodes tells whether any reference still needs solving;
    // with none, the resolver is skipped and referencePasses stays 0.
    if (NodeTempRef::sm_tempRefInstanceCounter != 0) {
        RefSolver solver;
        m_referencePasses = solver.resolveAll(root);
        // A placeholder that could not be put back leaves a hole where the
        // schema defines a node; one that names a node holding it would
        // make the tree contain itself.
        if (solver.lost() != 0 || solver.cyclic() != 0) {
            delete root;
            return nullptr;
        }
    }
    // Defaults are set once on the whole tree, and only when the requests object tests true after
    // the load.
    if (requests) root->setDefault();
    return root;
}

bool DMTreeLoader::loadCommandList(std::istream& in) {
    // Each nested list takes one level of the guard, and the load fails once ok() reports the
    // nesting too deep.
    DMNodeFactory::NestingGuard level;
    if (!level.ok()) return false;
    std::uint16_t commands = 0;
    if (!skipDebugPosition(in) || !readU16(in, commands)) return false;
    // Every command takes at least its command byte.
    const auto left = bytesLeftInStream(in);
    // With a known remaining length, a count larger than the bytes left cannot be real: 300
    // commands need at least 300 bytes.
    if (left && *left < commands) return false;
    DMNodeFactory& factory = m_context.getNodeFactory();
    for (std::uint16_t i = 0; i < commands; ++i) {
        std::uint8_t command = 0;
        if (!readU8(in, command)) return false;
        switch (command) {
        case kPush: {
            NDX path;
            if (!skipDebugPosition(in) || !path.read(in)) return false;
            // A path that names no node makes the push fail, which ends the load.
            if (!m_stack.push(getNode(path))) return false;
            break;
        }
        case kPop:
            if (!skipDebugPosition(in)) return false;
            m_stack.pop();
            break;
        case kCommandList:
            if (!loadCommandList(in)) return false;
            break;
        default:
            // Any other byte is a node kind; the factory reads that node's record and receives the
            // current node of the stack.
            if (!factory.createNode(command, in, m_stack.current())) return false;
            break;
        }
    }
    // in.good() also catches a read in the last record that hit the end of the stream.
    return in.good();
}

bool DMTreeLoader::loadCommandListIntoNode(std::istream& in, Node* node) {
    if (!node) return false;
    // The base is replaced before the start byte is checked, so a failed call still leaves this
    // node as the base.
    m_stack.setBase(node);
    std::uint8_t start = 0;
    if (!readU8(in, start) || start != kCommandList) return false;
    return loadCommandList(in);
}

bool DMTreeLoader::readGlobalVariables(std::istream& in) {
    std::uint16_t count = 0;
    if (!readU16(in, count)) return false;
    // Flag, kind and two string ids per entry.
    const auto left = bytesLeftInStream(in);
    // At 6 bytes per entry, 10 entries need 60 bytes left.
    if (left && *left < count * std::uint64_t{6}) return false;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint8_t constant = 0, kind = 0;
        std::uint16_t nameId = 0, expressionId = 0;
        if (!readU8(in, constant) || !readU8(in, kind) || !readU16(in, nameId) || !readU16(in, expressionId))
            return false;
        const char* name = m_context.getResString(nameId);
        // Entries whose name id has no text, or an empty one, are skipped.
        if (!name || !*name) continue;
        // The expression is built with the context's m_root as it is now; the load itself does not
        // replace m_root.
        const Expression value(m_context, m_context.m_root, nullptr, m_context.getResString(expressionId));
        // A value of another kind than declared is left out; the schema
        // goes on loading.
        if (value.getType() != kind) continue;
        // The flag chooses between the constants and the global variables.
        DMIVariable& table = constant ? DMInterpreter::sm_constants : DMInterpreter::sm_globalVars;
        table.redefineValue(name, value);
    }
    return in.good();
}

Node* DMTreeLoader::getNode(const NDX& path) {
    Node* current = m_stack.current();
    // Without a current node there is nothing to resolve from, and a push then fails.
    return current ? current->getNode(path) : nullptr;
}
