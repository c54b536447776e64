#pragma once
// DESIGNER_INFO: the designer's records of the form's grid boxes, read into
// the file context; nothing at run time.

#include "datamodel/interpreter/script/DMScriptElement.h"

class DMPrintElementDesignerInfo : public DMScriptElement {
public:
    static constexpr std::uint32_t kVersion = 1;

    using DMScriptElement::DMScriptElement;

    int type() const override;
    const char* typeName() const override { return "DESIGNER_INFO"; }
    // The generated file name's string id, version 1, a count and that many
    // grid box records, each handed to the file context.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext&) override { return EXEC_DONE; }
};
