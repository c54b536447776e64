// Transfer-record descriptions: what each record type accepts and how it
// becomes text, the characters and lengths ELSTER refuses, and the exact
// bytes of both output forms.

#include "datamodel/interpreter/elster/ElsterTransferObject.h"

#include "datamodel/interpreter/elster/DMElsterFileContext.h"
#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/values/DataType.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "testkit/StringBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

// The tax year fed to the schema's date settings. Type 3 writes 5 March of it as 05.03.2009, and
// type 12 accepts 31.12.2009 but refuses 1.1.2010.
constexpr std::uint16_t kTaxYear = 2009;

// Mirrors the 22-byte stored description. With the defaults the number is 0200201, the type is 4,
// and 0 for length and index means no limit (the tests write 999 characters and index 999). Texts
// are kept as strings here and become block ids only in `recordBytes`.
struct Description {
    std::string number = "0200201";
    std::uint8_t recordType = 4;
    std::uint16_t maxLength = 0;
    std::uint16_t maxIndex = 0;
    std::string name;
    std::string form;
    std::string field;
    std::uint16_t line = 0;
    std::uint16_t fieldNumber = 0;
};

// The 22 stored bytes of a description; its texts go to a string block.
std::string recordBytes(const Description& d, testkit::StringBlock& strings) {
    // An empty text gets id 0 and adds nothing to the block. Any other text gets the id that `add`
    // returns.
    auto id = [&strings](const std::string& text) -> std::uint16_t { return text.empty() ? 0 : strings.add(text); };
    // The number is cut to 7 bytes and padded with zero bytes, so the field is always 7 wide. For
    // example, the five bytes "12\0" "45" become 7.
    std::string bytes = d.number.substr(0, 7);
    bytes.resize(7, '\0');
    // Layout: 7 number bytes + 1 type byte + seven 16-bit fields (limits, three text ids, line,
    // field number) = 22 bytes.
    testkit::appendU8(bytes, d.recordType);
    testkit::appendU16(bytes, d.maxLength);
    testkit::appendU16(bytes, d.maxIndex);
    testkit::appendU16(bytes, id(d.name));
    testkit::appendU16(bytes, id(d.form));
    testkit::appendU16(bytes, id(d.field));
    testkit::appendU16(bytes, d.line);
    testkit::appendU16(bytes, d.fieldNumber);
    return bytes;
}

// Each test gets its own fixture, so the schema, the streams and the two contexts start fresh
// every time. Only the static string table outlives a test, and the destructor clears it.
class ElsterTransferObjectTest : public ::testing::Test {
protected:
    // Members are built in declaration order, not in the order of this list. `context` is declared
    // after `schema`, `in`, `out` and `fileContext`, so all of them exist when its constructor
    // receives them. It must stay declared last.
    ElsterTransferObjectTest()
        : fileContext(""), context(in, out, schema, &fileContext, nullptr) {
        // The schema reads two 16-bit values, 50 and `kTaxYear`, before any test runs. The date
        // cases below depend on that tax year.
        std::string dateSettings;
        testkit::appendU16(dateSettings, 50);
        testkit::appendU16(dateSettings, kTaxYear);
        std::istringstream settings(dateSettings);
        schema.readDateSettings(settings);
    }
    // `sm_strings` is static and shared by every object. Clearing it here stops text ids loaded by
    // one test from resolving in the next.
    ~ElsterTransferObjectTest() override { ElsterTransferObject::sm_strings.clear(); }

    // A description read from its stored form, its texts loaded.
    ElsterTransferObject describe(const Description& d) {
        // Each call builds a new string block, so ids count from the first text of this
        // description alone.
        testkit::StringBlock strings;
        const std::string record = recordBytes(d, strings);
        std::istringstream texts(strings.bytes());
        // The texts go into the shared table before the record is read, so its name, form and
        // field ids find their texts. EXPECT rather than ASSERT lets the helper still return an
        // object.
        EXPECT_TRUE(ElsterTransferObject::sm_strings.read(texts));
        std::istringstream stream(record);
        ElsterTransferObject object;
        EXPECT_TRUE(object.read(stream));
        return object;
    }

    // The default description with only the record type changed: number 0200201, no length or
    // index limit, and no texts.
    ElsterTransferObject describeType(std::uint8_t recordType) {
        Description d;
        d.recordType = recordType;
        return describe(d);
    }

    // Clears output and messages between the cases of a table.
    void reset() {
        // `str("")` empties the buffer, and `clear()` resets stream flags such as the badbit set
        // in the failed-stream test.
        out.str("");
        out.clear();
        // Clearing the message and the stop flag keeps a refusal in one table case from showing up
        // in the next.
        context.clearScriptErrorMsg();
        context.setStop(false);
    }

    DMSchemaContext schema;
    std::istringstream in;
    std::ostringstream out;
    // Keeps the error text of the run.
    DMElsterFileContext fileContext;
    DMScriptContext context;
};

// The fixed-width record of the default description at index 1, running
// number 1.
std::string edsRecord(const std::string& text) {
    // Worked example for "5000": 7 + 2 + 5 + 10 + 3 + 4 = 31 bytes. The length field is the text's
    // byte count padded to three digits, here "004".
    return "0200201" "01" "00001" "##########" + ExpandNumToSize(std::to_string(text.size()), 3) + text;
}

// Every message of the context ends with CR LF.
std::string msg(const std::string& utf8) { return w1252(utf8) + "\r\n"; }

// Every stored field round-trips. `elsterID(true)` appends the resolved name in parentheses after
// the number.
TEST_F(ElsterTransferObjectTest, ReadsTheStoredDescription) {
    Description d;
    d.number = "0200201";
    d.recordType = 17;
    d.maxLength = 25;
    d.maxIndex = 3;
    d.name = "Lohn";
    d.form = "Anlage N";
    d.field = "Bruttoarbeitslohn";
    d.line = 6;
    d.fieldNumber = 300;
    const ElsterTransferObject object = describe(d);
    EXPECT_EQ(object.elsterNumber(), "0200201");
    EXPECT_EQ(object.recordType(), 17);
    EXPECT_EQ(object.maxLength(), 25);
    EXPECT_EQ(object.maxIndex(), 3);
    EXPECT_EQ(object.line(), 6);
    EXPECT_EQ(object.number(), 300);
    EXPECT_EQ(object.name(), "Lohn");
    EXPECT_EQ(object.elsterID(false), "0200201");
    EXPECT_EQ(object.elsterID(true), "0200201 (Lohn)");
}

// Reading the number stops at its first zero byte, yet the whole 22-byte record is still consumed.
TEST_F(ElsterTransferObjectTest, NumberEndsAtItsFirstZeroByteAndACutRecordFails) {
    testkit::StringBlock strings;
    Description d;
    d.number = std::string("12\0" "45", 5);
    std::istringstream stream(recordBytes(d, strings));
    ElsterTransferObject object;
    ASSERT_TRUE(object.read(stream));
    EXPECT_EQ(object.elsterNumber(), "12");

    // `Description()` has no texts, so reusing the block adds nothing to it.
    const std::string whole = recordBytes(Description(), strings);
    // Sizes 0, 7 and 21 all fall short of the 22 bytes, the last by exactly one, and each must
    // make `read` fail.
    for (std::size_t size : {std::size_t(0), std::size_t(7), std::size_t(21)}) {
        SCOPED_TRACE(size);
        std::istringstream cut(whole.substr(0, size));
        ElsterTransferObject partial;
        EXPECT_FALSE(partial.read(cut));
    }
}

// The "Nr.:" part appears only once the field number is nonzero, as the second expectation shows.
TEST_F(ElsterTransferObjectTest, RecordInfoNamesFormFieldLineAndNumber) {
    Description d;
    d.name = "Lohn";
    d.form = "Anlage N";
    d.field = "Bruttoarbeitslohn";
    d.line = 6;
    EXPECT_EQ(describe(d).getRecordInfo(), "Formular: >Anlage N< Feld: >Bruttoarbeitslohn< Zeile: 6 Datensatz: 0200201 (Lohn)");
    d.fieldNumber = 12;
    EXPECT_EQ(describe(d).getRecordInfo(),
              "Formular: >Anlage N< Feld: >Bruttoarbeitslohn< Zeile: 6 Nr.: 12 Datensatz: 0200201 (Lohn)");
}

TEST_F(ElsterTransferObjectTest, MissingTextsReadAsEmpty) {
    Description d;  // no name, form or field: ids 0
    const ElsterTransferObject object = describe(d);
    EXPECT_EQ(object.elsterID(true), "0200201 ()");
    EXPECT_EQ(object.getRecordInfo(), "Formular: >< Feld: >< Datensatz: 0200201 ()");
    // After the clear, the name's id is beyond the empty table. Reading still succeeds, and the
    // name resolves to empty.
    ElsterTransferObject::sm_strings.clear();  // ids beyond the table
    d.name = "Lohn";
    testkit::StringBlock strings;
    std::istringstream stream(recordBytes(d, strings));
    ElsterTransferObject unresolved;
    ASSERT_TRUE(unresolved.read(stream));
    EXPECT_EQ(unresolved.elsterID(true), "0200201 ()");
}

// XML form: ten spaces of indent, a two-digit index, a five-digit running number, `&` escaped as
// `&amp;` in `wert`, and a CR LF at the end.
TEST_F(ElsterTransferObjectTest, XmlFieldLineQuotesTheValue) {
    const ElsterTransferObject object = describeType(4);
    // The arguments are the value, index 1, running number 1, always false, 0, and asXml true.
    ASSERT_TRUE(object.writeElsterRecord(context, DataType(w1252("Müller & Sohn")), 1, 1, false, 0, true));
    EXPECT_EQ(out.str(), w1252("          <Feld alias = \"##########\" index = \"01\" lfdNr = \"00001\" nr = \"0200201\" "
                               "wert = \"Müller &amp; Sohn\"/>\r\n"));
    EXPECT_EQ(context.scriptErrorMsg(), "");
}

// Fixed-width records are appended directly, so a second record continues right after the first
// record's text.
TEST_F(ElsterTransferObjectTest, FixedWidthRecordsFollowEachOtherWithoutSeparators) {
    const ElsterTransferObject number = describeType(5);
    ASSERT_TRUE(number.writeElsterRecord(context, DataType(5000), 2, 1, false, 0, false));
    EXPECT_EQ(out.str(), "020020102" "00001" "##########" "004" "5000");
    EXPECT_EQ(out.str().size(), 31u);

    // BOOL false written on request has an empty text of length 000.
    const ElsterTransferObject flag = describeType(8);
    // An index of 123 takes three digits, since two is a minimum width rather than a cap. Running
    // number 65535 fills its five digits.
    ASSERT_TRUE(flag.writeElsterRecord(context, DataType(false), 123, 65535, true, 0, false));
    EXPECT_EQ(out.str(), "020020102" "00001" "##########" "004" "5000"
                         "0200201123" "65535" "##########" "000");
}

// Calls the type conversion directly, without writing records, and checks either the produced text
// or the refusal message.
TEST_F(ElsterTransferObjectTest, RecordTypesAcceptConvertOrRefuse) {
    const DMDate march5(5, 3, kTaxYear);
    struct Case {
        std::uint8_t type;
        DataType value;
        bool always;
        std::uint16_t width;
        std::string text;   // expected text when accepted
        std::string error;  // expected message (UTF-8) when refused
    };
    // Messages are written here in UTF-8; `msg` converts them to Windows-1252 and appends CR LF,
    // matching how the context stores them.
    const std::string positive = "Fehler: Positiver Numerischer Typ erwartet statt ";
    const std::string numeric = "Fehler: Numerischer Typ erwartet statt ";
    const std::string dateKind = "Fehler: Der Datentyp für die Datumsangabe stimmt nicht.";
    const std::string boolean = "Fehler: Boolescher Typ erwartet statt ";
    const std::string month = "Fehler: Die Datums- oder Monatsangabe ist nicht im gültigen Bereich.";
    const std::string fiscal = "Fehler: Das Wirtschaftsjahr muss als String im Format >JJJJ/JJJJ< vorliegen.";
    const std::string taxNo =
        "Fehler: Die ELSTER-Steuernummer muss ein 13-stelliger String aus Ziffern sein, mit 0 an der 5-ten Stelle.";
    const std::string idNo = "Fehler: Die Identifikationsnummer muss ein 11-stelliger String aus Ziffern sein.";
    const std::string unknown = "Fehler: Unbekannter ELSTER-Datensatztyp.";
    // Worked examples from the table. Type 5 rounds currency 12.6 to 13. Type 6 uses two comma
    // decimals, and width 10 puts zeros before the sign: 00-1234,57. Types 7, 11, 13 and 15 refuse
    // negatives and show the value, e.g. -0.50. Type 17 takes months 1 to 12 or a date's month.
    // Type 24 needs JJJJ/JJJJ. Type 25 needs 13 digits with 0 fifth. Type 27 needs 11 digits.
    // Types 0, 28 and 255 are unknown.
    const Case cases[] = {
        {1, DataType("01.01.-30.06."), false, 0, "01.01.-30.06.", ""},
        {1, DataType(5), false, 0, "", "Fehler: Format oder Datentyp für kurzen Datumsbereich stimmt nicht."},
        {2, DataType(march5), false, 0, "", "Fehler: Format oder Datentyp für langen Datumsbereich stimmt nicht."},
        {3, DataType(march5), false, 0, "05.03.2009", ""},
        {3, DataType("05.03.2009"), false, 0, "", dateKind},
        // The empty date has no day, month or year to write.
        {3, DataType::getDefaultValue(DataType::DATE), true, 0, "", dateKind},
        {4, DataType("  ab  "), false, 0, "ab", ""},
        {4, DataType("  ab  "), true, 0, "  ab  ", ""},
        {4, DataType(3), false, 0, "", "Fehler: Es wurde ein STRING erwartet statt INT"},
        {23, DataType(w1252(" 5 € ")), false, 0, "5 \xA4", ""},
        {5, DataType(DMCurrency(12.6)), false, 0, "13", ""},
        {5, DataType("12"), false, 0, "", numeric + "STRING"},
        {14, DataType(-7), false, 4, "00-7", ""},
        {6, DataType(-1234.567), false, 0, "-1234,57", ""},
        {6, DataType(-1234.567), false, 10, "00-1234,57", ""},
        {16, DataType(true), false, 0, "", numeric + "BOOL"},
        // An overflowed number has no digits the receiving side could read.
        {6, DataType(HUGE_VAL), false, 0, "", numeric + "DOUBLE"},
        {7, DataType(std::nan("")), false, 0, "", numeric + "DOUBLE"},
        {7, DataType(-1), false, 0, "", positive + "-1"},
        {7, DataType(42), false, 5, "00042", ""},
        {13, DataType(-0.5), false, 0, "", positive + "-0.50"},
        {8, DataType(true), false, 0, "X", ""},
        {8, DataType(false), true, 0, "", ""},
        {8, DataType(1), false, 0, "", boolean + "INT"},
        {9, DataType(12.5), false, 0, "12,50", ""},
        {15, DataType(-3), false, 0, "", positive + "-3"},
        {10, DataType(0.5), false, 0, "0,5000", ""},
        {10, DataType(-0.5), false, 0, "", "Fehler: Negative Werte sind hier nicht zulässig."},
        {11, DataType(" a "), false, 0, " a ", ""},
        {11, DataType(7), false, 3, "007", ""},
        {11, DataType(-2), false, 0, "", positive + "-2"},
        {11, DataType(true), false, 0, "", numeric + "BOOL"},
        {12, DataType(DMDate(31, 12, kTaxYear)), false, 0, "31.12.", ""},
        {12, DataType(DMDate(1, 1, kTaxYear + 1)), false, 0, "", "Fehler: Das Datum liegt nicht im Veranlagungszeitraum."},
        {12, DataType(5), false, 0, "", dateKind},
        {17, DataType(12), false, 0, "12", ""},
        {17, DataType(13), false, 0, "", month},
        {17, DataType(0), true, 0, "", month},
        {17, DataType(DMDate(5, 3, 2001)), false, 0, "03", ""},
        {17, DataType::getDefaultValue(DataType::DATE), true, 0, "", month},
        {17, DataType("3"), false, 0, "", month},
        {18, DataType(-0.5), false, 0, "-0,5000", ""},
        {19, DataType(march5), false, 0, "03.09", ""},
        {19, DataType(1), false, 0, "", dateKind},
        {20, DataType(march5), false, 0, "05.03.09", ""},
        {21, DataType(true), false, 0, "1", ""},
        {21, DataType(false), true, 0, "", "Fehler: Bei diesem Typ (Elstertyp J) darf nur TRUE übertragen werden"},
        {21, DataType("ja"), false, 0, "", boolean + "STRING"},
        {22, DataType(true), false, 0, "1", ""},
        {22, DataType(false), true, 0, "2", ""},
        {24, DataType("2009/2010"), false, 0, "2009/2010", ""},
        {24, DataType("2009-2010"), false, 0, "", fiscal},
        {24, DataType("09/2010"), false, 0, "", fiscal},
        {24, DataType("2009/201x"), false, 0, "", fiscal},
        {24, DataType(2009), false, 0, "", fiscal},
        {25, DataType("1234012345678"), false, 0, "1234012345678", ""},
        {25, DataType("1234512345678"), false, 0, "", taxNo},
        {25, DataType("123401234567"), false, 0, "", taxNo},
        {25, DataType("12340123456a8"), false, 0, "", taxNo},
        {26, DataType(" Liste "), false, 0, "Liste", ""},
        {26, DataType(4), false, 0, "",
         "Fehler: Für den Typ >Listenfeld< ist derzeit nur ein String vorgesehen. Bitte an Hersteller/Entwickler melden.INT"},
        {27, DataType("12345678901"), false, 0, "12345678901", ""},
        {27, DataType("1234567890"), false, 0, "", idNo},
        {27, DataType(12345678), false, 0, "", idNo},
        {0, DataType("x"), false, 0, "", unknown},
        {28, DataType("x"), false, 0, "", unknown},
        {255, DataType("x"), false, 0, "", unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " value " + c.value.asString());
        reset();
        const ElsterTransferObject object = describeType(c.type);
        // The sentinel is compared only when the value is accepted. A refusal is judged by its
        // message alone.
        std::string text = "unchanged";
        const bool accepted = object.handleElsterTransferValueTypes(context, c.value, text, c.always, c.width);
        EXPECT_EQ(accepted, c.error.empty());
        if (accepted)
            EXPECT_EQ(text, c.text);
        else
            EXPECT_EQ(context.scriptErrorMsg(), msg(c.error));
    }
}

// When always is false, writing skips zero, a blank or empty string, false and the empty date.
// When always is true, a zero within tolerance gives 0,00 and a blank string is written as it
// stands. An empty string writes nothing even then.
TEST_F(ElsterTransferObjectTest, EmptyAndDefaultValuesAreSkippedUnlessAskedFor) {
    struct Case {
        std::uint8_t type;
        DataType value;
        bool always;
        std::string written;  // the value text of the record, or nothing
    };
    const Case cases[] = {
        // Within the comparison tolerance of 0 counts as 0.
        {6, DataType(1e-13), false, ""},
        {6, DataType(1e-13), true, "0,00"},
        {6, DataType(DMCurrency(-1e-13)), true, "0,00"},
        {5, DataType(0), false, ""},
        {4, DataType("   "), false, ""},
        {4, DataType("   "), true, "   "},
        {4, DataType(""), false, ""},
        {4, DataType(""), true, ""},
        {8, DataType(false), false, ""},
        {3, DataType::getDefaultValue(DataType::DATE), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " value " + c.value.asString() + (c.always ? " always" : ""));
        reset();
        const ElsterTransferObject object = describeType(c.type);
        // A skipped value still counts as success and leaves no message.
        EXPECT_TRUE(object.writeElsterRecord(context, c.value, 1, 1, c.always, 0, false));
        EXPECT_EQ(context.scriptErrorMsg(), "");
        // An empty expected text means no record at all, not a record of length 000.
        EXPECT_EQ(out.str(), c.written.empty() ? "" : edsRecord(c.written));
    }
}

// With maxIndex 2, index 2 is written but index 3 is refused before any output, so only the first
// record remains.
TEST_F(ElsterTransferObjectTest, IndexAboveTheMaximumIsRefused) {
    Description d;
    d.maxIndex = 2;
    const ElsterTransferObject limited = describe(d);
    EXPECT_TRUE(limited.writeElsterRecord(context, DataType("a"), 2, 1, false, 0, false));
    EXPECT_FALSE(limited.writeElsterRecord(context, DataType("b"), 3, 1, false, 0, false));
    EXPECT_EQ(context.scriptErrorMsg(), msg("Fehler: Der Index des Datensatzes übersteigt die zulässige Anzahl."));
    EXPECT_EQ(out.str(), "020020102" "00001" "##########" "001a");

    reset();
    // A maximum of 0 sets no limit, so index 999 is accepted.
    const ElsterTransferObject unlimited = describeType(4);
    EXPECT_TRUE(unlimited.writeElsterRecord(context, DataType("c"), 999, 1, false, 0, false));
    EXPECT_EQ(out.str(), "0200201999" "00001" "##########" "001c");
}

// The values are given in Windows-1252 and written as ISO 8859-15. Some bytes are translated, and
// others refuse the whole value with a message naming the byte and the full input.
TEST_F(ElsterTransferObjectTest, CharactersAreTranslatedOrRefused) {
    const std::string akut = "Fehler: Elster akzeptiert kein Akut-Zeichen (´): >";
    const std::string akutEnd = "<. Bitte prüfen Sie, ob hier ein Apostroph (') stehen sollte.";
    const std::string zeichen = "Fehler: Elster akzeptiert das Zeichen >";
    const std::string eingabe = "< nicht in Ihrer Eingabe: >";
    const std::string umbruch = "Fehler: Elster akzeptiert keinen Zeilenumbruch oder Tabulator: >";
    struct Case {
        std::string value;    // Windows-1252
        std::string written;  // ISO 8859-15 value text when accepted
        std::string error;    // the whole message text (Windows-1252) when refused
    };
    const Case cases[] = {
        {w1252("5 €"), "5 \xA4", ""},
        {"\x8A\x8C\x8E", "", w1252(akut) + "\xA6\xBC\xB4" + w1252(akutEnd)},
        {"\x9A\x9C\x9E\x9F", "\xA8\xBD\xB8\xBE", ""},
        {w1252("Äöüß ~ ") + "\xA0\xFF", w1252("Äöüß ~ ") + "\xA0\xFF", ""},
        {w1252("O´Neill"), "", w1252(akut + "O´Neill" + akutEnd)},
        {"a\x81z", "", w1252(zeichen) + "\x81" + w1252(eingabe) + "a\x81z<."},
        {w1252("„Zitat“"), "", w1252(zeichen) + "\x84" + w1252(eingabe) + w1252("„Zitat“") + "<."},
        {w1252("1–2"), "", w1252(zeichen) + "\x96" + w1252(eingabe) + w1252("1–2") + "<."},
        {"a\x7F", "", w1252(zeichen) + "\x7F" + w1252(eingabe) + "a\x7F<."},
        {"a\x01", "", w1252(zeichen) + "\x01" + w1252(eingabe) + "a\x01<."},
        // The first refused character decides.
        {"a\tb\x81", "", w1252(umbruch) + "a\tb\x81<"},
        {"Zeile\r\nZeile", "", w1252(umbruch) + "Zeile\r\nZeile<"},
        // A zero byte ends no check: what follows it is examined too.
        {std::string("a\0\x81", 3), "", w1252(zeichen) + std::string(1, '\0') + w1252(eingabe) + std::string("a\0\x81", 3) + "<."},
    };
    // Always is true, so no value in the table is skipped as blank and every one reaches the
    // character check.
    const ElsterTransferObject object = describeType(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        reset();
        const bool written = object.writeElsterRecord(context, DataType(c.value), 1, 1, true, 0, false);
        EXPECT_EQ(written, c.error.empty());
        if (written) {
            EXPECT_EQ(out.str(), edsRecord(c.written));
        } else {
            // A refused value leaves the output empty, so the check runs before anything is
            // written.
            EXPECT_EQ(context.scriptErrorMsg(), c.error + "\r\n");
            EXPECT_EQ(out.str(), "");
        }
    }
}

// Without a length limit, 999 characters pass. That gives 1026 bytes: a 27-byte header plus 999
// characters of text.
TEST_F(ElsterTransferObjectTest, OverlongTextsAreRefusedWithTheTextAsSecondMessage) {
    const ElsterTransferObject general = describeType(4);
    const std::string text999(999, 'x');
    EXPECT_TRUE(general.writeElsterRecord(context, DataType(text999), 1, 1, false, 0, false));
    EXPECT_EQ(out.str().size(), 31u - 4u + 999u);

    reset();
    const std::string text1000(1000, 'x');
    // At 1000 characters the value is refused. The context holds two messages: the limit, then the
    // value itself, each ending with CR LF.
    EXPECT_FALSE(general.writeElsterRecord(context, DataType(text1000), 1, 1, false, 0, false));
    EXPECT_EQ(context.scriptErrorMsg(),
              msg("Fehler: Der folgende Wert übersteigt die zulässige Größe von 999 Zeichen:") + text1000 + "\r\n");
    EXPECT_EQ(out.str(), "");

    Description d;
    d.maxLength = 25;
    // A limit from the description is printed with three digits, so 25 appears as 025.
    const ElsterTransferObject limited = describe(d);
    reset();
    // The XML form is checked against the same limit.
    EXPECT_TRUE(limited.writeElsterRecord(context, DataType(std::string(25, 'y')), 1, 1, false, 0, true));
    reset();
    const std::string text26(26, 'y');
    EXPECT_FALSE(limited.writeElsterRecord(context, DataType(text26), 1, 1, false, 0, true));
    EXPECT_EQ(context.scriptErrorMsg(),
              msg("Fehler: Der folgende Wert übersteigt die zulässige Größe von 025 Zeichen:") + text26 + "\r\n");
    EXPECT_EQ(out.str(), "");
}

// A stream in a failed state makes the write return false without adding any message.
TEST_F(ElsterTransferObjectTest, FailedStreamGivesFalseWithoutMessage) {
    const ElsterTransferObject object = describeType(4);
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(object.writeElsterRecord(context, DataType("a"), 1, 1, false, 0, true));
    EXPECT_EQ(context.scriptErrorMsg(), "");
    // A skipped value touches no stream and is no failure.
    EXPECT_TRUE(object.writeElsterRecord(context, DataType(""), 1, 1, false, 0, true));
}

// The double overload rounds to the given number of decimals and uses a comma as the separator. A
// negative result that rounds to zero keeps its sign (-0,00), while -0.0 itself gives 0,00.
TEST(ElsterFormatTest, NumbersAsElsterWritesThem) {
    struct Case {
        double value;
        std::uint16_t precision;
        std::string text;
    };
    const Case cases[] = {
        {1234.5, 2, "1234,50"}, {-0.004, 2, "-0,00"}, {7.0, 0, "7"},   {-0.0, 2, "0,00"},
        {0.0, 0, "0"},          {12.6, 0, "13"},      {-1234.567, 2, "-1234,57"},
        {2.5, 4, "2,5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ElsterTransferObject::elsterFormat(c.value, c.precision), c.text);
    }
    // Far beyond any amount, and more decimals than a small buffer holds:
    // the whole text, never cut or overrun.
    const std::string huge = ElsterTransferObject::elsterFormat(1e30, 4);
    EXPECT_EQ(huge.size(), 36u);
    EXPECT_EQ(huge.substr(0, 4), "1000");
    EXPECT_EQ(huge.substr(31), ",0000");
    // One sign, 301 digits and ",00" make 305. Likewise, 1.0 with 200 decimals gives "1", a comma
    // and 200 zeros.
    EXPECT_EQ(ElsterTransferObject::elsterFormat(-1e300, 2).size(), 1u + 301u + 3u);
    EXPECT_EQ(ElsterTransferObject::elsterFormat(1.0, 200).size(), 202u);
}

// Zeros go before the whole text, sign included, so -5 at width 3 becomes 0-5. A width at or below
// the length leaves the text unchanged, and an empty text becomes all zeros.
TEST(ElsterFormatTest, WidthsPutZerosInFrontOfTheWholeText) {
    struct Case {
        long value;
        std::uint16_t width;
        std::string text;
    };
    const Case longCases[] = {
        {5, 2, "05"}, {12, 2, "12"}, {123, 2, "123"}, {1, 5, "00001"}, {0, 3, "000"}, {7, 0, "7"}, {-5, 3, "0-5"},
    };
    for (const Case& c : longCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ElsterTransferObject::elsterFormat(c.value, c.width), c.text);
    }
    EXPECT_EQ(ExpandNumToSize("-12,50", 8), "00-12,50");
    EXPECT_EQ(ExpandNumToSize("-12,50", 6), "-12,50");
    EXPECT_EQ(ExpandNumToSize("-12,50", 0), "-12,50");
    EXPECT_EQ(ExpandNumToSize("", 2), "00");
}

// INT, DOUBLE and currency values count as numbers, while strings and booleans do not. A string's
// double value is 0.0 rather than its parsed digits.
TEST(ElsterFormatTest, NumberKindsAndTheirValues) {
    EXPECT_TRUE(ElsterTransferObject::dataTypeIsNumber(DataType(3)));
    EXPECT_TRUE(ElsterTransferObject::dataTypeIsNumber(DataType(0.5)));
    EXPECT_TRUE(ElsterTransferObject::dataTypeIsNumber(DataType(DMCurrency(2.25))));
    EXPECT_FALSE(ElsterTransferObject::dataTypeIsNumber(DataType("3")));
    EXPECT_FALSE(ElsterTransferObject::dataTypeIsNumber(DataType(true)));
    EXPECT_DOUBLE_EQ(ElsterTransferObject::dataTypeAsDouble(DataType(-3)), -3.0);
    EXPECT_DOUBLE_EQ(ElsterTransferObject::dataTypeAsDouble(DataType(DMCurrency(2.25))), 2.25);
    EXPECT_DOUBLE_EQ(ElsterTransferObject::dataTypeAsDouble(DataType("3")), 0.0);
}

}  // namespace
