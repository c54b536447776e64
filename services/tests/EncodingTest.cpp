/*
 * Checks Encoding's conversions between Windows-1252 bytes, UTF-8 and QString: full round trips,
 * the UTF-8 lengths of multi-byte characters, refusal of input the other side cannot represent,
 * and the w1252 literal helper.
 */
#include "services/Encoding.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Encoding, RoundTripsEveryDefinedWindows1252Byte) {
    std::string all;
    // Bytes 1 to 255 are covered except those isUndefinedWindows1252 reports.
    for (int c = 1; c < 256; ++c)
        if (!Encoding::isUndefinedWindows1252(static_cast<unsigned char>(c))) all += static_cast<char>(c);
    std::string utf8, back;
    ASSERT_TRUE(Encoding::windows1252ToUtf8(all, utf8));
    ASSERT_TRUE(Encoding::utf8ToWindows1252(utf8, back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(Encoding::fromQString(Encoding::toQString(all)), all);
}

TEST(Encoding, EuroAndUmlautTakeTheirUtf8Lengths) {
    std::string out;
    ASSERT_TRUE(Encoding::windows1252ToUtf8("\x80\x80\x80\x80", out));
    EXPECT_EQ(out, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    ASSERT_TRUE(Encoding::windows1252ToUtf8(w1252("Müller.txt"), out));
    // "Müller.txt" has ten chars and ü takes two UTF-8 bytes, giving 11.
    EXPECT_EQ(out.size(), 11u);
}

TEST(Encoding, RefusesWhatTheOtherSideCannotHold) {
    std::string out = "keep";
    for (unsigned char c : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_TRUE(Encoding::isUndefinedWindows1252(c));
        EXPECT_FALSE(Encoding::windows1252ToUtf8(std::string(1, static_cast<char>(c)), out));
    }
    for (const char* bad : {"\xC3", "\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF8\x88\x80\x80\x80",
                            "\xE4\xB8\xAD" /* a CJK character */}) {
        EXPECT_FALSE(Encoding::utf8ToWindows1252(bad, out)) << bad;
    }
    // None of the refused conversions above changed the output string.
    EXPECT_EQ(out, "keep");
}

TEST(Encoding, LiteralHelperYieldsWindows1252Bytes) {
    EXPECT_EQ(w1252("Zerstörte Datei."), "Zerst\xF6rte Datei.");
    EXPECT_EQ(w1252("€"), "\x80");
    EXPECT_EQ(Encoding::toQString("\x80"), QString(QChar(0x20AC)));
}
