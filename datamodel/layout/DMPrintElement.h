#pragma once
// The base of the print elements: each is read with its data record, may
// register itself with the print file when loaded, and acts on the layout
// pass when the form is laid out. Positions and sizes are print units of
// 10 micrometres; a position may be an expression in millimetres.

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/PrintDataSerializer.h"

#include <memory>
#include <string>

class Pass1Context;
class PrintItemMouseSensi;
class PrintableFontItemImpl;
class SerializeGoto;
struct SerializeFont;

class DMPrintElement : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;

    // The element's own part, its record (size-checked), then postCreate,
    // isValid and createSubNodes.
    bool read(DMScriptFileContext& fileContext) override;
    virtual bool postCreate(DMPrintFileContext&) { return true; }
    virtual bool isValid(const DMPrintFileContext&) const { return true; }
    virtual bool createSubNodes(DMPrintFileContext&) { return true; }

    // A position value: the value itself, or the expression of its string
    // id in millimetres (times 100, truncated); beyond +-2970000 refused
    // with a message. False with a message when it cannot be evaluated.
    bool getPrintUnits(Pass1Context& pass, const DMPrintUnits& units, int& out) const;
    // Applies a font record to the font item, relative to the pass's current
    // font.
    static void setupFont(Pass1Context& pass, const SerializeFont* record, PrintableFontItemImpl* font);
    // "-", "*", or the millimetres in "%6.2f".
    static std::string cursorPos2String(int value);
    void copyDebugInfo(const DMScriptElement&) {}

    // --- click targets ------------------------------------------------------
    // A click item for the jump target; null when an expression of an
    // older-form target does not give an integer (reported).
    PrintItemMouseSensi* createSensiItem(Pass1Context& pass, const SerializeGoto& target) const;
    // The text a string id of a jump path stands for: a text starting with
    // "{" as it is, else the STRING its expression gives (another value is
    // reported and gives the empty text).
    std::string stringIDToGotoTarget(unsigned short id, Pass1Context& pass) const;
    // The callback of the path expansion; the closure is a ClickTargetContext.
    static std::string stringID2Name(std::uint16_t id, void* closure);

protected:
    PrintItemMouseSensi* setupOldGoto(Pass1Context& pass, const SerializeGoto& target) const;
    PrintItemMouseSensi* setupNewGoto(Pass1Context& pass, const SerializeGoto& target) const;
    // The pass the element runs in; another context is a programming error.
    static Pass1Context& pass(DMScriptContext& context);
    virtual PrintDataSerializer& data() { return SerializeNoData::shared(); }
};

// An element with a data record of its own.
template <class Record>
class DMPrintElementWithData : public DMPrintElement {
public:
    using DMPrintElement::DMPrintElement;
    const Record& record() const { return m_record; }
    Record& record() { return m_record; }

protected:
    PrintDataSerializer& data() override { return m_record; }
    Record m_record;
};

// An element with one sub-element, read after its record.
template <class Base>
class DMPrintElementWithSubNodeOf : public Base {
public:
    using Base::Base;
    // True when a sub-element was read and the file is still good.
    bool createSubNodes(DMPrintFileContext& fileContext) override {
        m_subNode.reset(this->readChild(fileContext, true));
        return m_subNode && !fileContext.getInStream().fail();
    }
    DMScriptElement* subNode() const { return m_subNode.get(); }

protected:
    std::unique_ptr<DMScriptElement> m_subNode;
};
using DMPrintElementWithSubNode = DMPrintElementWithSubNodeOf<DMPrintElement>;
