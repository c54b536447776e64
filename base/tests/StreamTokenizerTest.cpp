/*
 * Checks cStreamTokenizer, which walks a stream field by field, splitting each line at any of the
 * given delimiter characters. The walk helper collects every token until AtEnd. The cases fix how
 * the walk ends at an unterminated last field, at empty fields, at empty lines and on a stream
 * that has already failed. Other tests step through a line with AtEndOfLine, read a very long
 * line, and cut the stream at every position to show the walk always ends.
 */
#include "base/StreamTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> walk(const std::string& text, const std::string& delimiters) {
    std::istringstream in(text);
    std::vector<std::string> fields;
    // Each token is taken with GetToken before ++ moves on, so fields arrive in stream order.
    for (cStreamTokenizer tok(in, delimiters); !tok.AtEnd(); ++tok)
        fields.push_back(tok.GetToken());
    return fields;
}

using Fields = std::vector<std::string>;

TEST(StreamTokenizer, WalksFieldsOfStreams) {
    struct Case {
        const char* text;
        const char* delimiters;
        Fields expected;
    } cases[] = {
        {"a,b,c\n", ",", {"a", "b", "c"}},
        // The field ending an unterminated last line comes with the end of
        // the stream and is not seen; an appended delimiter brings it back.
        {"a,b,c", ",", {"a", "b"}},
        {"a,b,c,", ",", {"a", "b", "c"}},
        {"a,,b\n", ",", {"a", "", "b"}},
        {"a,\n", ",", {"a", ""}},
        {"x, y\n", " ,", {"x", "", "y"}},
        {"", ",", {}},
        {"1|2\n3|4\n", "|", {"1", "2", "3", "4"}},
        // An empty line fails the stream read and ends the walk.
        {"1|2\n\n3|4\n", "|", {"1", "2"}},
        {"a,b\nc d\n", "", {"a,b", "c d"}},
        {" a ; b \n", ";", {" a ", " b "}},
        {"x\r\n", ",", {"x\r"}},
    };
    // For example, in "x, y\n" with " ," both the comma and the space are delimiters, so an empty
    // field appears between them: "x", "", "y". With no delimiters each line is one token, and a
    // CR before the line feed stays in the token.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text: ") + c.text + " delimiters: " + c.delimiters);
        EXPECT_EQ(walk(c.text, c.delimiters), c.expected);
    }
}

TEST(StreamTokenizer, SkipsRestOfLineUntilEndOfLine) {
    std::istringstream in("1|2|x\n3|4\n");
    cStreamTokenizer tok(in, "|");
    ASSERT_FALSE(tok.AtEnd());
    EXPECT_EQ(tok.GetToken(), "1");
    EXPECT_FALSE(tok.AtEndOfLine());
    while (!tok.AtEndOfLine()) ++tok;
    EXPECT_EQ(tok.GetToken(), "x");
    ++tok;
    ASSERT_FALSE(tok.AtEnd());
    EXPECT_EQ(tok.GetToken(), "3");
}

TEST(StreamTokenizer, StreamAlreadyFailedGivesNothing) {
    std::istringstream in("a,b\n");
    in.setstate(std::ios::failbit);
    cStreamTokenizer tok(in, ",");
    // A stream that has already failed is at its end at once, and counts as at the end of a line.
    EXPECT_TRUE(tok.AtEnd());
    EXPECT_TRUE(tok.AtEndOfLine());
    ++tok;  // advancing past the end stays harmless
    EXPECT_TRUE(tok.AtEnd());
}

TEST(StreamTokenizer, LongLineIsReadWhole) {
    const std::string big(100000, 'x');
    // A 100000-character field comes back whole, followed by the next field.
    EXPECT_EQ(walk(big + "|y\n", "|"), (Fields{big, "y"}));
}

TEST(StreamTokenizer, StreamCutAnywhereEndsCleanly) {
    const std::string full = "ab|c\nd||e\nf\n";
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::istringstream in(full.substr(0, cut));
        cStreamTokenizer tok(in, "|");
        std::size_t steps = 0;
        // The 100-step cap makes an endless walk fail instead of hanging. The full text has six
        // fields, so no cut should take more than 6 steps.
        while (!tok.AtEnd() && steps < 100) {
            ++tok;
            ++steps;
        }
        EXPECT_TRUE(tok.AtEnd());
        EXPECT_LE(steps, 6u);
    }
}

}  // namespace
