/*
 * Helpers shared by the content-file readers and writers. They lower-case file names, open files
 * for binary reading, and build the German error texts. Texts with umlauts go through w1252 once,
 * in function-local statics. Fixed texts come back by reference to those statics, so callers can
 * keep them without copying.
 */
#include "datamodel/model/ContentFileAccess.h"

#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/DMStringFunctions.h"
#include "services/Encoding.h"

#include <fstream>

namespace ContentFileAccess {

// Only name and extension are lower-cased; the folder keeps its case.
std::string lowerCasedPath(const std::string& fileName) {
    DMFileName name(fileName);
    name.m_fileName = DMStringFunctions::lower(name.m_fileName);
    name.m_extension = DMStringFunctions::lower(name.m_extension);
    return name.compose();
}

bool openForReading(std::ifstream& in, const std::string& path) {
    // Binary mode keeps the bytes as stored, with no line-end translation. The path is first
    // converted to the file-system encoding.
    in.open(CrossPlatformApi::fileSystemEncoding(path), std::ios::in | std::ios::binary);
    return in.is_open();
}

std::string cannotOpenText(const std::string& path) {
    // Converted once on first use; C++ makes this static's initialisation happen only once, even
    // across threads.
    static const std::string tail = w1252(" nicht öffnen");
    return "Konnte die Datei " + path + tail;
}

std::string cannotOpenForWritingText(const std::string& path) {
    static const std::string tail = w1252(" nicht zum Schreiben öffnen");
    return "Konnte die Datei " + path + tail;
}

std::string cannotSaveText(const std::string& path) {
    return "Fehler: Die Datei " + path + " konnte nicht geschrieben werden.";
}

const std::string& headerNotReadText() {
    // Unlike the other texts here, this one ends in CR LF.
    static const std::string text = "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\n";
    return text;
}

const std::string& stringResNotReadText() {
    static const std::string text = "Fehler: Die Stringressource konnte nicht gelesen werden.";
    return text;
}

const std::string& headerNotWrittenText() {
    static const std::string text = "Fehler: Der Datei-Header konnte nicht geschrieben werden.";
    return text;
}

const std::string& stringResNotWrittenText() {
    static const std::string text = "Fehler: Die Stringressource konnte nicht geschrieben werden.";
    return text;
}

const std::string& damagedFileText() {
    static const std::string text = w1252("Zerstörte Datei.");
    return text;
}

}  // namespace ContentFileAccess
