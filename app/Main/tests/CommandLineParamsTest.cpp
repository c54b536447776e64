/*
 * Checks how CommandLineParams splits an argv array into switches, which begin with '-', and other
 * arguments, and how it finds switches by case-insensitive prefix. A helper builds argv from
 * strings the way a C main receives it. Each test feeds a list of arguments and then queries
 * findParam, getValue, isSet and the positional getNoSwitch accessors, including with empty, huge,
 * non-UTF-8 and missing input.
 */
#include "app/Main/CommandLineParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a null-terminated argv that points into the local strings, so those pointers are valid
// only while this function runs. argc leaves out the trailing null; for example, three arguments
// give five entries and argc 4.
CommandLineParams fromArguments(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    std::string program = "taxapp";
    argv.push_back(program.data());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(argv.size()) - 1;
    return CommandLineParams(argc, argv.data());
}

TEST(CommandLineParamsTest, SwitchesAreFoundAsPrefixesWithoutRegardToCase) {
    // "-Mvorweg" and "-mfest" both match "-m". findParam returns the earlier one, and getValue
    // strips the two-character switch, leaving "vorweg".
    const CommandLineParams params = fromArguments({"-Mvorweg", "Fall.stf", "-n", "-p4711", "-mfest"});
    EXPECT_EQ(params.findParam("-m"), "-Mvorweg") << "the first match wins";
    EXPECT_EQ(params.getValue("-m"), "vorweg");
    EXPECT_EQ(params.getValue("-P"), "4711");
    EXPECT_TRUE(params.isSet("-n"));
    EXPECT_EQ(params.getValue("-n"), "") << "a switch without a value";
    EXPECT_FALSE(params.isSet("-c"));
    EXPECT_EQ(params.findParam("-c"), "");
    EXPECT_EQ(params.getValue("-mvorwegx"), "") << "a name longer than the switch matches nothing";
    EXPECT_EQ(params.getNoSwitchCount(), 1);
    EXPECT_EQ(params.getNoSwitchValue(0), "Fall.stf");
}

// Empty, very long, non-UTF-8, lone-dash and slash arguments must each be stored or dropped
// without failing.
TEST(CommandLineParamsTest, OddArgumentsAreKeptOrIgnoredButNeverFail) {
    const std::string huge(100000, 'x');
    const std::string notUtf8 = "F\xe4ll.stf";
    // The long and non-UTF-8 strings come back unchanged as positional arguments. Only the empty
    // string vanishes, which leaves three.
    CommandLineParams params = fromArguments({"", huge, "-", notUtf8, "/PMV"});
    EXPECT_EQ(params.getNoSwitchCount(), 3) << "the empty argument is dropped";
    EXPECT_EQ(params.getNoSwitchValue(0), huge);
    EXPECT_EQ(params.getNoSwitchValue(1), notUtf8);
    EXPECT_EQ(params.getNoSwitchValue(2), "/PMV") << "only arguments beginning with '-' are switches";
    EXPECT_FALSE(params.isSet("/PMV"));
    EXPECT_TRUE(params.isSet("-")) << "a lone '-' is a switch";
    // Indices outside 0 to count-1 yield an empty string rather than failing.
    EXPECT_EQ(params.getNoSwitchValue(-1), "");
    EXPECT_EQ(params.getNoSwitchValue(3), "");

    // setValue adds one argument after construction, and an empty one is again ignored.
    params.setValue("");
    params.setValue("-mnormal");
    EXPECT_EQ(params.getValue("-m"), "normal") << "the lone '-' is too short to match \"-m\"";
}

TEST(CommandLineParamsTest, WithoutArgumentsNothingIsSet) {
    int argc = 1;
    char program[] = "taxapp";
    char* argv[] = {program, nullptr};
    const CommandLineParams params(argc, argv);
    EXPECT_EQ(params.getNoSwitchCount(), 0);
    EXPECT_FALSE(params.isSet("-m"));

    // argc 0 with a null argv must give no arguments.
    int none = 0;
    const CommandLineParams empty(none, nullptr);
    EXPECT_EQ(empty.getNoSwitchCount(), 0);
}

}  // namespace
