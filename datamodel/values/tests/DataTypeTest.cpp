/*
 * Checks the DataType value class through its public interface: operators across pairs of kinds,
 * comparisons, typed access, conversion and parsing, rounding, text forms, raw memory, copying,
 * node references and the binary stored form. Most tests run a const table of cases under
 * SCOPED_TRACE, so a failure names its case, and compare results through describe. The helpers
 * build dates, currency amounts and lists, and stored captures the bytes write produces.
 */
#include "datamodel/values/DataType.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "services/BinaryStream.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// date(0, 0, 0) serves throughout as the empty date: not valid, shown as 0.0.0, and it makes date
// arithmetic yield INVALID.
DataType date(int day, int month, int year) {
    DataType d;
    d.setDate(day, month, year);
    return d;
}

// DMCurrency makes the value a CURRENCY rather than a DOUBLE; the two kinds neither add nor
// compare equal.
DataType money(double amount) { return DataType(DMCurrency(amount)); }

// On a container value += appends the item, so nested list calls build nested containers.
DataType list(std::initializer_list<DataType> items) {
    DataType value{DMContainerType(new DMContainerList())};
    for (const DataType& item : items) value += item;
    return value;
}

// A failed write is reported, but its partial output is still returned and the caller's checks go
// on.
std::string stored(const DataType& value) {
    std::ostringstream out;
    EXPECT_TRUE(value.write(out));
    return out.str();
}

// Kind name and plain text, enough to tell every result apart here.
std::string describe(const DataType& value) { return value.typeName() + " " + value.asString(false, 2); }

// Copying a scalar gives an independent value: raising b to 42 leaves a at 41.
TEST(DataTypeTest, StaysSmallAndScalarsOwnNothing) {
    EXPECT_EQ(sizeof(DataType), 16u);
    DataType a(41);
    DataType b(a);
    b += DataType(1);
    EXPECT_EQ(a.getInt(), 41);
    EXPECT_EQ(b.getInt(), 42);
}

// A pair of kinds the operator does not support leaves INVALID, shown as "INVALID INVALID". INT
// arithmetic wraps instead of failing: INT_MAX + 1 gives INT_MIN and 65536 * 65536 gives 0.
TEST(DataTypeTest, Operators) {
    enum Op { ADD, SUB, MUL, DIV, AND, OR, XOR };
    struct Case {
        const char* what;
        DataType left;
        Op op;
        DataType right;
        std::string expected;
    };
    // Worked cases: 1.3.2004 - 28.2.2004 is 2 days because 2004 has a 29th of February; 'a' - 'b'
    // wraps to 0xFF; 7 / 2 between INTs gives the DOUBLE 3.50. CURRENCY divided by an INT stays
    // CURRENCY, by a CURRENCY gives a DOUBLE.
    const Case cases[] = {
        {"CHAR + CHAR", 'a', ADD, 'b', "STRING ab"},
        {"STRING + CHAR", "ab", ADD, 'c', "STRING abc"},
        {"STRING + STRING", "ab", ADD, "cd", "STRING abcd"},
        {"CHAR + STRING", 'a', ADD, "b", "INVALID INVALID"},
        {"BOOL + BOOL", true, ADD, true, "INT 2"},
        {"INT + BOOL", 5, ADD, true, "INT 6"},
        {"BOOL + INT", true, ADD, 5, "INT 6"},
        {"INT + INT wraps", INT_MAX, ADD, 1, "INT -2147483648"},
        {"INT + DOUBLE", 1, ADD, 0.5, "DOUBLE 1.50"},
        {"DOUBLE + INT", 0.5, ADD, 1, "DOUBLE 1.50"},
        {"CURRENCY + CURRENCY", money(1.25), ADD, money(2.5), "CURRENCY 3.75c"},
        {"CURRENCY + DOUBLE", money(1), ADD, 1.0, "INVALID INVALID"},
        {"CURRENCY + INT", money(1), ADD, 1, "INVALID INVALID"},
        {"INT + DATE", 1, ADD, date(1, 1, 2004), "INVALID INVALID"},
        {"DATE + INT", date(31, 12, 2003), ADD, 1, "DATE 1.1.2004"},
        {"empty DATE + INT", date(0, 0, 0), ADD, 1, "INVALID INVALID"},
        {"DATE + DATE", date(1, 1, 2004), ADD, date(1, 1, 2004), "INVALID INVALID"},
        {"INT + INVALID", 1, ADD, DataType(), "INVALID INVALID"},
        {"CHAR - CHAR", 'b', SUB, 'a', "CHAR \x01"},
        {"CHAR - CHAR wraps", 'a', SUB, 'b', "CHAR \xFF"},
        {"INT - DOUBLE", 3, SUB, 0.5, "DOUBLE 2.50"},
        {"DATE - DATE", date(1, 3, 2004), SUB, date(28, 2, 2004), "INT 2"},
        {"DATE - INT", date(1, 1, 2004), SUB, 1, "DATE 31.12.2003"},
        {"DATE - empty DATE", date(1, 1, 2004), SUB, date(0, 0, 0), "INVALID INVALID"},
        {"STRING - STRING", "ab", SUB, "b", "INVALID INVALID"},
        {"CURRENCY - CURRENCY", money(3), SUB, money(1), "CURRENCY 2.00c"},
        {"INT * INT wraps", 65536, MUL, 65536, "INT 0"},
        {"INT * DOUBLE", 3, MUL, 0.5, "DOUBLE 1.50"},
        {"INT * CURRENCY", 3, MUL, money(1.5), "CURRENCY 4.50c"},
        {"DOUBLE * CURRENCY", 0.5, MUL, money(3), "CURRENCY 1.50c"},
        {"CURRENCY * INT", money(1.5), MUL, 3, "CURRENCY 4.50c"},
        {"CURRENCY * CURRENCY", money(2), MUL, money(2), "INVALID INVALID"},
        {"INT / INT", 7, DIV, 2, "DOUBLE 3.50"},
        {"INT / 0", 7, DIV, 0, "INVALID INVALID"},
        {"DOUBLE / 0.0", 7.0, DIV, 0.0, "INVALID INVALID"},
        {"CURRENCY / zero CURRENCY", money(7), DIV, money(0), "INVALID INVALID"},
        {"CURRENCY / CURRENCY", money(10), DIV, money(4), "DOUBLE 2.50"},
        {"CURRENCY / INT", money(10), DIV, 4, "CURRENCY 2.50c"},
        {"INT / CURRENCY", 10, DIV, money(4), "INVALID INVALID"},
        {"BOOL & BOOL", true, AND, false, "BOOL FALSE"},
        {"BOOL | BOOL", true, OR, false, "BOOL TRUE"},
        {"BOOL ^ BOOL", true, XOR, true, "BOOL FALSE"},
        {"BOOL & INT", true, AND, 1, "INVALID INVALID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compound operators change their left side, so the const table entry is copied first.
        DataType value = c.left;
        switch (c.op) {
        case ADD: value += c.right; break;
        case SUB: value -= c.right; break;
        case MUL: value *= c.right; break;
        case DIV: value /= c.right; break;
        case AND: value &= c.right; break;
        case OR: value |= c.right; break;
        case XOR: value ^= c.right; break;
        }
        EXPECT_EQ(describe(value), c.expected);
    }
}

// Negating a CURRENCY yields a DOUBLE, negating INT_MIN wraps back to INT_MIN, and ! works only on
// BOOL: INT 0 gives INVALID, not TRUE.
TEST(DataTypeTest, UnaryOperators) {
    EXPECT_EQ(describe(-money(3)), "DOUBLE -3.00");
    EXPECT_EQ(describe(-DataType(INT_MIN)), "INT -2147483648");
    EXPECT_EQ(describe(-DataType(2.5)), "DOUBLE -2.50");
    EXPECT_EQ(describe(-DataType("a")), "INVALID INVALID");
    EXPECT_EQ(describe(!DataType(true)), "BOOL FALSE");
    EXPECT_EQ(describe(!DataType(0)), "INVALID INVALID");
}

// 0.1 + 0.2 differs from 0.3 in the last bits of a double, yet the case expects them equal, so ==
// on numbers allows a small tolerance. Each case checks ==, < and the mirrored >.
TEST(DataTypeTest, Comparisons) {
    DataType sum(0.1);
    sum += DataType(0.2);
    struct Case {
        const char* what;
        DataType a;
        DataType b;
        bool equal;
        bool less;
    };
    // CHAR 0xE4 sorts after 'a', so characters compare as unsigned bytes. Two INVALID values are
    // unequal, while two null nodes, two empty handles or two lists with equal items are equal.
    const Case cases[] = {
        {"INVALID, INVALID", DataType(), DataType(), false, false},
        {"INT 1, DOUBLE 1.0", 1, 1.0, true, false},
        {"0.1 + 0.2, 0.3", sum, 0.3, true, false},
        {"within 1e-12", 1.0, 1.0 + 1e-13, true, false},
        {"DOUBLE 1, INT 2", 1.0, 2, false, true},
        {"CURRENCY 5, DOUBLE 5", money(5), 5.0, false, false},
        {"CURRENCY 5, CURRENCY 6", money(5), money(6), false, true},
        {"ab, abc", "ab", "abc", false, true},
        {"B, a", "B", "a", false, true},
        {"a, umlaut", "a", w1252("ä"), false, true},
        {"CHAR a, CHAR 0xE4", 'a', '\xE4', false, true},
        {"CHAR 0xE4, CHAR a", '\xE4', 'a', false, false},
        {"dates", date(1, 1, 2004), date(2, 1, 2004), false, true},
        {"FALSE, TRUE", false, true, false, true},
        {"INT, STRING", 1, "1", false, false},
        {"no nodes", static_cast<Node*>(nullptr), static_cast<Node*>(nullptr), true, false},
        {"empty handles", DMContainerType(), DMContainerType(), true, false},
        {"equal lists", list({1, "x"}), list({1, "x"}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.b > c.a, c.less);
    }
}

// The message names the wanted kind, the actual kind and the value's text. getDouble accepts an
// INT, while getLong refuses a DOUBLE and getCurrency refuses an INT.
TEST(DataTypeTest, WrongKindAccessThrowsWithTheValue) {
    try {
        DataType("abc").getInt();
        FAIL() << "no exception";
    } catch (const DMException& e) {
        EXPECT_EQ(e.m_message, "Aktueller Typ ist kein INT sondern STRING (abc)");
    }
    try {
        list({1, 2}).getString();
        FAIL() << "no exception";
    } catch (const DMException& e) {
        EXPECT_EQ(e.m_message, "Aktueller Typ ist kein STRING sondern CONTAINER:LIST[2] (1,2)");
    }
    EXPECT_THROW(DataType(1.5).getLong(), DMException);
    EXPECT_THROW(DataType(1).getCurrency(), DMException);
    EXPECT_THROW(DataType(1).getNode(), DMException);
    EXPECT_EQ(DataType(3).getDouble(), 3.0);
}

TEST(DataTypeTest, Queries) {
    // The empty date is not valid, yet a handle without a container and a null node are.
    EXPECT_FALSE(DataType().valid());
    EXPECT_FALSE(date(0, 0, 0).valid());
    EXPECT_TRUE(DataType(DMContainerType()).valid());
    EXPECT_TRUE(DataType(static_cast<Node*>(nullptr)).valid());

    // Every number from CHAR to NODE must be a kind whose default value reports itself as default;
    // 10 lies outside and gives INVALID.
    for (unsigned kind = DataType::CHAR; kind <= DataType::NODE; ++kind) {
        SCOPED_TRACE(kind);
        const DataType value = DataType::getDefaultValue(kind);
        EXPECT_EQ(value.getType(), kind);
        EXPECT_TRUE(value.isDefaultValue());
    }
    EXPECT_EQ(DataType::getDefaultValue(10).getType(), DataType::INVALID);
    EXPECT_FALSE(DataType().isDefaultValue());

    // setDefaultValue keeps the kind and empties the text. isEmptyString holds for a STRING of
    // blanks only, not for a blank CHAR.
    DataType text("abc");
    text.setDefaultValue();
    EXPECT_EQ(describe(text), "STRING ");
    EXPECT_TRUE(DataType("   ").isEmptyString());
    EXPECT_FALSE(DataType(" x ").isEmptyString());
    EXPECT_FALSE(DataType(' ').isEmptyString());

    EXPECT_EQ(DataType::typeName(10u), "NOTYPE");
    EXPECT_EQ(DataType(DMContainerType()).typeName(), "CONTAINER:EMPTY");
    EXPECT_EQ(list({1}).size(), 1);
    EXPECT_EQ(DataType("abc").size(), 0);

    EXPECT_TRUE(DataType::compatible(DataType::INT, DataType::DOUBLE, 3));
    EXPECT_FALSE(DataType::compatible(DataType::INT, DataType::CURRENCY, 3));
    // Even with the third argument 0xFF, INVALID and the unknown kind 10 are not compatible.
    EXPECT_FALSE(DataType::compatible(DataType::INVALID, DataType::INVALID, 0xFF));
    EXPECT_FALSE(DataType::compatible(DataType::INT, 10, 0xFF));

    EXPECT_EQ(DataType("abc").dataSize(), 4u);
    EXPECT_EQ(list({1, 2}).dataSize(), 6u);  // "{1,2}" and its zero
}

// convert works in place and returns whether it succeeded; on failure, as with 1e20, NaN or 300
// for a CHAR, the value keeps its old kind and content.
TEST(DataTypeTest, Convert) {
    struct Case {
        DataType value;
        unsigned kind;
        bool result;
        std::string expected;
    };
    // DOUBLE to INT cuts toward zero (2.5 gives 2, -2.5 gives -2), yet 2.9999999999999996, the
    // double just below 3, gives 3. An empty STRING becomes a blank CHAR.
    const Case cases[] = {
        {2.5, DataType::INT, true, "INT 2"},
        {-2.5, DataType::INT, true, "INT -2"},
        {2.99999999999, DataType::INT, true, "INT 2"},
        {2.9999999999999996, DataType::INT, true, "INT 3"},
        {1e20, DataType::INT, false, "DOUBLE 100000000000000000000.00"},
        {std::nan(""), DataType::INT, false, "DOUBLE nan"},
        {300, DataType::CHAR, false, "INT 300"},
        {65, DataType::CHAR, true, "CHAR A"},
        {2, DataType::BOOL, true, "BOOL TRUE"},
        {2, DataType::DOUBLE, true, "DOUBLE 2.00"},
        {"", DataType::CHAR, true, "CHAR  "},
        {"xy", DataType::CHAR, true, "CHAR x"},
        {'x', DataType::STRING, true, "STRING x"},
        {true, DataType::INT, true, "INT 1"},
        {date(1, 1, 2004), DataType::INT, false, "DATE 1.1.2004"},
        {"x", DataType::STRING, true, "STRING x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DataType value = c.value;
        EXPECT_EQ(value.convert(c.kind), c.result);
        EXPECT_EQ(describe(value), c.expected);
    }

    // convertDefault is stricter than convert: DOUBLE to INT and BOOL to INT fail although convert
    // allows them.
    DataType value(2.5);
    EXPECT_FALSE(value.convertDefault(DataType::INT));
    value = 2;
    EXPECT_TRUE(value.convertDefault(DataType::DOUBLE));
    EXPECT_FALSE(DataType(true).convertDefault(DataType::INT));
}

// fromString reads from the start and stops at the first unfitting character, so " -12abc" gives
// -12 and "abc" gives 0, both returning true. On false the value stays INT 7; an impossible date
// succeeds as 0.0.0.
TEST(DataTypeTest, FromString) {
    struct Case {
        std::string text;
        unsigned kind;
        bool result;
        std::string expected;
    };
    const Case cases[] = {
        {" -12abc", DataType::INT, true, "INT -12"},
        {"abc", DataType::INT, true, "INT 0"},
        {"3.5e2x", DataType::DOUBLE, true, "DOUBLE 350.00"},
        {"-.25", DataType::DOUBLE, true, "DOUBLE -0.25"},
        {"0x10", DataType::DOUBLE, true, "DOUBLE 0.00"},
        {"inf", DataType::DOUBLE, true, "DOUBLE 0.00"},
        {"a\nb", DataType::STRING, true, "STRING a\nb"},
        {"1.2.2003", DataType::DATE, true, "DATE 1.2.2003"},
        {"1.2.103", DataType::DATE, true, "DATE 1.2.2003"},  // years below 138 count from 1900
        {"31.2.2000", DataType::DATE, true, "DATE 0.0.0"},
        {"1-2-2000", DataType::DATE, false, "INT 7"},
        {"1.2", DataType::DATE, false, "INT 7"},
        {"TRUE", DataType::BOOL, false, "INT 7"},
        {"x", DataType::INVALID, true, "INT 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataType value(7);
        EXPECT_EQ(value.fromString(c.text, c.kind), c.result);
        EXPECT_EQ(describe(value), c.expected);
    }
}

// 1.005 as a double lies just below 1.005, so rounding to two decimals gives 1.00; -2.5 rounds
// away from zero to -3.
TEST(DataTypeTest, Rounding) {
    DataType value(1.005);
    EXPECT_TRUE(value.toRound(2));
    EXPECT_EQ(value.getDouble(), 1.0);
    value = -2.5;
    EXPECT_TRUE(value.toRound(0));
    EXPECT_EQ(value.getDouble(), -3.0);
    value = money(1.005);
    EXPECT_TRUE(value.toRound(2));
    EXPECT_EQ(value.getCurrency(), 1.0);

    // Rounding knows no integers: the value becomes INVALID.
    value = 3;
    EXPECT_FALSE(value.toRound(0));
    EXPECT_FALSE(value.valid());

    // toCeil of -0.5 gives +0.0 rather than -0.0, and toFloor of 2.9999999999999996 gives 3.
    value = 0.29;
    EXPECT_TRUE(value.truncDecimal(2));
    EXPECT_EQ(value.getDouble(), 0.29);
    value = -0.5;
    EXPECT_TRUE(value.toCeil());
    EXPECT_FALSE(std::signbit(value.getDouble()));
    value = 2.9999999999999996;
    EXPECT_TRUE(value.toFloor());
    EXPECT_EQ(value.getDouble(), 3.0);

    // Unlike toRound, toFloor and truncDecimal leave an INT as it is and succeed; toCeil on a
    // STRING fails without changing it.
    value = 3;
    EXPECT_TRUE(value.toFloor());
    EXPECT_TRUE(value.truncDecimal(1));
    EXPECT_EQ(value.getInt(), 3);
    value = "x";
    EXPECT_FALSE(value.toCeil());
    EXPECT_EQ(value.getString(), "x");

    // toAbs leaves INT_MIN as INT_MIN since its magnitude does not fit an int, keeps CURRENCY as
    // CURRENCY, and fails on BOOL.
    value = INT_MIN;
    EXPECT_TRUE(value.toAbs());
    EXPECT_EQ(value.getInt(), INT_MIN);
    value = money(-2);
    EXPECT_TRUE(value.toAbs());
    EXPECT_EQ(value.getCurrency(), 2.0);
    EXPECT_FALSE(DataType(true).toAbs());
}

// The script form quotes strings and escapes the newline but not the inner quote, appends d to
// dates and c to currency, and writes booleans as ~T and ~F. -0.0 loses its sign.
TEST(DataTypeTest, Texts) {
    struct Case {
        DataType value;
        std::string text;
        std::string formatted;
        std::string script;
    };
    const Case cases[] = {
        {'x', "x", "x", "x"},
        {-12, "-12", "-12", "-12"},
        {3.14159, "3.14", "3,14", "3.14"},
        {1234.5, "1234.50", "1.234,50", "1234.50"},
        {-0.0, "0.00", "0,00", "0.00"},
        {"a\"b\n", "a\"b\n", "a\"b\n", "\"a\"b\\n\""},
        {date(1, 2, 2003), "1.2.2003", "1.2.2003", "1.2.2003d"},
        {date(0, 0, 0), "0.0.0", "0.0.0", "0.0.0d"},
        {true, "TRUE", "TRUE", "~T"},
        {false, "FALSE", "FALSE", "~F"},
        {money(1234.5), "1234.50c", " 1.234,50 EUR", "1234.50c"},
        {static_cast<Node*>(nullptr), "", "", "node([0])"},
        {DataType(), "INVALID", "INVALID", "INVALID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.asString(false, 2), c.text);
        EXPECT_EQ(c.value.asString(true, 2), c.formatted);
        EXPECT_EQ(c.value.asScriptString(2), c.script);
    }
    // asPreciseString prints a DOUBLE with 16 decimals in exponent form and an INT as plain
    // digits; numAsString gives "" for a STRING, and its bool switches the thousands dot.
    EXPECT_EQ(money(12.5).asScriptString(3), "12.500c");
    EXPECT_EQ(DataType(-0.0).asPreciseString(), "0.0000000000000000e+00");
    EXPECT_EQ(DataType(7).asPreciseString(), "7");
    EXPECT_EQ(DataType(1234.5).numAsString(1, true), "1.234,5");
    EXPECT_EQ(DataType(1234.5).numAsString(1, false), "1234,5");
    EXPECT_EQ(DataType("1").numAsString(1, true), "");
}

// asTreeString indents by its first argument, writes the name and " = " only when a name is given,
// and ends lines with CR LF; CR and LF inside a string each become #. Container items follow as
// #(n) from 1, one space deeper.
TEST(DataTypeTest, TreeText) {
    EXPECT_EQ(DataType("a\r\nb").asTreeString(2, false, 2, "x"), "  x = STRING a##b\r\n");
    EXPECT_EQ(DataType(1.5).asTreeString(0, true, 1, ""), "DOUBLE 1,5\r\n");
    EXPECT_EQ(list({1, list({"s"})}).asTreeString(0, false, 2, "l"),
              "l = LIST[2]\r\n"
              " #(1) = INT 1\r\n"
              " #(2) = LIST[1]\r\n"
              "  #(1) = STRING s\r\n");
}

// print writes unescaped text: doubles with four decimals, dates with blanks between parts, lists
// in braces; INVALID writes its name and returns false.
TEST(DataTypeTest, Print) {
    struct Case {
        DataType value;
        std::string text;
        bool result;
    };
    const Case cases[] = {
        {3.14159, "3.1416", true},       {date(1, 2, 2003), "1 2 2003", true}, {date(0, 0, 0), "0 0 0", true},
        {money(2.5), "2.50c", true},     {list({1, 2}), "{1,2}", true},        {"a\nb", "a\nb", true},
        {DataType(), "INVALID", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream out;
        EXPECT_EQ(c.value.print(out), c.result);
        EXPECT_EQ(out.str(), c.text);
    }

    // A file stream gets texts in their escaped form, also through <<.
    testkit::TempDir dir;
    const std::string path = dir.file("values.txt");
    {
        // The inner scope closes the file so its contents are flushed before readFile.
        std::ofstream file(path);
        file << DataType("a\nb") << ' ' << DataType(2);
    }
    EXPECT_EQ(testkit::readFile(path), "a\\nb 2");
}

// A STRING takes at most size minus one characters, so 4 gives "abc", and size 0 gives the whole
// text. As word shows, a DATE packs day in the low byte, month in the next, year in the upper 16
// bits.
TEST(DataTypeTest, RawMemory) {
    const std::int32_t number = -5;
    EXPECT_EQ(describe(DataType(DataType::INT, &number, 4)), "INT -5");
    EXPECT_EQ(describe(DataType(DataType::STRING, "abcdef", 4)), "STRING abc");
    EXPECT_EQ(describe(DataType(DataType::STRING, "abc", 0)), "STRING abc");
    const std::uint32_t word = 1u | (2u << 8) | (2003u << 16);
    EXPECT_EQ(describe(DataType(DataType::DATE, &word, 4)), "DATE 1.2.2003");
    const double amount = 1.0;
    EXPECT_FALSE(DataType(DataType::CURRENCY, &amount, 8).valid());
    EXPECT_FALSE(DataType(DataType::INT, nullptr, 4).valid());

    // get writes the other way: a STRING is cut to fit with its zero in the last byte, a DATE
    // gives back the same word.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(DataType("abcdef").get(DataType::STRING, buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer, 4), "abc\0"s);
    std::uint32_t stored = 0;
    EXPECT_TRUE(date(1, 2, 2003).get(DataType::DATE, &stored, 4));
    EXPECT_EQ(stored, word);
    EXPECT_FALSE(DataType(1).get(DataType::DOUBLE, buffer, sizeof buffer));
    EXPECT_FALSE(money(1).get(DataType::CURRENCY, buffer, sizeof buffer));
}

// Copies of a STRING are independent, but copies of a container share one rep, whose reference
// count becomes 2.
TEST(DataTypeTest, CopiesAreIndependentExceptSharedContainers) {
    DataType text("abc");
    DataType copy(text);
    copy += DataType('d');
    EXPECT_EQ(text.getString(), "abc");

    DataType container = list({1});
    DataType shared = container;
    EXPECT_EQ(container.getContainerRef().rep(), shared.getContainerRef().rep());
    EXPECT_EQ(container.getContainerRef().rep()->m_refCount, 2u);

    // Assigning a value that lives inside the target's own container.
    DataType outer = list({"inner"});
    // getConstRef(1) is the first item, counting from 1; it refers into outer's own container,
    // which the assignment replaces.
    outer = outer.getContainerRef().getConstRef(1);
    EXPECT_EQ(describe(outer), "STRING inner");

    DataType moved(std::move(copy));
    EXPECT_EQ(moved.getString(), "abcd");
    EXPECT_FALSE(copy.valid());  // NOLINT: moved-from values are INVALID
}

// The smallest node there is: a leaf that connects nothing.
class PlainNode : public Node {
public:
    explicit PlainNode(DMSchemaContext& context) : Node(context) {}
    std::uint16_t getType() const override { return DataType::INT; }
    // connect and disconnect refuse every node, so this node stays a lone leaf.
    bool connect(Node*) override { return false; }
    bool disconnect(Node*) override { return false; }
};

// A value holding a node forgets it when the node is deleted: copies made by construction or by
// assignment keep kind NODE but then hold a null node and count as the default value.
TEST(DataTypeTest, NodeValuesForgetADeletedNode) {
    DMSchemaContext context;
    auto* node = new PlainNode(context);
    node->setIndex(Node::ID_ROOT);
    DataType value(static_cast<Node*>(node));
    DataType copy(value);
    DataType assigned(1);
    assigned = value;
    EXPECT_EQ(copy.getNode(), node);
    EXPECT_TRUE(assigned == value);
    EXPECT_FALSE(value == DataType(static_cast<Node*>(nullptr)));
    EXPECT_EQ(value.asString(false, 2), "/");
    EXPECT_EQ(value.asScriptString(2), "node([/])");
    EXPECT_EQ(value.size(), 0);

    delete node;
    for (const DataType* v : {&value, &copy, &assigned}) {
        EXPECT_EQ(v->getType(), DataType::NODE);
        EXPECT_EQ(v->getNode(), nullptr);
        EXPECT_EQ(v->asString(false, 2), "");
        EXPECT_EQ(v->asScriptString(2), "node([0])");
        EXPECT_TRUE(v->isDefaultValue());
    }
}

// Each value must match getBinaryStoreSize, read back to the same describe text, and leave the
// stream exactly at the end of its bytes.
TEST(DataTypeTest, StoredForm) {
    const std::vector<DataType> values = {
        'x',  -7,   3.25, "text", date(29, 2, 2004), true, money(-12.5), list({1, "a", list({2.5})}), DMContainerType(new DMContainerStruct()),
    };
    for (const DataType& value : values) {
        SCOPED_TRACE(describe(value));
        const std::string bytes = stored(value);
        EXPECT_EQ(bytes.size(), value.getBinaryStoreSize());
        std::istringstream in(bytes);
        DataType back;
        EXPECT_TRUE(back.read(in));
        EXPECT_EQ(describe(back), describe(value));
        EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(bytes.size()));
    }
    EXPECT_EQ(stored(date(1, 2, 2003)), "\x05\x01\x02\xD3\x07"s);
    EXPECT_EQ(stored(date(0, 0, 0)), "\x05\x00\x00\x00\x00"s);
    EXPECT_EQ(stored(7), "\x02\x07\x00\x00\x00"s);
}

// An INVALID value and a null node are stored as one byte; reading it back fails, leaves the
// target INVALID and consumes only that byte, leaving the appended one unread.
TEST(DataTypeTest, ValuesWithoutPayloadAreOneByteAndReadBackInvalid) {
    for (const DataType& value : {DataType(), DataType(static_cast<Node*>(nullptr))}) {
        SCOPED_TRACE(describe(value));
        const std::string bytes = stored(value);
        EXPECT_EQ(bytes.size(), 1u);
        EXPECT_EQ(value.getBinaryStoreSize(), 1u);
        std::istringstream in(bytes + "\x02");
        DataType back(5);
        EXPECT_FALSE(back.read(in));
        EXPECT_FALSE(back.valid());
        EXPECT_EQ(in.tellg(), 1);
    }
}

// Twenty levels read back equal, while BadStoredValuesFail refuses 200, so read limits the depth
// somewhere between.
TEST(DataTypeTest, ModeratelyNestedContainersRead) {
    DataType value(1);
    for (int i = 0; i < 20; ++i) value = list({value});
    std::istringstream in(stored(value));
    DataType back;
    EXPECT_TRUE(back.read(in));
    EXPECT_TRUE(back == value);
}

// Reading succeeds but yields the empty date, as fromString does for the same impossible day.
TEST(DataTypeTest, ImpossibleStoredDateReadsAsTheEmptyDate) {
    std::istringstream in("\x05\x1F\x02\xD0\x07"s);  // 31.2.2000
    DataType value;
    EXPECT_TRUE(value.read(in));
    EXPECT_EQ(describe(value), "DATE 0.0.0");
}

// Each bad input makes read return false and leaves the target INVALID although it held "old", so
// a failed read does not keep the earlier value.
TEST(DataTypeTest, BadStoredValuesFail) {
    // A LIST holding a LIST holding ... an INT, 200 levels deep.
    std::string nested;
    for (int i = 0; i < 200; ++i) nested += "\x08\x02\x01\x00"s;
    nested += "\x02\x01\x00\x00\x00"s;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty stream", ""},
        {"kind 10", "\x0A\x00\x00\x00\x00"s},
        {"kind 255", "\xFF"s},
        {"truncated INT", "\x02\x01\x00"s},
        {"truncated DOUBLE", "\x03\x00\x00\x00\x00"s},
        {"STRING count beyond the stream", "\x04\xFF\xFF\xFF\x7F" "abc"s},
        {"STRING count 0", "\x04\x00\x00\x00\x00"s},
        {"truncated DATE", "\x05\x01\x02"s},
        {"empty container handle", "\x08\x00"s},
        {"container type 4", "\x08\x04\x00\x00"s},
        {"LIST count beyond the stream", "\x08\x02\xFF\xFF\x02\x01\x00\x00\x00"s},
        {"nesting beyond the limit", nested},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.bytes);
        DataType value("old");
        EXPECT_FALSE(value.read(in));
        EXPECT_FALSE(value.valid());
    }
}

}  // namespace
