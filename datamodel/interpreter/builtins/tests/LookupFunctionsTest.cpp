// Bank and postcode lookups through getRunTimeInfo, against the test
// libraries of testkit/lookupstub copied under the real library's name into
// a folder of the test's own.

#include "testkit/model/InterpreterTestTree.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/builtins/DMInterpreterLookups.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string builtLibrary(const char* name) {
    const char* binDir = std::getenv("JVX_TEST_BIN_DIR");
    return std::string(binDir ? binDir : ".") + "/lib" + name + ".so";
}

// A folder holding the given test library as libCodeLookup.so.
void installAsLookupLibrary(const testkit::TempDir& dir, const char* stub) {
    std::filesystem::copy_file(builtLibrary(stub), dir.file(CodeLookups::kLibraryFileName));
}

class LookupFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        installAsLookupLibrary(full, "CodeLookupStub");
        installAsLookupLibrary(bankOnly, "CodeLookupStubBankOnly");
        lookups().setApplicationFolder(full.path());
    }
    void TearDown() override {
        lookups().setApplicationFolder(std::string());
        DMInterpreter::cleanUp();
    }

    static CodeLookups& lookups() { return CodeLookups::theInstance(); }
    DataType eval(const std::string& text) {
        return DMInterpreter(&tree.context, nullptr).interpret(text.c_str(), tree.root.get());
    }
    // The value of the text and how often it made the library load.
    std::pair<DataType, int> evalCountingLoads(const std::string& text) {
        const int before = lookups().loadCount();
        DataType value = eval(text);
        return {value, lookups().loadCount() - before};
    }

    interptest::Tree tree;
    testkit::TempDir full;
    testkit::TempDir bankOnly;
    testkit::TempDir none;
};

TEST_F(LookupFunctions, AnswersOfTheLibrary) {
    struct Case {
        const char* text;
        DataType expected;  // INVALID: the call has no value
    };
    const Case cases[] = {
        {"getRunTimeInfo(\"ORT\", \"D-12345\")", DataType("Musterstadt")},
        {"getRunTimeInfo(\"BLAND\", \"D-12345\")", DataType(3)},
        {"getRunTimeInfo(\"ORT\", \"80331\")", DataType(w1252("München"))},
        {"getRunTimeInfo(\"BLAND\", \"01067\")", DataType(13)},
        {"getRunTimeInfo(\"BANK\", \"700 100 80\")", DataType(w1252("Testbank München"))},
        {"getRunTimeInfo(\"ORT\", \"99999\")", DataType("")},
        {"getRunTimeInfo(\"BLAND\", \"99999\")", DataType(0)},
        {"getRunTimeInfo(\"BANK\", \"12345678\")", DataType("")},
        {"getRunTimeInfo(\"ORT\", \"\")", DataType("")},
        {"getRunTimeInfo(\"BANK\", \"99999999999999999999\")", DataType("")},  // no int holds it
        {"getRunTimeInfo(\"ORT\", 12345)", DataType()},
        {"getRunTimeInfo(ORT, \"12345\")", DataType()},
        {"getRunTimeInfo(\"ort\", \"12345\")", DataType()},
        {"getRunTimeInfo(\"ORT\")", DataType()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataType value = eval(c.text);
        ASSERT_EQ(value.getType(), c.expected.getType()) << value.asString();
        if (c.expected.getType() != DataType::INVALID) {
            EXPECT_TRUE(value == c.expected) << value.asString();
        }
    }
}

TEST_F(LookupFunctions, KeptAnswersSaveLoads) {
    struct Step {
        const char* text;
        int loads;
    };
    const Step steps[] = {
        {"getRunTimeInfo(\"BANK\", \"10010010\")", 1},
        {"getRunTimeInfo(\"BANK\", \"100 100 10\")", 0},  // the same code again
        {"getRunTimeInfo(\"BANK\", \"37010050\")", 1},
        {"getRunTimeInfo(\"BANK\", \"10010010\")", 1},  // not the last one asked
        {"getRunTimeInfo(\"BANK\", \"0\")", 0},
        {"getRunTimeInfo(\"ORT\", \"12345\")", 1},
        {"getRunTimeInfo(\"BLAND\", \"12345\")", 0},  // city and state from one load
        {"getRunTimeInfo(\"BANK\", \"37010050\")", 1},  // banks and postcodes kept apart
        {"getRunTimeInfo(\"ORT\", \"12345\")", 0},
        {"getRunTimeInfo(\"BLAND\", \"99999\")", 1},
        {"getRunTimeInfo(\"ORT\", \"99999\")", 0},  // an unknown postcode is an answer too
        {"getRunTimeInfo(\"ORT\", \"x\")", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        const auto [value, loads] = evalCountingLoads(step.text);
        EXPECT_TRUE(value.valid());
        EXPECT_EQ(loads, step.loads);
    }
}

TEST_F(LookupFunctions, MissingLibraryOrFunctionGivesNoAnswer) {
    lookups().setApplicationFolder(none.path());
    EXPECT_TRUE(eval("getRunTimeInfo(\"BANK\", \"10010010\")") == DataType(""));
    EXPECT_TRUE(eval("getRunTimeInfo(\"ORT\", \"12345\")") == DataType(""));
    EXPECT_TRUE(eval("getRunTimeInfo(\"BLAND\", \"12345\")") == DataType(0));
    // No answer was kept: once the library is there, it is asked.
    lookups().setApplicationFolder(full.path());
    EXPECT_TRUE(eval("getRunTimeInfo(\"ORT\", \"12345\")") == DataType("Musterstadt"));

    // A library without getCityName answers banks, and postcodes with nothing.
    lookups().setApplicationFolder(bankOnly.path());
    EXPECT_TRUE(eval("getRunTimeInfo(\"ORT\", \"12345\")") == DataType(""));
    EXPECT_TRUE(eval("getRunTimeInfo(\"BLAND\", \"80331\")") == DataType(0));
    EXPECT_TRUE(eval("getRunTimeInfo(\"BANK\", \"10010010\")") == DataType("Musterbank Berlin"));
}

TEST_F(LookupFunctions, TheLibraryIsFoundBesideTheProgramOrInItsLibFolder) {
    // An installed tree: the program in bin, the library in the lib folder
    // beside it.
    testkit::TempDir installed;
    std::filesystem::create_directory(installed.file("bin"));
    std::filesystem::create_directory(installed.file("lib"));
    std::filesystem::copy_file(builtLibrary("CodeLookupStubBankOnly"),
                               installed.file(std::string("lib/") + CodeLookups::kLibraryFileName));
    lookups().setApplicationFolder(installed.file("bin"));
    EXPECT_TRUE(eval("getRunTimeInfo(\"BANK\", \"10010010\")") == DataType("Musterbank Berlin"));
    EXPECT_TRUE(eval("getRunTimeInfo(\"ORT\", \"12345\")") == DataType("")) << "the bank-only library";

    // A library beside the program comes first.
    std::filesystem::copy_file(builtLibrary("CodeLookupStub"),
                               installed.file(std::string("bin/") + CodeLookups::kLibraryFileName));
    lookups().setApplicationFolder(installed.file("bin"));
    EXPECT_TRUE(eval("getRunTimeInfo(\"ORT\", \"12345\")") == DataType("Musterstadt"));
}

}  // namespace
