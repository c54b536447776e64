#include "datamodel/model/tests/DataFileFixture.h"

#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/QuickViewInfo.h"
#include "services/BinaryStream.h"
#include "services/DMCrypt.h"
#include "services/DMDate.h"
#include "testkit/TempDir.h"

#include <fstream>
#include <sstream>

using datafiletest::DataFileFixture;
using datafiletest::ScriptedPassword;
using testkit::readFile;

namespace {

const std::string kPassword = "geheim";

std::string u16le(std::uint16_t value) {
    std::ostringstream out;
    writeU16(out, value);
    return out.str();
}

std::string u32le(std::uint32_t value) {
    std::ostringstream out;
    writeU32(out, value);
    return out.str();
}

std::string stored(const std::string& text) {
    std::ostringstream out;
    writeString(text, out);
    return out.str();
}

// One object of the plain container form with a size field as given.
std::string object(const std::string& name, const std::string& bytes, std::uint32_t size) {
    return stored(name) + stored("BINARY") + stored("") + u32le(size) + bytes;
}

std::string object(const std::string& name, const std::string& bytes) {
    return object(name, bytes, static_cast<std::uint32_t>(bytes.size()));
}

const std::string kContainerHeader = std::string("COCNT\0", 6) + u16le(1) + u16le(1) + std::string(1, '\0');

}  // namespace

class DataFileBadInputTest : public DataFileFixture {
protected:
    // A tax file of the schema's version whose enciphered block holds the
    // given plain container form, enciphered with the password as a real
    // file is, so that only the content is damaged.
    std::string forgedFile(const std::string& plainContainer) {
        std::ostringstream out;
        DataFileHeader header;
        header.m_majorVersion = 2012;
        header.m_minorVersion = 1;
        header.write(out);
        QuickViewInfo().write(out);
        const std::string check = DMDate().AsString();
        out << kContainerHeader << stored(check) << stored("");
        DMCryptRijndael crypt(kPassword, DMCrypt::Key128, false);
        crypt.setBuffer(stored(check) + plainContainer);
        crypt.encode();
        crypt.writeEncrypted(out);
        return out.str();
    }

    // Loads the bytes as "Bad.xyz" with the right password tried first and
    // every prompt declined. The load must not crash, must not leave a
    // loaded case without a message, and must write no file at all.
    bool loadDamaged(const std::string& bytes, const std::string& caseFile) {
        std::ofstream(onDisk("Bad.xyz"), std::ios::binary | std::ios::trunc) << bytes;
        ScriptedPassword declines;
        file().setPassword(kPassword);
        const bool loaded = file().read(caseName("Bad.xyz"));
        if (!loaded) {
            EXPECT_FALSE(file().getErrorMsg().empty());
        }
        EXPECT_EQ(readFile(onDisk("Bad.xyz")), bytes);
        EXPECT_EQ(readFile(onDisk()), caseFile);
        EXPECT_FALSE(existsOnDisk("Bad.xyz_Temp"));
        EXPECT_FALSE(existsOnDisk("Bad.xyz_Backup"));
        return loaded;
    }
};

TEST_F(DataFileBadInputTest, DamagedFilesFailWithAMessageAndTouchNoFile) {
    ASSERT_TRUE(set("/.Daten.Text", DataType("Wert")));
    ASSERT_TRUE(set("/.QuickViewInfo.Kommentar", DataType("Notiz")));
    file().setPassword(kPassword);
    ASSERT_TRUE(file().write(caseName()));
    const std::string good = readFile(onDisk());
    const std::size_t container = good.find("COCNT");
    const std::size_t block = good.find("RCBC");
    ASSERT_NE(container, std::string::npos);
    ASSERT_NE(block, std::string::npos);
    const std::size_t checkText = container + kContainerHeader.size();
    std::uint32_t plainSize = 0;
    std::istringstream sizes(good.substr(block + 4, 4));
    readU32(sizes, plainSize);
    std::uint32_t checkCount = 0;
    std::istringstream checkField(good.substr(checkText, 4));
    readU32(checkField, checkCount);
    const std::size_t storedKey = checkText + 4 + checkCount;

    auto patched = [&good](std::size_t at, const std::string& bytes) {
        std::string damaged = good;
        damaged.replace(at, bytes.size(), bytes);
        return damaged;
    };
    struct Damage {
        std::string what;
        std::string bytes;
    };
    std::vector<Damage> damages = {
        {"quick-view count", patched(19, u16le(0xFFFF))},
        {"quick-view name length", patched(21, u32le(0xFFFFFFFF))},
        {"quick-view name length below 2^31", patched(21, u32le(0x7FFFFFF0))},
        {"check text length", patched(checkText, u32le(0xFFFFFFF0))},
        {"check text", patched(checkText + 4, "X")},
        {"stored key length", patched(storedKey, u32le(0x7FFFFFFF))},
        {"block tag", patched(block, "RCBX")},
        {"plain size", patched(block + 4, u32le(0xFFFFFFFF))},
        {"crypted size", patched(block + 8, u32le(0xFFFFFFF0))},
        {"crypted size no multiple of 16", patched(block + 8, u32le(plainSize + 17))},
        {"crypted size below the plain size", patched(block + 4, u32le(plainSize + 64))},
        {"object count", forgedFile(kContainerHeader + u16le(0xFFFF) + object("DEFAULTDATA", "x"))},
        {"object size beyond the file", forgedFile(kContainerHeader + u16le(1) + object("DEFAULTDATA", "x", 0xFFFFFF00))},
        {"object name length", forgedFile(kContainerHeader + u16le(1) + u32le(0xFFFFFFFF))},
        {"no DEFAULTDATA", forgedFile(kContainerHeader + u16le(1) + object("ANHANG", "x"))},
        {"DEFAULTDATA of another kind", forgedFile(kContainerHeader + u16le(1) + object("DEFAULTDATA", "DMNVC"))},
        {"DEFAULTDATA pair count",
         forgedFile(kContainerHeader + u16le(1) +
                    object("DEFAULTDATA", std::string("DMNVC\0", 6) + u16le(1) + u16le(2) + std::string(1, '\0') +
                                              u16le(0) + u16le(0) + u16le(0xFFFF) + u32le(0xFFFFFFFF)))},
    };
    for (std::size_t length = 0; length < good.size(); ++length)
        damages.push_back({"cut at " + std::to_string(length), good.substr(0, length)});

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        EXPECT_FALSE(loadDamaged(damage.bytes, good));
    }

    // A flipped byte may hit something nobody checks: a quick-view item,
    // the container header's versions, a string's closing zero byte, or an
    // enciphered block whose garbled plain bytes still read as values of
    // unknown nodes (the cipher carries no checksum). A flip in the check
    // text or in the block's tag and sizes is always refused.
    for (std::size_t at = 0; at < good.size(); ++at) {
        SCOPED_TRACE("flipped at " + std::to_string(at));
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        const bool loaded = loadDamaged(flipped, good);
        const bool inCheckText = at >= checkText + 4 && at < storedKey - 1;
        const bool inBlockHead = at >= block && at < block + 12;
        if (inCheckText || inBlockHead) {
            EXPECT_FALSE(loaded);
        }
    }

    // The good file still loads.
    file().setPassword(kPassword);
    ASSERT_TRUE(file().read(caseName())) << file().getErrorMsg();
    EXPECT_EQ(value("/.Daten.Text"), DataType("Wert"));
}

// A file that asks for a row beyond what its table holds is refused as a
// whole, naming the table: no row and no other value of it stays.
TEST_F(DataFileBadInputTest, AFileAskingForMoreRowsThanATableHoldsIsRefused) {
    ASSERT_TRUE(file().write(caseName()));
    const std::string caseFile = readFile(onDisk());
    NDX beyond("/.Kinder");
    beyond.appendName(static_cast<std::uint16_t>(Node::POSITION_BASE + NodeTable::MAX_ROWS + 1));
    beyond.appendName(NDX("Vorname")[0]);
    DMNodeValueContainer values;
    values.setValue(NDX("/.Daten.Text"), DataType("geladen"));
    values.setValue(NDX("/.Kinder.2.Vorname"), DataType("Anna"));
    values.setValue(beyond, DataType("zu viel"));
    std::ostringstream defaultData;
    ASSERT_TRUE(values.write(defaultData));

    EXPECT_FALSE(loadDamaged(forgedFile(kContainerHeader + u16le(1) + object("DEFAULTDATA", defaultData.str())), caseFile));
    EXPECT_EQ(file().getErrorMsg(), w1252("Fehler beim Einlesen von Daten.\r\nDie Tabelle >/.Kinder< kann höchstens "
                                          "29999 Zeilen aufnehmen."));
    EXPECT_EQ(node("/.Kinder")->count(), 0);
    EXPECT_EQ(value("/.Daten.Text"), DataType(""));
    EXPECT_TRUE(file().isNewFile());
}

// A folder where the case is expected is no file: opening and importing it
// say so instead of throwing out of the stream.
TEST_F(DataFileBadInputTest, AFolderInPlaceOfTheCaseIsRefusedWithAMessage) {
    std::filesystem::create_directory(onDisk("Ordner.xyz"));
    EXPECT_FALSE(file().read(caseName("Ordner.xyz")));
    EXPECT_NE(file().getErrorMsg().find("Ordner.xyz"), std::string::npos) << file().getErrorMsg();
    EXPECT_FALSE(file().import(caseName("Ordner.xyz"), DMFileName()));
    EXPECT_NE(file().getErrorMsg().find("Ordner.xyz"), std::string::npos) << file().getErrorMsg();
}
