/*
 * Checks that HelpFileHeader writes an 18-byte header with the stamp as its final four bytes, and
 * that reading accepts a header whose base version is 6 whatever its other version fields hold,
 * while refusing base version 5, a cut stamp or a content header with another magic.
 */
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/HelpFileHeader.h"
#include "testkit/ContentHeaderWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(HelpFileHeader, IsEighteenBytesWithTheStampLast) {
    HelpFileHeader header;
    header.setStamp(0x01020304);
    std::ostringstream out;
    ASSERT_TRUE(header.write(out));
    EXPECT_EQ(out.str(), testkit::helpHeaderBytes(6, 1, 0, 0x01020304));
    EXPECT_EQ(out.str().size(), 18u);
    EXPECT_EQ(header.getBinaryStoreSize(), 18u);
}

TEST(HelpFileHeader, ReadChecksTheBaseVersionOnly) {
    testkit::StringBlock strings;
    strings.add("Hilfe");
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    // The version fields 7 and 1 after the base version must not matter, and stamp 42 is checked
    // after every accepted read.
    const std::string good = testkit::helpHeaderBytes(6, 7, 1, 42);
    const Case cases[] = {
        {"any version", good + strings.bytes(), true},
        {"base version 5", testkit::helpHeaderBytes(5, 1, 0, 42) + strings.bytes(), false},
        {"stamp cut short", good.substr(0, 16), false},
        {"dialog magic", testkit::contentHeaderBytes("QMORADB", 6, 1, 0) + "1234", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpFileHeader header;
        std::istringstream in(c.bytes);
        EXPECT_EQ(header.read(in), c.accepted);
        if (!c.accepted) continue;
        EXPECT_EQ(header.getStamp(), 42u);
        // A good read stops right after the 18 header bytes, so the string table behind it can be
        // read from the same stream.
        EXPECT_EQ(in.tellg(), 18);
        DMStringRes table;
        EXPECT_TRUE(table.read(in));
        EXPECT_STREQ(table.getString(1), "Hilfe");
    }

    // A wrong base version is refused without a text.
    HelpFileHeader header;
    std::istringstream in(testkit::helpHeaderBytes(5));
    EXPECT_FALSE(header.read(in));
    EXPECT_EQ(header.getErrorMsg(), "");
}
