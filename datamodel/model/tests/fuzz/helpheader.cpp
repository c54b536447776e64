// The header of a help container ("QMORHELP").

#include "datamodel/model/HelpFileHeader.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <sstream>

namespace {

bool readHelpHeader(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    HelpFileHeader header;
    // An input counts as read only if it parses and then passes checkHeader; the && skips the
    // check once reading has failed.
    return header.read(in) && header.checkHeader();
}

// Seeds: the default header bytes and one header built with explicit values.
std::vector<std::string> headers() { return {testkit::helpHeaderBytes(), testkit::helpHeaderBytes(6, 1, 1, 123456)}; }

}  // namespace

JVX_FUZZ_TARGET(helpheader, readHelpHeader, headers)
