#pragma once
// Writes the sorted tables as the C++ source of the library's constant
// data: one pool of zero-terminated Windows-1252 texts, each distinct text
// once, and the three record arrays with their counts. The same tables give
// the same bytes.

#include "lookup/generator/LookupInput.h"

#include <string>
#include <vector>

namespace codelookup {

// `inputs` are named in the source's first comment (names only, so the
// bytes do not depend on where the build lies).
std::string tableSource(const Tables& tables, const std::vector<std::string>& inputs);

}  // namespace codelookup
