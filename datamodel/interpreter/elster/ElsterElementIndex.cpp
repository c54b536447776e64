/*
 * INDEX and LFDNUM share reading and running; LFDNUM overrides only the two hooks notIntMessage
 * and store. execute evaluates the expression, refuses anything but INT, finds the enclosing
 * ELSTER block and hands the value to store.
 */
#include "datamodel/interpreter/elster/ElsterElementIndex.h"

#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/elster/ElsterElementBlock.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"

ElsterElementIndex::ElsterElementIndex(DMScriptElement* parent) : DMElsterScriptElement(parent) {}

int ElsterElementIndex::type() const { return ElsterElementFactory::TYPE_INDEX; }

bool ElsterElementIndex::read(DMScriptFileContext& fileContext) {
    return DMScriptElement::read(fileContext) && fileContext.readU16(m_expressionId);
}

int ElsterElementIndex::execute(DMScriptContext& context) {
    const DataType value = evaluate(context, m_expressionId);
    if (value.getType() != DataType::INT) {
        setScriptErrorMsg(context, notIntMessage());
        return EXEC_ABORT;
    }
    ElsterElementBlock* block = getElsterBlock();
    // Without an enclosing ELSTER block execution aborts with no message set.
    if (!block) return EXEC_ABORT;
    // The cast keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535, while 0 makes the
    // block inherit again.
    store(*block, static_cast<std::uint16_t>(value.getInt()));
    // Once stored, the result is whatever streamCheck reports.
    return streamCheck(context);
}

const char* ElsterElementIndex::notIntMessage() const { return "Fehler: INDEX ist kein INT."; }

void ElsterElementIndex::store(ElsterElementBlock& block, std::uint16_t value) const { block.setIndex(value); }

ElsterElementLfdNum::ElsterElementLfdNum(DMScriptElement* parent) : ElsterElementIndex(parent) {}

int ElsterElementLfdNum::type() const { return ElsterElementFactory::TYPE_LFDNUM; }

const char* ElsterElementLfdNum::notIntMessage() const { return "Fehler: LFDNUM ist kein INT."; }

void ElsterElementLfdNum::store(ElsterElementBlock& block, std::uint16_t value) const { block.setLfdNum(value); }
