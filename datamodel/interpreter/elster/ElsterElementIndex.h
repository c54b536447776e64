#pragma once
// INDEX (type 33) and LFDNUM (type 34): set the index or the running number
// of the enclosing ELSTER block to the low 16 bits of an INT expression.
// 0 lets the block inherit again.

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>

class ElsterElementIndex : public DMElsterScriptElement {
public:
    explicit ElsterElementIndex(DMScriptElement* parent);

    int type() const override;
    // The u16 expression text.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

    std::uint16_t expressionId() const { return m_expressionId; }

protected:
    // The message for a value that is not INT, and where the value goes.
    virtual const char* notIntMessage() const;
    virtual void store(ElsterElementBlock& block, std::uint16_t value) const;

private:
    std::uint16_t m_expressionId = 0;
};

class ElsterElementLfdNum : public ElsterElementIndex {
public:
    explicit ElsterElementLfdNum(DMScriptElement* parent);

    int type() const override;

protected:
    const char* notIntMessage() const override;
    void store(ElsterElementBlock& block, std::uint16_t value) const override;
};
