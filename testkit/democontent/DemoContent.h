#pragma once
// Writes the whole demo tax content into a folder.

#include <string>

namespace democontent {

// Writes every demo content file below `folder` (created when missing);
// false with a German reason in `error` when a file cannot be written.
bool writeDemoContent(const std::string& folder, std::string& error);

}  // namespace democontent
