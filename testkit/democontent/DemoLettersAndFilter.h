#pragma once
// The demo content's form letters, topic filter and partner-platform
// take-over: the schema nodes below "/.System" and the program folder's
// tips file, letter template and a transfer file.

#include <string>

namespace testkit {
class SchemaBuilder;
struct SchemaNode;
}  // namespace testkit

namespace democontent {

// Below "/.System.Program": "Formbriefe" (the letters' values, from the
// case) and "Dialogs.Filter" (three topic areas, all shown).
testkit::SchemaNode formLetterValues();
testkit::SchemaNode topicFilter(testkit::SchemaBuilder& schema);
// Below "/.System": "PMV.Import.PersonalData".
testkit::SchemaNode partnerLinkNodes();

// "Quorlen.ini" with tips for the demo dialogs, "vorlagen/Musterbrief.rtf"
// and "Beispiel-Transfer.txt" in the program folder (as the system names
// it); false with the error when a file cannot be written.
bool writeDemoLettersAndTips(const std::string& programFolder, std::string& error);

}  // namespace democontent
