#pragma once
// The demo case protected by a password (kPasswordCase, opened with
// kPasswordCasePassword), written by the data model with the current
// year's schema.

#include <string>

namespace democontent {

// The schema must be written into the content folder first; false when
// the case cannot be written.
bool writePasswordCase(const std::string& folder);

}  // namespace democontent
