#pragma once
// Opening and saving of the content files that are read by name (the
// navigation-tree and dialog files) and the texts that their readers and
// writers report. Paths are Windows-1252 and reach the file system in the
// file-system encoding.

#include "services/CrossPlatformApi.h"
#include "services/SafeSave.h"

#include <fstream>
#include <iosfwd>
#include <string>

namespace ContentFileAccess {

// The path with its file name and extension lower-cased (content files are
// stored under lower-case names) and its folder as given.
std::string lowerCasedPath(const std::string& fileName);
// Opens the file for reading in byte mode.
bool openForReading(std::ifstream& in, const std::string& path);

// The texts the readers and writers leave in their error text.
std::string cannotOpenText(const std::string& path);
std::string cannotOpenForWritingText(const std::string& path);
std::string cannotSaveText(const std::string& path);
const std::string& headerNotReadText();
const std::string& stringResNotReadText();
const std::string& headerNotWrittenText();
const std::string& stringResNotWrittenText();
const std::string& damagedFileText();

// Opens a content file by its lower-cased name for reading; on failure
// `errorMsg` names the path.
inline bool openContentFile(std::ifstream& in, const std::string& fileName, std::string& errorMsg) {
    const std::string path = lowerCasedPath(fileName);
    if (openForReading(in, path)) return true;
    errorMsg = cannotOpenText(path);
    return false;
}

// Reads and checks the header and the string table that start every content
// file; on failure `errorMsg` says which (a cut stream leaves it as it is).
template <class Header, class Strings>
bool readHeaderAndStrings(std::istream& in, Header& header, Strings& strings, std::string& errorMsg) {
    if (!header.read(in) || !header.checkHeader()) {
        errorMsg = headerNotReadText() + header.getErrorMsg();
        return false;
    }
    if (!strings.read(in)) {
        errorMsg = stringResNotReadText();
        return false;
    }
    return in.good();
}

// Saves a content file: header, string table, then what `writeNodes(out)`
// writes, all through a SafeSave. On failure `errorMsg` says which step
// failed (a failing `writeNodes` leaves its own text) and the previous file
// stays as it was.
template <class Header, class Strings, class Writer, class WriteNodes>
bool saveContentFile(const std::string& fileName, const Header& header, const Strings& strings, Writer& writer,
                     std::string& errorMsg, WriteNodes writeNodes) {
    SafeSave save(CrossPlatformApi::fileSystemEncoding(fileName));
    if (!save.isOpen()) {
        errorMsg = cannotOpenForWritingText(fileName);
        return false;
    }
    std::ostream& out = save.stream();
    if (!header.write(out)) {
        errorMsg = headerNotWrittenText();
        return false;
    }
    if (!strings.write(out)) {
        errorMsg = stringResNotWrittenText();
        return false;
    }
    writer.reportProgress(("Schreibe " + std::to_string(strings.size()) + " Strings").c_str());
    if (!out.good() || !writeNodes(out)) return false;
    if (!save.commit()) {
        errorMsg = cannotSaveText(fileName);
        return false;
    }
    return true;
}

}  // namespace ContentFileAccess
