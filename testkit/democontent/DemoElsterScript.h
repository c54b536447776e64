#pragma once
// The ELSTER transfer script of the demo content: it writes the records of
// the return for the person and the children of a demo case.

#include <string>

namespace democontent {

// Below the content folder, in lower case as script files are opened.
constexpr const char* kElsterTransferScript = "elster/transfer.edf";

// Writes the script into the content folder; false when that fails.
bool writeElsterTransferScript(const std::string& folder);

}  // namespace democontent
