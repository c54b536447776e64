// The plain content of a tax file without password: the input is
// enciphered with a stored key text, as a save without password does, and
// the file read without a password.

#include "datamodel/model/tests/fuzz/TaxFileForgery.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

bool readWithoutPassword(const std::uint8_t* data, std::size_t size) {
    const std::string plain(reinterpret_cast<const char*>(data), size);
    return taxfilefuzz::readTaxFile(taxfilefuzz::forgedTaxFile(plain, std::string()), std::string());
}

std::vector<std::string> plainContents() { return {taxfilefuzz::demoContainer()}; }

}  // namespace

JVX_FUZZ_TARGET(taxfile_nopassword, readWithoutPassword, plainContents)
