#pragma once
// BESCHEID_DATENSATZ (type 35): makes the assessment values of one running
// number (1 or 2), as READ-RECORDS stored them, visible to the statements
// of its child; names the table does not hold are still found in the
// script's own variables.

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>
#include <memory>

class ElsterElementSelectBescheidRecord : public DMElsterScriptElement {
public:
    explicit ElsterElementSelectBescheidRecord(DMScriptElement* parent);
    ~ElsterElementSelectBescheidRecord() override;

    int type() const override;
    // The u16 expression text, then the child, which is required.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    // The selected table while the child runs, else the parent's answer.
    DMIVariable* getVar() const override;

private:
    std::uint16_t m_expressionId = 0;
    std::unique_ptr<DMScriptElement> m_pChild;
    DMIVariable* m_pSelectedTable = nullptr;
};
