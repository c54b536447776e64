/*
 * Turns one element record into an object. createFromContext reads the type byte and asks the
 * dialect's createByType for an empty element of that type. It then lets that element read its own
 * fields, and hands ownership to the caller only when the read succeeds.
 * DMScriptFactory::createByType maps the base-language bytes to element classes. The type byte is
 * kept in the file context so that callers can name it in messages.
 */
#include "datamodel/interpreter/script/DMScriptFactory.h"

#include "datamodel/interpreter/script/DMScriptControlElements.h"
#include "datamodel/interpreter/script/DMScriptDataElements.h"
#include "datamodel/interpreter/script/DMScriptUserFunctions.h"
#include "datamodel/interpreter/script/DMScriptElementBlock.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"

#include <memory>

DMScriptFactoryBase::~DMScriptFactoryBase() = default;

DMScriptElement* DMScriptFactoryBase::createFromContext(DMScriptFileContext& fileContext,
                                                        DMScriptElement* parent) const {
    std::uint8_t type = 0;
    // The type is reset before reading, so a failed read of the type byte leaves 0 rather than the
    // type of the previous record.
    fileContext.setLastElementType(0);
    if (!fileContext.readU8(type)) return nullptr;
    fileContext.setLastElementType(type);
    std::unique_ptr<DMScriptElement> element(createByType(type, parent));
    // For an unknown type only the type byte has been consumed and nothing is reported here;
    // readChild decides whether the absence matters.
    if (!element) return nullptr;
    const std::size_t reported = fileContext.errorMsg().size();
    if (element->read(fileContext)) return element.release();
    // The innermost element that fails names itself; the elements around
    // it only fail.
    if (fileContext.errorMsg().size() == reported)
        element->setScriptErrorMsg(fileContext, std::string("Fehler: Das Element >") + element->typeName() +
                                                    "< konnte nicht gelesen werden.");
    return nullptr;
}

DMScriptElement* DMScriptFactory::createByType(std::uint8_t type, DMScriptElement* parent) const {
    // Type 0 falls into the default case like any byte above 20, so both give null.
    switch (type) {
        case TYPE_BLOCK:
            return new DMScriptElementBlock(parent);
        case TYPE_WHILE:
            return new DMScriptElementWhile(parent);
        case TYPE_SELECT:
            return new DMScriptElementSelect(parent);
        case TYPE_SELECTNUM:
            return new DMScriptElementSelectNum(parent);
        case TYPE_IFELSE:
            return new DMScriptElementIfElse(parent);
        case TYPE_ASSIGN:
            return new DMScriptElementAssign(parent);
        case TYPE_ERROR:
            return new DMScriptElementError(parent);
        case TYPE_DEFINE:
            return new DMScriptElementDefine(parent);
        case TYPE_RETURN:
            return new DMScriptElementReturn(parent);
        case TYPE_FOR:
            return new DMScriptElementFor(parent);
        case TYPE_SWITCH_CASE:
            return new DMScriptElementSwitchCase(parent);
        case TYPE_TRY:
            return new DMScriptElementTry(parent);
        case TYPE_DELETE:
            return new DMScriptElementDelete(parent);
        case TYPE_CALL_FUNCTION:
            return new DMScriptElementCallFunction(parent);
        case TYPE_OUTPUT:
            return new DMScriptElementOutput(parent);
        case TYPE_PRINT:
            return new DMScriptElementPrint(parent);
        case TYPE_INPUT:
            return new DMScriptElementInput(parent);
        case TYPE_TABLE:
            return new DMScriptElementTable(parent);
        case TYPE_TABEDIT:
            return new DMScriptElementTableEdit(parent);
        case TYPE_FILE_DIALOG:
            return new DMScriptElementFileDialog(parent);
        default:
            return nullptr;
    }
}
