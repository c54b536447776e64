/*
 * Tests the binary file header through a minimal subclass that supplies the magic text and accepts
 * every header. A header is written as the zero-terminated magic, two little-endian 16-bit numbers
 * and one debug byte, and reading it checks the magic before the numbers. A failed read leaves a
 * message that tells a wrong file type apart from a damaged file, and a separate call composes a
 * version-mismatch message.
 */
#include "services/DMFileHeader.h"

#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::string_literals;

// Exposes the protected fields so that tests can see what read() stored.
class TestHeader : public DMFileHeader {
public:
    TestHeader(std::uint16_t base = 1, std::uint16_t version = 2, std::uint8_t debug = 0)
        : DMFileHeader(base, version, debug) {}
    const char* getMagic() const override { return "DMNVC"; }
    bool checkHeader() const override { return true; }
    std::uint16_t base() const { return m_baseVersion; }
    std::uint16_t version() const { return m_version; }
    std::uint8_t debug() const { return m_debugInfo; }
};

}  // namespace

TEST(DMFileHeader, WritesMagicAndNumbers) {
    const TestHeader header(1, 2, 0);
    std::ostringstream out;
    EXPECT_TRUE(header.write(out));
    // Eleven bytes: the magic and its zero byte, base 1 as 01 00, version 2 as 02 00, then debug
    // 0.
    EXPECT_EQ(out.str(), "DMNVC\0\x01\0\x02\0\0"s);
    EXPECT_EQ(header.getBinaryStoreSize(), 11u);
    EXPECT_EQ(header.getErrorMsg(), "");
}

TEST(DMFileHeader, ReadsWhatWasWritten) {
    std::ostringstream out;
    TestHeader(0x0102, 515, 1).write(out);
    // Bytes after the header must stay in the stream for the caller.
    std::istringstream in(out.str() + "rest");
    // Starting from 9s shows that the read overwrites every field.
    TestHeader header(9, 9, 9);
    ASSERT_TRUE(header.read(in));
    EXPECT_EQ(header.base(), 0x0102);
    EXPECT_EQ(header.version(), 515);
    EXPECT_EQ(header.debug(), 1);
    EXPECT_EQ(in.get(), 'r');
}

TEST(DMFileHeader, ReadFailuresNameTheirReason) {
    const std::string wrongType = w1252("Falscher Dateityp.");
    const std::string damaged = w1252("Zerstörte Datei.");
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // A wrong, absent or unterminated magic gives the wrong-type message, including when no zero
    // byte comes within 128 bytes. A correct magic followed by too few bytes gives the
    // damaged-file message.
    const Case cases[] = {
        {"empty stream", "", wrongType},
        {"other magic", "DMNVX\0\x01\0\x02\0\0"s, wrongType},
        {"magic too short", "DMNV\0\x01\0\x02\0\0"s, wrongType},
        {"magic too long", "DMNVCC\0\x01\0\x02\0\0"s, wrongType},
        {"magic without zero byte", "DMNVC", wrongType},
        {"no zero byte in 128 bytes", std::string(300, 'D'), wrongType},
        {"ends after the first version", "DMNVC\0\x01\0"s, damaged},
        {"ends before the flag", "DMNVC\0\x01\0\x02\0"s, damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.bytes);
        TestHeader header;
        EXPECT_FALSE(header.read(in));
        EXPECT_EQ(header.getErrorMsg(), c.error);
    }
}

TEST(DMFileHeader, DamageIsAppendedWhileWrongTypeReplaces) {
    TestHeader header;
    header.setWrongVersionErrorMsg("Schema: ", 510, 100);
    const std::string before = header.getErrorMsg();
    std::istringstream cut("DMNVC\0\x01"s);
    EXPECT_FALSE(header.read(cut));
    // A damaged-file failure appends to the message already held.
    EXPECT_EQ(header.getErrorMsg(), before + w1252("Zerstörte Datei."));

    std::istringstream wrong("QMOR\0"s);
    EXPECT_FALSE(header.read(wrong));
    // A wrong-type failure replaces the message instead.
    EXPECT_EQ(header.getErrorMsg(), w1252("Falscher Dateityp."));
}

TEST(DMFileHeader, WrongVersionMessage) {
    TestHeader header;
    header.setWrongVersionErrorMsg(nullptr, 510, 100);
    // Versions print as hundredths, so 510 shows as 5.10 and 100 as 1.00; a null prefix adds
    // nothing.
    EXPECT_EQ(header.getErrorMsg(), "Erwartete Version:5.10  aktuelle Version:1.00");
    header.setWrongVersionErrorMsg("Hilfe: ", 1, 65535);
    // The extremes format as 0.01 and 655.35, with the prefix placed in front.
    EXPECT_EQ(header.getErrorMsg(), "Hilfe: Erwartete Version:0.01  aktuelle Version:655.35");
}
