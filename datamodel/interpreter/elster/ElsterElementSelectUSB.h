#pragma once
// USB (type 40): wraps the XML field lines that its child writes in a
// sub-area element <Usb nr="NNNNN">. Sub-area numbers ascend within a run
// and exist only in the XML form.

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>
#include <memory>

class ElsterElementSelectUSB : public DMElsterScriptElement {
public:
    explicit ElsterElementSelectUSB(DMScriptElement* parent);
    ~ElsterElementSelectUSB() override;

    int type() const override;
    // The u16 expression text, then the child, which may be absent.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_expressionId = 0;
    std::unique_ptr<DMScriptElement> m_pChild;
};
