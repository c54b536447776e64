// The built-in callExtension: its parameter list, the host commands with
// and without a registered host, meta snapshots and writes into the tree.

#include "testkit/model/InterpreterTestTree.h"
#include "testkit/model/RecordingHost.h"

#include "datamodel/interpreter/builtins/DMCallExtension.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "services/Encoding.h"
#include "testkit/ScriptAssembler.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Appends each element to a new LIST in the given order. An empty initializer gives an empty LIST,
// which sameValue tells apart from an empty ARRAY by container type.
DataType list(std::initializer_list<DataType> elements) {
    DMContainerType container(new DMContainerList());
    for (const DataType& e : elements) container += e;
    return DataType(container);
}

// Equal kinds and values; INVALID equals INVALID, lists compare by element.
bool sameValue(const DataType& a, const DataType& b) {
    if (a.getType() != b.getType()) return false;
    if (a.getType() == DataType::INVALID) return true;
    // Non-containers fall back to the language's equality. Containers go on to a check of type,
    // size and every element.
    if (a.getType() != DataType::CONTAINER) return a == b;
    DMContainerType x, y;
    a.get(x);
    b.get(y);
    if (x.type() != y.type() || x.size() != y.size()) return false;
    // Elements are read from position 1 to size. Nested lists are compared by recursion.
    for (unsigned i = 1; i <= x.size(); ++i)
        if (!sameValue(x.getConstRef(i), y.getConstRef(i))) return false;
    return true;
}

// Each host command prefixes an error with its usage line and CRLF, followed by the reason, for
// example "Falsche Anzahl Parameter".
const std::string kMessageBoxUsage =
    "Falsche Parameter: STRING Caption, STRING Icon, STRING Message, CONTAINER Buttons, STRING DefaultButton\r\n";
const std::string kProgressBoxUsage = "Falsche Parameter: STRING ProgressCommand, STRING Caption, ...\r\n";
const std::string kListWindowUsage =
    "Falsche Parameter: STRING Caption, STRING Text, CONTAINER AuswahlListe, STRING StandardAuswahl\r\n";

// The text a LIST gives when an element beyond its end is read.
std::string listIndexError() {
    // The text is taken at run time from a read past the end of an empty LIST, so expectations
    // follow whatever the container layer reports. progressBox "Open" with three parameters ends
    // with this text.
    try {
        DMContainerType(new DMContainerList()).getConstRef(1);
    } catch (const DMException& e) {
        return e.message();
    }
    // Returned only when the read does not throw. It then fails the case that uses it, rather than
    // matching.
    return "no error";
}

class HostFunctions : public ::testing::Test {
protected:
    // v holds "var", so cases can show that parameters see the caller's variables.
    void SetUp() override { vars.defineValue("v", DataType("var")); }
    void TearDown() override { DMInterpreter::cleanUp(); }

    // With no base the root is used. Tests pass tree.A or tree.B to make that node the base.
    DataType eval(const std::string& text, Node* base = nullptr) {
        return DMInterpreter(&tree.context, &vars).interpret(text.c_str(), base ? base : tree.root.get());
    }

    interptest::Tree tree;
    DMIVariable vars;
};

// With no host registered, messageBox and listWindow answer with an error text and progressBox
// "Open" gives false. The parameter count is checked before the host, so a wrong count gives the
// usage text instead. Command names are matched exactly: ShowParams is not found. storeMeta with
// bad parameters, test with none and callImportScript without a file give INVALID.
TEST_F(HostFunctions, CommandsWithoutAHost) {
    struct Case {
        const char* text;
        DataType expected;  // INVALID: the call has no value
    };
    const Case cases[] = {
        {"callExtension(showParams, 1, \"a\")", list({DataType(1), DataType("a")})},
        {"callExtension(showParams)", list({})},
        // parameters see the caller's variables and nodes
        {"callExtension(showParams, v, [A] + 1)", list({DataType("var"), DataType(2)})},
        // a failing parameter is an INVALID element, the others still count
        {"callExtension(showParams, [Nowhere], 2)", list({DataType(), DataType(2)})},
        {"callExtension(messageBox, \"C\", \"I\", \"M\", 1, \"D\")",
         DataType("Fehler: Kein Messagebox-Interface angemeldet.")},
        // the count is checked before the host
        {"callExtension(messageBox, \"C\", \"I\", \"M\", 1)", DataType(kMessageBoxUsage + "Falsche Anzahl Parameter")},
        {"callExtension(listWindow, \"C\", \"T\", 1, 2)", DataType("Fehler: Kein ListWindow-Interface angemeldet.")},
        {"callExtension(listWindow, \"C\")", DataType(kListWindowUsage + "Falsche Anzahl Parameter")},
        {"callExtension(progressBox, \"Open\", \"C\", \"T\", 10)", DataType(false)},
        {"callExtension(progressBox, \"Open\")", DataType(kProgressBoxUsage + "Falsche Anzahl Parameter")},
        {"callExtension(X)", DataType("Command nicht gefunden: X")},
        {"callExtension(ShowParams, 1)", DataType("Command nicht gefunden: ShowParams")},
        {"callExtension(computeAllNodes, 1, 2) == \"computeAllNodes\"", DataType(true)},
        {"callExtension(storeMeta, \"old\")", DataType()},
        {"callExtension(storeMeta, 1, \"A\")", DataType()},
        {"callExtension(test)", DataType()},
        {"callExtension(callImportScript)", DataType()},
        // the command is a bare name: quoted or called, the call is malformed
        {"callExtension(\"showParams\")", DataType()},
        {"callExtension(showParams(1))", DataType()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataType value = eval(c.text);
        // sameValue is used so that INVALID expectations and list results are compared by kind and
        // element.
        EXPECT_TRUE(sameValue(value, c.expected)) << value.typeName() << " " << value.asString();
    }
}

TEST_F(HostFunctions, ImportScriptOfAMissingFileNamesTheFile) {
    testkit::TempDir dir;
    const std::string missing = dir.path() + "/missing.cnb";
    const DataType value = eval("callExtension(callImportScript, \"" + missing + "\", 1)");
    // The message names the file in the form DMFileName composes, not as the text was passed.
    EXPECT_EQ(value.asString(), "Datei nicht vorhanden:" + DMFileName(missing).compose());
}

// The assembled script has the given magic, version 258 and a block of two assignments. The
// arguments after the path become param. A single argument is param itself, so INT 5 has size 0.
// Two arguments make a CONTAINER of 2, and none make an empty CONTAINER. Each run answers "OK".
TEST_F(HostFunctions, ImportScriptRunsWithItsArgumentsAsParam) {
    // The script notes the kind and the size of "param" in A and B.
    testkit::ScriptAssembler script;
    script.magic = "QMORCNB05";
    script.version = 258;
    script.root = testkit::script::block(
        {testkit::script::assign("[A] = type(param)"), testkit::script::assign("[B] = size(param)")});
    testkit::TempDir dir;
    const std::string path = dir.path() + "/import.cnb";
    ASSERT_TRUE(script.writeFile(path));
    // The script's [A] and [B] are read back from tree.A and tree.B, under the root given to the
    // context here.
    tree.context.m_root = tree.root.get();
    struct Case {
        std::string arguments;
        int kind;
        int size;
    } cases[] = {
        {", 5", DataType::INT, 0},
        {", 5, \"x\"", DataType::CONTAINER, 2},
        {"", DataType::CONTAINER, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const DataType value = eval("callExtension(callImportScript, \"" + path + "\"" + c.arguments + ")");
        EXPECT_TRUE(value == DataType("OK")) << value.asString();
        // The same A and B are rewritten by each run, so every case checks its own values.
        EXPECT_EQ(tree.A->get().getInt(), c.kind);
        EXPECT_EQ(tree.B->get().getInt(), c.size);
    }

    // a script that cannot be read answers with its error text
    const std::string broken = dir.path() + "/broken.cnb";
    // The same script is written again with version 259. Its answer contains "Falsche
    // Versionsnummer" rather than "OK".
    script.version = 259;
    ASSERT_TRUE(script.writeFile(broken));
    const std::string message = eval("callExtension(callImportScript, \"" + broken + "\")").asString();
    EXPECT_NE(message.find("Falsche Versionsnummer"), std::string::npos) << message;
}

TEST_F(HostFunctions, MessageBoxAndListWindowReachTheHost) {
    // From its construction the recording box receives the messageBox calls and answers with its
    // set text.
    hosttest::RecordingMessageBox box;
    box.answer = "Ja";
    EXPECT_EQ(eval("callExtension(messageBox, \"Cap\", \"question\", \"Msg\", v, \"Nein\")").asString(), "Ja");
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].caption, "Cap");
    EXPECT_EQ(box.calls[0].icon, "question");
    EXPECT_EQ(box.calls[0].message, "Msg");
    // The buttons parameter reaches the host as the variable's value, here the STRING "var".
    EXPECT_TRUE(box.calls[0].buttons == DataType("var"));
    EXPECT_EQ(box.calls[0].defaultButton, "Nein");

    // a parameter of the wrong kind gives the usage and the reason, no call
    const std::string wrongKind = eval("callExtension(messageBox, 1, \"I\", \"M\", v, \"D\")").asString();
    // rfind at position 0 checks for a prefix. The usage and the reason lead the text. The
    // unchanged call count shows the host was not reached.
    EXPECT_EQ(wrongKind.rfind(kMessageBoxUsage + "Aktueller Typ ist kein STRING", 0), 0u) << wrongKind;
    EXPECT_EQ(box.calls.size(), 1u);

    hosttest::RecordingListWindow window;
    // The window's INT answer becomes the value of the call, and the default selection 2 is passed
    // on.
    window.answer = 3;
    EXPECT_TRUE(eval("callExtension(listWindow, \"Cap\", \"Txt\", v, 2)") == DataType(3));
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].caption, "Cap");
    EXPECT_EQ(window.calls[0].text, "Txt");
    EXPECT_EQ(window.calls[0].defaultSelection, 2);
}

// The recording box notes each call as a single text. "Open" takes two optional BOOLs, recorded as
// 0 or 1. "Update" with a number truncates it (4.7 gives 4), with text it sends a message, with
// nothing it steps, and with a BOOL it makes no call yet still gives true. "open" in lower case is
// not a command.
TEST_F(HostFunctions, ProgressBoxCommands) {
    hosttest::RecordingProgressBox box;
    struct ProgressCase {
        const char* arguments;
        DataType expected;
        const char* call;  // null: the host is not called
    };
    const ProgressCase cases[] = {
        {"\"Open\", \"P\", \"Text\", 10", DataType(true), "open P|Text|10|0|0"},
        {"\"Open\", \"P\", \"Text\", 10, ~T, ~T", DataType(true), "open P|Text|10|1|1"},
        {"\"Open\", \"P\", \"Text\"", DataType(kProgressBoxUsage + listIndexError()), nullptr},
        {"\"Update\", \"P\", 4", DataType(true), "update P|4"},
        {"\"Update\", \"P\", 4.7", DataType(true), "update P|4"},
        {"\"Update\", \"P\", \"Weiter\"", DataType(true), "message P|Weiter"},
        {"\"Update\", \"P\"", DataType(true), "step P"},
        {"\"Update\", \"P\", ~T", DataType(true), nullptr},
        {"\"Exists\", \"P\"", DataType(true), "exists P"},
        {"\"Close\", \"P\"", DataType(true), "close P"},
        {"\"open\", \"P\"", DataType("Falsches ProgressCommand: open"), nullptr},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The record is cleared before each case, so it holds only that case's call.
        box.calls.clear();
        const DataType value = eval(std::string("callExtension(progressBox, ") + c.arguments + ")");
        EXPECT_TRUE(sameValue(value, c.expected)) << value.asString();
        if (c.call) {
            ASSERT_EQ(box.calls.size(), 1u);
            EXPECT_EQ(box.calls[0], c.call);
        } else {
            EXPECT_TRUE(box.calls.empty());
        }
    }
    // The box's false answer is passed back as the value of "Close".
    box.answer = false;
    EXPECT_TRUE(eval("callExtension(progressBox, \"Close\", \"P\")") == DataType(false));
}

TEST_F(HostFunctions, StoreMetaKeepsOnlyCurrentTreeValues) {
    tree.context.m_root = tree.root.get();
    auto* group = tree.root->add<nodetest::Composite>("M");
    auto* number = group->add<NodeInt>("I");
    auto* flag = group->add<NodeBool>("Flag");
    auto* readOnly = group->add<NodeDouble>("D");
    auto* external = group->add<NodeString>("E");
    number->set(DataType(7), NDX(), 0);
    external->set(DataType("ext"), NDX(), 0);
    tree.root->setClean();
    readOnly->options(Node::OPT_READONLY, true);
    external->options(Node::OPT_EXTERNAL, true);

    EXPECT_TRUE(eval("callExtension(storeMeta, \"old\", \"M\")") == DataType(1));
    EXPECT_TRUE(number->getMeta("old") == DataType(7));
    EXPECT_FALSE(flag->getMeta("old").valid());
    EXPECT_FALSE(readOnly->getMeta("old").valid());
    EXPECT_FALSE(external->getMeta("old").valid());

    EXPECT_FALSE(eval("callExtension(storeMeta, \"old\", \"Nowhere\")").valid());
    tree.context.m_root = nullptr;
    EXPECT_FALSE(eval("callExtension(storeMeta, \"old\", \"M\")").valid());
}

TEST_F(HostFunctions, TestWritesIntoTheBaseNode) {
    // test writes its argument into the base node A and answers true.
    EXPECT_TRUE(eval("callExtension(test, 42)", tree.A) == DataType(true));
    EXPECT_TRUE(tree.A->get() == DataType(42));
}

TEST_F(HostFunctions, ComputeAllNodesCleansTheTree) {
    // The whole tree is marked dirty. computeAllNodes clears it from the root even though the base
    // is B.
    tree.root->setDirty();
    ASSERT_TRUE(tree.root->isDirty());
    EXPECT_TRUE(eval("callExtension(computeAllNodes)", tree.B) == DataType("computeAllNodes"));
    EXPECT_FALSE(tree.root->isDirty());
    // The C++ entry point with no parameters and no node also answers with the command's name.
    EXPECT_TRUE(callExtension("computeAllNodes", DataType(), nullptr) == DataType("computeAllNodes"));
}

}  // namespace
