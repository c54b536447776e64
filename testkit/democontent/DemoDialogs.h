#pragma once
// The demo dialogs: the schema nodes they show and the dialog index with
// the dialog files in the folder "adl" of the program folder.

#include <string>
#include <utility>
#include <vector>

namespace testkit {
class SchemaBuilder;
}

namespace democontent {

// Adds the data of the dialogs below the schema's root: "Allgemein",
// "Arbeit" with the table of employers, "Sonderausgaben".
void describeDialogData(testkit::SchemaBuilder& schema);

// The dialog files: the file name below "adl" and the bytes.
std::vector<std::pair<std::string, std::string>> demoDialogFiles();

// Writes "adl/DIALOGS.NDX" and the dialog files below the folder (as
// the system names it); false when a file cannot be written.
bool writeDemoDialogs(const std::string& programFolder);

}  // namespace democontent
