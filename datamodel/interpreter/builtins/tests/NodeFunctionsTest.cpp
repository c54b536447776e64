// Built-ins for values, variables, nodes, meta data, files, folders, ini
// files and the environment, evaluated through the interpreter over the
// small test tree.

#include "FunctionTestFixture.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "services/DMDate.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <string>
#include <vector>

namespace {

using Case = interptest::FunctionCase;

using NodeFunctions = interptest::FunctionTest;

// Each case pairs a text with its expected value, and DataType() stands for a text that gives no
// value. Here default and substNull give back their argument or the fallback, valid is false once
// any argument is undefined, and localVar binds a name only inside its third argument.
TEST_F(NodeFunctions, ValuesAndVariables) {
    // empty reads its first argument as a set of characters that count as empty only when it is
    // text. So empty(" 0", zeros, blanks) is true, while empty(0, blanks) is false because three
    // spaces are then plain text.
    vars.defineValue("blanks", DataType("   "));
    vars.defineValue("zeros", DataType(" 0 0"));
    expectAll({
        {"default(1 < 2)", DataType(true)},
        {"default(\"a\", 1)", DataType()},  // surplus argument
        {"valid(1, \"a\", [A])", DataType(true)},
        {"valid(1, undefinedName, 2)", DataType(false)},
        {"valid(0d)", DataType(false)},  // the empty date is not valid
        {"isDefault(0)", DataType(true)},
        {"isDefault(\"\")", DataType(true)},
        {"isDefault(0.00c)", DataType(true)},
        {"isDefault(1)", DataType(false)},
        {"isDefault(undefinedName)", DataType(false)},
        {"substNull(0, 5)", DataType(5)},
        {"substNull(\"a\", 5)", DataType("a")},
        {"substNull(undefinedName)", DataType("")},
        {"substNull(undefinedName, 1 + 1)", DataType(2)},
        {"empty(\" \", blanks, \"\")", DataType(true)},
        {"empty(\" \", \" x\")", DataType(false)},
        {"empty(\" 0\", zeros, blanks)", DataType(true)},
        {"empty(\" 0\", 0, 0.00c)", DataType(true)},
        {"empty(\" 0\", 1)", DataType(false)},
        {"empty(0, \"\")", DataType(true)},
        {"empty(0, blanks)", DataType(false)},  // without a set blanks are text
        {"empty(1, 0)", DataType(false)},
        {"empty(undefinedName)", DataType(false)},
        {"localVar(i, 2, i * 3)", DataType(6)},
        {"localVar(i, 2, i * 3) + i", DataType()},  // gone behind the call
        {"localVar(s, \"a\", localVar(t, \"b\", s + t))", DataType("ab")},
        {"localVar(blanks, 1, blanks + 1)", DataType(2)},  // shadows the outer one
        {"localVar(\"i\", 2, 3)", DataType()},
        // An exception inside the expression gives INVALID; the rest of
        // the text goes on behind the call.
        {"substNull(localVar(i, 2, {a = i}.b), 7)", DataType(7)},
    });
    // localVar leaves nothing behind. i is undefined after all cases, and the outer blanks still
    // holds its three spaces although one case shadowed it with 1.
    EXPECT_EQ(vars.isDefined("i"), 0);
    EXPECT_TRUE(vars.get("blanks") == DataType("   "));
}

// Each text is decided before its last argument [A]: valid stops at undefinedName, substNull at
// the non-default "a", empty(1, …) at a first argument that is no set, and empty(" ", "x", …) at
// "x", which holds a character outside the set. So node A must show no reads at all.
TEST_F(NodeFunctions, SkippedArgumentsAreNotRead) {
    const char* const texts[] = {
        "valid(1, undefinedName, [A])",
        "substNull(\"a\", [A])",
        "empty(1, [A])",
        "empty(\" \", \"x\", [A])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The read counter is reset for each text, so a read by an earlier text cannot be counted
        // against this one.
        tree.A->m_reads = 0;
        EXPECT_TRUE(eval(text).valid());
        EXPECT_EQ(tree.A->m_reads, 0);
    }
    // Skipping the argument must not change valid's answer, which stays false rather than merely
    // being some valid value.
    EXPECT_TRUE(eval("valid(1, undefinedName, [A])") == DataType(false));
}

// path is a variable whose text is a node path. getNodeValue(path) follows it through the test
// tree and gives 20.
TEST_F(NodeFunctions, Nodes) {
    vars.defineValue("path", DataType("T.2.F"));
    expectAll({
        {"node()", DataType(static_cast<Node*>(tree.root.get()))},
        {"node(\"A\")", DataType(static_cast<Node*>(tree.A))},
        {"node([B])", DataType(static_cast<Node*>(tree.B))},
        {"node(0)", DataType()},
        {"node(\"Nowhere\")", DataType()},
        {"exist([A])", DataType(true)},
        {"exist([A.B])", DataType(false)},
        {"exist(\"A\")", DataType()},  // no reference token
        {"vqName([A])", DataType("/.A")},
        {"vqName(\"S\")", DataType("/.S")},
        {"vqName([Nowhere])", DataType()},
        {"getNodeValue(\"A\")", DataType(1)},
        {"getNodeValue(path)", DataType(20)},
        {"getNodeValue(\"Nowhere\")", DataType()},
        {"getNodeValue(1)", DataType()},
    });
    // With a null second argument to eval, each of these node functions gives no value.
    EXPECT_FALSE(eval("node()", nullptr).valid());
    EXPECT_FALSE(eval("exist([A])", nullptr).valid());
    EXPECT_FALSE(eval("vqName()", nullptr).valid());
    EXPECT_FALSE(eval("getNodeValue(\"A\")", nullptr).valid());
}

// Tax data handed to getNodeValue is a path, never expression code: a text
// that closes the brackets must neither be evaluated nor change anything.
// The path reader stops at the first byte that cannot stand in a path.
TEST_F(NodeFunctions, GetNodeValueNeverEvaluatesItsText) {
    // Each text becomes the value of S and is read back through getNodeValue([S]). The path reader
    // takes only the part before the first byte that cannot be in a path, so "A]; …" resolves to A
    // (1) and "B] * 0 …" to B (2). The last text names S itself and is returned once, as text.
    const Case hostile[] = {
        {"Nowhere] + setMeta([A], \"m\", 1) + [Nowhere", DataType()},
        {"A]; setMeta([A], \"m\", 1", DataType(1)},
        {"B] * 0 + 1 + [B", DataType(2)},  // evaluated it would be 3
        // the path S names the text itself: no recursion
        {"S] + getNodeValue([S]) + [S", DataType("S] + getNodeValue([S]) + [S")},
    };
    for (const Case& c : hostile) {
        SCOPED_TRACE(c.text);
        // The hostile text is stored as S's value, so getNodeValue meets it only as data.
        tree.S->set(DataType(c.text), NDX(), 0);
        const DataType value = eval("getNodeValue([S])");
        ASSERT_EQ(value.getType(), c.expected.getType()) << value.asString();
        if (c.expected.valid()) {
            EXPECT_TRUE(value == c.expected) << value.asString();
        }
        // Had any text run as code, its setMeta would have left meta data on A.
        EXPECT_FALSE(tree.A->hasMeta());
    }
}

// The cases run in order and share the meta data of A and B. getMeta with a node alone tells
// whether the node has any entry, and setMeta with a name but no value removes that entry, so
// after "m" and "" are removed getMeta([A]) is false again.
TEST_F(NodeFunctions, MetaData) {
    expectAll({
        {"getMeta([A])", DataType(false)},
        {"setMeta([A], \"m\", 1)", DataType(true)},
        {"getMeta([A], \"m\")", DataType(1)},
        {"getMeta([A])", DataType(true)},
        {"setMeta([A], \"m\", \"text\")", DataType(true)},
        {"getMeta([A], \"m\")", DataType("text")},
        {"setMeta([A], 5, 2)", DataType(true)},  // a name that is no text is the empty name
        {"getMeta([A], \"\")", DataType(2)},
        {"setMeta([A], \"m\")", DataType(true)},
        {"getMeta([A], \"m\")", DataType()},
        {"setMeta([A], \"\", undefinedName)", DataType(true)},  // an invalid value clears
        {"getMeta([A])", DataType(false)},
        {"setMeta([B], \"m\", 1) & setMeta([B])", DataType(true)},
        {"getMeta([B])", DataType(false)},
        {"setMeta([Nowhere])", DataType(false)},
        {"setMeta([Nowhere], \"m\", 1)", DataType()},  // further arguments unread
        {"getMeta([Nowhere])", DataType()},
        {"getMeta(\"A\", \"m\")", DataType()},
    });
    // Without a node to start from, getMeta gives no value, just as the node functions do.
    EXPECT_FALSE(eval("getMeta([A])", nullptr).valid());
}

// getSysInfo takes one operand. A parenthesised sum gives 4 and so "Mac", while 5 and the text "4"
// give no value.
TEST_F(NodeFunctions, SystemInformation) {
    expectAll({
        {"getSysInfo(1)", DataType(32)},
        {"getSysInfo(2)", DataType(0)},
        {"getSysInfo(3)", DataType(0)},
        {"getSysInfo(4)", DataType("Mac")},
        {"getSysInfo(5)", DataType()},
        {"getSysInfo(\"4\")", DataType()},
        {"getSysInfo((1 + 3))", DataType("Mac")},
        {"getSysInfo(1 + 3)", DataType()},  // one operand only; "+ 3" is left over
    });
}

// Files are named through a directory symbol that points at a temporary
// folder; the file system sees UTF-8, the expressions Windows-1252.
class FileFunctions : public NodeFunctions {
protected:
    // NODEFNTEST points at the temporary folder, so "<NODEFNTEST>/data.ini" names a file in it.
    // data.ini gets a fixed modification time, so that fileDate and fileTime have known answers.
    void SetUp() override {
        environment().m_symbols["NODEFNTEST"] = dir.path();
        ini = dir.write("data.ini", "[Sect]\nKey=Wert\n");
        dir.write("\xc3\x84rger.txt", "x");  // "Ärger.txt" in UTF-8
        // 1 June 2021, 12:00:00 in Berlin (summer time).
        const utimbuf times{kModified, kModified};
        ::utime(ini.c_str(), &times);
    }
    // The symbol is removed before the base teardown, so that no later test can resolve it.
    void TearDown() override {
        environment().m_symbols.erase("NODEFNTEST");
        NodeFunctions::TearDown();
    }
    static DMFileEnvironment& environment() { return DMFileName::getGlobalFileEnvironment(); }

    // The Unix time of that moment. fileTime with an empty or non-text format gives exactly this
    // number as an INT.
    static constexpr time_t kModified = 1622541600;
    // getEnvironment("HOME") is expected to give this folder's path.
    testkit::IsolatedHome home;
    testkit::TempDir dir;
    std::string ini;
};

// fileTime without a format writes day.month.year hours:minutes:seconds, and with a format applies
// it. A path that ends in a folder separator has no name part and does not exist.
TEST_F(FileFunctions, FilesAndTimes) {
    expectAll({
        {"fileExists(\"<NODEFNTEST>/data.ini\")", DataType(true)},
        {w1252("fileExists(\"<NODEFNTEST>/Ärger.txt\")"), DataType(true)},
        {"fileExists(\"<NODEFNTEST>/none.ini\")", DataType(false)},
        {"fileExists(\"<NODEFNTEST>/\")", DataType(false)},  // no name part
        {"fileExists(1)", DataType()},
        {"fileDate(\"<NODEFNTEST>/data.ini\")", DataType(DMDate(1, 6, 2021))},
        {"fileDate(\"<NODEFNTEST>/none.ini\")", DataType()},
        {"fileDate(1)", DataType()},
        {"fileTime(\"<NODEFNTEST>/data.ini\")", DataType("01.06.2021 12:00:00")},
        {"fileTime(\"<NODEFNTEST>/data.ini\", \"%Y-%m\")", DataType("2021-06")},
        {"fileTime(\"<NODEFNTEST>/data.ini\", \"\")", DataType(static_cast<int>(kModified))},
        {"fileTime(\"<NODEFNTEST>/data.ini\", 0)", DataType(static_cast<int>(kModified))},
        {"fileTime(\"<NODEFNTEST>/none.ini\", \"\")", DataType()},
        {"fileTime(2, \"\")", DataType()},
    });
}

// The environment holds UTF-8, and getEnvironment gives the value in Windows-1252. An unset
// variable gives "" rather than no value. makeAbsPath returns an absolute path as it stands
// without reading its base, so the number 1 there is no error.
TEST_F(FileFunctions, PathsIniFilesAndEnvironment) {
    testkit::ScopedEnvVar set("NODEFN_TEST_VALUE", std::string("Gr\xc3\xb6\xc3\x9f" "e"));  // "Größe"
    testkit::ScopedEnvVar unset("NODEFN_TEST_UNSET", std::nullopt);
    expectAll({
        {"expandPath(\"<NODEFNTEST>/x.txt\")", DataType(dir.path() + "/x.txt")},
        {"expandPath(1)", DataType()},
        {"makeAbsPath(\"/abs/x.txt\", 1)", DataType("/abs/x.txt")},  // base not read
        {"makeAbsPath(\"x.txt\", \"/base\")", DataType("/base/x.txt")},
        {"makeAbsPath(\"sub/x.txt\", \"<NODEFNTEST>\")", DataType(dir.path() + "/sub/x.txt")},
        {"makeAbsPath(\"<NODEFNTEST>/x.txt\")", DataType(dir.path() + "/x.txt")},
        {"makeAbsPath(1)", DataType()},
        {"getIniString(\"<NODEFNTEST>/data.ini\", \"Sect\", \"Key\")", DataType("Wert")},
        {"getIniString(\"<NODEFNTEST>/data.ini\", \"Sect\", \"Missing\")", DataType("")},
        {"getIniString(\"<NODEFNTEST>/data.ini\", \"Sect\", \"Missing\", \"dflt\")", DataType("dflt")},
        {"getIniString(\"<NODEFNTEST>/none.ini\", \"Sect\", \"Key\")", DataType("")},
        {"getIniString(\"<NODEFNTEST>/data.ini\", \"Sect\", 1)", DataType()},
        {"getIniString(\"<NODEFNTEST>/data.ini\", \"Sect\")", DataType()},
        {"getEnvironment(\"NODEFN_TEST_VALUE\")", DataType(w1252("Größe"))},
        {"getEnvironment(\"NODEFN_TEST_UNSET\")", DataType("")},
        {"getEnvironment(\"HOME\")", DataType(home.path())},
        {"getEnvironment()", DataType()},
        {"getEnvironment(1)", DataType()},
    });
    // Without an argument expandPath lists the symbol table as text, with entries written as "name
    // = path".
    const DataType symbols = eval("expandPath()");
    ASSERT_EQ(symbols.getType(), DataType::STRING);
    EXPECT_NE(symbols.getString().find("NODEFNTEST = " + dir.path()), std::string::npos) << symbols.getString();
}

// The folders of the context start unset, and then each getter gives an empty text.
TEST_F(FileFunctions, FoldersOfTheSchemaContext) {
    const char* const getters[] = {"getApplicationDir()", "getCommonDir()", "getUserSettingsDir()",
                                   "getUserDir()"};
    for (const char* text : getters) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(DMInterpreter(&vars).interpret(text, tree.root.get()) == DataType(""));
    }
    // Folders are set without a trailing separator and come back with one. Symbols in them are
    // expanded, so "<NODEFNTEST>/common" becomes the temporary folder plus "/common/". makeAbsPath
    // with no base, or an empty base, falls back to the application folder.
    tree.context.m_appDir.setFullPath("/opt/app/bin");
    tree.context.m_commonSettingsDir.setFullPath("<NODEFNTEST>/common");
    tree.context.m_userSettingsDir.setFullPath(w1252("/home/Jürgen/.config/app/"));
    tree.context.m_homeDataDir.setFullPath("/home/user/data");
    expectAll({
        {"getApplicationDir()", DataType("/opt/app/bin/")},
        {"getCommonDir()", DataType(dir.path() + "/common/")},
        {"getUserSettingsDir()", DataType(w1252("/home/Jürgen/.config/app/"))},
        {"getUserDir()", DataType("/home/user/data/")},
        {"getUserDir(1)", DataType()},
        {"makeAbsPath(\"x.txt\")", DataType("/opt/app/bin/x.txt")},
        {"makeAbsPath(\"x.txt\", \"\")", DataType("/opt/app/bin/x.txt")},  // an empty base is no folder
        {"makeAbsPath(\"x.txt\", \"/base\")", DataType("/base/x.txt")},
    });
}

}  // namespace
