#pragma once
// The block of ELSTER scripts (type byte 1). Besides the statements it
// carries the index and the running number that the records written inside
// it get; 0 means not set, so the block inherits them from the enclosing
// ELSTER block, and the outermost answers 1.

#include "datamodel/interpreter/script/DMScriptElementBlock.h"

#include <cstdint>

class ElsterElementBlock : public DMScriptElementBlock {
public:
    explicit ElsterElementBlock(DMScriptElement* parent);

    int type() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    void storeBlockEnvironment(DMScriptContext& context) override;
    void restoreBlockEnvironment(DMScriptContext& context) override;

    // The own value when set, else the enclosing ELSTER block's, else 1.
    // The values are kept across executions of the block.
    std::uint16_t index() const;
    std::uint16_t lfdNum() const;
    void setIndex(std::uint16_t index) { m_index = index; }
    void setLfdNum(std::uint16_t lfdNum) { m_lfdNum = lfdNum; }

private:
    const ElsterElementBlock* enclosingElsterBlock() const;

    std::uint16_t m_index = 0;
    std::uint16_t m_lfdNum = 0;
};
