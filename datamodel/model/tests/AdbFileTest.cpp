/*
 * Checks how dialog files are read and written: a version header, a string table, a control count,
 * then control records that the base class leaves to a derived reader's readNodes. ControlReader
 * stands in for such a reader and keeps what it was handed. This lets the tests confirm that
 * reading stops right behind the count, that refused or damaged files fail before readNodes with
 * their exact error texts, and that only the file name part is lower-cased before opening. They
 * also confirm that writing produces the same bytes the test writer builds.
 */
#include "datamodel/model/AdbFile.h"
#include "datamodel/model/DMStringRes.h"
#include "services/Encoding.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace AdbService;

// Exposes m_errorMsg so the tests can compare the exact text that a failed read or write left.
class ExposedAdbFile : public AdbFile {
public:
    using AdbFile::AdbFile;
    const std::string& error() const { return m_errorMsg; }
};

// The dialog model in miniature: takes the control records as they stand.
class ControlReader : public ExposedAdbFile {
public:
    using ExposedAdbFile::ExposedAdbFile;
    // Called by read once the header, string table and count are in. It keeps the rest of the
    // stream verbatim and the count as it stood at that moment, and returning true lets read
    // succeed.
    bool readNodes(std::istream& in) override {
        called = true;
        countSeen = getControlCount();
        records.assign(std::istreambuf_iterator<char>(in), {});
        return true;
    }
    bool called = false;
    std::uint32_t countSeen = 0;
    std::string records;
};

// The count and the record bytes need not agree, so damaged files can be built as well as good
// ones. "Vorname" is added second and is later found at index 2.
testkit::DialogFileWriter dialog(std::uint32_t count, const std::string& records) {
    testkit::DialogFileWriter writer;
    writer.strings.add("Name");
    writer.strings.add("Vorname");
    writer.controlCount = count;
    writer.controlBytes = records;
    return writer;
}

}  // namespace

TEST(AdbFile, DerivedReaderStartsRightBehindTheControlCount) {
    // The zero case checks that readNodes is still called when no record bytes follow the count.
    const std::pair<std::uint32_t, std::string> cases[] = {{2, "XYZ"}, {0, ""}};
    for (const auto& [count, records] : cases) {
        SCOPED_TRACE(count);
        DMStringRes table;
        AdbFileHeader header;
        ControlReader file(table, header);
        std::istringstream in(dialog(count, records).bytes());
        ASSERT_TRUE(file.read(in)) << file.error();
        EXPECT_TRUE(file.called);
        EXPECT_EQ(file.countSeen, count);
        EXPECT_EQ(file.records, records);
        // The strings went into the table given to the constructor, and getStringResource returns
        // that table.
        EXPECT_STREQ(file.getStringResource().getString(2), "Vorname");
    }

    // The base class reads no control records and so never succeeds.
    DMStringRes table;
    AdbFileHeader header;
    ExposedAdbFile base(table, header);
    std::istringstream in(dialog(2, "XYZ").bytes());
    EXPECT_FALSE(base.read(in));
    // The count is stored before readNodes runs, so it is set even though read failed.
    EXPECT_EQ(base.getControlCount(), 2u);
}

TEST(AdbFile, RefusedAndDamagedFilesLeaveTheirTexts) {
    // Every header refusal starts with this line and is followed by its reason. Failures found
    // later, in the string table or after it, carry no such prefix.
    const std::string notRead = "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\n";
    const auto withVersions = [](std::uint16_t base, std::uint16_t version) {
        testkit::DialogFileWriter writer = dialog(1, "X");
        writer.baseVersion = base;
        writer.version = version;
        return writer.bytes();
    };
    const std::string good = dialog(2, "XY").bytes();
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // With both versions wrong, only the version message appears. A count larger than the
    // remaining bytes, including 0xFFFFFFFF, is refused by read itself.
    const Case cases[] = {
        {"version 509", withVersions(100, 509),
         notRead + "Fehler: Falsche ADBHeader-Version.\r\nErwartete Version:5.10  aktuelle Version:5.09"},
        {"base version 101", withVersions(101, 510),
         notRead + "Fehler: Falsche ADBHeader-Basisversion.\r\nErwartete Version:1.00  aktuelle Version:1.01"},
        {"both wrong", withVersions(101, 509),
         notRead + "Fehler: Falsche ADBHeader-Version.\r\nErwartete Version:5.10  aktuelle Version:5.09"},
        {"navigation-tree magic", testkit::contentHeaderBytes("VEZODAZ", 100, 510, 0), notRead + "Falscher Dateityp."},
        {"string table cut short", good.substr(0, 16), "Fehler: Die Stringressource konnte nicht gelesen werden."},
        {"control count cut short", good.substr(0, good.size() - 4), w1252("Zerstörte Datei.")},
        {"more controls than bytes", dialog(3, "XY").bytes(), w1252("Zerstörte Datei.")},
        {"absurd control count", dialog(0xFFFFFFFF, "XY").bytes(), w1252("Zerstörte Datei.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DMStringRes table;
        AdbFileHeader header;
        ControlReader file(table, header);
        std::istringstream in(c.bytes);
        EXPECT_FALSE(file.read(in));
        // No case reaches readNodes: all of these checks happen inside read.
        EXPECT_FALSE(file.called);
        EXPECT_EQ(file.error(), c.error);
    }
}

TEST(AdbFile, OpensTheLowerCasedName) {
    testkit::TempDir dir;
    dir.write("Dialoge/dialog.adb", dialog(1, "X").bytes());
    DMStringRes table;
    AdbFileHeader header;
    ControlReader file(table, header);
    // The file on disk is lower-case, but the name is given in mixed case, so the lookup must fold
    // the file name.
    EXPECT_TRUE(file.read(dir.path() + "/Dialoge/Dialog.ADB")) << file.error();
    EXPECT_EQ(file.records, "X");

    ControlReader missing(table, header);
    EXPECT_FALSE(missing.read(dir.path() + "/Dialoge/Fehlt.ADB"));
    // The error names the path actually tried: the file name is lower-cased while the folder
    // Dialoge keeps its case.
    EXPECT_EQ(missing.error(), "Konnte die Datei " + dir.path() + "/Dialoge/fehlt.adb" + w1252(" nicht öffnen"));
}

TEST(AdbFileHeader, PrintsVersionsAndDebugState) {
    std::ostringstream plain;
    AdbFileHeader().print(plain);
    // A default header has base version 100, version 510 and no debug information. The constructor
    // takes them in that order.
    EXPECT_EQ(plain.str(), "ADB-File Version = 510 Basis-Header-Version = 100\nDebug-Infos sind nicht integriert\n");
    std::ostringstream debug;
    AdbFileHeader(100, 510, 1).print(debug);
    EXPECT_EQ(debug.str(), "ADB-File Version = 510 Basis-Header-Version = 100\nDebug-Infos sind integriert\n");
    // The version 510 is shown as major 5 and minor 10.
    EXPECT_EQ(AdbFileHeader().getVersionString(), "5.10");
}

namespace {

// Supplies a fixed body of two objects, "XY". The succeed flag lets a test make writeObjects fail,
// and reportProgress collects the texts in the order they are sent.
class ControlWriter : public AdlNodeWriterIF {
public:
    int getObjectCount() override { return 2; }
    bool writeObjects(std::ostream& out) override {
        out << "XY";
        return succeed;
    }
    void reportProgress(const char* text) override { progress.push_back(text); }
    bool succeed = true;
    std::vector<std::string> progress;
};

}  // namespace

TEST(AdbFile, WritesHeaderStringsCountAndRecords) {
    testkit::TempDir dir;
    const testkit::DialogFileWriter expected = dialog(2, "XY");
    DMStringRes table;
    std::istringstream strings(expected.strings.bytes());
    ASSERT_TRUE(table.read(strings));
    AdbFileHeader header;
    ExposedAdbFile file(table, header);
    ControlWriter writer;
    const std::string path = dir.file("dialog.adb");
    // The written file must equal header, strings, count and records as DialogFileWriter lays them
    // out. Progress reports the strings first, then the objects.
    ASSERT_TRUE(file.write(path, writer)) << file.error();
    EXPECT_EQ(testkit::readFile(path), expected.bytes());
    EXPECT_EQ(writer.progress, (std::vector<std::string>{"Schreibe 2 Strings", "Schreibe 2 ADL-Objekte"}));

    // A failed write leaves the file written before.
    writer.succeed = false;
    EXPECT_FALSE(file.write(path, writer));
    EXPECT_EQ(testkit::readFile(path), expected.bytes());
    // The folder holds exactly one entry, so the failed write left no second file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
