// The schema's compiled node functions: the function section, look-up by
// name and the instructions as a call from an expression runs them.

#include "datamodel/interpreter/expression/DMFunctionContainer.h"
#include "datamodel/interpreter/expression/DMFunctionContext.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMStringRes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Op = DMFunctionContext::OpCode;
using Code = std::vector<std::uint16_t>;

// Writes little-endian: the low byte first, so 0x0102 becomes the bytes 0x02, 0x01.
void putU16(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

// Writes function sections the way a schema file carries them.
class FunctionSectionWriter {
public:
    // Keeps a reference to the string resource, which must outlive the writer; each function name
    // is registered there, and its record carries the returned string id.
    explicit FunctionSectionWriter(DMStringRes& texts) : m_texts(texts) {}

    // Keyed by name, so adding a name again replaces its code; CallsRunTheInstructions relies on
    // this to reuse "f" in every case.
    void add(const std::string& name, const Code& code, bool debug = false) {
        m_functions[name] = Function{code, debug};
    }
    // Version, count and the records in ascending name order.
    std::string bytes(std::uint16_t version = 2) const {
        // Each record holds the code length, the name's string id, the code words, three fixed
        // words 7, 8, 9 and a debug flag byte. With the flag set, one extra word follows per code
        // word. Iteration over std::map is byte-ordered, so "Zeta" comes before "alpha".
        std::string out;
        putU16(out, version);
        putU16(out, static_cast<std::uint16_t>(m_functions.size()));
        for (const auto& [name, function] : m_functions) {
            putU16(out, static_cast<std::uint16_t>(function.code.size()));
            putU16(out, m_texts.addString(name));
            for (std::uint16_t word : function.code) putU16(out, word);
            // SectionReadsInNameOrderAndFindsByteWise reads these back as m_words and expects
            // m_words[2] to be 9.
            for (std::uint16_t word : {7, 8, 9}) putU16(out, word);
            out += static_cast<char>(function.debug ? 1 : 0);
            if (function.debug)
                for (std::size_t i = 0; i < function.code.size(); ++i) putU16(out, 0xDEAD);
        }
        return out;
    }

private:
    struct Function {
        Code code;
        bool debug;
    };
    DMStringRes& m_texts;
    std::map<std::string, Function> m_functions;
};

// The fixture registers its string resource with the context before any load. The destructor
// clears the function container first, then unhooks the resource and cleans up the interpreter's
// shared state, so no test sees another's functions.
class SchemaFunction : public ::testing::Test {
protected:
    SchemaFunction() { context.m_pStringRes = &texts; }
    ~SchemaFunction() override {
        context.getFunctionContainer().clear();
        context.m_pStringRes = nullptr;
        DMInterpreter::cleanUp();
    }

    // The opcode goes in the low byte and the kind in the high byte, so op(OP_RETURN,
    // DataType::DOUBLE) is OP_RETURN | DOUBLE << 8.
    static std::uint16_t op(Op operation, std::uint8_t kind = 0) {
        return static_cast<std::uint16_t>(operation | (kind << 8));
    }
    // Returns the string id, which serves as the operand word for names and expression texts.
    std::uint16_t text(const char* t) { return texts.addString(t); }

    // Serializes every function added so far and reads them into the context's container; the
    // result is that of read.
    bool load(std::uint16_t version = 2) {
        std::istringstream in(writer.bytes(version));
        return context.getFunctionContainer().read(in);
    }
    // Runs with callerVars as the caller's variables, so reference parameters can bind to them;
    // there is no base node.
    DataType call(const char* text) { return DMInterpreter(&context, &callerVars).interpret(text, nullptr); }

    DMStringRes texts;
    DMSchemaContext context;
    FunctionSectionWriter writer{texts};
    DMIVariable callerVars;
};

TEST_F(SchemaFunction, SectionReadsInNameOrderAndFindsByteWise) {
    writer.add("alpha", {op(Op::OP_END)});
    writer.add("gamma", {op(Op::OP_NOP), 0, op(Op::OP_END)}, true);
    writer.add("Zeta", {op(Op::OP_END)});
    ASSERT_TRUE(load());
    const DMFunctionContainer& functions = context.getFunctionContainer();
    EXPECT_EQ(functions.count(), 3);
    const DMFunctionContext::FunctionCode* gamma = functions.find("gamma");
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->m_code, (Code{op(Op::OP_NOP), 0, op(Op::OP_END)}));
    EXPECT_EQ(gamma->m_debug, 1);
    EXPECT_EQ(gamma->m_words[2], 9);
    // Byte order puts "Zeta" before the lower-case names, and find must still reach it.
    EXPECT_NE(functions.find("Zeta"), nullptr) << "upper case sorts first";
    EXPECT_NE(functions.find("alpha"), nullptr);
    // Lookup is byte-wise and case-sensitive, so "zeta" and "A" find nothing, and neither does the
    // empty name.
    for (const char* missing : {"beta", "zeta", "", "omega", "A"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(functions.find(missing), nullptr);
    }
    EXPECT_EQ(functions.find(nullptr), nullptr);
}

TEST_F(SchemaFunction, BrokenSectionsLeaveTheContainerEmpty) {
    writer.add("f", {op(Op::OP_END)});
    const std::string good = writer.bytes();
    // A header that claims 65535 functions but carries no records.
    std::string hugeCount;
    putU16(hugeCount, 2);
    putU16(hugeCount, 65535);
    // Keeps the version and count, claims a code length of 65535, then continues with the good
    // record after its length word, at byte 6.
    std::string hugeLength = good.substr(0, 4);
    putU16(hugeLength, 65535);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 3", writer.bytes(3)},
        {"version 1", writer.bytes(1)},
        {"cut in the last record", good.substr(0, good.size() - 1)},
        {"cut after the count", good.substr(0, 4)},
        {"more functions than bytes", hugeCount},
        {"a code longer than the file", hugeLength + good.substr(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good section is loaded first, so the empty container afterwards shows that a failed
        // read also drops what was there.
        ASSERT_TRUE(load());
        std::istringstream in(c.bytes);
        EXPECT_FALSE(context.getFunctionContainer().read(in));
        EXPECT_EQ(context.getFunctionContainer().count(), 0);
        EXPECT_EQ(context.getFunctionContainer().find("f"), nullptr);
    }
}

// Jump operands are word indexes into the code, as the index comments show. In "jump if false and
// a plain jump", the test of 1 > 2 is false, so control goes to index 6, then JUMP 10 reaches
// "RETURN 2". In the loop case, i runs from 1 to 5, and at 5 the test fails and i is returned.
TEST_F(SchemaFunction, CallsRunTheInstructions) {
    const std::uint16_t x = text("x");
    const std::uint16_t i = text("i");
    const std::uint16_t r = text("r");
    struct Case {
        const char* what;
        Code code;
        const char* call;
        DataType expected;
    };
    const Case cases[] = {
        {"only end: success without a value", {op(Op::OP_END)}, "f()", DataType()},
        {"return converts to its kind", {op(Op::OP_RETURN, DataType::DOUBLE), text("2")}, "f()", DataType(2.0)},
        {"a DOUBLE parameter takes an INT",
         {op(Op::OP_VALUE_PARAM, DataType::DOUBLE), x, op(Op::OP_RETURN), x},
         "f(3)",
         DataType(3.0)},
        {"an INT parameter refuses a DOUBLE",
         {op(Op::OP_VALUE_PARAM, DataType::INT), x, op(Op::OP_RETURN), x},
         "f(2.5)",
         DataType()},
        {"parameters in the order of their instructions",
         {op(Op::OP_VALUE_PARAM), x, op(Op::OP_VALUE_PARAM), i, op(Op::OP_RETURN), text("x - i")},
         "f(10, 4)",
         DataType(6)},
        {"a test over an INT fails",
         {op(Op::OP_TEST), text("1"), op(Op::OP_RETURN), text("7")},
         "f()",
         DataType()},
        {"a loop over test and conditional jump",
         {op(Op::OP_DEFINE), i, text("0"),                      // 0
          op(Op::OP_INCREMENT), i,                              // 3
          op(Op::OP_TEST), text("i < 5"),                       // 5
          op(Op::OP_JUMP_IF_TRUE), 3,                           // 7
          op(Op::OP_RETURN), i},                                // 9
         "f()",
         DataType(5)},
        {"jump if false and a plain jump",
         {op(Op::OP_TEST), text("1 > 2"), op(Op::OP_JUMP_IF_FALSE), 6, op(Op::OP_RETURN), text("1"),
          op(Op::OP_JUMP), 10, op(Op::OP_RETURN), text("3"), op(Op::OP_RETURN), text("2")},
         "f()",
         DataType(2)},
        {"scopes hide their variables when closed",
         {op(Op::OP_DEFINE), x, text("1"), op(Op::OP_OPEN_SCOPE), op(Op::OP_DEFINE), x, text("2"),
          op(Op::OP_CLOSE_SCOPE), op(Op::OP_RETURN), x},
         "f()",
         DataType(1)},
        {"an assignment failing ends the function",
         {op(Op::OP_ASSIGN), text("undefinedName = 1"), op(Op::OP_RETURN), text("1")},
         "f()",
         DataType()},
        {"a reference parameter given 1 fails",
         {op(Op::OP_REFERENCE_PARAM), r, op(Op::OP_RETURN), text("1")},
         "f(1)",
         DataType()},
        {"a reference parameter to an unknown name fails",
         {op(Op::OP_REFERENCE_PARAM), r, op(Op::OP_RETURN), text("1")},
         "f(nowhere)",
         DataType()},
        {"fewer parameters than arguments", {op(Op::OP_RETURN), text("1")}, "f(1)", DataType()},
        {"operation 21", {21, op(Op::OP_RETURN), text("1")}, "f()", DataType()},
        {"code that runs past its end", {op(Op::OP_NOP), 0}, "f()", DataType()},
        {"an operand beyond the code", {op(Op::OP_RETURN)}, "f()", DataType()},
        {"a jump beyond the code", {op(Op::OP_JUMP), 40}, "f()", DataType()},
        {"a loop without end", {op(Op::OP_JUMP), 0}, "f()", DataType()},
        {"a function calling itself without end", {op(Op::OP_RETURN), text("f()")}, "f()", DataType()},
        {"a node push without a node", {op(Op::OP_PUSH_NODE), text("1"), op(Op::OP_RETURN), text("1")}, "f()",
         DataType()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without an open scope a function defines its variables among the
        // global ones, where the next call would find them taken.
        DMInterpreter::sm_globalVars.undefineAll();
        // Replaces the previous case's "f", since the writer keys functions by name.
        writer.add("f", c.code);
        ASSERT_TRUE(load());
        const DataType value = call(c.call);
        // An INVALID expectation is checked by type alone; the value is compared only for valid
        // results.
        ASSERT_EQ(value.getType(), c.expected.getType()) << value.asString();
        if (c.expected.getType() != DataType::INVALID) {
            EXPECT_TRUE(value == c.expected);
        }
    }
}

// Twelve nested scopes still return INT 4. A thirteenth open fails the whole function, and the
// INVALID result carries through "+ 1".
TEST_F(SchemaFunction, TwelveScopesOpenAndTheThirteenthFails) {
    Code twelve;
    for (int k = 0; k < 12; ++k) twelve.push_back(op(Op::OP_OPEN_SCOPE));
    Code thirteen = twelve;
    thirteen.push_back(op(Op::OP_OPEN_SCOPE));
    for (Code* code : {&twelve, &thirteen}) {
        code->push_back(op(Op::OP_RETURN));
        code->push_back(text("4"));
    }
    writer.add("twelve", twelve);
    writer.add("thirteen", thirteen);
    ASSERT_TRUE(load());
    EXPECT_EQ(call("twelve()").getType(), DataType::INT);
    EXPECT_EQ(call("thirteen()").getType(), DataType::INVALID);
    EXPECT_EQ(call("thirteen() + 1").getType(), DataType::INVALID);
}

TEST_F(SchemaFunction, AReferenceParameterWritesTheCallersVariable) {
    const std::uint16_t r = text("r");
    // The reference parameter binds r to the caller's n, so the increment writes 42 back into
    // callerVars as well as returning it.
    writer.add("bump", {op(Op::OP_REFERENCE_PARAM), r, op(Op::OP_INCREMENT), r, op(Op::OP_RETURN), r});
    ASSERT_TRUE(load());
    callerVars.defineValue("n", DataType(41));
    EXPECT_TRUE(call("bump(n)") == DataType(42));
    EXPECT_EQ(callerVars.get("n").getInt(), 42);
}

// A FunctionCode run directly with no caller arguments: each kind of parameter instruction makes
// execute fail without defining x. m_length is set by hand because no section read fills it.
TEST_F(SchemaFunction, ParametersNeedACaller) {
    const std::uint16_t x = text("x");
    DMIVariable variables;
    for (Op parameter : {Op::OP_VALUE_PARAM, Op::OP_NODE_PARAM, Op::OP_REFERENCE_PARAM}) {
        SCOPED_TRACE(static_cast<int>(parameter));
        DMFunctionContext::FunctionCode function;
        function.m_code = {op(parameter), x, op(Op::OP_END)};
        function.m_length = static_cast<std::uint16_t>(function.m_code.size());
        DMFunctionContext run(&function, &variables, nullptr, nullptr, &context);
        EXPECT_FALSE(run.execute());
        EXPECT_EQ(variables.isDefined("x"), 0);
    }
    // A context with a null function also fails to execute.
    DMFunctionContext none(nullptr, &variables, nullptr, nullptr, &context);
    EXPECT_FALSE(none.execute());
}

TEST_F(SchemaFunction, ANameThatIsNoFunctionCallsNothing) {
    writer.add("f", {op(Op::OP_RETURN), text("1")});
    ASSERT_TRUE(load());
    // An unknown name gives INVALID, while a known function still takes part in arithmetic.
    EXPECT_EQ(call("g(1)").getType(), DataType::INVALID);
    EXPECT_TRUE(call("f() + 1") == DataType(2));
    EXPECT_EQ(DMInterpreter(nullptr, &callerVars).interpret("f()", nullptr).getType(), DataType::INVALID)
        << "without a schema context there are no schema functions";
}

}  // namespace
