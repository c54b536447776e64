#pragma once
// The frame of the built-in function tests: texts evaluated over the
// interpreter test tree, each result compared with the expected kind and
// value.

#include "testkit/model/InterpreterTestTree.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMIVariable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace interptest {

struct FunctionCase {
    std::string text;
    DataType expected;  // INVALID: the call has no value
};

class FunctionTest : public ::testing::Test {
protected:
    void TearDown() override { DMInterpreter::cleanUp(); }

    DataType eval(const std::string& text, Node* base) {
        return DMInterpreter(&tree.context, &vars).interpret(text.c_str(), base);
    }
    DataType eval(const std::string& text) { return eval(text, tree.root.get()); }

    // Whether the evaluation stopped inside the text: a list of the text and
    // one more element then holds the text's value only.
    bool endsText(const std::string& text) {
        DMInterpreter interpreter(&tree.context, &vars);
        const std::string listText = text + ", 0";
        return interpreter.containerFromParamList(listText.c_str(), tree.root.get(), &vars, false).size() == 1;
    }

    // Texts compare as strings, so a difference shows both; every other
    // kind by the language's equality.
    void expectCase(const FunctionCase& c) {
        SCOPED_TRACE(c.text);
        const DataType value = eval(c.text);
        ASSERT_EQ(value.getType(), c.expected.getType()) << value.asString();
        if (c.expected.getType() == DataType::STRING) {
            EXPECT_EQ(value.getString(), c.expected.getString());
        } else if (c.expected.getType() != DataType::INVALID) {
            EXPECT_TRUE(value == c.expected) << value.asString() << " instead of " << c.expected.asString();
        }
    }
    void expectAll(const std::vector<FunctionCase>& cases) {
        for (const FunctionCase& c : cases) expectCase(c);
    }
    template <std::size_t N>
    void expectAll(const FunctionCase (&cases)[N]) {
        for (const FunctionCase& c : cases) expectCase(c);
    }

    Tree tree;
    DMIVariable vars;
};

}  // namespace interptest
