#pragma once
// A block of statements (type byte 1): runs its children in file order and
// holds the block-local variables, which exist for one execution of the
// block only. Dialects derive their own blocks from it.

#include "datamodel/interpreter/script/DMScriptElement.h"

#include <cstdint>
#include <memory>
#include <vector>

class DMScriptElementBlock : public DMScriptElement {
public:
    explicit DMScriptElementBlock(DMScriptElement* parent);
    ~DMScriptElementBlock() override;

    int type() const override;
    const char* typeName() const override;
    // The u16 child count and the children, each required. On a failure the
    // children read so far are deleted and the block holds none.
    bool read(DMScriptFileContext& fileContext) override;
    // The local table when there is one, else the parent's answer.
    DMIVariable* getVar() const override;
    // The local table, made on first use with getVar() as its parent.
    DMIVariable* defLocalVar(DMScriptFileContext* fileContext) override;
    // Nothing while the stop flag is set (0); otherwise the children, an
    // exception from the data model or the interpreter giving 3.
    int execute(DMScriptContext& context) override;
    DMScriptElementBlock* getParentBlock() override;
    virtual void storeBlockEnvironment(DMScriptContext& context);
    // Deletes the local table.
    virtual void restoreBlockEnvironment(DMScriptContext& context);

    // The children in order until one answers non-zero or sets the stop
    // flag; the last result (0 without children).
    int executeSubNodes(DMScriptContext& context);
    void clear();

    std::uint16_t childCount() const { return static_cast<std::uint16_t>(m_children.size()); }
    DMScriptElement* child(std::uint16_t index) const { return m_children[index].get(); }
    // For building blocks in code: the block takes the element.
    void appendChild(DMScriptElement* element);

private:
    std::vector<std::unique_ptr<DMScriptElement>> m_children;
    std::unique_ptr<DMIVariable> m_pLocalVars;
};
