// Schema functions that work on nodes, on a schema written by the test kit
// and read by the schema loader: a module whose function walks the rows of
// a table, and functions called from expressions with node parameters.

#include "datamodel/interpreter/expression/DMFunctionContext.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/Node.h"
#include "testkit/SchemaBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Op = DMFunctionContext::OpCode;
using testkit::SchemaNode;
namespace Kind = testkit::SchemaKind;

std::uint16_t op(Op operation, std::uint8_t kind = 0) { return static_cast<std::uint16_t>(operation | (kind << 8)); }

// root > Wahl (INT),
//        M (module "Summe": Input {Zeile = [Wahl]}, Output {Summe, Anzahl,
//        Gewaehlt}, Sub {Posten: table of Zeile {Betrag, Doppelt}, Geprueft})
class SchemaFunctionNodes : public ::testing::Test {
protected:
    void TearDown() override {
        root.reset();
        DMInterpreter::cleanUp();
        DMTreeLoader::sm_fileHasDebugInfo = 0;
    }

    // The module's function: from the base node (the data) it counts the
    // rows down with a declared counter, adds their amounts into Summe and
    // writes each row's double; then it reads the amount of the row the
    // input chooses and marks the data as checked.
    std::vector<std::uint16_t> moduleCode() {
        return {
            op(Op::OP_PUSH_BASE_NODE),                                  // 0
            op(Op::OP_OPEN_SCOPE),                                      // 1
            op(Op::OP_DECLARE, Kind::Int), text("n"),                   // 2
            op(Op::OP_ASSIGN), text("n = count([Posten])"),             // 4
            op(Op::OP_ASSIGN), text("Summe = 0"),                       // 6
            op(Op::OP_ASSIGN), text("Anzahl = n"),                      // 8
            op(Op::OP_PUSH_NODE), text("[Posten]"),                     // 10
            op(Op::OP_TEST), text("n > 0"),                             // 12: loop
            op(Op::OP_JUMP_IF_FALSE), 27,                               // 14
            op(Op::OP_PUSH_ROW), text("n"),                             // 16
            op(Op::OP_ASSIGN), text("Summe = Summe + [Betrag]"),        // 18
            op(Op::OP_ASSIGN), text("[Doppelt] = [Betrag] * 2"),        // 20
            op(Op::OP_POP_NODE),                                        // 22
            op(Op::OP_DECREMENT), text("n"),                            // 23
            op(Op::OP_JUMP), 12,                                        // 25
            op(Op::OP_PUSH_ROW), text("Zeile"),                         // 27: after the loop
            op(Op::OP_ASSIGN), text("Gewaehlt = [Betrag]"),             // 29
            op(Op::OP_POP_NODE),                                        // 31
            op(Op::OP_POP_NODE),                                        // 32
            op(Op::OP_ASSIGN), text("[Geprueft] = ~T"),                 // 33
            op(Op::OP_CLOSE_SCOPE),                                     // 35
            op(Op::OP_END),                                             // 36
        };
    }

    void load(const std::vector<testkit::SchemaFunction>& functions) {
        testkit::SchemaTable posten;
        const SchemaNode row = SchemaNode::record("Zeile", {SchemaNode::integer("Betrag"), SchemaNode::integer("Doppelt")});
        posten.rowTemplate = schema.definition(row);
        for (const testkit::SchemaFunction& function : functions) schema.function(function);
        schema.root()
            .add(SchemaNode::integer("Wahl", "1"))
            .add(SchemaNode::module(
                "M", "Summe",
                {SchemaNode::record("Input", {SchemaNode::moduleIn("Zeile", "[Wahl]", Kind::Int)}),
                 SchemaNode::record("Output", {SchemaNode::moduleOut("Summe", Kind::Int),
                                               SchemaNode::moduleOut("Anzahl", Kind::Int),
                                               SchemaNode::moduleOut("Gewaehlt", Kind::Int)}),
                 SchemaNode::record("Sub", {SchemaNode::table("Posten", posten), SchemaNode::boolean("Geprueft")})}));
        std::istringstream in(schema.bytes());
        DMTreeLoader loader(context);
        root.reset(loader.loadFromStream(in));
        ASSERT_NE(root, nullptr);
        context.m_root = root.get();
        for (int row = 1; row <= 3; ++row)
            ASSERT_TRUE(set("M.Sub.Posten." + std::to_string(row) + ".Betrag", DataType(row * 10)));
        // What the host's refresh does after a load: computed nodes and
        // modules get their values.
        root->setClean();
    }
    void loadModule() { load({{"#mod_Summe", moduleCode(), {0, 0, 0}, false}}); }

    std::uint16_t text(const std::string& t) { return schema.text(t); }
    bool set(const std::string& path, const DataType& value) { return root->set(value, NDX(path.c_str()), 0); }
    DataType get(const std::string& path) {
        Node* node = root->getNode(NDX(path.c_str()));
        return node ? node->get() : DataType();
    }
    DataType eval(const char* expression) { return DMInterpreter(&context, nullptr).interpret(expression, root.get()); }

    testkit::SchemaBuilder schema;
    DMSchemaContext context;
    std::unique_ptr<Node> root;
};

TEST_F(SchemaFunctionNodes, AModuleWalksTheRowsOfItsBaseNode) {
    loadModule();
    EXPECT_TRUE(get("M.Output.Summe") == DataType(60)) << get("M.Output.Summe");
    EXPECT_TRUE(get("M.Output.Anzahl") == DataType(3));
    EXPECT_TRUE(get("M.Output.Gewaehlt") == DataType(10));
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(get("M.Sub.Posten." + std::to_string(row) + ".Doppelt") == DataType(row * 20));
    }
    EXPECT_TRUE(get("M.Sub.Geprueft") == DataType(true));

    // A changed input runs the function again.
    ASSERT_TRUE(set("Wahl", DataType(3)));
    EXPECT_TRUE(get("M.Output.Gewaehlt") == DataType(30));
    EXPECT_TRUE(get("M.Output.Summe") == DataType(60));
}

TEST_F(SchemaFunctionNodes, AFailingInstructionLeavesEveryOutputInvalid) {
    loadModule();
    ASSERT_TRUE(get("M.Output.Summe") == DataType(60));
    // No row 9: the row push fails after Summe and Anzahl were computed, and
    // neither of them may reach the outputs.
    ASSERT_TRUE(set("Wahl", DataType(9)));
    for (const char* output : {"M.Output.Summe", "M.Output.Anzahl", "M.Output.Gewaehlt"}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(get(output).getType(), DataType::INVALID);
    }
    // A good input again gives every output its value.
    ASSERT_TRUE(set("Wahl", DataType(2)));
    EXPECT_TRUE(get("M.Output.Summe") == DataType(60));
    EXPECT_TRUE(get("M.Output.Gewaehlt") == DataType(20));
}

TEST_F(SchemaFunctionNodes, NodeParametersAndNodePushesFromAnExpression) {
    const std::uint16_t z = text("z");
    load({
        {"#mod_Summe", moduleCode(), {0, 0, 0}, false},
        // The amount of the row the argument names, plus 1.
        {"betrag", {op(Op::OP_OPEN_SCOPE), op(Op::OP_NODE_PARAM, DataType::NODE), z, op(Op::OP_PUSH_NODE), text("z"),
                    op(Op::OP_RETURN), text("[Betrag] + 1")},
         {0, 0, 0}, false},
        // A node parameter that must be an INT fails.
        {"falsch", {op(Op::OP_OPEN_SCOPE), op(Op::OP_NODE_PARAM, DataType::INT), z, op(Op::OP_RETURN), text("1")},
         {0, 0, 0}, false},
        // The base node of the call, then its row.
        {"zweite", {op(Op::OP_PUSH_BASE_NODE), op(Op::OP_PUSH_NODE), text("[M.Sub.Posten]"), op(Op::OP_PUSH_ROW),
                    text("2"), op(Op::OP_RETURN), text("[Betrag]")},
         {0, 0, 0}, false},
    });
    EXPECT_TRUE(eval("betrag([M.Sub.Posten.2])") == DataType(21));
    EXPECT_TRUE(eval("betrag(\"M.Sub.Posten.3\")") == DataType(31)) << "a path text names the node too";
    EXPECT_EQ(eval("betrag([M.Sub.Fehlt])").getType(), DataType::INVALID) << "no node to push";
    EXPECT_EQ(eval("falsch([M.Sub.Posten.2])").getType(), DataType::INVALID);
    EXPECT_TRUE(eval("zweite()") == DataType(20));
}

}  // namespace
