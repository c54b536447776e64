/*
 * Gives the ELSTER statements their enclosing ELSTER block and reads the "transferAsXml" switch
 * from the variables they can see.
 */
#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include "datamodel/interpreter/elster/ElsterElementBlock.h"
#include "datamodel/values/DMIVariable.h"

namespace {
const char* const kTransferAsXml = "transferAsXml";
}

DMElsterScriptElement::DMElsterScriptElement(DMScriptElement* parent) : DMScriptElement(parent) {}

ElsterElementBlock* DMElsterScriptElement::getElsterBlock() {
    // Null when the enclosing block is of another kind.
    return dynamic_cast<ElsterElementBlock*>(getParentBlock());
}

// XML unless the switch is exactly BOOL false; an INT 0 or the string "false" still means XML.
bool DMElsterScriptElement::transferAsXml() const { return !transferAsXmlIsFalse(); }

bool DMElsterScriptElement::transferAsXmlIsFalse() const {
    const DMIVariable* variables = getVar();
    // Without a variable table the switch cannot be false.
    if (!variables) return false;
    const DataType value = variables->get(kTransferAsXml);
    return value.getType() == DataType::BOOL && !value.getBool();
}
