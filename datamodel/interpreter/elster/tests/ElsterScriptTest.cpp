// The ELSTER statements, run through the ELSTER manager: blocks with index
// and running number, INDEX and LFDNUM, USB, OPENOUTPUT, TRANSFER, the
// single-instance tables, and the assessment read-back with READ-RECORDS
// and BESCHEID_DATENSATZ.

#include "datamodel/interpreter/elster/DMElsterContext.h"
#include "datamodel/interpreter/elster/ElsterElementBescheidDB.h"
#include "datamodel/interpreter/elster/ElsterElementBlock.h"
#include "datamodel/interpreter/elster/ElsterElementReadRecords.h"
#include "datamodel/interpreter/elster/ElsterElementTransferDB.h"
#include "datamodel/interpreter/elster/tests/ElsterTestSupport.h"
#include "datamodel/values/DMException.h"
#include "services/Encoding.h"
#include "testkit/ScriptAssemblerStatements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using elstertest::ElsterRun;
using testkit::ScriptElement;
namespace sc = testkit::script;
namespace el = testkit::elster;

namespace {

// A text literal of the expression language.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A reference dynamic_cast throws std::bad_cast if the root is not an ElsterElementBlock.
ElsterElementBlock& rootBlock(ElsterRun& run) {
    return dynamic_cast<ElsterElementBlock&>(*run.manager.getRootElement());
}

}  // namespace

// --- file and factory -----------------------------------------------------

TEST(ElsterFactory, BlocksAreElsterBlocksAndStatementsReportBase) {
    // Each statement kind once, in the order of the expected list below.
    ElsterRun run(el::assembler({sc::block(), el::transfer({}), el::index("1"), el::lfdNum("1"),
                                 el::bescheidDatensatz("1", sc::block()), el::transferDB({}), el::bescheidDB({}),
                                 el::readRecords(), el::openOutput(quoted("x")), el::usb("1"),
                                 sc::assign("[A] = 2")}));
    ASSERT_TRUE(run.loaded) << run.errors();
    ElsterElementBlock& root = rootBlock(run);
    EXPECT_STREQ(root.typeName(), "Block");
    // Blocks load as type 1 "Block"; the ELSTER statements have types 32 to 40 and report "Base";
    // ASSIGN keeps type 6.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Block"}, {32, "Base"}, {33, "Base"}, {34, "Base"}, {35, "Base"}, {36, "Base"},
        {37, "Base"}, {38, "Base"}, {39, "Base"}, {40, "Base"}, {6, "ASSIGN"}};
    ASSERT_EQ(root.childCount(), expected.size());
    for (std::uint16_t i = 0; i < root.childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(root.child(i)->type(), expected[i].first);
        // ASSIGN's type name is not checked, only its type.
        if (expected[i].first != 6) {
            EXPECT_EQ(root.child(i)->typeName(), expected[i].second);
        }
    }
    // A nested block is an ElsterElementBlock too, not only the root.
    EXPECT_NE(dynamic_cast<ElsterElementBlock*>(root.child(0)), nullptr);
}

TEST(ElsterFactory, UnknownTypeByteMakesTheScriptUnreadable) {
    // Type byte 41 follows the ELSTER range and is unknown: the read fails and no root is left.
    ElsterRun run(el::assembler({ScriptElement(41)}));
    EXPECT_FALSE(run.loaded);
    EXPECT_NE(run.errors().find("Fehler beim Lesen der ELSTER-Objektbeschreibungen.\n"), std::string::npos)
        << run.errors();
    EXPECT_EQ(run.manager.getRootElement(), nullptr);
}

// --- index and running number -----------------------------------------------

TEST(ElsterBlock, IndexAndRunningNumberDefaultToOneAndAreInherited) {
    struct Case {
        const char* name;
        std::vector<ScriptElement> outer;
        std::vector<ScriptElement> inner;
        std::uint16_t outerIndex, innerIndex, innerLfdNum;
    };
    // Traces: index 0 means unset, so the block inherits 1 again. 65538 keeps its low 16 bits,
    // giving 2. lfdNum -1 wraps to 65535. An inner block with its own index 5 keeps the outer
    // running number 4.
    const std::vector<Case> cases = {
        {"nothing set", {}, {}, 1, 1, 1},
        {"outer index", {el::index("3")}, {}, 3, 3, 1},
        {"reset to 0 inherits again", {el::index("3"), el::index("0")}, {}, 1, 1, 1},
        {"low 16 bits", {el::index("65538")}, {}, 2, 2, 1},
        {"inner own values", {el::index("3"), el::lfdNum("4")}, {el::index("5")}, 3, 5, 4},
        {"negative wraps", {el::lfdNum("-1")}, {}, 1, 1, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScriptElement> statements = c.outer;
        // The outer statements go in the root, followed by a block holding a block; the middle
        // block is therefore the root's last child.
        statements.push_back(sc::block({sc::block(c.inner)}));
        ElsterRun run(el::assembler(statements));
        ASSERT_TRUE(run.loaded) << run.errors();
        EXPECT_TRUE(run.run()) << run.errors();
        ElsterElementBlock& root = rootBlock(run);
        auto& middle = dynamic_cast<ElsterElementBlock&>(*root.child(root.childCount() - 1));
        auto& inner = dynamic_cast<ElsterElementBlock&>(*middle.child(0));
        EXPECT_EQ(root.index(), c.outerIndex);
        EXPECT_EQ(middle.index(), c.outerIndex);
        EXPECT_EQ(inner.index(), c.innerIndex);
        EXPECT_EQ(inner.lfdNum(), c.innerLfdNum);
    }
}

TEST(ElsterBlock, ValuesStayForLaterExecutions) {
    ElsterRun run(el::assembler({el::index("7")}));
    ASSERT_TRUE(run.run()) << run.errors();
    ASSERT_TRUE(run.run()) << run.errors();
    // The root keeps index 7 after a second run of the same script.
    EXPECT_EQ(rootBlock(run).index(), 7);
}

TEST(ElsterIndex, ValuesThatAreNoIntEndTheRun) {
    // A string, a fraction and an empty expression are all refused. The ASSIGN after them never
    // runs, so [A] keeps the fixture's 1.
    const std::vector<std::pair<ScriptElement, std::string>> cases = {
        {el::index(quoted("a")), "Fehler: INDEX ist kein INT.\r\n\n"},
        {el::lfdNum("2.5"), "Fehler: LFDNUM ist kein INT.\r\n\n"},
        {el::index(""), "Fehler: INDEX ist kein INT.\r\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        ElsterRun run(el::assembler({c.first, sc::assign("[A] = 9")}));
        ASSERT_TRUE(run.loaded) << run.errors();
        EXPECT_FALSE(run.run());
        EXPECT_EQ(run.errors(), c.second);
        EXPECT_EQ(run.tree.A->get().getInt(), 1);
    }
}

// --- USB ---------------------------------------------------------------------

TEST(ElsterUsb, WrapsTheChildOutputInASubAreaElement) {
    ElsterRun run(el::assembler({el::usb("12", sc::output(quoted("x"))), el::usb("13")}));
    ASSERT_TRUE(run.run()) << run.errors();
    // Each sub area is a line "<Usb nr=...>" with the number zero-padded to five digits, indented
    // by ten spaces and ended with "\n" alone. The child's output comes before the closing line.
    EXPECT_EQ(run.out.str(),
              "          <Usb nr=\"00012\">\nx          </Usb>\n"
              "          <Usb nr=\"00013\">\n          </Usb>\n");
}

TEST(ElsterUsb, NumbersMustAscendWithinTheRange) {
    const std::string notSet = "Fehler: Die USB-Nummer >";
    const std::string sequence = w1252("Die Folge-Untersachbereichsnummer muss größer als die vorherige sein.\r\n");
    const std::string range = "Die Untersachbereichsnummer muss im Bereich von 0 bis 99999 liegen.\r\n";
    // Traces: "7" then "5" is out of sequence. "0" is refused as the first number, because it is
    // not greater than the starting value. "-1" and "100000" fail the range. Each refusal ends
    // with the "konnte nicht gesetzt werden" line. A non-INT expression gets its own message,
    // quoting the expression.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"5", "7"}, ""},
        {{"7", "5"}, sequence + notSet + "5< konnte nicht gesetzt werden.\r\n\n"},
        {{"0"}, sequence + notSet + "0< konnte nicht gesetzt werden.\r\n\n"},
        {{"99999"}, ""},
        {{"100000"}, range + notSet + "100000< konnte nicht gesetzt werden.\r\n\n"},
        {{"-1"}, range + notSet + "-1< konnte nicht gesetzt werden.\r\n\n"},
        {{quoted("1")}, w1252("Fehler: Der Ausdruck für die USB-Nummer muss einen INT ergeben: >\"1\"<\r\n\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.back());
        std::vector<ScriptElement> statements;
        for (const std::string& number : c.first) statements.push_back(el::usb(number));
        ElsterRun run(el::assembler(statements));
        EXPECT_EQ(run.run(), c.second.empty());
        EXPECT_EQ(run.errors(), c.second);
    }
}

TEST(ElsterUsb, RecordFormRefusesSubAreasButUsesUpTheNumber) {
    // The TRY catches the refusal; the same number is then out of sequence.
    ElsterRun run(el::assembler({sc::tryBlock(el::usb("5", sc::output(quoted("x")))),
                                 sc::assign("transferAsXml = ~T"), el::usb("5")}));
    // In record form (run(false)) the USB is refused and its child's "x" is not written. TRY
    // catches that refusal, yet 5 counts as used, so the later USB 5 with transferAsXml true fails
    // as out of sequence.
    EXPECT_FALSE(run.run(false));
    EXPECT_EQ(run.out.str(), "");
    EXPECT_EQ(run.errors(), w1252("Die Folge-Untersachbereichsnummer muss größer als die vorherige sein.\r\n"
                                  "Fehler: Die USB-Nummer >5< konnte nicht gesetzt werden.\r\n\n"));

    // Outside a TRY, the record-form refusal ends the run with a message naming transferAsXml.
    ElsterRun plain(el::assembler({el::usb("5")}));
    EXPECT_FALSE(plain.run(false));
    EXPECT_EQ(plain.errors(),
              w1252("Fehler: Die USB-Nummer kann nur beim Transfer über XML verwendet werden. Bitte prüfen Sie, "
                    "ob folgende Variable auf true gesetzt ist:transferAsXml\r\n\n"));
}

// --- OPENOUTPUT ----------------------------------------------------------------

TEST(ElsterOpenOutput, ChildOutputGoesToTheFileAndLaterOutputToTheRunStream) {
    testkit::TempDir target;
    // The script's texts are Windows-1252; the file system sees UTF-8.
    const std::string path = target.path() + w1252("/Ausgabe-ü.txt");
    ElsterRun run(el::assembler({el::openOutput(quoted(path), sc::block({sc::output(quoted("in der Datei"))})),
                                 sc::output(quoted("danach"))}));
    ASSERT_TRUE(run.run()) << run.errors();
    // The file is read back under the source-encoded name, and only the child's output is in it;
    // "danach" goes to the run's stream.
    EXPECT_EQ(testkit::readFile(target.path() + "/Ausgabe-ü.txt"), "in der Datei");
    EXPECT_EQ(run.out.str(), "danach");
}

TEST(ElsterOpenOutput, ReplacesTheFileContent) {
    testkit::TempDir target;
    const std::string path = target.write("out.txt", "old content that is longer");
    ElsterRun run(el::assembler({el::openOutput(quoted(path), sc::output(quoted("new")))}));
    ASSERT_TRUE(run.run()) << run.errors();
    // The longer old content is gone entirely, not overwritten in part.
    EXPECT_EQ(testkit::readFile(path), "new");
}

TEST(ElsterOpenOutput, RefusalsDoNotRunTheChild) {
    testkit::TempDir target;
    const std::string unwritable = target.path() + "/no/such/folder/out.txt";
    // An unwritable path and a non-string expression are both refused before the child runs, so
    // [A] stays 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {quoted(unwritable), "Fehler: Datei >" + unwritable + w1252("< konnte nicht geöffnet werden.\r\n\n")},
        {"12", "Fehler: OPENOUTPUT ist kein STRING.\r\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ElsterRun run(el::assembler({el::openOutput(c.first, sc::assign("[A] = 9"))}));
        EXPECT_FALSE(run.run());
        EXPECT_EQ(run.errors(), c.second);
        EXPECT_EQ(run.tree.A->get().getInt(), 1);
    }
}

// --- single-instance tables ------------------------------------------------------

TEST(ElsterTables, ASecondInstanceThrowsAndLeavesNoInstanceBehind) {
    struct Case {
        ScriptElement table;
        const char* message;
        std::function<const void*()> instance;
    };
    const std::vector<Case> cases = {
        {el::transferDB({}), "Nur eine Instanz von ElsterElementTransferDB erlaubt",
         [] { return static_cast<const void*>(ElsterElementTransferDB::sm_instance); }},
        {el::bescheidDB({}), "Nur eine Instanz von ElsterElementBescheidDB erlaubt",
         [] { return static_cast<const void*>(ElsterElementBescheidDB::sm_instance); }},
        {el::readRecords(), "Nur eine Instanz von ElsterElementReadRecords erlaubt",
         [] { return static_cast<const void*>(ElsterElementReadRecords::sm_instance); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // One in a function body and one in the root, or both in the root.
        testkit::ScriptAssembler inFunction = el::assembler({c.table});
        testkit::ScriptFunction function;
        function.name = "f";
        function.body = sc::block({c.table});
        inFunction.functions.push_back(function);
        for (const testkit::ScriptAssembler& assembler : {el::assembler({c.table, sc::block({c.table})}), inFunction}) {
            testkit::TempDir dir;
            const std::string path = dir.write("twice.edb", assembler.bytes());
            DMElsterManager manager;
            try {
                // A second instance makes read throw a DMException instead of returning false.
                manager.read(path);
                ADD_FAILURE() << "no exception";
            } catch (const DMException& error) {
                EXPECT_EQ(error.message(), c.message);
            }
            // The instance created first is reset, and the manager keeps no root.
            EXPECT_EQ(c.instance(), nullptr);
            EXPECT_EQ(manager.getRootElement(), nullptr);
        }
        // A script that holds the table once loads, and a second one cannot
        // be loaded beside it.
        ElsterRun first(el::assembler({c.table}));
        EXPECT_TRUE(first.loaded) << first.errors();
        EXPECT_NE(c.instance(), nullptr);
        // Building a second script with the same table throws while the first holds the instance;
        // the first one's instance stays.
        EXPECT_THROW(ElsterRun second(el::assembler({c.table})), DMException);
        EXPECT_NE(c.instance(), nullptr);
        first.manager.clear();
        // clear releases the instance, so another script with the table can be loaded.
        EXPECT_EQ(c.instance(), nullptr);
    }
}

// --- TRANSFER --------------------------------------------------------------------

TEST(ElsterTransfer, AMissingDescriptionIsReportedAndNothingIsWritten) {
    const std::string failed = "Fehler: Transfer eines ELSTER-Datensatzes ist fehlgeschlagen.\r\n\n";
    const el::TransferDescription text{"0100001", 4, 0, 0, "Name", "Anlage", "Feld", 0, 0};
    // Entries pick descriptions by their position in the TRANSFER-DB, counted from 0. With no
    // table, or with entry 1 in a one-entry table, nothing is written and the ASSIGN after the
    // transfer never runs.
    const std::vector<std::pair<std::vector<ScriptElement>, std::string>> cases = {
        {{el::transfer({{quoted("x"), 0}})},
         w1252("Fehler: Es sind keine ELSTER-Datensatzbeschreibungen (TRANSFER-DB) geladen.\r\n") + failed},
        {{el::transferDB({text}), el::transfer({{quoted("x"), 1}})},
         "Fehler: Die ELSTER-Datensatzbeschreibung Nr. 1 ist nicht vorhanden.\r\n" + failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        std::vector<ScriptElement> statements = c.first;
        statements.push_back(sc::assign("[A] = 9"));
        ElsterRun run(el::assembler(statements));
        ASSERT_TRUE(run.loaded) << run.errors();
        EXPECT_FALSE(run.run());
        EXPECT_EQ(run.errors(), c.second);
        EXPECT_EQ(run.out.str(), "");
        EXPECT_EQ(run.tree.A->get().getInt(), 1);
    }
}

TEST(ElsterTransfer, WritesFieldLinesWithTheBlockIndexAndRunningNumber) {
    const el::TransferDescription name{"0100001", 4, 0, 0, "Name", "Anlage", "Feld", 0, 0};
    {
        // The ampersand in the value comes back as "&amp;".
        ElsterRun run(el::assembler({el::transferDB({name}),
                                     sc::block({el::index("2"), el::transfer({{quoted(w1252("Müller & Sohn")), 0}})})}));
        ASSERT_TRUE(run.run(true)) << run.errors();
        // XML form: index as two digits, lfdNr as five, a fixed alias of ten '#' and the line
        // ended with "\r\n".
        EXPECT_EQ(run.out.str(), w1252("          <Feld alias = \"##########\" index = \"02\" lfdNr = \"00001\" "
                                       "nr = \"0100001\" wert = \"Müller &amp; Sohn\"/>\r\n"));
    }
    // One script with a table at a time.

    ElsterRun records(el::assembler({el::transferDB({name}), el::index("2"), el::transfer({{quoted("5000"), 0}})}));
    ASSERT_TRUE(records.run(false)) << records.errors();
    // Record form: number (7) + index "02" (2) + running number (5) + alias (10) + value length
    // "004" (3) + "5000" (4) = 31 characters, with no line end.
    EXPECT_EQ(records.out.str(), "010000102" "00001" "##########" "004" "5000");
    EXPECT_EQ(records.out.str().size(), 31u);
}

TEST(ElsterTransfer, AnInnerTransferAsXmlOfAnotherKindMeansXml) {
    const el::TransferDescription name{"0100001", 4, 0, 0, "Name", "", "", 0, 0};
    // Inside the block, transferAsXml is a STRING, not a bool, and the first transfer writes XML.
    // The outer transfer sees the run's false and writes the record form.
    ElsterRun run(el::assembler({el::transferDB({name}),
                                 sc::block({sc::define(sc::K_STRING, "transferAsXml", quoted("nein")),
                                            el::transfer({{quoted("a"), 0}})}),
                                 el::transfer({{quoted("b"), 0}})}));
    ASSERT_TRUE(run.run(false)) << run.errors();
    EXPECT_EQ(run.out.str(),
              "          <Feld alias = \"##########\" index = \"01\" lfdNr = \"00001\" nr = \"0100001\" wert = \"a\"/>\r\n"
              "0100001" "01" "00001" "##########" "001" "b");
}

TEST(ElsterTransfer, AFailingEntryStopsBeforeTheNextOne) {
    const el::TransferDescription text{"0100001", 4, 0, 0, "Name", "", "", 0, 0};
    const el::TransferDescription unknown{"0200002", 28, 0, 0, "Lohn", "Anlage N", "Bruttoarbeitslohn", 6, 0};
    // "eins" is written, "zwei" fails, and neither "drei" nor the ASSIGN runs.
    ElsterRun run(el::assembler({el::transferDB({text, unknown}),
                                 el::transfer({{quoted("eins"), 0}, {quoted("zwei"), 1}, {quoted("drei"), 0}}),
                                 sc::assign("[A] = 9")}));
    EXPECT_FALSE(run.run(false));
    EXPECT_EQ(run.out.str(), "0100001" "01" "00001" "##########" "004" "eins");
    EXPECT_EQ(run.errors(),
              "Fehler: Unbekannter ELSTER-Datensatztyp.\r\n"
              "Formular: >Anlage N< Feld: >Bruttoarbeitslohn< Zeile: 6 Datensatz: 0200002 (Lohn)\r\n"
              "Fehler: Transfer eines ELSTER-Datensatzes ist fehlgeschlagen.\r\n\n");
    EXPECT_EQ(run.tree.A->get().getInt(), 1);
}

TEST(ElsterTransfer, SubAreasAndOutputFilesEncloseTheRecords) {
    testkit::TempDir target;
    const std::string path = target.file("usb.xml");
    const el::TransferDescription name{"0100001", 4, 0, 0, "Name", "", "", 0, 0};
    const std::string line =
        "          <Feld alias = \"##########\" index = \"01\" lfdNr = \"00001\" nr = \"0100001\" wert = \"x\"/>\r\n";
    ElsterRun run(el::assembler({el::transferDB({name}),
                                 el::openOutput(quoted(path), el::usb("12", el::transfer({{quoted("x"), 0}}))),
                                 el::transfer({{quoted("x"), 0}})}));
    ASSERT_TRUE(run.run(true)) << run.errors();
    // Inside OPENOUTPUT the sub area and its field line go to the file. The transfer after it
    // writes the same line to the run's stream.
    EXPECT_EQ(testkit::readFile(path), "          <Usb nr=\"00012\">\n" + line + "          </Usb>\n");
    EXPECT_EQ(run.out.str(), line);
}

TEST(ElsterTransfer, TheContextNamesFieldsByTheirElsterNumber) {
    ElsterRun run(el::assembler({el::transferDB({{"0100001", 4, 0, 0, "Name", "", "", 0, 0},
                                                 {"0100002", 4, 0, 0, "", "", "", 0, 0}})}));
    ASSERT_TRUE(run.loaded) << run.errors();
    // A context built over the loaded file context finds names through the TRANSFER-DB: "Name", ""
    // for a description without a name, and "" for a number not in the table.
    DMElsterContext context(run.in, run.out, run.tree.context, run.manager.getFileContext(), nullptr);
    EXPECT_EQ(context.translateIDToName("0100001"), "Name");
    EXPECT_EQ(context.translateIDToName("0100002"), "");
    EXPECT_EQ(context.translateIDToName("0100003"), "");
}

// --- assessment read-back ------------------------------------------------------------

namespace {

struct AssessmentRecord {
    std::string number;
    std::string value;
};

// One block of assessment data: the 111-character header and its records.
std::string assessmentBlock(const std::string& lfdNum, const std::vector<AssessmentRecord>& records,
                            const std::string& count = "") {
    // Header layout: "D" + 67 spaces + five-character running number + 26 spaces + six-digit count
    // + 4 spaces + "\r\n" = 111. The count argument overrides the real count, for headers that
    // announce the wrong number.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06zu", records.size());
    std::string block = "D" + std::string(67, ' ') + lfdNum + std::string(26, ' ') +
                        (count.empty() ? std::string(digits) : count) + std::string(4, ' ') + "\r\n";
    for (const AssessmentRecord& record : records) {
        // Each record is its number padded to 10, 16 spaces, three-digit value length and the
        // value. A second length-prefixed text, always "004Text", follows before "\r\n".
        std::snprintf(digits, sizeof digits, "%03zu", record.value.size());
        std::string number = record.number;
        number.resize(10, ' ');
        block += number + std::string(16, ' ') + digits + record.value + "004Text" + "\r\n";
    }
    return block;
}

// "500" has text repeat 3, so it also serves 501 and 502. "betrag" has precision 2, so "123456"
// reads as 1234.56.
const std::vector<el::BescheidDescription> kDescriptions = {
    {"0000100", "name", 4, 0, 0},
    {"0000200", "betrag", 7, 2, 0},
    {"0000300", "anzahl", 2, 0, 0},
    {"500", "liste", 8, 0, 3},
};

}  // namespace

TEST(ElsterBescheid, ASelectedRecordShowsItsValuesBesideTheScriptVariables) {
    // Block "00000" counts as running number 1, and block "00002" fills table 2.
    const std::string input = assessmentBlock("00000", {{"0000100", "Erster"}, {"0000200", "123456"},
                                                        {"0000100", "Zweiter"}, {"501", "000042Text"}}) +
                              assessmentBlock("00002", {{"0000100", "Lauf zwei"}});
    // The script defines its own "name" and "x" before reading. Selection 1 must show the table's
    // values first, and fall back to script variables for names not in the table.
    ElsterRun run(el::assembler({el::bescheidDB(kDescriptions), sc::define(sc::K_STRING, "name", quoted("aussen")),
                                 sc::define(sc::K_INT, "x", "7"), el::readRecords(),
                                 el::bescheidDatensatz("1", sc::block({sc::output("name"), sc::output("\"|\""),
                                                                       sc::output("betrag"), sc::output("\"|\""),
                                                                       sc::output("x"), sc::output("\"|\""),
                                                                       sc::output("liste")})),
                                 sc::output("\"|\""), el::bescheidDatensatz("2", sc::output("name")),
                                 sc::output("\"|\""), el::bescheidDatensatz("3", sc::output("name")),
                                 sc::output("\"|\""), sc::output("name")}),
                  input);
    ASSERT_TRUE(run.run()) << run.errors();
    const std::string out = run.out.str();
    // "Erster", because the first value of a name wins over "Zweiter" and over the script's
    // "aussen". Then betrag at precision 2, and x = 7 from the script. The list's printed form, in
    // the middle, is not checked.
    const std::string head = "Erster|1234.56c|7|";
    // Selection 2 shows the second block's name. Selection 3 has no table and falls back to
    // "aussen", and so does the output after all selections.
    const std::string tail = "|Lauf zwei|aussen|aussen";
    EXPECT_EQ(out.substr(0, head.size()), head);
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    // 501 is served by the description of 500 (text repeat 3): a pair of
    // the leading number and the text from the seventh character on.
    const DataType list = ElsterElementReadRecords::sm_instance->table(1)->get("liste");
    ASSERT_EQ(list.getType(), DataType::CONTAINER);
    ASSERT_EQ(list.size(), 1);
    const DataType pair = list.getContainer().getConstRef(1);
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(pair.getContainer().getConstRef(1).getInt(), 42);
    EXPECT_EQ(pair.getContainer().getConstRef(2).getString(), "Text");
}

TEST(ElsterBescheid, ValuesOfTheSelectedTableAndItsLinks) {
    ElsterRun run(el::assembler({el::bescheidDB(kDescriptions), el::readRecords(),
                                 el::bescheidDatensatz("1", sc::block({sc::assign("[S] = name"),
                                                                       sc::assign("[A] = anzahl")}))}),
                  assessmentBlock("00001", {{"0000100", "Wert"}, {"0000300", "42"}}));
    ASSERT_TRUE(run.run()) << run.errors();
    // Values from the selected table can be assigned to script variables.
    EXPECT_EQ(run.tree.S->get().getString(), "Wert");
    EXPECT_EQ(run.tree.A->get().getInt(), 42);
    // The table is linked only while the child runs.
    ASSERT_NE(ElsterElementReadRecords::sm_instance, nullptr);
    DMIVariable* table = ElsterElementReadRecords::sm_instance->table(1);
    ASSERT_NE(table, nullptr);
    // After the run the table has no link to the script's variables.
    EXPECT_EQ(table->getGlobalVar(), nullptr);
    EXPECT_EQ(table->get("name").getString(), "Wert");
}

TEST(ElsterBescheid, NestedSelectionsOfOneTableFindUnknownNamesWithoutCircling) {
    // The same table selected inside itself: "name" comes from the table, "x" from the script, and
    // the unknown name must end its lookup instead of passing between the two selections forever.
    ElsterRun run(el::assembler({el::bescheidDB(kDescriptions), sc::define(sc::K_INT, "x", "7"), el::readRecords(),
                                 el::bescheidDatensatz(
                                     "1", el::bescheidDatensatz("1", sc::block({sc::output("name"), sc::output("x"),
                                                                                sc::output("unbekannt")})))}),
                  assessmentBlock("00001", {{"0000100", "Wert"}}));
    ASSERT_TRUE(run.run()) << run.errors();
    // Only "Wert7" is checked; the unknown name's output is not.
    EXPECT_EQ(run.out.str().substr(0, 5), "Wert7");
}

TEST(ElsterBescheid, SelectionWithoutReaderOrWithANonIntSelectsNoTable) {
    // Without READ-RECORDS there is no table to select, so the child runs and sees the script's
    // "aussen".
    ElsterRun noReader(el::assembler({sc::define(sc::K_STRING, "name", quoted("aussen")),
                                      el::bescheidDatensatz("1", sc::output("name"))}));
    ASSERT_TRUE(noReader.run()) << noReader.errors();
    EXPECT_EQ(noReader.out.str(), "aussen");

    // A non-INT selection is refused before the child runs, so nothing is output.
    ElsterRun notInt(el::assembler({el::readRecords(), el::bescheidDatensatz(quoted("1"), sc::output("1"))}));
    EXPECT_FALSE(notInt.run());
    EXPECT_EQ(notInt.errors(), "Fehler: BESCHEID_DATENSATZ liefert keinen INT.\r\n\n");
    EXPECT_EQ(notInt.out.str(), "");
}

TEST(ElsterBescheid, BadInputEndsTheRunWithAMessage) {
    const std::string unreadable =
        w1252("Fehler: Die Bescheid-Rückübermittlungs-Datensätze konnten nicht gelesen werden.\r\n\n");
    const auto tooLarge = [](const std::string& value) {
        return "Fehler: Der Wert >" + value + w1252("< ist für den Datentyp im Bescheid zu groß.\r\n");
    };
    struct Case {
        const char* name;
        bool withDescriptions;
        std::string input;
        std::string errors;
    };
    // An empty stream succeeds with or without descriptions. Data without descriptions fails with
    // two messages. Header faults give one message. Values too large for "betrag" or "anzahl" give
    // the refusal and then the unreadable message.
    const std::vector<Case> cases = {
        {"empty stream", true, "", ""},
        {"no descriptions", false, assessmentBlock("00001", {{"0000100", "x"}}),
         w1252("Fehler: Es sind keine Bescheid-Datensatzbeschreibungen (BESCHEID-DB) geladen.\r\n") +
             w1252("Fehler: Die Bescheid-Rückübermittlungs-Datensätze konnten nicht gelesen werden.\r\n\n")},
        {"no descriptions, nothing to name", false, "", ""},
        {"not a D", true, "X" + assessmentBlock("00001", {{"0000100", "x"}}).substr(1),
         w1252("Fehler: Kein gültiger Bescheiddatensatz\r\n\n")},
        {"running number 4", true, assessmentBlock("00004", {{"0000100", "x"}}),
         w1252("Fehler: Die laufende Nummer der Bescheid-Rückübermittlung ist ungültig.\r\n\n")},
        {"record count 0", true, assessmentBlock("00001", {}, "000000"),
         w1252("Fehler: Die Anzahl der Bescheid-Rückübermittlungs-Datensätze ist ungültig.\r\n\n")},
        {"record count 1001", true, assessmentBlock("00001", {}, "001001"),
         w1252("Fehler: Die Anzahl der Bescheid-Rückübermittlungs-Datensätze ist ungültig.\r\n\n")},
        {"huge amount", true, assessmentBlock("00001", {{"0000200", std::string(400, '9')}}),
         tooLarge(std::string(400, '9')) + unreadable},
        {"huge integer", true, assessmentBlock("00001", {{"0000300", "99999999999"}}),
         tooLarge("99999999999") + unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScriptElement> statements;
        if (c.withDescriptions) statements.push_back(el::bescheidDB(kDescriptions));
        statements.push_back(el::readRecords());
        ElsterRun run(el::assembler(statements), c.input);
        EXPECT_EQ(run.run(), c.errors.empty());
        EXPECT_EQ(run.errors(), c.errors);
    }
}

TEST(ElsterBescheid, EveryCutOfAStreamEndsWithoutHarm) {
    const std::string input = assessmentBlock("00001", {{"0000100", "Wert"}, {"500", "000042Text"}}) +
                              assessmentBlock("00002", {{"0000200", "12,5"}});
    // Two characters into "Wert": the cut keeps "We".
    const std::size_t insideValue = input.find("Wert") + 2;
    // Every cut from 1 to one short of the whole stream; a length of 0 would be the empty stream
    // that succeeds.
    for (std::size_t length = 1; length < input.size(); ++length) {
        SCOPED_TRACE(length);
        ElsterRun run(el::assembler({el::bescheidDB(kDescriptions), el::readRecords()}), input.substr(0, length));
        const bool done = run.run();
        // A success carries no message, a failure always one.
        EXPECT_EQ(done, run.errors().empty()) << run.errors();
        // A cut before a block's "D" ends the data after a complete block;
        // a cut header or value is never taken.
        if (input.compare(length, 1, "D") == 0) {
            EXPECT_TRUE(done);
        }
        // Until all of "Wert" is present, the first block cannot be complete.
        if (length < input.find("Wert") + 4) {
            EXPECT_FALSE(done);
        }
    }
    ElsterRun cut(el::assembler({el::bescheidDB(kDescriptions), el::readRecords()}), input.substr(0, insideValue));
    EXPECT_FALSE(cut.run());
    // A value cut short is reported with the unreadable-records message alone.
    EXPECT_EQ(cut.errors(), w1252("Fehler: Die Bescheid-Rückübermittlungs-Datensätze konnten nicht gelesen werden.\r\n\n"));
}
