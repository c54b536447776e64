// A delimited booking list, read by the CSV reader with its delimiter
// detection and column splitting.

#include "import/tests/fuzz/FileImport.h"
#include "testkit/fuzz/FuzzTarget.h"

#include "services/Encoding.h"

namespace {

bool readCsv(const std::uint8_t* data, std::size_t size) { return importfuzz::importBytes("fuzz.csv", data, size); }

std::vector<std::string> csvFiles() {
    return {w1252("Buchungstag;Empfänger;\"Verwendungszweck\";Betrag\r\n"
                  "05.03.2012;Stadtwerke;\"Abschlag; März\";-1.234,56\r\n"
                  "06.03.2012;\"\"\"Bäcker\"\"\";Brot;-3,20\r\n"),
            "01/15/04,a,b,1,234.56\n\t\n02/28/2004,\"x,y,1\n"};
}

}  // namespace

JVX_FUZZ_TARGET(csv, readCsv, csvFiles)
