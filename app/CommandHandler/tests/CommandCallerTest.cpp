// Calling commands by name: what is posted to the queue, the clone made for
// a call with parameters, and the answers to the message channel.

#include "CommandTestDoubles.h"

#include "app/CommandHandler/CommandCaller.h"
#include "app/CommandHandler/CommandCommandQueue.h"

#include <gtest/gtest.h>

#include <memory>

using namespace commandtest;

namespace {

// A clonable command that refuses every parameter.
class RefusingCommand : public TestCommand {
public:
    using TestCommand::TestCommand;
    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override {
        return completeClone(new RefusingCommand(newName), parameters);
    }
    // Refusing every parameter makes a call with parameter text fail with 30, and nothing is
    // posted.
    bool parametrize(DataType*) override { return false; }
};

// A clonable command whose clones write into the same log.
class LoggingClonable : public ClonableCommand {
public:
    // Clones keep the same log pointer, so a temporary clone's run shows up in the test's log
    // under the clone's own name.
    LoggingClonable(const std::string& name, std::vector<std::string>* log) : ClonableCommand(name, log), m_log(log) {}
    Command* clone(std::string newName, DataType* parameters) override {
        return completeClone(new LoggingClonable(newName, m_log), parameters);
    }

private:
    std::vector<std::string>* m_log;
};

}  // namespace

class CommandCallerTest : public testing::Test {
protected:
    // The caller posts to the command registered as "CommandQueue"; removing it later gives result
    // 20.
    void SetUp() override {
        queue = new CommandCommandQueue;
        registry()->addCommand(queue);
        registry()->addCommand(new TestCommand("FileSave", &log));
        openUrl = new LoggingClonable("OpenUrl", &log);
        registry()->addCommand(openUrl);
        registry()->addCommand(new RefusingCommand("Refuses", &log));
    }
    // Test commands go by their group; the queue is removed separately by its name.
    void TearDown() override {
        registry()->removeCommands(kGroup);
        registry()->removeCommand("CommandQueue");
    }

    static CommandRegistry* registry() { return CommandRegistry::theInstance(); }
    static CommandCaller& caller() { return *CommandCaller::theInstance(); }
    // Whether anything but NOOP and the test's own commands is registered.
    static bool onlyTestCommandsRegistered() {
        for (const std::string& name : registry()->getCommandList()) {
            Command* command = registry()->getCommand(name);
            if (name != "NOOP" && name != "CommandQueue" && command->getPlugInName() != kGroup) return false;
            if (name.find("_temp") != std::string::npos) return false;
        }
        return true;
    }

    // Records the triggers the caller sends; every successful post in these tests records 10.
    RecordingHost host;
    std::vector<std::string> log;
    CommandCommandQueue* queue = nullptr;
    ClonableCommand* openUrl = nullptr;
};

// Result codes as these calls show: 10 for an unknown name, 30 for refused parameters, and 20 when
// no queue is registered under "CommandQueue", including when a command of that name is not a
// queue.
TEST_F(CommandCallerTest, FailuresPostNothing) {
    EXPECT_EQ(caller().call("Gibtsnicht", ""), 10);
    EXPECT_EQ(caller().call("Refuses", "1"), 30);
    EXPECT_EQ(queue->size(), 0u);
    EXPECT_TRUE(host.triggers.empty());

    registry()->removeCommand("CommandQueue");
    EXPECT_EQ(caller().call("FileSave", ""), 20);
    // A command of that name that is no queue is no queue either.
    registry()->addCommand(new TestCommand("CommandQueue"));
    EXPECT_EQ(caller().call("FileSave", ""), 20);
    EXPECT_TRUE(log.empty());
}

// Parameter text for a non-clonable command, or empty text for a clonable one, posts the
// registered command itself. Nothing runs until the queue does, and then in posting order with no
// parameter set.
TEST_F(CommandCallerTest, CommandsWithoutUsableParametersArePostedThemselves) {
    EXPECT_EQ(caller().call("FileSave", "\"ignored\""), 0);
    EXPECT_EQ(caller().call("OpenUrl", ""), 0);
    EXPECT_EQ(queue->size(), 2u);
    EXPECT_EQ(host.triggers, (std::vector<int>{10, 10}));
    EXPECT_TRUE(log.empty()) << "nothing runs inside the call";

    queue->execute();
    EXPECT_EQ(log, (std::vector<std::string>{"FileSave", "OpenUrl"}));
    EXPECT_EQ(openUrl->getParameterValues(), Command::NO_PARAM_VALUES);
}

// Parameters lead to a "_temp" clone posted together with a clean-up entry, two queue items behind
// one trigger. After the run both are gone, and the registered command neither ran nor received
// values.
TEST_F(CommandCallerTest, ParametersGoToATemporaryCloneThatIsGoneAfterTheRun) {
    EXPECT_EQ(caller().call("OpenUrl", "\"https://example.org\", 2"), 0);
    EXPECT_EQ(queue->size(), 2u) << "the clone and its clean-up";
    EXPECT_EQ(host.triggers, std::vector<int>{10});

    queue->execute();
    EXPECT_EQ(log, std::vector<std::string>{"OpenUrl_temp"});
    EXPECT_EQ(queue->size(), 0u);
    EXPECT_EQ(registry()->getCommand("OpenUrl_temp"), nullptr);
    EXPECT_EQ(registry()->getCommand("OpenUrl"), openUrl);
    EXPECT_EQ(openUrl->runs, 0) << "the registered command stays untouched";
    EXPECT_EQ(openUrl->getParameterValues(), Command::NO_PARAM_VALUES);
    EXPECT_TRUE(onlyTestCommandsRegistered());
}

// Empty text gives an invalid value, one expression gives its value, and "1, \"zwei\"" gives a
// CONTAINER of size 2. For the clone, "3 + 4" evaluates to 7.
TEST_F(CommandCallerTest, TheParameterTextIsACommaList) {
    const DataType none = CommandCaller::evaluateParameters("");
    EXPECT_FALSE(none.valid());
    const DataType one = CommandCaller::evaluateParameters("\"Anlage\"");
    EXPECT_EQ(one.getType(), DataType::STRING);
    EXPECT_EQ(one.getString(), "Anlage");
    const DataType two = CommandCaller::evaluateParameters("1, \"zwei\"");
    EXPECT_EQ(two.getType(), DataType::CONTAINER);
    EXPECT_EQ(two.size(), 2u);

    std::unique_ptr<Command> clone(CommandCaller::makeTemporaryClone(*openUrl, "3 + 4"));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "OpenUrl_temp");
    EXPECT_EQ(clone->getBaseCommandName(), "OpenUrl");
    EXPECT_EQ(static_cast<ClonableCommand&>(*clone).parameter.asString(), "7");
}

// As the cases show, the name is everything before the first '(', a trailing space included. A
// nested call is cut at its own '(' ("1, max") and a stray ')' is dropped ("ab"). Content without
// '(' or with an empty name gives 13.
TEST_F(CommandCallerTest, MessageContentIsSplitIntoNameAndParameters) {
    const struct {
        const char* content;
        int result;
        const char* name;
        const char* parameters;
    } cases[] = {
        {"FileSave()", 0, "FileSave", ""},
        {"OpenUrl(\"https://example.org\")", 0, "OpenUrl", "\"https://example.org\""},
        {"Liste(1, max(2, 3))", 0, "Liste", "1, max"},
        {"Liste(a)b)", 0, "Liste", "ab"},
        {"FileSave ()", 0, "FileSave ", ""},
        {"FileSave", 13, "FileSave", ""},
        {"(1)", 13, "", ""},
        {"", 13, "", ""},
    };
    for (const auto& c : cases) {
        QString name;
        QString parameters;
        EXPECT_EQ(CommandCaller::splitMessageContent(c.content, name, parameters), c.result) << c.content;
        if (c.result == 0) {
            EXPECT_EQ(name, QString(c.name)) << c.content;
            EXPECT_EQ(parameters, QString(c.parameters)) << c.content;
        }
    }
}

// Channel answers: 10 for a posted call, 13 for malformed content or an unknown command, 11 for
// another message name or an unverified sender, 100 for refused parameters, and 14 without a
// queue.
TEST_F(CommandCallerTest, MessagesAreAnsweredWithChannelCodes) {
    CommandCaller& c = caller();
    EXPECT_EQ(c.getIpcCommandMessageName(), "CallCommand");
    EXPECT_EQ(c.getIpcCommandMessageExplain(), "Message zum Aufruf eines JVX Commands");

    EXPECT_EQ(c.processMessage("CallCommand", "FileSave()", 0, true), 10);
    EXPECT_EQ(c.processMessage("CallCommand", "FileSave", 0, true), 13);
    // Content is checked before the message name, so malformed content gives 13 rather than 11.
    EXPECT_EQ(c.processMessage("Anders", "FileSave", 0, true), 13) << "malformed content whatever the name";
    EXPECT_EQ(c.processMessage("Anders", "FileSave()", 0, true), 11);
    EXPECT_EQ(c.processMessage("CallCommand", "Gibtsnicht()", 0, true), 13);
    EXPECT_EQ(c.processMessage("CallCommand", "Refuses(1)", 0, true), 100);
    EXPECT_EQ(queue->size(), 1u) << "only the successful call posted";

    // Whatever window id it names, a sender the channel has not verified
    // runs nothing.
    EXPECT_EQ(c.processMessage("CallCommand", "FileSave()", 4711, false), 11);
    EXPECT_EQ(queue->size(), 1u);

    registry()->removeCommand("CommandQueue");
    EXPECT_EQ(c.processMessage("CallCommand", "FileSave()", 0, true), 14);
}

TEST(CommandCallerCodes, CallResultsTranslateToChannelAnswers) {
    // 0 becomes 10, both 10 and 11 become 13, 20 becomes 14, and 30 and -1 both become 100.
    const std::pair<int, int> cases[] = {{0, 10}, {10, 13}, {11, 13}, {20, 14}, {30, 100}, {-1, 100}};
    for (const auto& [result, answer] : cases) EXPECT_EQ(CommandCaller::translateToIpcError(result), answer) << result;
}
