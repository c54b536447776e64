#pragma once
// The demo navigation tree: the topics of the return with the schema nodes
// they select, and the navigation-tree file "tdl/demo.tdb".

#include <string>

namespace testkit {
class SchemaBuilder;
}

namespace democontent {

// Adds below the schema's root what only the navigation reads: the
// spouse's record "Ehegatte", "Belastungen" with its note and explanation,
// the history of the navigation "/.Navigator.History" and the last position
// "/.Navigator.Last.TreePosition".
void describeNavigationData(testkit::SchemaBuilder& schema);

// Writes the navigation tree below the content folder (as the system names
// it); false when it cannot be written.
bool writeNavigationTree(const std::string& folder);
// Writes the mode's alternative tree below the program folder.
bool writeAlternativeNavigationTree(const std::string& programFolder);

}  // namespace democontent
