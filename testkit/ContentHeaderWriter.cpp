/*
 * Writes the bytes of content-file headers and of whole dialog files. A dialog file is its header,
 * the string table, the control count and the control records that setDialog produced.
 */
#include "testkit/ContentHeaderWriter.h"

namespace testkit {

std::string contentHeaderBytes(const std::string& magic, std::uint16_t baseVersion, std::uint16_t version,
                               std::uint8_t flag) {
    // Magic, one zero byte, two u16 values and a flag byte: the 8-letter help magic gives 14
    // bytes, and the stamp below brings it to 18.
    std::string out = magic;
    out.push_back('\0');
    appendU16(out, baseVersion);
    appendU16(out, version);
    appendU8(out, flag);
    return out;
}

std::string helpHeaderBytes(std::uint16_t baseVersion, std::uint16_t version, std::uint8_t flag,
                            std::uint32_t stamp) {
    std::string out = contentHeaderBytes("QMORHELP", baseVersion, version, flag);
    appendU32(out, stamp);
    return out;
}

void DialogFileWriter::setDialog(const DialogControl& dialog) {
    // Cleared so a second setDialog replaces the records; `strings` is not cleared, so texts of
    // earlier dialogs stay in the table.
    controlBytes.clear();
    appendControlRecord(controlBytes, dialog, strings, debugFlag != 0);
    controlCount = countControls(dialog);
}

std::string DialogFileWriter::bytes() const {
    // debugFlag serves both as the header's flag byte and as the switch that put source positions
    // into the records.
    std::string out = contentHeaderBytes("QMORADB", baseVersion, version, debugFlag);
    out += strings.bytes();
    appendU32(out, controlCount);
    out += controlBytes;
    return out;
}

}  // namespace testkit
