// A Quicken interchange file, read by the QIF reader.

#include "import/tests/fuzz/FileImport.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

bool readQif(const std::uint8_t* data, std::size_t size) { return importfuzz::importBytes("fuzz.qif", data, size); }

std::vector<std::string> qifFiles() {
    // One seed has bank bookings with an apostrophe year and a thousands separator; the other has
    // account, investment and category sections and an unknown X record.
    return {"!Type:Bank\r\nD03/05/2012\r\nT-45.00\r\nPStadtwerke\r\nMStrom\r\nLHaushalt\r\n^\r\nD1/15'04\r\nT2,500.00\r\n^\r\n",
            "!Account\nNGiro\n^\n!Type:Invst\nD15.01.2004\nYDemo AG\nQ10\nI12,50\nO4,90\n^\n"
            "!Type:Cat\nNHaushalt\nB100\nB-20\n^\nXunbekannt\n"};
}

}  // namespace

JVX_FUZZ_TARGET(qif, readQif, qifFiles)
