// A dialog file ("QMORADB"): header, string table and control count; the
// control records belong to the dialog model of the main program.

#include "datamodel/model/AdbFile.h"
#include "datamodel/model/AdbFileHeader.h"
#include "datamodel/model/DMStringRes.h"
#include "services/Encoding.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <limits>
#include <sstream>

namespace {

// Accepts any control records, as the dialog model reads them: the rest
// of the file.
class DialogFile : public AdbService::AdbFile {
public:
    using AdbFile::AdbFile;
    bool readNodes(std::istream& in) override {
        in.ignore(std::numeric_limits<std::streamsize>::max());
        return true;
    }
};

bool readDialogFile(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    DMStringRes strings;
    AdbService::AdbFileHeader header;
    DialogFile file(strings, header);
    return file.read(in);
}

std::vector<std::string> dialogFiles() {
    testkit::DialogFileWriter dialog;
    dialog.strings.add("Name");
    dialog.strings.add(w1252("Straße"));
    dialog.controlCount = 2;
    dialog.controlBytes = std::string(40, '\x01');
    testkit::DialogFileWriter empty;
    return {dialog.bytes(), empty.bytes()};
}

}  // namespace

JVX_FUZZ_TARGET(dialogfile, readDialogFile, dialogFiles)
