#pragma once
// The library's messages, in the program's encoding.

#include <string>

namespace ImportTexts {

// "Die Importdatei konnte nicht geöffnet werden."
const std::string& fileNotOpened();
// "Fehler beim Analysieren der Daten aus der XML-Datei." and a line feed.
const char* const kAnalysisError = "Fehler beim Analysieren der Daten aus der XML-Datei.\n";
// The same as the header of the rows that were refused.
const char* const kAnalysisErrorHeader = "Fehler beim Analysieren der Daten aus der XML-Datei.<br>";

}  // namespace ImportTexts
