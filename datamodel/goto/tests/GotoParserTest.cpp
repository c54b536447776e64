// Jump-target texts: tokens, accepted forms, search rules, controls and the
// error texts with their column marks.

#include "datamodel/goto/DMCompilerAttributeGoto.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/goto/GotoParser.h"
#include "datamodel/goto/GotoScanner.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace GotoNavigation;

namespace {

// Result of one parse: the success flag, the error text and the paths the parser filled.
struct Parsed {
    bool ok = false;
    std::string error;
    RawTdlPathList paths;
};

// Each call gets its own list for the parser to fill, and the error text is copied out before the
// parser is destroyed.
Parsed parseText(const std::string& text) {
    Parsed result;
    GotoParser parser(result.paths);
    result.ok = parser.parse(text.c_str());
    result.error = parser.getParseError();
    return result;
}

// Kind and text of every element, as "kind:text" joined by blanks.
std::string elementsOf(const RawTdlPath& path) {
    std::string out;
    for (int i = 0; i < path.getPathElementCount(); ++i) {
        if (i) out += ' ';
        out += std::to_string(path.getPathElement(i).kind) + ":" + path.getPathElement(i).text;
    }
    return out;
}

}  // namespace

// The expected codes follow the order of the characters in the text. '-' before a blank, '9' and
// the final non-ASCII byte each scan as invalid (12), and END is answered again on a further call.
TEST(GotoScannerTest, TokensByCode) {
    GotoScanner scanner(" . / @ ^ ( _a1 ! ? { } -> * - 9 \xE4");
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 13, 13};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], scanner.scanNextToken());
        if (expected[i] == GotoScanner::TK_NAME) {
            EXPECT_STREQ("_a1", scanner.name());
        }
    }
    EXPECT_TRUE(scanner.isEndOfExpr());
}

// After a step back the same name is read again, and a second step back without a new scan does
// nothing.
TEST(GotoScannerTest, PushBackAndSkipStopAtTheEnd) {
    GotoScanner scanner("ab.c");
    EXPECT_EQ(GotoScanner::TK_NAME, scanner.scanNextToken());
    scanner.pushLastToken();
    EXPECT_EQ(0, scanner.getScanndedChars());
    scanner.pushLastToken();  // only once
    EXPECT_EQ(GotoScanner::TK_NAME, scanner.scanNextToken());
    // After "ab" the position is 2 and only two characters remain, so skip stops at 4 instead of
    // 100.
    scanner.skip(100);
    EXPECT_EQ(4, scanner.getScanndedChars());
    EXPECT_EQ(GotoScanner::TK_END, scanner.scanNextToken());
}

// 511 name characters plus the terminating zero fill the 512-byte buffer exactly; one more
// character makes the token invalid.
TEST(GotoScannerTest, OverlongNameIsInvalid) {
    const std::string longest(511, 'n');
    GotoScanner fits(longest.c_str());
    EXPECT_EQ(GotoScanner::TK_NAME, fits.scanNextToken());
    EXPECT_EQ(longest, fits.name());
    const std::string tooLong(512, 'n');
    GotoScanner refused(tooLong.c_str());
    EXPECT_EQ(GotoScanner::TK_INVALID, refused.scanNextToken());
}

TEST(GotoParserTest, AcceptedTargets) {
    struct Case {
        const char* text;
        std::vector<std::string> elements;  // per path
        std::vector<int> rules;
        bool relativeFirst;
    };
    // Each case lists, per alternative, its elements as kind:text, then the rules and whether the
    // first path is relative. Example: "a ? b ?" gives rule 1 for a, because a path follows, and
    // rule 3 for b, the last one.
    const Case cases[] = {
        {"/.Steuer.Kinder.(2).Name", {"2:Steuer 2:Kinder 3:2 2:Name"}, {0}, false},
        {"^.^.Name", {"1: 1: 2:Name"}, {0}, true},
        {"Anlage.@(1)Name", {"2:Anlage 4:1 2:Name"}, {0}, true},
        {"a.!", {"2:a"}, {2}, true},
        {"a.b ! c", {"2:a 2:b", "2:c"}, {0, 0}, true},
        {"a ? b ?", {"2:a", "2:b"}, {1, 3}, true},
        {"a !", {"2:a"}, {2}, true},
        {"{a.b}", {"2:a 2:b"}, {0}, true},
        {" *.x\t\r\n", {"5: 2:x"}, {0}, true},
        {"a.(f(1, 2) + [X.Y])", {"2:a 3:f(1, 2) + [X.Y]"}, {0}, true},
        {"", {}, {}, true},
        {"!?", {}, {}, true},
    };
    // Texts with no alternative, such as "" or "!?", expect empty element and rule lists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p = parseText(c.text);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ("", p.error);
        std::vector<std::string> elements;
        std::vector<int> rules;
        for (const auto& path : p.paths) {
            if (path->getPathElementCount() == 0) continue;  // a mark alone starts no alternative
            elements.push_back(elementsOf(*path));
            rules.push_back(path->getRule());
        }
        EXPECT_EQ(c.elements, elements);
        EXPECT_EQ(c.rules, rules);
        // The relative flag is checked only when the parse produced at least one path.
        if (!p.paths.empty()) {
            EXPECT_EQ(c.relativeFirst, p.paths[0]->isRelativePath());
        }
    }
}

// Each message must start the error text. Where a marked form is given, it must follow a CRLF,
// with "*" at the error column.
TEST(GotoParserTest, ErrorsNameTheColumn) {
    struct Case {
        const char* text;
        std::string message;
        const char* marked;  // the text with "*" at the error column, when checked
    };
    // Example: in "a..b" the second dot is unexpected, so the error names column 3 and marks the
    // text as "a..*b".
    const Case cases[] = {
        {"a..b", "Unerwarteter . (Punkt).  ( Spalte 3 )\r\na..*b", nullptr},
        {"Anlage.@(1).Name", "Unerwarteter . (Punkt). ", nullptr},
        {"Anlage.@(1)", w1252("Unvollständiger Pfad."), nullptr},
        {"a.(1 )", "ungueltiges Zeichen gefunden.", "a.(1 )*"},
        {"a.@b", "Es wurde ein Ausdruck erwartet", "a.@b*"},
        {"a b", "Fehlender . (Punkt)", "a b*"},
        {"a->", w1252("Unvollständige oder ungueltige Control-Definition"), "a->*"},
        {"->Betrag.", w1252("Unvollständige oder ungueltige Control-Definition"), nullptr},
        {"->X.Y", "Unerwarteter Control oder Spaltenname.", nullptr},
        {"->X.(1)(", "Unerwartete Control-Zeile.", nullptr},
        {"{a}->X", "Unerwarteter -> (Pfeil).", nullptr},
        {"a.{b}", w1252("Geschweifte öffnende Klammer innerhalb eines Pfades."), nullptr},
        {"{a}!{b}", w1252("Geschweifte öffnende Klammer innerhalb eines Pfades."), nullptr},
        {"a.b}", w1252("Geschweifte schliessende Klammer ohne öffnende Klammer gefunden."), nullptr},
        {"{a.}", "Geschweifte schliessende Klammer innerhale eines Pfades.", nullptr},
        {"{a.b", w1252("Ungleiche Anzahl öffnender und schließender Klammern."), nullptr},
        {"{a}.b", "Unerwarteter . (Punkt). ", nullptr},
        {"a-b", "ungueltiges Zeichen gefunden.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p = parseText(c.text);
        EXPECT_FALSE(p.ok);
        // rfind starting at position 0 can only match at the very start, so this checks that the
        // error text begins with the message.
        EXPECT_EQ(0u, p.error.rfind(c.message, 0)) << p.error;
        if (c.marked) {
            EXPECT_NE(std::string::npos, p.error.find(std::string("\r\n") + c.marked)) << p.error;
        }
    }
}

TEST(GotoParserTest, ControlWithRowAndColumn) {
    // The control alone, with its row written as an expression and a column name, forms one path
    // without elements.
    Parsed p = parseText("->Betrag.(3).Spalte");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(1u, p.paths.size());
    EXPECT_EQ(0, p.paths[0]->getPathElementCount());
    ASSERT_TRUE(p.paths[0]->isControlPresent());
    EXPECT_EQ("Betrag", p.paths[0]->getControl()->controlName);
    EXPECT_EQ("3", p.paths[0]->getControl()->rowExpression);
    EXPECT_EQ("Spalte", p.paths[0]->getControl()->columnName);

    // A second control replaces the first; the mark after it ends the path.
    Parsed q = parseText("a->X->Y ? b");
    ASSERT_TRUE(q.ok) << q.error;
    ASSERT_EQ(2u, q.paths.size());
    // X was replaced when the second arrow added Y, and since no row was written, the row
    // expression is empty.
    EXPECT_EQ("Y", q.paths[0]->getControl()->controlName);
    EXPECT_EQ("", q.paths[0]->getControl()->rowExpression);
    EXPECT_EQ(E_RuleQuestion, q.paths[0]->getRule());
    EXPECT_FALSE(q.paths[1]->isControlPresent());
}

// Each text leaves an expression open or broken, and every one must fail with a non-empty error
// text.
TEST(GotoParserTest, UnclosedOrBrokenExpressionsFailWithoutReadingPastTheText) {
    const char* texts[] = {"a.(1", "a.(", "@(", "->X.(2", "a.(\"x", "a.((1)", "a.(1,2)"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Parsed p = parseText(text);
        EXPECT_FALSE(p.ok);
        EXPECT_FALSE(p.error.empty());
    }
    // Very deep nesting inside an unclosed expression must still end in a plain false result.
    const std::string deep = "a.(" + std::string(100000, '(');
    EXPECT_FALSE(parseText(deep).ok);
}

// One parser reused on the same list: a later text replaces the earlier paths, and an empty text
// leaves none.
TEST(GotoParserTest, ParseReplacesEarlierPaths) {
    RawTdlPathList paths;
    GotoParser parser(paths);
    ASSERT_TRUE(parser.parse("a ! b ! c"));
    EXPECT_EQ(3u, paths.size());
    ASSERT_TRUE(parser.parse("d"));
    ASSERT_EQ(1u, paths.size());
    EXPECT_EQ("2:d", elementsOf(*paths[0]));
    ASSERT_TRUE(parser.parse(""));
    EXPECT_TRUE(paths.empty());
}

TEST(RawTdlPathTest, ElementsBeyondTheEndAndStoredForm) {
    RawTdlPath path;
    EXPECT_TRUE(path.isRelativePath());
    EXPECT_TRUE(path.setAbsolute());
    EXPECT_TRUE(path.isRelativePath());  // no elements yet
    path.addPathElement({E_ElementName, "A"});
    EXPECT_FALSE(path.isRelativePath());
    // Indexes 1 and -1 both lie outside the one-element path and answer the invalid element of
    // kind 6.
    EXPECT_EQ(E_ElementInvalid, path.getPathElement(1).kind);
    EXPECT_EQ(E_ElementInvalid, path.getPathElement(-1).kind);
    // One element gives 2*1+3 = 5 bytes.
    EXPECT_EQ(5u, path.getSizeInBytes());
    std::stringstream stream;
    // Neither direction stores anything, so both answer false.
    EXPECT_FALSE(path.write(stream));
    EXPECT_FALSE(path.read(stream));
}

namespace {
// Test converter: the prefix string held in the context, followed by the id in decimal.
std::string textOfId(std::uint16_t id, void* context) {
    return *static_cast<std::string*>(context) + std::to_string(id);
}
}  // namespace

TEST(TdlPathMgrBaseTest, StoresOnlyTheStringId) {
    DMCompilerAttributeGoto target(7);
    EXPECT_FALSE(target.isPathSet());
    target.setGotoTargetExpression(std::uint16_t(0x1234));
    EXPECT_TRUE(target.isPathSet());
    std::stringstream stream;
    ASSERT_TRUE(target.write(stream));
    // Id 0x1234 is written low byte first, 0x34 then 0x12, and nothing else is written.
    EXPECT_EQ(std::string("\x34\x12", 2), stream.str());
    EXPECT_EQ(2u, target.getSizeInBytes());

    std::string prefix = "x";
    StringIdToString converter{&textOfId, &prefix};
    DMCompilerAttributeGoto readBack(0);
    ASSERT_TRUE(readBack.read(stream, &converter));
    EXPECT_EQ(0x1234, readBack.getStringID());
    // 0x1234 is 4660 in decimal, so the converter answers "x4660" and the read stores it as the
    // text.
    EXPECT_EQ("x4660", readBack.getGotoTargetExpression());
    EXPECT_FALSE(readBack.read(stream, &converter));  // nothing left

    DMCompilerAttributeGoto textOnly(0);
    textOnly.setGotoTargetExpression("a.b");
    // A target given only as text has id 0, so expansion answers false and leaves the text
    // untouched.
    EXPECT_FALSE(textOnly.expandExpressionString(converter));
    EXPECT_EQ("a.b", textOnly.getGotoTargetExpression());
}

TEST(DMCompilerAttributeGotoTest, TextForms) {
    DMCompilerAttributeGoto idOnly(1);
    idOnly.setGotoTargetExpression(std::uint16_t(2));
    EXPECT_EQ(w1252("GOTO kann nicht aufgelöst werden. ( Fehlende String-Resource )"), idOnly.toString());
    DMStringRes table;
    ASSERT_EQ(2, table.addString("/.A.B"));  // id 1 is the empty text
    // With the table, the id is expanded and the text itself is shown.
    EXPECT_EQ("/.A.B", idOnly.toString(&table));
    idOnly.setGotoTargetExpression(std::uint16_t(99));
    // Id 99 is not in the table, so the same message appears as without a table.
    EXPECT_EQ(w1252("GOTO kann nicht aufgelöst werden. ( Fehlende String-Resource )"), idOnly.toString(&table));

    DMCompilerAttributeGoto target(1);
    target.setGotoTargetExpression("/.Steuer.(1).Name ! ^.x.@(2)y.*.z ! A");
    ASSERT_TRUE(target.parse());
    ASSERT_EQ(3, target.getPathCount());
    EXPECT_FALSE(target.isRelativePath(0));
    EXPECT_TRUE(target.isRelativePath(1));
    // Index 3 lies beyond the three paths and still answers relative.
    EXPECT_TRUE(target.isRelativePath(3));
    // The expected meta text keeps the root and names and shows the record index as "#".
    EXPECT_EQ("/.Steuer.#.Name", target.getTdlMetaString(0));
    // The expected meta text drops "^" and the branch selector and leaves "*" as an empty part
    // between dots.
    EXPECT_EQ("x.y..z", target.getTdlMetaString(1));
    EXPECT_EQ("", target.getTdlMetaString(3));
    EXPECT_EQ("/.Steuer.(1).Name ! ^.x.@(2)y.*.z ! A", target.toString());
    target.setGotoTargetExpression("");
    // An empty text parses successfully and shows as an empty string.
    EXPECT_TRUE(target.parse());
    EXPECT_EQ("", target.toString());
}
