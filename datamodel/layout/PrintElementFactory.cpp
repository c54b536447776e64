/*
 * Turns a record's type byte into a newly allocated print element under the given parent, and one
 * stateless instance serves every caller. Each print type with a case here gets its own element
 * class. Any other byte goes on to the base script factory, including bytes the enum names that
 * have no case here, so the base dialect's elements still read. For example, byte 36 yields a
 * DMPrintElementOffset, and byte 57 (TYPE_EDITBOX) reaches DMScriptFactory::createByType.
 */
#include "datamodel/layout/PrintElementFactory.h"

#include "datamodel/layout/ClickTargets.h"
#include "datamodel/layout/DMPrintElementDesignerInfo.h"
#include "datamodel/layout/DMPrintElementHtmlBox.h"
#include "datamodel/layout/FontAndContextElements.h"
#include "datamodel/layout/LineAndPictureElements.h"
#include "datamodel/layout/DMPrintFileHeader.h"
#include "datamodel/layout/PlacementElements.h"

const PrintElementFactory& PrintElementFactory::instance() {
    // A function-local static is built on the first call, and C++11 makes that initialisation
    // happen once even with concurrent callers; every call returns the same object.
    static const PrintElementFactory factory;
    return factory;
}

// Each case allocates with new and hands the element to the caller, who owns it; the parent is
// only passed on to the element's constructor.
DMScriptElement* PrintElementFactory::createByType(std::uint8_t type, DMScriptElement* parent) const {
    switch (type) {
        case TYPE_POS:
            return new DMPrintElementPos(parent);
        case TYPE_BOX:
            return new DMPrintElementBox(parent);
        case TYPE_FONT:
            return new DMPrintElementFont(parent);
        case TYPE_GLOBAL_FONT:
            return new DMPrintElementGlobalFont(parent);
        case TYPE_OFFSET:
            return new DMPrintElementOffset(parent);
        case TYPE_ORIENTATION:
            return new DMPrintElementOrientation(parent);
        case TYPE_SPLITAREA:
            return new DMPrintElementSplitArea(parent);
        case TYPE_SPLIT:
            return new DMPrintElementSplit(parent);
        case TYPE_LINE:
            return new DMPrintElementHLine(parent);
        case TYPE_NEED:
            return new DMPrintElementNeed(parent);
        case TYPE_GLOBAL_UNSELECT:
            return new DMPrintElementGlobalUnselect(parent);
        case TYPE_GLOBAL_UNSELECTNUM:
            return new DMPrintElementGlobalUnselectNum(parent);
        case TYPE_VSKIP:
            return new DMPrintElementVSkip(parent);
        case TYPE_GLOBAL_SELECT:
            return new DMPrintElementGlobalSelect(parent);
        case TYPE_GLOBAL_SELECTNUM:
            return new DMPrintElementGlobalSelectNum(parent);
        case TYPE_NEWPAGE:
            return new DMPrintElementNewpage(parent);
        case TYPE_PICBOX:
            return new DMPrintElementPicBox(parent);
        case TYPE_FORMPICBOX:
            return new DMPrintElementFormPicBox(parent);
        case TYPE_ONCLICK:
            return new DMPrintElementMouseSensi(parent);
        case TYPE_HEADER:
            return new DMPrintElementHeader(parent);
        case TYPE_MARGIN:
            return new DMPrintElementMargin(parent);
        case TYPE_FORM:
            return new DMPrintElementForm(parent);
        case TYPE_DEFAULT_PRECISION:
            return new DMPrintElementFormDefaultPrecision(parent);
        case TYPE_SENSI_OFFSET:
            return new DMPrintElementSensiOffset(parent);
        case TYPE_MOVE:
            return new DMPrintElementMove(parent);
        case TYPE_LAYOUT:
            return new DMPrintElementPageSetup(parent);
        case TYPE_USE_LAYOUT:
            return new DMPrintElementUsePageSetup(parent);
        case TYPE_HTMLBOX:
            return new DMPrintElementHtmlBox(parent);
        case TYPE_SELECT_CONTEXT:
            return new DMPrintElementSelectContext(parent);
        case TYPE_EMBEDDED_FORM_UNTIL_NEWPAGE:
            return new DMPrintElementEmbeddedFormUntilNewPage(parent);
        // The high type bytes 240 and 252 to 254 sit apart from the 32 to 68 block but are handled
        // the same way.
        case TYPE_DUMMY:
            return new DMDummy(parent);
        case TYPE_DEBUG_PRINT:
            return new DMDebugPrint(parent);
        case TYPE_END_OF_DOCUMENT:
            return new DMPrintElementEndOfDocument(parent);
        case TYPE_DESIGNER_INFO:
            return new DMPrintElementDesignerInfo(parent);
        // Whatever the base factory returns for the byte, including nothing, is passed back
        // unchanged.
        default:
            return DMScriptFactory::createByType(type, parent);
    }
}

// The file header is the print form's own kind, allocated anew on each call and owned by the
// caller.
DMScriptFileHeader* PrintElementFactory::createHeader() const { return new DMPrintFileHeader; }
