// A StarMoney booking export, read by its reader of 21 fields a line.

#include "import/tests/fuzz/FileImport.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

// The name ending in .ssx is what sends the bytes to the StarMoney reader.
bool readStarMoney(const std::uint8_t* data, std::size_t size) {
    return importfuzz::importBytes("fuzz.ssx", data, size);
}

// Four leading fields, fourteen purpose fields and three trailing ones: 21 fields a line.
std::string exportLine(const std::string& date, const std::string& payee, const std::string& amount) {
    std::string line = date + "|" + payee + "|" + amount + "|EUR";
    for (int i = 1; i <= 14; ++i) line += "|\"VWZ" + std::to_string(i) + "\"";
    return line + "|Lastschrift|Haushalt|Strom\r\n";
}

std::vector<std::string> exports() {
    // One seed is a title with two bookings, one payee quoted and one amount with a thousands
    // separator; the other is a title alone.
    return {exportLine("BuchDatum", "AgName1", "Betrag") + exportLine("05.03.2012", "Stadtwerke", "-45,00") +
                exportLine("06.03.2012", "\"Bank\"", "1.234,56"),
            exportLine("BuchDatum", "AgName1", "Betrag")};
}

}  // namespace

JVX_FUZZ_TARGET(starmoney, readStarMoney, exports)
