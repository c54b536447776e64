#pragma once
// OPENOUTPUT (type 39): sends everything its child writes to the file that
// a STRING expression names; afterwards output goes to the run's output
// stream again.

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>
#include <memory>

class ElsterElementOpenOutput : public DMElsterScriptElement {
public:
    explicit ElsterElementOpenOutput(DMScriptElement* parent);
    ~ElsterElementOpenOutput() override;

    int type() const override;
    // The u16 expression text, then the child, which may be absent.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_expressionId = 0;
    std::unique_ptr<DMScriptElement> m_pChild;
};
