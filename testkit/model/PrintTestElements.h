#pragma once
// Print elements for the tests and benchmarks of the print layout, which
// drive the layout passes without the box elements: TESTITEM files a text
// box of the record's size at the cursor showing an expression's value (its
// text form), and PROBE notes what a run looks like from inside and runs a
// test's action there. Header only, on the data-model library.

#include "datamodel/layout/DMPrintElement.h"
#include "datamodel/layout/Pass1Context.h"
#include "datamodel/layout/PrintElementFactory.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/values/DMCurrency.h"
#include "testkit/ScriptAssembler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit {
namespace printtest {

// What PROBE elements saw, in the order they ran.
struct Probe {
    int currencyPosition = -1;
    PI_Point cursor;
    PI_Point offset;
    std::string fontFace;
    int fontSize = 0;
};
inline std::vector<Probe>& probes() {
    static std::vector<Probe> seen;
    return seen;
}
// Run by the next PROBE elements, one each, in order.
inline std::vector<std::function<void(Pass1Context&)>>& probeActions() {
    static std::vector<std::function<void(Pass1Context&)>> actions;
    return actions;
}

enum TestType : std::uint8_t { TESTITEM = 199, PROBE = 198 };

// TESTITEM: width, height, break behaviour, style flags, expression; a box
// of that size at the cursor showing the value (its text form).
class TestItemElement : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    int type() const override { return TESTITEM; }
    const char* typeName() const override { return "TESTITEM"; }
    bool read(DMScriptFileContext& fileContext) override {
        return DMScriptElement::read(fileContext) && fileContext.readU16(m_width) && fileContext.readU16(m_height) &&
               fileContext.readU8(m_break) && fileContext.readU8(m_style) && fileContext.readU16(m_text);
    }
    int execute(DMScriptContext& context) override {
        Pass1Context& p = pass(context);
        auto* box = new PrintItemTextBox(m_break);
        box->copyFont(*p.getFont());
        box->itemStyle().flags = m_style;
        const DataType value = evaluate(p, m_text);
        box->setItemText(value.getType() == DataType::STRING ? value.getString() : value.asString());
        const PI_Point at = p.getCursorPos();
        box->setItemRect(at.x, at.y, at.x + m_width, at.y + m_height);
        p.addItem(box, true);
        return EXEC_DONE;
    }

private:
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    std::uint8_t m_break = 0;
    std::uint8_t m_style = 0;
    std::uint16_t m_text = 0;
};

class ProbeElement : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    int type() const override { return PROBE; }
    const char* typeName() const override { return "PROBE"; }
    int execute(DMScriptContext& context) override {
        Pass1Context& p = pass(context);
        Probe probe;
        probe.currencyPosition = DMCurrency::sm_currencySymPos;
        probe.cursor = p.getCursorPos();
        probe.offset = p.getOffset();
        probe.fontFace = p.getFont()->getFontFace();
        probe.fontSize = p.getFont()->getFontSize();
        probes().push_back(probe);
        const std::size_t index = probes().size() - 1;
        if (index < probeActions().size() && probeActions()[index]) probeActions()[index](p);
        return EXEC_DONE;
    }
};

class TestFactory : public PrintElementFactory {
public:
    DMScriptElement* createByType(std::uint8_t type, DMScriptElement* parent) const override {
        if (type == TESTITEM) return new TestItemElement(parent);
        if (type == PROBE) return new ProbeElement(parent);
        return PrintElementFactory::createByType(type, parent);
    }
};

inline ScriptElement testItem(int width, int height, const std::string& expression, int breakBehaviour = 0,
                                       std::uint8_t style = 0) {
    return ScriptElement(TESTITEM)
        .u16(static_cast<std::uint16_t>(width))
        .u16(static_cast<std::uint16_t>(height))
        .u8(static_cast<std::uint8_t>(breakBehaviour))
        .u8(style)
        .text(expression);
}
// A literal text for TESTITEM.
inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }
inline ScriptElement probe() { return ScriptElement(PROBE).u8(0); }

}  // namespace printtest
}  // namespace testkit
