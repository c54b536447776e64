// The ELSTER manager (loading, the variables of a run, the error text) and
// the ELSTER context (output file and sub-area numbers).

#include "datamodel/interpreter/elster/DMElsterContext.h"
#include "datamodel/interpreter/elster/DMElsterFileContext.h"
#include "datamodel/interpreter/elster/tests/ElsterTestSupport.h"
#include "services/Encoding.h"
#include "testkit/ScriptAssemblerStatements.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using elstertest::ElsterRun;
using testkit::ScriptElement;
namespace sc = testkit::script;
namespace el = testkit::elster;

TEST(ElsterManagerRead, RefusedFilesLeaveNothingToRun) {
    // Each rejected file leaves the manager without a script, and a later run reports only this
    // text, replacing the read error.
    const std::string noObjects = w1252("Fehler: Keine ELSTER-Objektbeschreibungen verfügbar.\n");
    testkit::ScriptAssembler version272 = el::assembler();
    version272.version = 272;
    testkit::ScriptAssembler whileRoot = el::assembler();
    // A root that is a WHILE loop (condition ~F) instead of a block is refused.
    whileRoot.root = sc::whileLoop("~F", sc::block());
    testkit::ScriptAssembler wrongMagic = el::assembler();
    // Any magic other than the one the reader expects is refused as the wrong file type.
    wrongMagic.magic = "QMORCNB05";
    struct Case {
        const char* name;
        testkit::ScriptAssembler assembler;
        std::string readError;
    };
    const std::vector<Case> cases = {
        {"version 272", version272, "Fehler beim Lesen der ELSTER-Datei: Falsche Versionsnummer.\n"},
        {"root is a WHILE", whileRoot,
         "Fehler beim Lesen der ELSTER-Objektbeschreibungen: Basisobjekt hat falschen Typ.\n"},
        {"convert-script magic", wrongMagic,
         "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\nFalscher Dateityp.\r\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElsterRun run(c.assembler);
        EXPECT_FALSE(run.loaded);
        EXPECT_EQ(run.errors(), c.readError);
        EXPECT_FALSE(run.run());
        // errors() after run() holds only the run's message; the read error is gone.
        EXPECT_EQ(run.errors(), noObjects);
    }
}

TEST(ElsterManagerRead, AMissingFileIsNamed) {
    testkit::TempDir dir;
    const std::string path = dir.file("fehlt.edb");
    DMElsterManager manager;
    EXPECT_FALSE(manager.read(path));
    // The message names the path and ends with "\r\n\n", and no file context is left behind.
    EXPECT_EQ(manager.m_errorMsg, "Datei >" + path + "< ist nicht lesbar.\r\n\n");
    EXPECT_EQ(manager.getFileContext(), nullptr);
}

TEST(ElsterManagerRead, ANewReadReplacesTheScriptAndItsErrors) {
    testkit::TempDir dir;
    testkit::ScriptAssembler broken = el::assembler();
    broken.version = 272;
    DMElsterManager manager;
    EXPECT_FALSE(manager.read(dir.write("broken.edb", broken.bytes())));
    // A successful read after a failed one replaces the script and empties the error text.
    ASSERT_TRUE(manager.read(dir.write("good.edb", el::assembler({sc::output("1")}).bytes())));
    EXPECT_EQ(manager.m_errorMsg, "");
    interptest::Tree tree;
    // execute needs the context's root set before it runs.
    tree.context.m_root = tree.root.get();
    std::istringstream in;
    std::ostringstream out;
    EXPECT_TRUE(manager.execute(in, out, tree.context, true));
    EXPECT_EQ(out.str(), "1");
}

TEST(ElsterManagerExecute, TheRunSeesTheOutputFormAndTheParameters) {
    // transferAsXml and param are seen by the script as variables: the first follows run's
    // argument, the second the parameters set beforehand.
    ElsterRun run(el::assembler({sc::ifElse("transferAsXml", sc::output("\"xml\""), sc::output("\"eds\"")),
                                 sc::output("param")}));
    ASSERT_TRUE(run.loaded) << run.errors();
    ASSERT_TRUE(run.manager.setScriptParameters(DataType(42)));
    EXPECT_TRUE(run.run(true));
    // The root block's variables end with its run: the parameter is gone.
    EXPECT_TRUE(run.run(false));
    // Trace: "xml" + "42" from the first run, then "eds" and the default value's text, because the
    // parameter ended with the first run.
    EXPECT_EQ(run.out.str(), "xml42eds" + DataType().asString(false, 2));
}

TEST(ElsterManagerExecute, ErrorsOfTheRunEndWithALineFeed) {
    ElsterRun run(el::assembler({sc::error("\"erster\""), sc::output("1")}));
    EXPECT_FALSE(run.run());
    // ERROR ends the run before output("1"); its text gets "\r\n" and the manager adds "\n".
    EXPECT_EQ(run.errors(), "erster\r\n\n");
    EXPECT_EQ(run.out.str(), "");

    ElsterRun index(el::assembler({el::index("\"a\"")}));
    EXPECT_FALSE(index.run());
    EXPECT_EQ(index.errors(), "Fehler: INDEX ist kein INT.\r\n\n");
}

TEST(ElsterManagerExecute, AFailedRunKeepsWhatItWroteToTheOutputFile) {
    testkit::TempDir target;
    const std::string path = target.file("rest.txt");
    // ERROR inside OPENOUTPUT: the file is closed with what was written.
    ElsterRun run(el::assembler({el::openOutput("\"" + path + "\"", sc::block({sc::output("1"), sc::error("\"x\"")}))}));
    EXPECT_FALSE(run.run());
    // The "1" written before ERROR is in the file, because the file is closed with its content
    // when the run fails.
    EXPECT_EQ(testkit::readFile(path), "1");
}

// --- context -----------------------------------------------------------------------

namespace {
// The file context points to a path that does not exist, and the context is built over the
// fixture's streams, so output files and sub-area numbers can be tested without a script.
struct ElsterContextTest : ::testing::Test {
    ElsterContextTest() { tree.context.m_root = tree.root.get(); }
    interptest::Tree tree;
    std::istringstream in;
    std::ostringstream out;
    DMElsterFileContext fileContext{"/nonexistent/none.edb"};
    DMElsterContext context{in, out, tree.context, &fileContext, nullptr};
};
}  // namespace

TEST_F(ElsterContextTest, SubAreaNumbersAscend) {
    const std::string sequence = w1252("Die Folge-Untersachbereichsnummer muss größer als die vorherige sein.\r\n");
    const std::string range = "Die Untersachbereichsnummer muss im Bereich von 0 bis 99999 liegen.\r\n";
    // Trace: 0 is refused as not greater than the previous number. 5 and 7 pass. A second 7 and
    // then 5 are refused. 100000 and 4294967295 are outside 0 to 99999. 99999 passes.
    const std::vector<std::tuple<std::uint32_t, bool, std::string>> steps = {
        {0, false, sequence}, {5, true, ""}, {7, true, ""}, {7, false, sequence},
        {5, false, sequence}, {100000, false, range}, {4294967295u, false, range}, {99999, true, ""}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::get<0>(step));
        // Emptied before each step so that every expectation sees only that step's message.
        fileContext.errorMsg().clear();
        EXPECT_EQ(context.setUSB(std::get<0>(step)), std::get<1>(step));
        EXPECT_EQ(fileContext.errorMsg(), std::get<2>(step));
    }
    EXPECT_EQ(context.lastUSB(), 99999u);
    // Five refusals: 0, 7, 5, 100000 and 4294967295. Refused numbers do not change the last
    // accepted one.
    EXPECT_EQ(context.errorCount(), 5);
}

TEST_F(ElsterContextTest, OutputFileTakesTheOutputWhileItIsOpen) {
    testkit::TempDir target;
    // Closing with no output file open returns false.
    EXPECT_FALSE(context.closeOFStream());
    // The name is given in Windows-1252 and the file appears under the source's encoding of "ä",
    // as the read at the end shows.
    ASSERT_TRUE(context.openOFStream(target.path() + w1252("/Datei-ä.txt")));
    context.getOutStream() << "Datei";
    // A second open closes the first file.
    ASSERT_TRUE(context.openOFStream(target.path() + "/zweite.txt"));
    context.getOutStream() << "zweite";
    EXPECT_TRUE(context.closeOFStream());
    // After closing, output goes back to the run's stream again.
    context.getOutStream() << "Lauf";
    EXPECT_EQ(testkit::readFile(target.path() + "/Datei-ä.txt"), "Datei");
    EXPECT_EQ(testkit::readFile(target.path() + "/zweite.txt"), "zweite");
    EXPECT_EQ(out.str(), "Lauf");
}

TEST_F(ElsterContextTest, AFailedOpenStaysTheOutputUntilClosed) {
    // The failed open still counts as an open output file: writes go to a failed stream until
    // closeOFStream, which returns true and restores the run's stream.
    EXPECT_FALSE(context.openOFStream("/nonexistent/folder/out.txt"));
    EXPECT_TRUE(context.hasOutputFile());
    EXPECT_TRUE(context.getOutStream().fail());
    EXPECT_TRUE(context.closeOFStream());
    EXPECT_FALSE(context.getOutStream().fail());
}

// Without a TRANSFER-DB, any ELSTER number names as "".
TEST_F(ElsterContextTest, NamesWithoutTransferTableAreEmpty) { EXPECT_EQ(context.translateIDToName("0100001"), ""); }
