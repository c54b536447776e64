/*
 * The block of ELSTER scripts hands reading, running and the block environment to the base block
 * unchanged and adds index and running number. index and lfdNum climb through enclosingElsterBlock
 * until a block with a nonzero value answers.
 */
#include "datamodel/interpreter/elster/ElsterElementBlock.h"

#include "datamodel/interpreter/script/DMScriptFactory.h"

ElsterElementBlock::ElsterElementBlock(DMScriptElement* parent) : DMScriptElementBlock(parent) {}

int ElsterElementBlock::type() const { return DMScriptFactory::TYPE_BLOCK; }

bool ElsterElementBlock::read(DMScriptFileContext& fileContext) { return DMScriptElementBlock::read(fileContext); }

int ElsterElementBlock::execute(DMScriptContext& context) { return DMScriptElementBlock::execute(context); }

void ElsterElementBlock::storeBlockEnvironment(DMScriptContext& context) {
    DMScriptElementBlock::storeBlockEnvironment(context);
}

void ElsterElementBlock::restoreBlockEnvironment(DMScriptContext& context) {
    DMScriptElementBlock::restoreBlockEnvironment(context);
}

const ElsterElementBlock* ElsterElementBlock::enclosingElsterBlock() const {
    DMScriptElement* parent = getParent();
    // The parent's block is the enclosing one; a block there that is not an ELSTER block ends the
    // climb, so the answer becomes 1.
    return parent ? dynamic_cast<const ElsterElementBlock*>(parent->getParentBlock()) : nullptr;
}

std::uint16_t ElsterElementBlock::index() const {
    // Example: an outer block with index 5 and an inner block with 0 make the inner block answer
    // 5.
    if (m_index) return m_index;
    const ElsterElementBlock* outer = enclosingElsterBlock();
    return outer ? outer->index() : 1;
}

std::uint16_t ElsterElementBlock::lfdNum() const {
    if (m_lfdNum) return m_lfdNum;
    const ElsterElementBlock* outer = enclosingElsterBlock();
    return outer ? outer->lfdNum() : 1;
}
