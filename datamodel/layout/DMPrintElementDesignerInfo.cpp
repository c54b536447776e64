/*
 * Reads the designer's grid box records in order: the generic element part, the string id of the
 * generated file name, a version that must equal kVersion, a count, and then that many records.
 * Each record goes to the print file context when there is one and is dropped otherwise.
 */
#include "datamodel/layout/DMPrintElementDesignerInfo.h"

#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/DesignerInfo.h"
#include "datamodel/layout/PrintElementFactory.h"
#include "services/BinaryStream.h"

#include <istream>

namespace {
// The smallest stored grid box record: the version, five empty texts of
// five bytes, four numbers, the geometry, the alignment and two words.
constexpr std::uint32_t kSmallestRecord = 2 + 5 * 5 + 4 * 4 + 24 + 1 + 2 + 2;
}  // namespace

int DMPrintElementDesignerInfo::type() const { return PrintElementFactory::TYPE_DESIGNER_INFO; }

bool DMPrintElementDesignerInfo::read(DMScriptFileContext& fileContext) {
    if (!DMScriptElement::read(fileContext)) return false;
    auto* printContext = dynamic_cast<DMPrintFileContext*>(&fileContext);
    std::istream& in = fileContext.getInStream();
    std::uint16_t nameId = 0;
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!readU16(in, nameId)) return false;
    // The file name is set before the version is checked, so a file with a wrong version still
    // sets it.
    if (printContext) printContext->setGeneratedFilenName(fileContext.getResString(nameId));
    if (!readU32(in, version) || version != kVersion) return false;
    // The count is checked by canHold against kSmallestRecord (72 bytes) before any record is
    // read.
    if (!readU32(in, count) || !fileContext.canHold(count, kSmallestRecord)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        DesignerInfo::GridBoxProperties record;
        if (!record.read(in)) return false;
        if (printContext) printContext->addGridBoxProperties(record);
    }
    return !in.fail();
}
