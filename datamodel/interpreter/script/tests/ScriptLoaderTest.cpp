// Reading compiled script files: header and file errors, the debug field,
// required and optional children, and damaged files of every kind.

#include "datamodel/interpreter/script/DMScriptFunctionContainer.h"
#include "datamodel/interpreter/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

using testkit::ScriptAssembler;
using testkit::ScriptElement;
namespace sc = testkit::script;
using scripttest::program;
using scripttest::Script;

namespace {

// A script that uses every base statement with children.
ScriptAssembler richProgram() {
    // Besides the statements, the function "twice" gives the file a function record, so the
    // debug-field and truncation tests cover function reading too.
    ScriptAssembler assembler = program({
        sc::define(sc::K_INT, "i", "0"),
        sc::whileLoop("i < 2", sc::block({sc::assign("i = i + 1")})),
        sc::ifElse("i == 2", sc::assign("[A] = 7"), sc::assign("[A] = 8")),
        sc::forRange(sc::K_INT, "k", "1", "2", sc::block({sc::assign("[B] = k")})),
        sc::switchCase("i", {{"1", ScriptElement::none()}, {"2", sc::assign("[B] = 5")}}, sc::block()),
        sc::select("T", {{"~F", "A"}}, sc::selectNum("2", sc::del("F"))),
        sc::tryBlock(sc::block({sc::error("\"x\"")})),
    });
    testkit::ScriptFunction function;
    function.name = "twice";
    function.params = {{"a", 0}};
    function.body = sc::block({sc::ret("a * 2")});
    assembler.functions.push_back(function);
    return assembler;
}

}  // namespace

// read fails, and the message shows the path with the file name lower-cased; it is the only error
// text.
TEST(ScriptLoader, MissingFileIsReportedAloneWithItsLowerCaseName) {
    testkit::TempDir dir;
    scripttest::TestFactory factory;
    DMScriptFileContext fileContext(dir.path() + "/Missing.TST", factory);
    EXPECT_FALSE(fileContext.read());
    EXPECT_EQ(fileContext.errorMsg(), "Datei >" + dir.path() + "/missing.tst< ist nicht lesbar.\r\n");
}

// The file is written as "mixed.tst" but opened under a mixed-case name, so read only succeeds if
// the name is lower-cased before opening.
TEST(ScriptLoader, MixedCaseNameOpensTheLowerCaseFile) {
    Script script(program({}), "mixed.tst");
    scripttest::TestFactory factory;
    DMScriptFileContext fileContext(script.dir.path() + "/MiXeD.TsT", factory);
    EXPECT_TRUE(fileContext.read()) << fileContext.errorMsg();
}

// Both header faults add a line after the common header-failure line. A base version of 514
// against the expected 515 is shown as 5.14 and 5.15, and a wrong magic is reported as a wrong
// file type.
TEST(ScriptLoader, HeaderErrorsNameTheirCause) {
    struct Case {
        const char* what;
        std::string magic;
        std::uint16_t baseVersion;
        std::string expected;
    } cases[] = {
        {"base version 514", "QMORTEST", 514,
         "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\n"
         "Fehler: Falsche Header-Basisversion.\r\nErwartete Version:5.15  aktuelle Version:5.14\r\n"},
        {"wrong magic", "QMORXXXX", 515,
         "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\nFalscher Dateityp.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh empty program and changes only the header fields.
        ScriptAssembler assembler = program({});
        assembler.magic = c.magic;
        assembler.baseVersion = c.baseVersion;
        Script script(assembler);
        EXPECT_FALSE(script.loaded);
        EXPECT_EQ(script.errors(), c.expected);
    }
}

TEST(ScriptLoader, DebugFieldAddsFourBytesToEachElementRecordOnly) {
    ScriptAssembler plain = richProgram();
    ScriptAssembler debug = richProgram();
    debug.debugFlag = 1;
    // Elements present in the rich program (absent children excluded):
    // the function body and its RETURN; root, define, while, its block and
    // assign, if, two assigns, for, its block and assign, switch, its
    // assign, the default block, select, selectnum, delete, try, its block
    // and error. The function record itself has no debug field.
    const std::size_t elements = 22;
    // Only element records grow: 22 of them by four bytes each make the debug file 88 bytes
    // longer, and the function record itself stays the same size.
    EXPECT_EQ(debug.bytes().size(), plain.bytes().size() + 4 * elements);

    Script withDebug(debug);
    ASSERT_TRUE(withDebug.loaded) << withDebug.errors();
    ASSERT_NE(withDebug.root, nullptr) << withDebug.errors();
    // The debug records must still build a tree that runs like the plain one: the IF takes the
    // branch that sets A to 7.
    EXPECT_EQ(withDebug.run(), 0) << withDebug.errors();
    EXPECT_EQ(withDebug.tree.A->get().getInt(), 7);
    EXPECT_NE(withDebug.fileContext->getScriptDefinedFunction("twice"), nullptr);

    // The same records read without the flag do not make sense.
    std::string bytes = debug.bytes();
    // The byte five past the magic, offset 13 here, is the one the test clears to drop the flag;
    // the loader then reads the debug fields as element data, and no root is built.
    bytes[std::string("QMORTEST").size() + 1 + 4] = 0;
    Script misread(bytes, "misread.tst");
    EXPECT_EQ(misread.root, nullptr);
}

// Each of these files reads without error, but create builds no root and records one message
// naming the element and the type of the child it could not build.
TEST(ScriptLoader, MissingRequiredChildMakesTheFileUnreadable) {
    struct Case {
        const char* what;
        ScriptElement element;
        std::string message;
    } cases[] = {
        {"WHILE without body", sc::whileLoop("~T", ScriptElement::none()),
         "Fehler: Dem Element >WHILE< fehlt ein Unterelement (Typ 0).\r\n"},
        {"IF without then", sc::ifElse("~T", ScriptElement::none()),
         "Fehler: Dem Element >IF ELSE< fehlt ein Unterelement (Typ 0).\r\n"},
        {"else flag without else", ScriptElement(sc::IFELSE).text("~T").child(sc::block()).u8(1).u8(0),
         "Fehler: Dem Element >IF ELSE< fehlt ein Unterelement (Typ 0).\r\n"},
        {"TRY without body", sc::tryBlock(ScriptElement::none()),
         "Fehler: Dem Element >TRY< fehlt ein Unterelement (Typ 0).\r\n"},
        {"unknown type in a block", sc::block({ScriptElement(99)}),
         "Fehler: Dem Element >Block< fehlt ein Unterelement (Typ 99).\r\n"},
        {"FOR mode 3", ScriptElement(sc::FOR).u8(3).u8(2).text("i").text("1").text("2").child(sc::block()),
         "Fehler: Undefinierter FOR-Typ\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script(program({c.element}));
        EXPECT_TRUE(script.loaded);
        EXPECT_EQ(script.root, nullptr);
        EXPECT_EQ(script.errors(), c.message);
    }
}

// Case bodies and the default may be absent: the root is still built, it runs with result 0, and
// no errors are recorded.
TEST(ScriptLoader, SwitchCaseBodiesAndDefaultMayBeAbsent) {
    Script script(program({sc::switchCase("1", {{"1", ScriptElement::none()}, {"2", ScriptElement::none()}})}));
    ASSERT_NE(script.root, nullptr) << script.errors();
    EXPECT_EQ(script.run(), 0);
    EXPECT_EQ(script.errors(), "");
}

// Every prefix of the rich file, from empty up to one byte short, must fail either at read or at
// create, and must always leave an error message.
TEST(ScriptLoader, EveryTruncationFailsWithAMessage) {
    const std::string bytes = richProgram().bytes();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Script script(bytes.substr(0, length), "cut.tst");
        EXPECT_TRUE(!script.loaded || script.root == nullptr);
        EXPECT_NE(script.errors(), "");
    }
}

// Each count of 65535 claims more entries than the file holds; the loader must stop with a
// read-failure message instead of building a root.
TEST(ScriptLoader, CountsBeyondTheFileFailWithoutReadingOn) {
    struct Case {
        const char* what;
        ScriptElement element;
    } cases[] = {
        {"block", ScriptElement(sc::BLOCK).u16(65535)},
        {"select", ScriptElement(sc::SELECT).u16(0).u16(65535)},
        {"switch", ScriptElement(sc::SWITCH_CASE).text("1").u16(65535)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script(program({c.element}));
        EXPECT_EQ(script.root, nullptr);
        EXPECT_NE(script.errors().find("konnte nicht gelesen werden."), std::string::npos) << script.errors();
    }
}

TEST(ScriptLoader, DeepNestingIsRefused) {
    ScriptElement element = sc::block();
    // The chain is kMaxElementDepth + 10 blocks deep, so the loader has to refuse it with the
    // nesting message.
    for (int i = 0; i < DMScriptFileContext::kMaxElementDepth + 10; ++i) element = sc::block({element});
    ScriptAssembler assembler;
    assembler.root = element;
    Script script(assembler);
    EXPECT_EQ(script.root, nullptr);
    EXPECT_NE(script.errors().find("Fehler: Die Elemente sind zu tief verschachtelt.\r\n"), std::string::npos);
}

// The pointers are only stored and compared, never used as functions.
TEST(ScriptLoader, FunctionRegistryKeepsTheFirstEntryOfAName) {
    DMScriptFunctionContainer registry;
    auto* first = reinterpret_cast<DMScriptFunctionInterface*>(0x10);
    auto* second = reinterpret_cast<DMScriptFunctionInterface*>(0x20);
    EXPECT_TRUE(registry.registerFunction("f", first));
    // A second registration under the same name is refused and the first entry is kept.
    EXPECT_FALSE(registry.registerFunction("f", second));
    EXPECT_EQ(registry.getFunc("f"), first);
    // Lookup is case-sensitive: "F" does not find "f".
    EXPECT_EQ(registry.getFunc("F"), nullptr);
    EXPECT_TRUE(registry.unregisterFunction("f"));
    // Unregistering succeeds once; a second attempt for the same name returns false.
    EXPECT_FALSE(registry.unregisterFunction("f"));
    EXPECT_EQ(registry.getFunc("f"), nullptr);
}
