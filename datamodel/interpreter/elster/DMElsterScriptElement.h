#pragma once
// The base of the ELSTER statements (all but the block). It adds no state;
// it gives the statements what they share: the nearest enclosing ELSTER
// block and the output form chosen by the variable "transferAsXml".

#include "datamodel/interpreter/script/DMScriptElement.h"

class ElsterElementBlock;

class DMElsterScriptElement : public DMScriptElement {
public:
    explicit DMElsterScriptElement(DMScriptElement* parent);

    // The nearest enclosing block when it is an ELSTER block, else null.
    ElsterElementBlock* getElsterBlock();
    // The value of "transferAsXml" as seen from this statement: a BOOL
    // decides; any other kind, or no such variable, means the XML form.
    bool transferAsXml() const;
    // Whether "transferAsXml" holds exactly BOOL false.
    bool transferAsXmlIsFalse() const;
};
