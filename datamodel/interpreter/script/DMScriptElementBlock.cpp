/*
 * Reads a block as a 16-bit count followed by that many required children, each created with the
 * block as parent. Running the block goes through executeSubNodes, between the store and restore
 * hooks that derived blocks may override. The local table is made on demand by defLocalVar and
 * deleted by restoreBlockEnvironment after each run, so getVar then answers the parent's table
 * again.
 */
#include "datamodel/interpreter/script/DMScriptElementBlock.h"

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/values/DMIVariable.h"

DMScriptElementBlock::DMScriptElementBlock(DMScriptElement* parent) : DMScriptElement(parent) {}

DMScriptElementBlock::~DMScriptElementBlock() = default;

int DMScriptElementBlock::type() const { return DMScriptFactory::TYPE_BLOCK; }

const char* DMScriptElementBlock::typeName() const { return "Block"; }

bool DMScriptElementBlock::read(DMScriptFileContext& fileContext) {
    // The block is cleared first so that a second read never appends to the children of an earlier
    // one.
    clear();
    std::uint16_t count = 0;
    if (!DMScriptElement::read(fileContext) || !fileContext.readU16(count)) return false;
    // Every child takes at least its type byte.
    if (!fileContext.canHold(count, 1)) return false;
    m_children.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        DMScriptElement* element = readChild(fileContext, true);
        if (!element) {
            // The vector owns the children, so clearing it deletes the ones read before the
            // failure.
            clear();
            return false;
        }
        m_children.emplace_back(element);
    }
    return !fileContext.getInStream().fail();
}

DMIVariable* DMScriptElementBlock::getVar() const {
    if (m_pLocalVars) return m_pLocalVars.get();
    return DMScriptElement::getVar();
}

DMIVariable* DMScriptElementBlock::defLocalVar(DMScriptFileContext*) {
    if (!m_pLocalVars) m_pLocalVars.reset(new DMIVariable(getVar()));
    return m_pLocalVars.get();
}

int DMScriptElementBlock::execute(DMScriptContext& context) {
    // A stop set before the block starts skips the block entirely and answers 0, not 3.
    if (context.stop()) return EXEC_DONE;
    storeBlockEnvironment(context);
    int result = EXEC_DONE;
    // Catching here keeps restoreBlockEnvironment running, so the local table is deleted even when
    // a child throws.
    try {
        result = executeSubNodes(context);
    } catch (...) {
        // Only the data model and the interpreter throw; the block ends
        // the run as aborted without a message.
        result = EXEC_ABORT;
    }
    restoreBlockEnvironment(context);
    return result;
}

DMScriptElementBlock* DMScriptElementBlock::getParentBlock() { return this; }

void DMScriptElementBlock::storeBlockEnvironment(DMScriptContext&) {}

void DMScriptElementBlock::restoreBlockEnvironment(DMScriptContext&) { m_pLocalVars.reset(); }

int DMScriptElementBlock::executeSubNodes(DMScriptContext& context) {
    int result = EXEC_DONE;
    for (const auto& element : m_children) {
        ErrorState guard(context);
        result = element->execute(context);
        // For example, a RETURN as the second of five children leaves the last three unrun, and
        // the block answers 2.
        if (result != EXEC_DONE || context.stop()) break;
    }
    return result;
}

void DMScriptElementBlock::clear() { m_children.clear(); }

void DMScriptElementBlock::appendChild(DMScriptElement* element) { m_children.emplace_back(element); }
