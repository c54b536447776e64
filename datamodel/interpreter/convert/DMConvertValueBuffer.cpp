#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMNodeFactory.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DataFileHeader.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeNameTable.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/QuickViewInfo.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"

#include <cstring>
#include <fstream>

namespace {

// Data files from this base version on hold the container this reader
// understands.
constexpr std::uint16_t kFirstReadableBaseVersion = 14;

// MOVE and setNodeValues copy every value of the import tree: its nodes
// carry the option that ordinary gathering passes over, and values equal
// to a default are values of the old file all the same.
constexpr std::uint16_t kImportGatherMode =
    DMNodeValueContainer::GATHER_DEFAULT_VALUES | DMNodeValueContainer::GATHER_OPTION_0010;

bool isRecordElement(std::uint16_t element) { return element > NDX::kEmptyRow; }

// Elements the import tree cannot be walked along: no name at all, the
// empty row, and the root or owner steps, which would leave the import
// tree and let a stored path write into the tax data.
bool isUnusableElement(std::uint16_t element) {
    return element == 0 || element == NDX::kRoot || element == NDX::kOwner || element == NDX::kEmptyRow;
}

bool isTable(const Node* node) { return node->getType() == Node::KIND_TABLE; }

// A new node of the kind, named and marked, attached below the parent;
// null when it cannot be made or the parent refuses it.
Node* attachNew(DMSchemaContext& context, std::uint16_t kind, std::uint16_t nameId, Node* parent) {
    Node* node = context.getNodeFactory().create(kind, nullptr);
    if (!node) return nullptr;
    node->setIndex(nameId);
    node->options(DMConvertValueBuffer::kImportOptions, true);
    if (!parent->connect(node)) {
        delete node;
        return nullptr;
    }
    return node;
}

// Makes the records from count + 1 up to the record of the element, each
// marked; the record, or null when the table refuses one.
Node* createRecords(NodeTable& table, std::uint16_t element) {
    const std::uint16_t wanted = static_cast<std::uint16_t>(element - NDX::kEmptyRow);
    for (std::uint16_t row = static_cast<std::uint16_t>(table.count() + 1); row <= wanted; ++row) {
        if (table.create(row) != row) return nullptr;
        if (Node* record = table.getNodeFromPos(row)) record->options(DMConvertValueBuffer::kImportOptions, true);
    }
    return table.getNodeFromPos(wanted);
}

// The path's elements after a leading root element.
std::uint16_t firstElement(const NDX& path) { return path.count() > 0 && path[0] == NDX::kRoot ? 1 : 0; }

void report(DMScriptContext* context, const std::string& text) {
    if (context) context->setScriptErrorMsg(text);
}

}  // namespace

DMConvertValueBuffer::DMConvertValueBuffer(DMSchemaContext& context, Node* importRoot)
    : m_pImportRoot(importRoot), m_schemaContext(context) {}

DMConvertValueBuffer::DMConvertValueBuffer(DMSchemaContext& context, const std::string& importName)
    : m_pImportRoot(nullptr), m_schemaContext(context) {
    m_pImportRoot = createImportNode(importName, true);
}

DMConvertValueBuffer::~DMConvertValueBuffer() = default;

Node* DMConvertValueBuffer::createImportNode(const std::string& name, bool fresh) {
    Node* schemaRoot = m_schemaContext.m_root;
    if (!schemaRoot) return nullptr;
    const NDX path(name);
    Node* found = path.isEmpty() ? nullptr : schemaRoot->getNode(path);
    // A name that leads back to the schema root names no import tree.
    if (found == schemaRoot) found = nullptr;
    if (!fresh) return found;
    // Only an import tree is replaced; a node of the tax data of that name
    // stays, and there is no import tree then.
    if (found && (found->options() & kImportOptions) != kImportOptions) return nullptr;
    delete found;
    const std::uint16_t nameId = NodeNameTable::instance()->define(name);
    if (nameId == 0) return nullptr;
    return attachNew(m_schemaContext, Node::KIND_LIST, nameId, schemaRoot);
}

namespace {

bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// Whether the text of a name id reads back as that id: the root and owner
// steps, and names of letters, digits and "_" that do not start with a
// digit (names are unique, so such a name finds its own id). Names the text
// form would split, cut or read as something else do not.
bool nameTextKeepsId(const char* name, std::uint16_t id) {
    if (isNameStart(*name)) {
        while (isNameChar(*++name)) {
        }
        return *name == '\0';
    }
    return (id == NDX::kRoot && std::strcmp(name, "/") == 0) || (id == NDX::kOwner && std::strcmp(name, "^") == 0);
}

bool insertAlong(DMSchemaContext& context, Node* importRoot, const NDX& path, const DataType& value) {
    if (path.isEmpty()) return false;
    if (!importRoot) return false;
    Node* current = importRoot;
    for (std::uint16_t i = firstElement(path); i < path.count(); ++i) {
        const std::uint16_t element = path[i];
        if (isUnusableElement(element)) return false;
        if (Node* child = current->getNodeOfIndex(element)) {
            current = child;
            continue;
        }
        const bool last = i + 1 == path.count();
        if (isRecordElement(element)) {
            // A record holds no value of its own.
            if (last || !isTable(current)) return false;
            current = createRecords(static_cast<NodeTable&>(*current), element);
            if (!current) return false;
            continue;
        }
        // A table holds numbered records only.
        if (isTable(current)) return false;
        if (last) {
            const std::uint8_t kind = value.getType();
            if (kind < DataType::CHAR || kind > DataType::CONTAINER) return false;
            Node* leaf = attachNew(context, kind, element, current);
            return leaf && leaf->set(value, NDX(), 0);
        }
        const std::uint16_t kind = isRecordElement(path[i + 1]) ? Node::KIND_TABLE : Node::KIND_LIST;
        current = attachNew(context, kind, element, current);
        if (!current) return false;
    }
    return true;
}

bool insertMetaAlong(DMSchemaContext& context, Node* importRoot, const NDX& path, std::uint8_t kind,
                     const DMIVariable& meta) {
    if (!importRoot) return true;
    Node* current = importRoot;
    const std::uint16_t first = firstElement(path);
    if (first >= path.count()) return true;
    for (std::uint16_t i = first; i < path.count(); ++i) {
        const std::uint16_t element = path[i];
        if (isUnusableElement(element)) return true;
        const bool last = i + 1 == path.count();
        Node* child = current->getNodeOfIndex(element);
        if (!child && isRecordElement(element)) {
            // Records are made for meta data only where they are its target.
            if (!last || !isTable(current)) return true;
            child = createRecords(static_cast<NodeTable&>(*current), element);
        } else if (!child) {
            if (isTable(current)) return true;
            const bool leaf = last && kind >= DataType::CHAR && kind <= DataType::CONTAINER;
            const std::uint16_t made = leaf ? std::uint16_t{kind} : std::uint16_t{Node::KIND_LIST};
            child = attachNew(context, made, element, current);
        }
        if (!child) return true;
        current = child;
    }
    current->setMeta(meta);
    return true;
}

}  // namespace

bool DMConvertValueBuffer::textFormKeepsElement(std::uint16_t element) {
    // Rows 1 to 29999 read back; no element, the empty row and unknown ids
    // do not.
    if (element > NDX::kEmptyRow) return element - NDX::kEmptyRow < NDX::kEmptyRow;
    if (element == 0 || element == NDX::kEmptyRow) return false;
    if (m_verdictsForResets != NodeNameTable::resets()) {
        m_nameTextVerdicts.clear();
        m_verdictsForResets = NodeNameTable::resets();
    }
    enum : std::uint8_t { kUnknown, kKeeps, kChanges };
    if (element <= m_nameTextVerdicts.size() && m_nameTextVerdicts[element - 1u] != kUnknown)
        return m_nameTextVerdicts[element - 1u] == kKeeps;
    const char* name = NodeNameTable::instance()->getName(element);
    if (!name) return false;
    const bool keeps = nameTextKeepsId(name, element);
    if (m_nameTextVerdicts.size() < element) m_nameTextVerdicts.resize(element, kUnknown);
    m_nameTextVerdicts[element - 1u] = keeps ? kKeeps : kChanges;
    return keeps;
}

const NDX& DMConvertValueBuffer::asTextReadsBack(const NDX& path, NDX& reparsed) {
    for (std::uint16_t i = 0; i < path.count(); ++i) {
        if (!textFormKeepsElement(path[i])) {
            reparsed = NDX(path.asString());
            return reparsed;
        }
    }
    return path;
}

bool DMConvertValueBuffer::insert(const std::string& pathText, const DataType& value) {
    return insertAlong(m_schemaContext, m_pImportRoot, NDX(pathText), value);
}

bool DMConvertValueBuffer::insertPath(const NDX& path, const DataType& value) {
    NDX reparsed;
    return insertAlong(m_schemaContext, m_pImportRoot, asTextReadsBack(path, reparsed), value);
}

bool DMConvertValueBuffer::insertMeta(const std::string& pathText, std::uint8_t kind, const DMIVariable& meta) {
    return insertMetaAlong(m_schemaContext, m_pImportRoot, NDX(pathText), kind, meta);
}

bool DMConvertValueBuffer::insertMetaPath(const NDX& path, std::uint8_t kind, const DMIVariable& meta) {
    NDX reparsed;
    return insertMetaAlong(m_schemaContext, m_pImportRoot, asTextReadsBack(path, reparsed), kind, meta);
}

std::uint16_t DMConvertValueBuffer::setNodeValues(const std::string& pathText, Node* destination) {
    if (!m_pImportRoot || !destination) return 0;
    NDX path(pathText);
    Node* source = m_pImportRoot;
    for (std::uint16_t i = firstElement(path); i < path.count() && source; ++i) {
        if (path[i] == 0) return 0;
        source = source->getNodeOfIndex(path[i]);
    }
    if (!source) return 0;
    DMNodeValueContainer values(kImportGatherMode);
    values.copy(source);
    return values.pasteIncremental(destination);
}

bool DMConvertValueBuffer::readFromDataFile(const DMFileName& fileName, DMScriptContext* context) {
    const std::string name = fileName.compose();
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(name), std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        report(context, "Die Datei >" + name + "< wurde nicht gefunden.");
        return false;
    }
    DataFileHeader header;
    if (!header.read(in)) {
        report(context, "Falsches Dateiformat: Dateiheader ist fehlerhaft in >" + name + "<.");
        return false;
    }
    QuickViewInfo quickView;
    if (!quickView.findInfoBlock(in)) {
        report(context, "QuickViewInfo nicht gefunden.");
        return false;
    }
    if (!quickView.read(in)) {
        report(context, "QuickViewInfo konnte nicht gelesen werden.");
        return false;
    }
    if (header.m_baseVersion < kFirstReadableBaseVersion) {
        report(context, "Fehler: Die Datei >" + name + "< hat ein altes Datenformat.");
        return false;
    }
    DMCryptedObjectContainer objects;
    if (!objects.readCrypted(in, std::string())) return false;
    DMNodeValueContainer values;
    if (!objects.readStreamableFromContainer(values, DMCryptedObjectContainer::DEFAULTDATA)) return false;
    return values.pasteToImportStructure(*this);
}
