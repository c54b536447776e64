// A whole tax file as it lies on disk, read without a password: header,
// quick-view block, container header and the enciphered block.

#include "datamodel/model/tests/fuzz/TaxFileForgery.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

bool readWholeFile(const std::uint8_t* data, std::size_t size) {
    return taxfilefuzz::readTaxFile(std::string(reinterpret_cast<const char*>(data), size), std::string());
}

std::vector<std::string> savedCases() {
    democontent::DemoCase& demo = democontent::DemoCase::instance();
    return {demo.savedCase(std::string()), taxfilefuzz::forgedTaxFile(taxfilefuzz::demoContainer(), std::string())};
}

}  // namespace

JVX_FUZZ_TARGET(taxfile, readWholeFile, savedCases)
