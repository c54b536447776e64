// The assessment data stream the tax administration sends back: blocks of
// a header record and data records, read record by record.

#include "datamodel/interpreter/elster/ElsterBescheidReader.h"
#include "testkit/AssessmentStreamWriter.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <sstream>

namespace {

bool readAssessment(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t records = 0;
    const int result = ElsterBescheidReader::readStream(
        in, [&records](std::uint16_t, const ElsterBescheidRecord&) { return ++records > 0; },
        [](const std::string&) {});
    return result == 0;
}

std::vector<std::string> streams() {
    testkit::AssessmentStreamWriter two;
    two.block(1, {{"0100001", "Erika Muster", ""}, {"0200002", "48000", "EUR"}});
    two.block(2, {{"0300003", "1", ""}});
    testkit::AssessmentStreamWriter one;
    one.block(1, {{"0100001", "", "ohne Wert"}});
    return {two.str(), one.str()};
}

}  // namespace

JVX_FUZZ_TARGET(assessment, readAssessment, streams)
