#pragma once
// Bytes of the content-file headers and of dialog files, built without the
// data-model library.

#include "testkit/DialogRecordWriter.h"
#include "testkit/StringBlock.h"

#include <cstdint>
#include <string>

namespace testkit {

// The common header: the magic with its zero byte, base version, version
// and flag byte.
std::string contentHeaderBytes(const std::string& magic, std::uint16_t baseVersion, std::uint16_t version,
                               std::uint8_t flag);

// The 18-byte help container header ("QMORHELP").
std::string helpHeaderBytes(std::uint16_t baseVersion = 6, std::uint16_t version = 1, std::uint8_t flag = 0,
                            std::uint32_t stamp = 0);

// A dialog file ("QMORADB"): header, string table, control count, then the
// control records as given (their format belongs to the dialog model).
struct DialogFileWriter {
    std::uint16_t baseVersion = 100;
    std::uint16_t version = 510;
    std::uint8_t debugFlag = 0;
    StringBlock strings;
    std::uint32_t controlCount = 0;
    std::string controlBytes;

    // The records of the dialog and its subtree as the control stream, with
    // their number as the control count; texts go into `strings`, source
    // positions are written when debugFlag is set.
    void setDialog(const DialogControl& dialog);

    std::string bytes() const;
};

}  // namespace testkit
