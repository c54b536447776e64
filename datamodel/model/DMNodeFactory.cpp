/*
 * Builds schema nodes from node records in a stream. createNode reads a kind byte, makeEmptyNode
 * maps it to a node class, create checks the context's node count and hooks the node under its
 * parent, and the node then reads its own record. A use record is expanded by parsing a stored
 * definition text as the next record, which recurses back into createNode. Every open level holds
 * a NestingGuard on one shared counter. A placeholder read under a parent is swapped at once for
 * the node its path names when that node already exists.
 */
#include "datamodel/model/DMNodeFactory.h"

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeEvent.h"
#include "datamodel/model/NodeExpression.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeModule.h"
#include "datamodel/model/NodeRecord.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/NodeTempRef.h"
#include "datamodel/model/RefSolver.h"
#include "services/BinaryStream.h"

#include <sstream>

const std::uint8_t DMNodeFactory::nodeTypes[17] = {1, 2, 3, 4, 5, 6, 7, 8, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// Shared by all guards of all factories; it counts the guarded frames that are open at the moment.
int DMNodeFactory::NestingGuard::sm_depth = 0;

namespace {
// Maps a kind to an empty node of its class; any other value gives null, which create passes on as
// an unknown kind.
Node* makeEmptyNode(std::uint16_t kind, DMSchemaContext& context) {
    switch (kind) {
    case DataType::CHAR: return new NodeChar(context);
    case DataType::INT: return new NodeInt(context);
    case DataType::DOUBLE: return new NodeDouble(context);
    case DataType::STRING: return new NodeString(context);
    case DataType::DATE: return new NodeDate(context);
    case DataType::BOOL: return new NodeBool(context);
    case DataType::CURRENCY: return new NodeCurrency(context);
    case DataType::CONTAINER: return new NodeContainer(context);
    case Node::KIND_EXPRESSION: return new NodeExpression(context);
    case Node::KIND_LIST: return new NodeList(context);
    case Node::KIND_RECORD: return new NodeRecord(context);
    case Node::KIND_TABLE: return new NodeTable(context);
    // The placeholder counts itself among those that exist.
    case Node::KIND_TEMPREF: return new NodeTempRef(context);
    case Node::KIND_EVENT: return new NodeEvent(context);
    case Node::KIND_MODULE: return new NodeModule(context);
    case Node::KIND_MODULE_IN: return new NodeModuleIn(context);
    case Node::KIND_MODULE_OUT: return new NodeModuleOut(context);
    default: return nullptr;
    }
}

bool skipDebugPosition(std::istream& in) {
    // Without debug info the record has no position field and nothing is consumed; with it the u32
    // is read only to step past it.
    if (!DMTreeLoader::sm_fileHasDebugInfo) return true;
    std::uint32_t position = 0;
    return readU32(in, position);
}
}  // namespace

Node* DMNodeFactory::create(std::uint16_t kind, Node* parent) {
    // Checked before allocating, so a file that expands into too many nodes stops here with null.
    if (m_context.nodeCount() >= kMaxNodes) return nullptr;
    Node* node = makeEmptyNode(kind, m_context);
    if (!node) return nullptr;
    // Connecting is the last step: a refused node is in no tree yet and is deleted here so nothing
    // leaks.
    if (parent && !parent->connect(node)) {
        delete node;
        return nullptr;
    }
    return node;
}

Node* DMNodeFactory::createNode(std::istream& in, Node* parent) {
    std::uint8_t kind = 0;
    if (!readU8(in, kind)) return nullptr;
    return createNode(kind, in, parent);
}

Node* DMNodeFactory::createNode(std::uint8_t kind, std::istream& in, Node* parent) {
    // The guard stays counted for the whole call, including the record read and any definition it
    // expands; the 201st open level fails.
    NestingGuard level;
    if (!level.ok()) return nullptr;
    // A use record costs two levels, this one and the createNode that parses its definition, so a
    // definition that uses itself fails after about 100 rounds.
    if (kind == kUseRecord) return createUseRecord(in, parent);
    Node* node = create(kind, parent);
    if (!node) return nullptr;
    if (!node->read(in)) {
        delete node;
        return nullptr;
    }
    // Only a placeholder under a parent has an owner to resolve against; the node returned may be
    // the target rather than the one just read.
    if (kind == kPlaceholder && parent) return tryToResolveRef(node);
    return node;
}

Node* DMNodeFactory::createUseRecord(std::istream& in, Node* parent) {
    std::uint16_t nameId = 0, unused = 0, descriptionId = 0;
    // The middle u16 is read only to keep the stream aligned for the definition id that follows.
    if (!skipDebugPosition(in) || !readU16(in, nameId) || !readU16(in, unused) || !readU16(in, descriptionId))
        return nullptr;
    const std::string* definition = NodeTable::sm_tableDescriptions.entry(descriptionId);
    if (!definition) return nullptr;
    // The definition is parsed from its own stream with the same parent, so it nests like an
    // inline record while the outer stream resumes after the ids.
    std::istringstream stored(*definition);
    Node* node = createNode(stored, parent);
    // A name id of zero keeps the name the definition gives.
    if (node && nameId != 0) node->setIndex(nameId);
    return node;
}

Node* DMNodeFactory::tryToResolveRef(Node* placeholder) {
    Node* owner = placeholder ? placeholder->getOwner() : nullptr;
    // Without an owner, or for a node that is no placeholder, the node comes back unchanged.
    if (!owner || placeholder->getType() != Node::KIND_TEMPREF) return placeholder;
    Node* target = owner->getNode(NDX(static_cast<NodeTempRef*>(placeholder)->pathText()));
    // A target that holds the owner stays unresolved; the passes after the
    // load find it and refuse the tree.
    if (!target || target->getType() == Node::KIND_TEMPREF || RefSolver::wouldEnclose(owner, target))
        return placeholder;
    // The placeholder makes room for the target: a record's slot is freed,
    // a list's last element (the placeholder was appended just now) goes.
    if (!owner->disconnect(placeholder)) return placeholder;
    // On success the placeholder is deleted and the caller receives the existing target in its
    // place.
    if (owner->connect(target)) {
        delete placeholder;
        return target;
    }
    // The owner does not take the target (it is the owner itself, say):
    // the placeholder goes back and the later passes try again.
    if (owner->connect(placeholder)) return placeholder;
    // Neither node could be connected: the placeholder is in no tree, so it is deleted and null
    // tells the caller it is gone.
    delete placeholder;
    return nullptr;
}
