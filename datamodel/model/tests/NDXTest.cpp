/*
 * Exercises NDX, a path of 16-bit elements in which 1 stands for the root '/', 2 for '^', ids from
 * the process-wide NodeNameTable for names, 30000 plus n for row n, and 0 for an unknown name or
 * too large a number. The tests cover the text parser, the shared ndxBuffer that '@k' texts copy
 * from, editing, ordering, text and debug output, and two binary forms. The plain form holds a
 * count and raw elements. The safe form, marked by 0xFFFF, stores each element as text so that
 * names are mapped to the reading table's ids. The fixture resets the name table and the buffer
 * around every test.
 */
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeNameTable.h"

#include "services/BinaryStream.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Elements = std::vector<std::uint16_t>;

// Copies the elements out through count and operator[] so a case can compare whole paths with one
// EXPECT_EQ.
Elements elementsOf(const NDX& path) {
    Elements out;
    for (std::uint16_t i = 0; i < path.count(); ++i) out.push_back(path[i]);
    return out;
}

// appendName stores any 16-bit value as given, so this builds paths the parser would not produce,
// such as 60000 or 65535.
NDX pathOf(const Elements& elements) {
    NDX path;
    for (std::uint16_t element : elements) path.appendName(element);
    return path;
}

// Builds the plain binary form by hand: a 16-bit count, then each element as a 16-bit value, so
// {1, 2} gives three 16-bit words.
std::string plainBytes(const Elements& elements) {
    std::ostringstream out;
    writeU16(out, static_cast<std::uint16_t>(elements.size()));
    for (std::uint16_t element : elements) writeU16(out, element);
    return out.str();
}

// Every test starts from a fresh process-wide name table holding a few
// names, and an empty path buffer.
class NDXTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropping the process-wide table first keeps the ids defined below independent of names
        // left by earlier tests.
        NodeNameTable::cleanUp();
        NDX::ndxBuffer.clear();
        names = NodeNameTable::instance();
        system = names->define("System");
        program = names->define("Program");
        rows = names->define("Rows");
        name = names->define("Name");
        betrag = names->define("Betrag");
    }
    void TearDown() override {
        NDX::ndxBuffer.clear();
        NodeNameTable::cleanUp();
    }

    // Fills the path buffer with `count` paths, entry k being the row k + 1.
    void fillBuffer(std::uint16_t count) {
        std::string bytes;
        writeBytes(bytes, count);
        // The buffer's own 16-bit count comes first, then each entry in plain form; for count 3
        // the stream holds 3, then (1, 30001), (1, 30002), (1, 30003).
        for (std::uint16_t k = 0; k < count; ++k) bytes += plainBytes({static_cast<std::uint16_t>(30001 + k)});
        std::istringstream in(bytes);
        ASSERT_TRUE(NDX::ndxBuffer.read(in));
        ASSERT_EQ(NDX::ndxBuffer.count(), count);
    }
    static void writeBytes(std::string& bytes, std::uint16_t value) {
        std::ostringstream out;
        writeU16(out, value);
        bytes += out.str();
    }

    NodeNameTable* names = nullptr;
    std::uint16_t system = 0, program = 0, rows = 0, name = 0, betrag = 0;
};

}  // namespace

TEST_F(NDXTest, ParsesTheTextForm) {
    struct Case {
        const char* text;
        Elements elements;
    };
    // Digits give 30000 plus the number, so "3" is 30003 and "29999" is 59999, while "30000" gives
    // 0; "$n" stores n itself; letters after digits are dropped, so "12abc" is 30012; an empty
    // part gives 0; a space or a non-ASCII byte ends the parse, and "/abc" keeps only the root.
    const Case cases[] = {
        {nullptr, {}},
        {"", {}},
        {"/", {1}},
        {"/.System", {1, system}},
        {"/abc", {1}},
        {"/.System.Program", {1, system, program}},
        {"^.^.Betrag", {2, 2, betrag}},
        {"Rows.3.Name", {rows, 30003, name}},
        {"Name..Betrag", {name, 0, betrag}},
        {".Name", {name}},
        {"Name.", {name, 0}},
        {"Name Betrag.Rows", {name}},
        {"$40", {40}},
        {"Rows.$65535", {rows, 65535}},
        {"0", {0}},
        {"30000", {0}},
        {"29999", {59999}},
        {"12abc", {30012}},
        {"Unknown.Name", {0, name}},
        {"N\xE4me.Rows", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(elementsOf(NDX(c.text)), c.elements);
        // Assignment must parse like construction; the path starts as Rows, so an element left
        // over from it would show if assignment appended.
        NDX assigned(std::string("Rows"));
        assigned = c.text;
        EXPECT_EQ(elementsOf(assigned), c.elements);
    }
    EXPECT_EQ(names->getIndex("Unknown"), 0);  // parsing adds no names
}

TEST_F(NDXTest, LongPathsLeaveTheInlineElements) {
    std::string text = "/";
    Elements expected = {1};
    // Forty rounds give 81 elements, the root plus a row and a name each, which copy, move and
    // assignment must all carry over intact.
    for (int i = 1; i <= 40; ++i) {
        text += "." + std::to_string(i) + ".Name";
        expected.push_back(static_cast<std::uint16_t>(30000 + i));
        expected.push_back(name);
    }
    const NDX parsed(text);
    EXPECT_EQ(elementsOf(parsed), expected);
    NDX copy(parsed);
    NDX moved(std::move(copy));
    EXPECT_EQ(moved, parsed);
    NDX assigned("Name");
    assigned = moved;
    EXPECT_EQ(elementsOf(assigned), expected);
    // The text of the long path turns back into exactly the text it was parsed from.
    EXPECT_EQ(moved.asString(), text);
}

TEST_F(NDXTest, BufferReferences) {
    fillBuffer(5);
    EXPECT_EQ(elementsOf(NDX("@0")), Elements{30001});
    // '@' without digits means entry 0.
    EXPECT_EQ(elementsOf(NDX("@")), Elements{30001});
    EXPECT_EQ(elementsOf(NDX("@4")), Elements{30005});
    // With five entries '@5' is out of range and yields an empty path rather than an error.
    EXPECT_TRUE(NDX("@5").isEmpty());
    NDX assigned("Name");
    assigned = "@5";
    EXPECT_TRUE(assigned.isEmpty());

    // A second read replaces the buffer's contents, now six entries, so '@5' resolves.
    fillBuffer(6);
    NDX sixth("@5");
    EXPECT_EQ(elementsOf(sixth), Elements{30006});
    NDX::ndxBuffer.clear();
    EXPECT_EQ(elementsOf(sixth), Elements{30006});  // a copy, not a reference
    EXPECT_TRUE(NDX("@0").isEmpty());
}

TEST_F(NDXTest, ValidPathTexts) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Null and empty text are invalid; '@' with or without digits is valid but '@1a' is not; a
    // space or a non-ASCII byte makes a text invalid; the mix '/.System.$5_x^' passes.
    const Case cases[] = {
        {nullptr, false}, {"", false},    {"@", true},     {"@12", true},
        {"@1a", false},   {"a b", false}, {"N\xE4me", false}, {"/.System.$5_x^", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(NDX::isValidNdxString(c.text), c.valid);
    }
}

TEST_F(NDXTest, RowNumberConstructor) {
    // The number constructor takes a row number: 1 to 30000 become 30001 to 60000, while 0 and
    // numbers above 30000 give 0.
    EXPECT_EQ(elementsOf(NDX(std::uint16_t{0})), Elements{0});
    EXPECT_EQ(elementsOf(NDX(std::uint16_t{5})), Elements{30005});
    EXPECT_EQ(elementsOf(NDX(std::uint16_t{30001})), Elements{0});
    const NDX last(std::uint16_t{30000});
    EXPECT_EQ(elementsOf(last), Elements{60000});
    EXPECT_EQ(last.asString(), "30000");
}

TEST_F(NDXTest, Editing) {
    NDX path("/.System");
    path.appendName(program);
    path.appendNum(3);
    EXPECT_EQ(elementsOf(path), (Elements{1, system, program, 30003}));
    // Index 3 is the last of four elements; index 4 is past the end and replace refuses it.
    EXPECT_TRUE(path.replace(3, 30004));
    EXPECT_FALSE(path.replace(4, 1));
    path.reverse();
    EXPECT_EQ(elementsOf(path), (Elements{30004, program, system, 1}));

    // Appending a path to itself doubles its four elements once instead of growing without end.
    path += path;
    EXPECT_EQ(elementsOf(path), (Elements{30004, program, system, 1, 30004, program, system, 1}));
    path += NDX("Name.Betrag");
    EXPECT_EQ(path.count(), 10);
    EXPECT_EQ(path[9], betrag);

    // Growing to 110 elements keeps the earlier elements in their order; 99 is appended last as
    // 30099.
    for (int i = 0; i < 100; ++i) path.appendNum(static_cast<std::uint16_t>(i));
    EXPECT_EQ(path.count(), 110);
    EXPECT_EQ(path[109], 30099);
}

TEST_F(NDXTest, EmptyIndexAndLeadingNames) {
    struct Case {
        Elements elements;
        std::uint16_t emptyIndex;
        Elements firstNames;
    };
    // getEmptyIndex gives the position of the first element that is 0 or 30000, or the count when
    // there is none, and reduceToFirstNames keeps the leading run of elements from 1 to 29999. For
    // {name, 30000, name} both stop at element 1, leaving {name}; {30001, name} has no such
    // element, so the index is 2, yet the row at its front leaves no names.
    const Case cases[] = {
        {{}, 0, {}},
        {{name, 30000, name}, 1, {name}},
        {{name, name}, 2, {name, name}},
        {{0, name}, 0, {}},
        {{name, name, 30002, name}, 4, {name, name}},
        {{30001, name}, 2, {}},
        {{1, 2, 29999, 60000}, 4, {1, 2, 29999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.elements));
        NDX path = pathOf(c.elements);
        EXPECT_EQ(path.getEmptyIndex(), c.emptyIndex);
        path.reduceToFirstNames();
        EXPECT_EQ(elementsOf(path), c.firstNames);
    }
}

TEST_F(NDXTest, OrderingAndEquality) {
    const std::uint16_t a = 10, b = 20, c = 30;
    EXPECT_TRUE(pathOf({a, b}) < pathOf({a, b, c}));
    EXPECT_FALSE(pathOf({a, b, c}) < pathOf({a, b}));
    EXPECT_TRUE(pathOf({b, a}) < pathOf({a, b}));  // the last elements decide
    EXPECT_FALSE(pathOf({a, b}) < pathOf({b, a}));
    EXPECT_FALSE(pathOf({a, b}) < pathOf({a, b}));
    // Elements compare as unsigned 16-bit values, so 30001 sorts before 65535.
    EXPECT_TRUE(pathOf({a, 30001}) < pathOf({a, 65535}));
    EXPECT_EQ(pathOf({a, b}), pathOf({a, b}));
    EXPECT_NE(pathOf({a, b}), pathOf({a, b, c}));
    EXPECT_NE(pathOf({a, b}), pathOf({b, a}));

    // The set keeps one of the two equal {b, a} paths and orders the rest by their last elements,
    // 10, 20 and 30.
    const std::set<NDX> sorted = {pathOf({a, b, c}), pathOf({b, a}), pathOf({a, b}), pathOf({b, a})};
    std::vector<NDX> order(sorted.begin(), sorted.end());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], pathOf({b, a}));
    EXPECT_EQ(order[1], pathOf({a, b}));
    EXPECT_EQ(order[2], pathOf({a, b, c}));
}

TEST_F(NDXTest, TextAndDebugOutput) {
    const std::uint16_t a = names->define("A");
    struct Case {
        Elements elements;
        std::string text;
    };
    // An element without text, 0 or an id the table lacks such as 5000, still takes its dot, which
    // gives the three dots in a row of '/...0.30000'; 30000 prints as '0' and 60000 as '30000'.
    const Case cases[] = {
        {{}, ""},
        {{1, system, program}, "/.System.Program"},
        {{rows, 30003, name}, "Rows.3.Name"},
        {{2, betrag}, "^.Betrag"},
        {{1, 0, 5000, 30000, 60000}, "/...0.30000"},  // nothing for unknown ids
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pathOf(c.elements).asString(), c.text);
    }
    // Text output parses back to the same elements: '29999' reads as 59999, and '^' and '/' as 2
    // and 1 even at the end.
    EXPECT_EQ(elementsOf(NDX(NDX("Rows.29999.^./").asString())), (Elements{rows, 59999, 2, 1}));

    const auto printed = [](const NDX& path, std::uint16_t flags) {
        std::ostringstream out;
        path.print(out, flags);
        return out.str();
    };
    // print wraps the path in brackets; flags 3 give names, flags 1 run the ids together and flags
    // 9 put dots between them.
    EXPECT_EQ(printed(pathOf({1, a}), 3), "[/.A]");
    EXPECT_EQ(printed(pathOf({1, 345}), 1), "[1345]");
    EXPECT_EQ(printed(pathOf({1, 345}), 9), "[1.345]");
    EXPECT_EQ(printed(NDX(), 3), "[]");
    std::ostringstream streamed;
    // The stream operator prints the ids dot-separated, as flags 9 do.
    streamed << pathOf({1, 345, 30002});
    EXPECT_EQ(streamed.str(), "[1.345.30002]");
}

TEST_F(NDXTest, PlainForm) {
    std::ostringstream empty;
    ASSERT_TRUE(NDX().writeBinary(empty));
    // An empty path is written as nothing but its zero count.
    EXPECT_EQ(empty.str(), "\0\0"s);

    const NDX path = pathOf({1, system, 30003, 65535});
    std::ostringstream out;
    ASSERT_TRUE(path.writeBinary(out));
    EXPECT_EQ(out.str(), plainBytes({1, system, 30003, 65535}));
    // The trailing byte shows that read takes exactly the count and the elements; reading into
    // 'Name' shows that old elements are replaced.
    std::istringstream in(out.str() + "x");
    NDX back("Name");
    ASSERT_TRUE(back.read(in));
    EXPECT_EQ(back, path);
    EXPECT_EQ(in.get(), 'x');

    // 65535 elements would read back as the safe form's marker.
    NDX longest;
    // appendName stops growing at 65535 elements, the largest 16-bit count.
    for (int i = 0; i < 70000; ++i) longest.appendName(name);
    EXPECT_EQ(longest.count(), 65535);
    std::ostringstream refused;
    // The refused write leaves the stream untouched rather than holding a partial record.
    EXPECT_FALSE(longest.writeBinary(refused));
    EXPECT_EQ(refused.str(), "");
}

TEST_F(NDXTest, SafeForm) {
    std::ostringstream empty;
    ASSERT_TRUE(NDX().writeSafe(empty));
    // The safe form starts with the marker 0xFFFF and the element count, here 0, for 4 bytes in
    // all.
    EXPECT_EQ(empty.str(), "\xFF\xFF\0\0"s);
    EXPECT_EQ(NDX().getSafeBinaryStoreSize(), 4u);

    std::ostringstream out;
    ASSERT_TRUE(NDX("/.System").writeSafe(out));
    // Each element is written as its text: a 32-bit length that counts the closing NUL, then the
    // bytes; '/' takes 4 + 2 and 'System' 4 + 7, so the record has 4 + 6 + 11 = 21 bytes.
    EXPECT_EQ(out.str(), "\xFF\xFF\x02\0\x02\0\0\0/\0\x07\0\0\0System\0"s);
    EXPECT_EQ(NDX("/.System").getSafeBinaryStoreSize(), out.str().size());

    // Ids without a name, rows and raw values must still get a size that matches the bytes
    // written.
    const NDX odd = pathOf({0, 5000, 30000, 30001, 60000, 65535, betrag});
    std::ostringstream oddOut;
    ASSERT_TRUE(odd.writeSafe(oddOut));
    EXPECT_EQ(odd.getSafeBinaryStoreSize(), oddOut.str().size());
}

TEST_F(NDXTest, SafeFormTakesTheIdsOfTheReadingTable) {
    std::ostringstream out;
    pathOf({1, system, 30000, 30003, 60000, 0, 5000, program, 2}).writeSafe(out);

    NodeNameTable::cleanUp();
    names = NodeNameTable::instance();
    const std::uint16_t other = names->define("Other");
    names->define("Betrag");
    const std::uint16_t newProgram = names->define("Program");
    ASSERT_EQ(names->nameCount(), 5);

    std::istringstream in(out.str());
    NDX path;
    ASSERT_TRUE(path.read(in));
    const std::uint16_t newSystem = names->getIndex("System");
    EXPECT_EQ(newSystem, 6);  // added, as the only missing name
    EXPECT_EQ(names->nameCount(), 6);
    EXPECT_NE(newProgram, program);
    // Names are looked up by text, so Program gets its new id and System is defined. 0 and 5000
    // had no text and both read back as 0, while root, parent and row elements keep their values.
    EXPECT_EQ(elementsOf(path), (Elements{1, newSystem, 30000, 30003, 60000, 0, 0, newProgram, 2}));
    EXPECT_EQ(names->getIndex("Other"), other);
}

TEST_F(NDXTest, DamagedStreamsGiveAnEmptyPath) {
    std::string safeCut;
    {
        std::ostringstream out;
        NDX("/.System.Program").writeSafe(out);
        // Dropping the last two bytes cuts into the text of Program.
        safeCut = out.str().substr(0, out.str().size() - 2);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case ends before its declared counts or lengths are met; the path passed in as
    // '/.System' must come back empty.
    const Case cases[] = {
        {"empty stream", ""},
        {"one byte", "\x01"s},
        {"plain cut", plainBytes({1, 2, 3}).substr(0, 6)},
        {"plain absurd count", "\xFE\xFF\x01\0"s},
        {"safe without count", "\xFF\xFF"s},
        {"safe cut", safeCut},
        {"safe absurd count", "\xFF\xFF\xFE\xFF\x02\0\0\0/\0"s},
        {"safe absurd text length", "\xFF\xFF\x01\0\xF0\xFF\xFF\x7F/\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.bytes);
        NDX path("/.System");
        EXPECT_FALSE(path.read(in));
        EXPECT_TRUE(path.isEmpty());
    }
    EXPECT_EQ(names->nameCount(), 7);  // nothing added by the cut safe path
}

TEST_F(NDXTest, PathBuffer) {
    // The buffer count 3 is followed by entries in either form: a plain path, a safe path and an
    // empty plain path.
    std::string bytes = "\x03\0"s + plainBytes({1, system});
    std::ostringstream safe;
    NDX("Rows.2").writeSafe(safe);
    bytes += safe.str() + plainBytes({});
    std::istringstream in(bytes);
    ASSERT_TRUE(NDX::ndxBuffer.read(in));
    ASSERT_EQ(NDX::ndxBuffer.count(), 3);
    EXPECT_EQ(elementsOf(NDX::ndxBuffer.entry(0)), (Elements{1, system}));
    EXPECT_EQ(elementsOf(NDX::ndxBuffer.entry(1)), (Elements{rows, 30002}));
    EXPECT_TRUE(NDX::ndxBuffer.entry(2).isEmpty());
    // An index past the end gives a reference to the shared NDXBuffer::emptyNode instead of
    // failing.
    EXPECT_EQ(&NDX::ndxBuffer.entry(3), &NDXBuffer::emptyNode);

    const std::string cutSecondEntry = "\x02\0"s + plainBytes({1}) + plainBytes({1, 2}).substr(0, 4);
    // A second entry cut short, a count cut to one byte and a count of 65535 with no entries all
    // fail, and each failure leaves the buffer empty, not half filled.
    for (const std::string& damaged : {cutSecondEntry, "\x02"s, "\xFF\xFF"s}) {
        std::istringstream bad(damaged);
        EXPECT_FALSE(NDX::ndxBuffer.read(bad));
        EXPECT_EQ(NDX::ndxBuffer.count(), 0);
    }
}
