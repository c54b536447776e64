/*
 * Reads and runs the convert statements WITH, IMPORT, MOVE and read-to-buffer: read takes each
 * statement's ids and optional body from the script file, and execute runs them against the
 * context. Sources are found under the import root of the current value buffer by a dotted path
 * that each element inherits from its nearest convert ancestor and extends by its own step;
 * destinations are found under the context's selected node. WITH runs its body once per source
 * entry with the destination pushed as selected node, IMPORT turns data node values into variables
 * named with the imp prefix, and MOVE copies values from source to destination. Read-to-buffer
 * loads a file into a new buffer and makes it current only while its body runs.
 */
#include "datamodel/interpreter/convert/DMConvertScriptElements.h"

#include "datamodel/interpreter/convert/DMConvertScriptContext.h"
#include "datamodel/interpreter/convert/DMConvertScriptFileContext.h"
#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeIterator.h"
#include "datamodel/model/NodeTable.h"
#include "services/DMFileName.h"
#include "services/DMStringFunctions.h"
#include "services/Encoding.h"

#include <istream>
#include <memory>

const char* const DMConvertScriptElement::IMPORT_ROOT_NAME = "Import";
const char* const DMConvertScriptElementImport::IMPORT_PRAEFIX = "imp";

namespace {

// MOVE copies every value of the import tree: its nodes carry the option
// that ordinary gathering passes over, and a value equal to a default is a
// value of the old file all the same.
constexpr std::uint16_t kMoveGatherMode =
    DMNodeValueContainer::GATHER_DEFAULT_VALUES | DMNodeValueContainer::GATHER_OPTION_0010;

// An empty text stands for a missing node, so messages still compose.
std::string pathText(const Node* node) { return node ? node->getVQName().asString() : std::string(); }

// Null when the run is not a convert run; callers check before using a buffer.
DMConvertScriptContext* convertContext(DMScriptContext& context) {
    return dynamic_cast<DMConvertScriptContext*>(&context);
}

// Empty steps add nothing: inherited "A.B" with step "3" gives "A.B.3", and an empty inherited
// part with step "3" gives just "3".
std::string joinPath(const std::string& inherited, const std::string& step) {
    if (step.empty()) return inherited;
    return inherited.empty() ? step : inherited + "." + step;
}

// Reads a u16 count and that many u16 entries, the count checked against
// the bytes the file has left.
bool readIdList(DMScriptFileContext& fileContext, std::vector<std::uint16_t>& list) {
    std::uint16_t count = 0;
    list.clear();
    // canHold rejects a count the remaining bytes cannot supply at two bytes each, before resize
    // allocates for it.
    if (!fileContext.readU16(count) || !fileContext.canHold(count, 2)) return false;
    list.resize(count);
    for (std::uint16_t& entry : list)
        if (!fileContext.readU16(entry)) return false;
    return true;
}

}  // namespace

// --- common ---------------------------------------------------------------

const DMConvertScriptElement* DMConvertScriptElement::getParentConvertScriptElement() const {
    // Skips parents that are not convert elements, so a convert element nested inside other script
    // elements still inherits the path of the nearest convert ancestor.
    for (const DMScriptElement* element = getParent(); element; element = element->getParent())
        if (const auto* convert = dynamic_cast<const DMConvertScriptElement*>(element)) return convert;
    return nullptr;
}

std::string DMConvertScriptElement::getSelectedSource(DMScriptContext& context) const {
    const DMConvertScriptElement* parent = getParentConvertScriptElement();
    // With no convert ancestor the inherited path is empty.
    return parent ? parent->getSelectedSource(context) : std::string();
}

std::string DMConvertScriptElement::inheritedSourceWith(DMScriptContext& context, const std::string& step) const {
    // Calls the base version explicitly so it takes the parent's path; the element's own override
    // would add this step a second time.
    return joinPath(DMConvertScriptElement::getSelectedSource(context), step);
}

Node* DMConvertScriptElement::getSelectedSourceNode(DMScriptContext& context) {
    // Only a convert run has an import tree.
    const DMConvertScriptContext* convert = convertContext(context);
    DMConvertValueBuffer* buffer = convert ? convert->getValueBuffer() : nullptr;
    Node* importRoot = buffer ? buffer->getImportRoot() : nullptr;
    // A missing buffer or root sets the error and gives null; callers then only do the stream
    // check.
    if (!importRoot) {
        context.setScriptErrorMsg(w1252("Fehler: Kein Rootknoten für Import angegeben"));
        return nullptr;
    }
    return importRoot->getNode(NDX(getSelectedSource(context)));
}

bool DMConvertScriptElement::readBody(DMScriptFileContext& fileContext, std::unique_ptr<DMScriptElement>& body) {
    // The body is built by the file context with this element as parent, and success is judged by
    // the stream alone, so a good stream with no body is accepted and execute then skips the body.
    body.reset(fileContext.create(this));
    return !fileContext.getInStream().fail();
}

void DMConvertScriptElement::addConvertMessage(DMScriptContext& context, const std::string& text) {
    // Only a convert file context collects these messages; in any other run they are dropped.
    if (auto* fileContext = dynamic_cast<DMConvertScriptFileContext*>(context.getFileContext()))
        fileContext->addConvertMessage(text);
}

// --- WITH -----------------------------------------------------------------

const char* DMConvertScriptElementWith::typeName() const { return "WITH"; }

bool DMConvertScriptElementWith::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    // The fields are read in the file's order: three flags, the source list, the destination list,
    // then the body.
    if (!fileContext.readU8(m_tableMode) || !fileContext.readU8(m_append) || !fileContext.readU8(m_sourceOnly))
        return false;
    if (!readIdList(fileContext, m_sources) || !readIdList(fileContext, m_destinations)) return false;
    return readBody(fileContext, m_pBody);
}

std::string DMConvertScriptElementWith::getSelectedSource(DMScriptContext& context) const {
    return inheritedSourceWith(context, m_currentStep);
}

std::string DMConvertScriptElementWith::interpretNodeName(DMScriptContext& context, std::uint16_t entry) const {
    // In table mode an entry is a row number written as text, so 3 gives "3"; otherwise it is a
    // resource id whose text is the node name.
    if (m_tableMode) return DMStringFunctions::intToString(entry);
    return resText(context, entry);
}

bool DMConvertScriptElementWith::prepareTableMode(DMScriptContext& context) {
    // The lists read from the file are replaced by lists built from the table itself on each run.
    m_currentStep.clear();
    m_sources.clear();
    m_destinations.clear();
    Node* source = getSelectedSourceNode(context);
    // A missing or non-table source leaves both lists empty, and run then only does the stream
    // check.
    if (!source || source->getType() != Node::KIND_TABLE) return true;
    const std::uint16_t sourceCount = source->count();
    for (std::uint16_t row = 1; row <= sourceCount; ++row) m_sources.push_back(row);
    // With the source-only flag no destination table is needed; the body runs on the selected
    // node.
    if (m_sourceOnly) return true;

    Node* destination = context.selNode();
    if (!destination || destination->getType() != Node::KIND_TABLE) {
        setScriptErrorMsg(context, "Zielknoten ist keine Tabelle");
        return false;
    }
    auto& table = static_cast<NodeTable&>(*destination);
    const std::uint16_t destinationCount = table.count();
    // A refused record is reported by the step that cannot select it.
    if (m_append) {
        if (sourceCount == 0) return true;
        // Append mode adds records after the existing ones: with 5 destination records and 3
        // source rows it creates rows 6, 7 and 8; row numbers past 65535 are clamped to 65535.
        for (std::uint32_t i = 1; i <= sourceCount; ++i) {
            const auto row = static_cast<std::uint16_t>(std::min<std::uint32_t>(destinationCount + i, 0xFFFF));
            table.create(row);
            m_destinations.push_back(row);
        }
        return true;
    }
    // Otherwise source row n goes to destination row n, and only the rows the destination lacks
    // are created: 2 existing and 5 source rows create rows 3 to 5.
    for (std::uint32_t row = destinationCount + 1u; row <= sourceCount; ++row)
        table.create(static_cast<std::uint16_t>(row));
    for (std::uint16_t row = 1; row <= sourceCount; ++row) m_destinations.push_back(row);
    return true;
}

// Wraps run so that the step is cleared on every return path, the early ones included.
int DMConvertScriptElementWith::execute(DMScriptContext& context) {
    const int result = run(context);
    // The step is part of the source only while the body runs.
    m_currentStep.clear();
    return result;
}

int DMConvertScriptElementWith::run(DMScriptContext& context) {
    // A failed table setup has already recorded its error; EXEC_DONE lets the rest of the script
    // go on.
    if (m_tableMode && !prepareTableMode(context)) return EXEC_DONE;
    if (m_sources.empty()) return streamCheck(context);
    // Destinations are used in order beside the sources; once the list runs short the source step
    // is used as the destination name too.
    std::size_t nextDestination = 0;
    for (const std::uint16_t entry : m_sources) {
        // Set before the body runs, so getSelectedSource of nested elements includes this entry.
        m_currentStep = interpretNodeName(context, entry);
        addConvertMessage(context, "Bearbeite Knoten " + m_currentStep);
        Node* selected = context.selNode();
        Node* destination = selected;
        if (!m_sourceOnly) {
            const std::string destinationText = nextDestination < m_destinations.size()
                                                    ? interpretNodeName(context, m_destinations[nextDestination++])
                                                    : m_currentStep;
            destination = selected ? selected->getNode(NDX(destinationText)) : nullptr;
            if (!destination) {
                setScriptErrorMsg(context, "Konnte >" + destinationText + "< in >" + pathText(selected) +
                                               "< nicht selektieren.");
                // A destination that cannot be selected ends the loop over all remaining entries,
                // not just this one.
                return EXEC_DONE;
            }
        }
        if (!m_pBody) continue;
        // The body sees the destination as the selected node; popNode restores the previous one
        // before the next entry.
        context.pushNode(destination);
        const int result = m_pBody->execute(context);
        context.popNode();
        // Any result other than EXEC_DONE, such as an abort from a nested read-to-buffer, is
        // passed up unchanged.
        if (result != EXEC_DONE) return result;
        if (context.stop()) return EXEC_DONE;
    }
    return streamCheck(context);
}

// --- IMPORT ---------------------------------------------------------------

const char* DMConvertScriptElementImport::typeName() const { return "IMPORT"; }

bool DMConvertScriptElementImport::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(m_sourceId)) return false;
    return readBody(fileContext, m_pBody);
}

std::string DMConvertScriptElementImport::getSelectedSource(DMScriptContext& context) const {
    // A zero id adds no step, so IMPORT reads the inherited source node itself.
    return inheritedSourceWith(context, m_sourceId ? resText(context, m_sourceId) : std::string());
}

void DMConvertScriptElementImport::setVarToNode(DMScriptContext& context, DMIVariable* variables, Node& node) const {
    const char* nodeName = node.getName();
    // The variable name is the prefix followed by the node name, so a node V gives impV and a node
    // without a name gives just the prefix.
    const std::string name = std::string(IMPORT_PRAEFIX) + (nodeName ? nodeName : "");
    const DataType value = node.get();
    // An existing variable is overwritten first; only if that fails is a new one defined, and the
    // error is set only when both fail.
    if (variables && (variables->modify(name, value) || variables->defineValue(name, value))) return;
    setScriptErrorMsg(context, w1252("Die Variable >") + name +
                                   w1252("< konnte weder geändert noch angelegt werden."));
}

int DMConvertScriptElementImport::execute(DMScriptContext& context) {
    Node* source = getSelectedSourceNode(context);
    if (!source) return streamCheck(context);
    addConvertMessage(context, "Importiere " + pathText(source));
    // With a body the variables go into the body's local scope, where its statements can read
    // them; otherwise into this element's own.
    DMIVariable* variables = m_pBody ? m_pBody->defLocalVar(context.getFileContext())
                                     : defLocalVar(context.getFileContext());
    // A data node gives one variable; otherwise each data node the iterator yields gives one, and
    // other nodes are passed over.
    if (source->isDataNode()) {
        setVarToNode(context, variables, *source);
    } else {
        std::unique_ptr<NodeIterator> children(source->createIterator());
        for (Node* child = children ? children->next() : nullptr; child; child = children->next())
            if (child->isDataNode()) setVarToNode(context, variables, *child);
    }
    if (m_pBody) {
        const int result = m_pBody->execute(context);
        if (result != EXEC_DONE) return result;
    }
    return streamCheck(context);
}

// --- MOVE -----------------------------------------------------------------

const char* DMConvertScriptElementMove::typeName() const { return "MOVE"; }

bool DMConvertScriptElementMove::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(m_sourceId) ||
        !fileContext.readU16(m_destinationId))
        return false;
    // A zero destination id reuses the source id, so the values go to a node named by the same
    // resource text.
    if (m_destinationId == 0) m_destinationId = m_sourceId;
    return true;
}

std::string DMConvertScriptElementMove::getSelectedSource(DMScriptContext& context) const {
    return inheritedSourceWith(context, m_sourceId ? resText(context, m_sourceId) : std::string());
}

int DMConvertScriptElementMove::execute(DMScriptContext& context) {
    Node* source = getSelectedSourceNode(context);
    if (!source) return streamCheck(context);
    addConvertMessage(context, "Move: Source = " + pathText(source));
    Node* selected = context.selNode();
    // The destination is resolved under the selected node, while the source was resolved under the
    // import root.
    Node* destination = selected ? selected->getNode(NDX(resText(context, m_destinationId))) : nullptr;
    // A missing destination copies nothing and sets no error.
    if (!destination) return streamCheck(context);
    DMNodeValueContainer values(kMoveGatherMode);
    values.copy(source);
    // The returned count is only reported in the message below.
    const std::uint16_t count = values.pasteIncremental(destination);
    addConvertMessage(context, "Move: Dest = " + pathText(destination) +
                                   " Anzahl: " + DMStringFunctions::intToString(count));
    return streamCheck(context);
}

// --- read to buffer -----------------------------------------------------

bool DMConvertScriptReadToBuffer::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(m_fileNameId) ||
        !fileContext.readU16(m_importNameId))
        return false;
    return readBody(fileContext, m_pBody);
}

int DMConvertScriptReadToBuffer::execute(DMScriptContext& context) {
    const DataType fileNameValue = evaluate(context, m_fileNameId);
    // A file name that is no STRING or a file that does not exist aborts the script, unlike the
    // failures of the other statements.
    if (fileNameValue.getType() != DataType::STRING) {
        setScriptErrorMsg(context, w1252("Ausdruck für Dateiname liefert keinen STRING: ") +
                                       resText(context, m_fileNameId));
        return EXEC_ABORT;
    }
    const DMFileName fileName(fileNameValue.getString());
    if (!fileName.exists()) {
        setScriptErrorMsg(context, "Quelldatei >" + fileName.compose() + "< existiert nicht");
        return EXEC_ABORT;
    }
    // Without a body the file is checked but never read.
    if (!m_pBody) return EXEC_DONE;

    DMConvertScriptContext* convert = convertContext(context);
    Node* selected = context.selNode();
    const std::string importName = resText(context, m_importNameId);
    // A fresh import tree replaces the node of its name; the tree a source
    // is being read from, or a node holding it, must stay.
    Node* schemaRoot = selected ? selected->getSchemaContext().m_root : nullptr;
    // The node a new import tree would replace is looked up from the schema root by the import
    // name.
    Node* replaced = schemaRoot && !importName.empty() ? schemaRoot->getNode(NDX(importName)) : nullptr;
    // Refused when the run is not a convert run, nothing is selected, or that node is the root of
    // an active import tree or lies above one.
    if (!convert || !selected || (replaced && convert->holdsImportTree(replaced))) {
        setScriptErrorMsg(context, "Der Importknoten >" + importName + "< ist in Gebrauch.");
        return EXEC_ABORT;
    }
    std::unique_ptr<DMConvertValueBuffer> buffer(
        new DMConvertValueBuffer(selected->getSchemaContext(), importName));
    // Either a buffer without an import root or a failed read of the file aborts the script.
    if (!buffer->getImportRoot() || !buffer->readFromDataFile(fileName, &context)) {
        setScriptErrorMsg(context, "Die Daten konnten nicht aus der Datei gelesen werden");
        return EXEC_ABORT;
    }
    // The new buffer is current only for the body; popValueBuffer restores the outer one before
    // the unique_ptr frees this buffer at return.
    convert->pushValueBuffer(buffer.get());
    const int result = m_pBody->execute(context);
    convert->popValueBuffer();
    return result;
}
