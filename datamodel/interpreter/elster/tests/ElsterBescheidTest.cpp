// The assessment read-back: the assessment-record description (stored
// form, texts, conversion of value texts by kind) and the reader of the
// assessment data stream, then one script that reads a stream and copies
// its values.

#include "datamodel/interpreter/elster/ElsterBescheidObject.h"
#include "datamodel/interpreter/elster/ElsterBescheidReader.h"
#include "datamodel/interpreter/elster/ElsterElementReadRecords.h"
#include "datamodel/interpreter/elster/tests/ElsterTestSupport.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"
#include "testkit/AssessmentStreamWriter.h"
#include "testkit/ScriptAssemblerStatements.h"
#include "testkit/StringBlock.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using testkit::AssessmentStreamWriter;
using Record = testkit::AssessmentStreamWriter::Record;

namespace {

// Built once and handed out by reference. It is the text the reader reports when a block's records
// cannot be read, and it is also the last message after every record-level failure in the stream
// cases below.
const std::string& recordsMessage() {
    static const std::string text =
        w1252("Fehler: Die Bescheid-Rückübermittlungs-Datensätze konnten nicht gelesen werden.");
    return text;
}

// The refusal for a value its kind cannot hold, with the value between > and <. The run-level test
// in ElsterScriptTest expects the same text, followed by "\r\n", in the run's error output.
std::string tooLarge(const std::string& value) {
    return "Fehler: Der Wert >" + value + w1252("< ist für den Datentyp im Bescheid zu groß.");
}

// Descriptions read from their stored form, with names in the shared
// string resource.
class ElsterBescheidDescriptions : public ::testing::Test {
protected:
    // Loads three texts into the static string resource so that descriptions can name "name",
    // "betrag" and "liste" by the ids kept in m_ids. Because the resource is static and shared by
    // every description, it must be loaded before any description is read.
    void SetUp() override {
        testkit::StringBlock strings;
        m_ids = {strings.add("name"), strings.add("betrag"), strings.add("liste")};
        std::istringstream in(strings.bytes());
        ASSERT_TRUE(ElsterBescheidObject::sm_strings.read(in));
    }
    // Clears the shared resource so that a later test does not find these names under the same
    // ids.
    void TearDown() override { ElsterBescheidObject::sm_strings.clear(); }

    // The 16 bytes of a description.
    static std::string stored(const std::string& number, std::uint16_t nameId, std::uint8_t kind,
                              std::uint8_t precision = 0, std::uint16_t textRepeat = 0) {
        // The six fixed bytes after the number are u16 name id, u8 kind, u8 precision and u16 text
        // repeat. With the 16 bytes a description takes, that leaves 10 for the number. resize
        // pads a short number with zero bytes or cuts a longer one to that size.
        std::string bytes = number;
        bytes.resize(ElsterBescheidObject::kNumberSize, '\0');
        testkit::appendU16(bytes, nameId);
        testkit::appendU8(bytes, kind);
        testkit::appendU8(bytes, precision);
        testkit::appendU16(bytes, textRepeat);
        return bytes;
    }

    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros only compile in functions
    // that return void. Every description here carries the number "0000100"; only kind, precision
    // and name id vary.
    static ElsterBescheidObject description(std::uint8_t kind, std::uint8_t precision = 0, std::uint16_t nameId = 1) {
        ElsterBescheidObject object;
        std::istringstream in(stored("0000100", nameId, kind, precision));
        EXPECT_TRUE(object.read(in));
        return object;
    }

    // In the order added: [0] is "name", [1] is "betrag" and [2] is "liste".
    std::vector<std::uint16_t> m_ids;
};

// Two descriptions follow each other in one stream. Each read takes exactly 16 bytes, so the
// second read starts at the second description.
TEST_F(ElsterBescheidDescriptions, StoredFormAndTexts) {
    // The second description has name id 99, which has no text, and kind 3. Its record info below
    // shows kind 3 as DOUBLE.
    std::istringstream in(stored("0000500", m_ids[2], DataType::CONTAINER, 2, 3) + stored("1234567890", 99, 3));
    ElsterBescheidObject list;
    ASSERT_TRUE(list.read(in));
    EXPECT_EQ(list.elsterNumber(), "0000500");
    EXPECT_EQ(list.name(), "liste");
    EXPECT_EQ(list.kind(), DataType::CONTAINER);
    EXPECT_EQ(list.precision(), 2);
    EXPECT_EQ(list.textRepeat(), 3);
    EXPECT_EQ(list.elsterID(false), "0000500");
    // "TextRepeat: 3" appears because the repeat is not zero. The second description, with repeat
    // 0, shows no TextRepeat part.
    EXPECT_EQ(list.getRecordInfo(), "Datensatz 0000500 (liste) Typ: CONTAINER Prec: 2 TextRepeat: 3");

    // Ten characters without a zero byte are the whole number; a name id
    // without text gives an empty name.
    ElsterBescheidObject unnamed;
    ASSERT_TRUE(unnamed.read(in));
    EXPECT_EQ(unnamed.elsterNumber(), "1234567890");
    EXPECT_EQ(unnamed.elsterID(true), "1234567890 ()");
    EXPECT_EQ(unnamed.getRecordInfo(), "Datensatz 1234567890 () Typ: DOUBLE Prec: 0");

    // Fewer than 16 bytes are no description.
    std::istringstream cut(stored("1", 1, 2).substr(0, 15));
    // 15 bytes, one short of a description, make read fail.
    EXPECT_FALSE(ElsterBescheidObject().read(cut));
}

TEST_F(ElsterBescheidDescriptions, ValueTextsByKind) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t precision;
        std::string text;
        DataType expected;
    };
    // Traces: INT reads a leading integer, so " 42abc" gives 42 and "-0007" gives -7, and
    // precision does not apply. DOUBLE divides by 10^precision, so "123456" at precision 2 is
    // 1234.56 and "12,5" is 12.5/100 = 0.125. "-3,25,7" at precision 0 stops at the second comma,
    // giving -3.25. CURRENCY "0000150000" at precision 2 is 1500. STRING keeps its spaces. BOOL is
    // true only for "1", so "J" is false.
    const std::vector<Case> cases = {
        {DataType::INT, 0, " 42abc", DataType(42)},
        {DataType::INT, 0, "-0007", DataType(-7)},
        {DataType::INT, 3, "abc", DataType(0)},
        {DataType::INT, 0, "2147483647", DataType(INT_MAX)},
        {DataType::DOUBLE, 2, "123456", DataType(1234.56)},
        {DataType::DOUBLE, 2, "12,5", DataType(0.125)},
        {DataType::DOUBLE, 0, "-3,25,7", DataType(-3.25)},
        {DataType::DOUBLE, 1, "x", DataType(0.0)},
        {DataType::CURRENCY, 2, "0000150000", DataType(DMCurrency(1500.0))},
        {DataType::STRING, 0, " Text, roh ", DataType(" Text, roh ")},
        {DataType::BOOL, 0, "0", DataType(false)},
        {DataType::BOOL, 0, "1", DataType(true)},
        {DataType::BOOL, 0, "J", DataType(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DataType::typeName(c.kind) + " " + c.text);
        DataType value;
        std::string error;
        // Success returns true and leaves the error text empty, as checked at the end of each
        // case.
        ASSERT_TRUE(description(c.kind, c.precision).convertValue(c.text, value, error)) << error;
        ASSERT_EQ(value.getType(), c.expected.getType());
        // Values derived by division such as 0.125 are compared with a tolerance; the other kinds
        // use DataType's operator==.
        if (c.kind == DataType::DOUBLE)
            EXPECT_DOUBLE_EQ(value.getDouble(), c.expected.getDouble());
        else if (c.kind == DataType::CURRENCY)
            EXPECT_DOUBLE_EQ(value.getCurrency(), c.expected.getCurrency());
        else
            EXPECT_TRUE(value == c.expected) << value.asString(false, 2);
        EXPECT_EQ(error, "");
    }
}

// storeValue must return false, set the refusal text and leave the table without any entry. For
// example, "2147483648" is INT_MAX + 1. A CONTAINER value is refused when its leading number is
// too large, and DATE and CHAR are refused whatever the text.
TEST_F(ElsterBescheidDescriptions, ValuesAKindCannotHoldAreRefused) {
    const std::string huge(400, '9');
    struct Case {
        std::uint8_t kind;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {DataType::INT, "2147483648", tooLarge("2147483648")},
        {DataType::INT, "-99999999999999999999999", tooLarge("-99999999999999999999999")},
        {DataType::DOUBLE, huge, tooLarge(huge)},
        {DataType::DOUBLE, "nan", tooLarge("nan")},
        {DataType::CURRENCY, "200000000000000", tooLarge("200000000000000")},
        {DataType::CONTAINER, "99999999999Text", tooLarge("99999999999Text")},
        {DataType::DATE, "01012025", w1252("Fehler: Der Datentyp wird im Bescheid nicht unterstützt.")},
        {DataType::CHAR, "x", w1252("Fehler: Der Datentyp wird im Bescheid nicht unterstützt.")},
    };
    for (const Case& c : cases) {
        // Only the first 30 characters go into the trace, to keep the 400-digit case readable.
        SCOPED_TRACE(DataType::typeName(c.kind) + " " + c.text.substr(0, 30));
        DMIVariable table;
        std::string error;
        // Every case here uses precision 2, so the CURRENCY text means 2,000,000,000,000.00.
        EXPECT_FALSE(description(c.kind, 2).storeValue(table, c.text, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(table.countLocal(), 0);
    }
}

// A second value under an existing name is dropped, but storeValue still returns true. A CONTAINER
// description appends one pair per value instead.
TEST_F(ElsterBescheidDescriptions, TheFirstValueOfANameWinsAndListsCollectPairs) {
    DMIVariable table;
    std::string error;
    const ElsterBescheidObject text = description(DataType::STRING, 0, m_ids[0]);
    EXPECT_TRUE(text.storeValue(table, "Erster", error));
    EXPECT_TRUE(text.storeValue(table, "Zweiter", error));
    EXPECT_EQ(table.get("name").getString(), "Erster");

    const ElsterBescheidObject list = description(DataType::CONTAINER, 0, m_ids[2]);
    // Pairs are the leading integer and the text from the seventh character on. "000042Text" gives
    // 42 and "Text". "7" gives 7 and "", because nothing follows. "-00003 mehr Text" gives -3 and
    // " mehr Text".
    for (const char* value : {"000042Text", "7", "-00003 mehr Text"}) EXPECT_TRUE(list.storeValue(table, value, error));
    const DataType stored = table.get("liste");
    ASSERT_EQ(stored.getType(), DataType::CONTAINER);
    // The list is a LIST, each element is an ARRAY of two, and elements are addressed from 1.
    EXPECT_EQ(stored.getContainer().type(), DMContainerType::LIST);
    const std::vector<std::pair<int, std::string>> expected = {{42, "Text"}, {7, ""}, {-3, " mehr Text"}};
    ASSERT_EQ(stored.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // i + 1, because container elements count from 1.
        const DMContainerType pair = stored.getContainer().getConstRef(static_cast<unsigned>(i + 1)).getContainer();
        EXPECT_EQ(pair.type(), DMContainerType::ARRAY);
        EXPECT_EQ(pair.getConstRef(1).getInt(), expected[i].first);
        EXPECT_EQ(pair.getConstRef(2).getString(), expected[i].second);
    }

    // A name already holding a value of another kind keeps it.
    EXPECT_TRUE(description(DataType::CONTAINER, 0, m_ids[0]).storeValue(table, "000001x", error));
    // The CONTAINER description under "name" succeeded, yet the string stays, because the first
    // value under a name wins whatever its kind.
    EXPECT_EQ(table.get("name").getString(), "Erster");
    // Without a name nothing can reach the value: it is not stored.
    EXPECT_TRUE(description(DataType::INT, 0, 0).storeValue(table, "5", error));
    // Two entries remain: "name" and "liste". The name-less INT value was not added.
    EXPECT_EQ(table.countLocal(), 2);
    // No store in this test wrote an error text, including the two that were ignored.
    EXPECT_EQ(error, "");
}

// Cases: leading whitespace and one sign are taken, and reading stops at the first non-digit, so
// "- 1" gives 0 and "1 2" gives 1. Thirty nines clamp to LONG_MAX, or LONG_MIN with a minus sign.
// "-9223372036854775808" is exactly LONG_MIN.
TEST(ElsterBescheidNumbers, LeadingIntegerReadsLikeAtolAndHoldsAtTheBounds) {
    const std::vector<std::pair<std::string, long>> cases = {
        {"", 0},        {"abc", 0},      {"  \t-12x", -12}, {"+5", 5},         {"00042", 42},
        {"- 1", 0},     {"1 2", 1},      {std::string(30, '9'), LONG_MAX}, {"-" + std::string(30, '9'), LONG_MIN},
        {"-9223372036854775808", LONG_MIN},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // The optional length limits reading to the given characters, so "12345" with 2 gives 12.
        EXPECT_EQ(ElsterBescheidObject::leadingInteger(text), expected);
    }
    // Only the given characters count, also before a zero byte.
    EXPECT_EQ(ElsterBescheidObject::leadingInteger("12345", 2), 12);
}

// --- the stream --------------------------------------------------------------

struct Received {
    std::uint16_t lfdNum;
    std::string number;
    std::string value;
    // Field-wise equality lets a whole vector of received records be compared in one EXPECT_EQ.
    bool operator==(const Received& o) const { return lfdNum == o.lfdNum && number == o.number && value == o.value; }
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to show records when an
// expectation fails.
void PrintTo(const Received& r, std::ostream* out) { *out << r.lfdNum << " >" << r.number << "< >" << r.value << "<"; }

struct ReadResult {
    // -1 marks "not set"; readStream returns 0 for success and 3 for failure in the cases below.
    int result = -1;
    std::vector<Received> received;
    std::vector<std::string> messages;
};

// Collects each record the reader hands on, and each message it reports, in order. With
// sinkAccepts false, the sink records "Senke" before refusing. The messages then show that the
// reader's own report comes after the refusal.
ReadResult readAll(const std::string& bytes, bool sinkAccepts = true) {
    ReadResult r;
    std::istringstream in(bytes);
    r.result = ElsterBescheidReader::readStream(
        in,
        [&](std::uint16_t lfdNum, const ElsterBescheidRecord& record) {
            r.received.push_back({lfdNum, record.elsterNumber, record.value});
            if (!sinkAccepts) r.messages.push_back("Senke");
            // The sink's return value tells the reader whether to go on. In the refusing case the
            // reader stops, reports recordsMessage and returns 3.
            return sinkAccepts;
        },
        [&](const std::string& message) { r.messages.push_back(message); });
    return r;
}

TEST(ElsterBescheidStream, BlocksHandTheirValuesOnByRunningNumber) {
    // The writer's header length must match the size the reader consumes per header.
    EXPECT_EQ(AssessmentStreamWriter::header(1, 1).size(), ElsterBescheidReader::kHeaderSize);

    const std::string bytes = AssessmentStreamWriter()
                                  .block(0, {{"0000100", "Wert", "Zusatz"}, {"0000200", "", "leer"}})
                                  .block(3, {{"500", "000042Text", ""}})
                                  .block(2, {{std::string("77\0", 3), "x", ""}})
                                  .str();
    // Three blocks with running numbers 0, 3 and 2, all valid, give result 0 and no message.
    const ReadResult r = readAll(bytes);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.messages.empty());
    // Running number 0 counts as 1; a record without a value is read to its
    // end and not handed on; the number is the whole piece up to a zero byte.
    const std::vector<Received> expected = {
        {1, "0000100   ", "Wert"}, {3, "500       ", "000042Text"}, {2, "77", "x"}};
    // The numbers come back 10 characters wide, space-padded. "77\0" ends at its zero byte. The
    // record "0000200" with an empty value is missing from the list.
    EXPECT_EQ(r.received, expected);

    // An empty stream is a success with nothing handed on and nothing reported.
    const ReadResult empty = readAll("");
    EXPECT_EQ(empty.result, 0);
    EXPECT_TRUE(empty.received.empty());
    EXPECT_TRUE(empty.messages.empty());

    // The largest block.
    std::vector<Record> records(ElsterBescheidReader::kMaxRecords, Record{"0000100", "1", ""});
    // A block of kMaxRecords records is accepted and every record is handed on.
    EXPECT_EQ(readAll(AssessmentStreamWriter().block(2, records).str()).received.size(), records.size());
}

TEST(ElsterBescheidStream, MalformedBlocksAreReported) {
    // Every case ends with result 3; the messages column lists each text reported, in order.
    const std::string badLfdNum = w1252("Fehler: Die laufende Nummer der Bescheid-Rückübermittlung ist ungültig.");
    const std::string badCount = w1252("Fehler: Die Anzahl der Bescheid-Rückübermittlungs-Datensätze ist ungültig.");
    const std::string good = AssessmentStreamWriter().block(1, {{"0000100", "Wert", ""}}).str();
    std::string negativeLength = AssessmentStreamWriter::dataRecord({"0000100", "Wert", ""});
    // Bytes 26 to 28 of a record are its three-digit value length, after the 10-character number
    // and 16 spaces. Writing "-04" there gives a negative length.
    negativeLength.replace(26, 3, "-04");
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> messages;
        std::size_t received;
    };
    // Running numbers 0 to 3 are accepted elsewhere in this file; 4 and -1 are refused. Counts of
    // 0 and 1001 are refused. "\r\n" after a good block is read as the start of a header that is
    // not a D, but the first block's record is still handed on. With two records announced and one
    // present, the present one is handed on before the failure.
    const std::vector<Case> cases = {
        {"not a D", AssessmentStreamWriter().headerOnly(1, 1, 'X').record({"1", "x", ""}).str(),
         {w1252("Fehler: Kein gültiger Bescheiddatensatz")}, 0},
        {"line end after a block", good + "\r\n", {w1252("Fehler: Kein gültiger Bescheiddatensatz")}, 1},
        {"running number 4", AssessmentStreamWriter().block(4, {{"1", "x", ""}}).str(), {badLfdNum}, 0},
        {"negative running number", AssessmentStreamWriter().block(-1, {{"1", "x", ""}}).str(), {badLfdNum}, 0},
        {"second block with 4", good + AssessmentStreamWriter().block(4, {{"1", "x", ""}}).str(), {badLfdNum}, 1},
        {"count 0", AssessmentStreamWriter().headerOnly(1, 0).str(), {badCount}, 0},
        {"count 1001", AssessmentStreamWriter().headerOnly(1, 1001).str(), {badCount}, 0},
        {"fewer records than announced", AssessmentStreamWriter().headerOnly(1, 2).record({"1", "x", ""}).str(),
         {recordsMessage()}, 1},
        {"negative value length", AssessmentStreamWriter::header(1, 1) + negativeLength, {recordsMessage()}, 0},
        {"sink refuses", good, {"Senke", recordsMessage()}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the "sink refuses" case gets a refusing sink.
        const ReadResult r = readAll(c.bytes, std::string(c.name) != "sink refuses");
        EXPECT_EQ(r.result, 3);
        EXPECT_EQ(r.messages, c.messages);
        EXPECT_EQ(r.received.size(), c.received);
    }
}

// The stream is cut after every possible length.
TEST(ElsterBescheidStream, EveryCutInsideABlockIsReported) {
    const std::string first = AssessmentStreamWriter().block(1, {{"0000100", "Wert", "Zweiter Text"}, {"7", "", ""}}).str();
    const std::string bytes = first + AssessmentStreamWriter().block(2, {{"0000200", "12,5", ""}}).str();
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        const ReadResult r = readAll(bytes.substr(0, length));
        // Only cuts at 0, at the end of the first block or at the very end leave whole blocks. Any
        // other cut must fail with exactly one non-empty message.
        const bool blockBoundary = length == 0 || length == first.size() || length == bytes.size();
        if (blockBoundary) {
            EXPECT_EQ(r.result, 0);
            EXPECT_TRUE(r.messages.empty());
        } else {
            EXPECT_EQ(r.result, 3);
            ASSERT_EQ(r.messages.size(), 1u);
            EXPECT_NE(r.messages[0], "");
        }
        // A value cut short is never handed on.
        for (const Received& received : r.received) EXPECT_TRUE(received.value == "Wert" || received.value == "12,5");
    }
}

// --- read back by a script ---------------------------------------------------

TEST(ElsterBescheidScript, ReadRecordsAndSelectedRecordSeeTheValues) {
    namespace el = testkit::elster;
    namespace sc = testkit::script;
    // Block 0 counts as running number 1. 499 and 503 lie outside what the "500" description
    // covers; with text repeat 3 it also serves 501 and 502.
    const std::string input = AssessmentStreamWriter()
                                  .block(0, {{"0000200", "123456", ""},
                                             {"499", "000001vorher", ""},
                                             {"500", "000500erster", ""},
                                             {"501", "000501zweiter", ""},
                                             {"502", "000502dritter", ""},
                                             {"503", "000503danach", ""}})
                                  .str();
    // "betrag" is described with precision 2, so "123456" becomes 1234.56. The BESCHEID_DATENSATZ
    // 1 child prints it.
    elstertest::ElsterRun run(
        el::assembler({el::bescheidDB({{"0000200", "betrag", DataType::DOUBLE, 2, 0}, {"500", "liste", 8, 0, 3}}),
                       el::readRecords(), el::bescheidDatensatz("1", sc::output("betrag"))}),
        input);
    ASSERT_TRUE(run.loaded);
    ASSERT_TRUE(run.run()) << run.errors();
    // Only the first seven characters are checked: the number as printed.
    EXPECT_EQ(run.out.str().substr(0, 7), "1234.56");

    // The reader's single instance stays set after the run and keeps one table per running number.
    ASSERT_NE(ElsterElementReadRecords::sm_instance, nullptr);
    const DMIVariable* table = ElsterElementReadRecords::sm_instance->table(1);
    ASSERT_NE(table, nullptr);
    const DataType list = table->get("liste");
    // Three list entries with leading numbers 500, 501 and 502, which is 499 + i for i = 1 to 3.
    ASSERT_EQ(list.size(), 3);
    for (unsigned i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.getContainer().getConstRef(i).getContainer().getConstRef(1).getInt(), static_cast<int>(499 + i));
    }
    // No block with running number 2 was read, so there is no table for it.
    EXPECT_EQ(ElsterElementReadRecords::sm_instance->table(2), nullptr);
}

}  // namespace
