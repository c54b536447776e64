/*
 * Checks txt2c, which resolves backslash escapes, and c2txt, which escapes carriage return, line
 * feed and backslash but leaves tabs alone, so that the two round-trip.
 */
#include "services/EscapedText.h"

#include <gtest/gtest.h>

TEST(EscapedText, Txt2c) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\\tb", "a\tb"},   {"\\r\\n", "\r\n"}, {"\\\\", "\\"}, {"\\q\\\"", "q\""},
        {"end\\", "end\\"},  // a backslash as the last byte stays
        {"", ""},
    };
    for (const auto& [escaped, text] : cases) EXPECT_EQ(txt2c(escaped), text) << escaped;
}

TEST(EscapedText, C2txtRoundTrips) {
    EXPECT_EQ(c2txt("\r\n"), "\\r\\n");
    EXPECT_EQ(c2txt("a\tb\\"), "a\tb\\\\");
    EXPECT_EQ(c2txt(nullptr), "");
    const std::string text = "Zeile 1\r\nTab\there \\n bleibt\xE4";
    EXPECT_EQ(txt2c(c2txt(text.c_str())), text);
}
