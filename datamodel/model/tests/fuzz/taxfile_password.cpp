// The plain content of a tax file with a password: the input is enciphered
// with the password, as a save does, and the file read with it, so that
// the fuzzer reaches the object container and the node values behind the
// cipher.

#include "datamodel/model/tests/fuzz/TaxFileForgery.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

const std::string kPassword = "geheim";

bool readWithPassword(const std::uint8_t* data, std::size_t size) {
    const std::string plain(reinterpret_cast<const char*>(data), size);
    return taxfilefuzz::readTaxFile(taxfilefuzz::forgedTaxFile(plain, kPassword), kPassword);
}

std::vector<std::string> plainContents() { return {taxfilefuzz::demoContainer()}; }

}  // namespace

JVX_FUZZ_TARGET(taxfile_password, readWithPassword, plainContents)
