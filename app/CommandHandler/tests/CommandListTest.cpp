// Command lists: their parameter format, running them, and the clean-up
// command that deletes what was made for one run.

#include "CommandTestDoubles.h"

#include "app/CommandHandler/CommandCommandList.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandDeleteCommands.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace commandtest;

namespace {

// Builds a CONTAINER over a DMContainerList holding the items in order; nesting calls gives
// sub-lists.
DataType listOf(std::initializer_list<DataType> items) {
    DMContainerType container(new DMContainerList);
    for (const DataType& item : items) container += item;
    return DataType(container);
}

std::vector<std::string> namesOf(const std::vector<Command*>& commands) {
    std::vector<std::string> names;
    // A null entry shows as "<null>", so the comparison still shows where it stood.
    for (const Command* command : commands) names.push_back(command ? command->getName() : "<null>");
    return names;
}

}  // namespace

class CommandList : public testing::Test {
protected:
    // NoClone is a plain TestCommand that yields no clone. OpenUrl is the only clonable one, and
    // its clones are named "OpenUrl_cloned".
    void SetUp() override {
        for (const char* name : {"FileSave", "ShowSearchDlg", "NoClone"})
            CommandRegistry::theInstance()->addCommand(new TestCommand(name, &log));
        openUrl = new ClonableCommand("OpenUrl", &log);
        CommandRegistry::theInstance()->addCommand(openUrl);
    }
    void TearDown() override { CommandRegistry::theInstance()->removeCommands(kGroup); }

    static Command* registered(const std::string& name) { return CommandRegistry::theInstance()->getCommand(name); }

    // The parameter the one clone of the list was made with.
    static DataType cloneParameter(const CommandCommandList& list) {
        const std::vector<Command*> entries = list.getEntries();
        EXPECT_EQ(namesOf(entries), std::vector<std::string>{"OpenUrl_cloned"});
        const auto* clone = entries.empty() ? nullptr : dynamic_cast<const ClonableCommand*>(entries.front());
        return clone ? clone->parameter : DataType();
    }

    std::vector<std::string> log;
    ClonableCommand* openUrl = nullptr;
};

// Only a list is accepted. A STRING element names a registered command, and a sub-list names a
// command to clone followed by expressions. A sub-list of just a name stands for the command
// itself. Unknown names, INTs, invalid values and dates are skipped.
TEST_F(CommandList, ParametersNameTheCommandsToRun) {
    struct Case {
        const char* what;
        DataType parameters;
        bool accepted;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"a STRING is no list", DataType("FileSave"), false, {}},
        {"no value", DataType(), false, {}},
        {"unknown name and INT skipped", listOf({"Gibtsnicht", 5, "FileSave"}), true, {"FileSave"}},
        {"invalid elements skipped", listOf({DataType(), DataType(DMDate()), "ShowSearchDlg"}), true, {"ShowSearchDlg"}},
        {"two names in order", listOf({"FileSave", "ShowSearchDlg"}), true, {"FileSave", "ShowSearchDlg"}},
        {"sub-list of one name", listOf({listOf({"ShowSearchDlg"})}), true, {"ShowSearchDlg"}},
        {"sub-list of an unknown name", listOf({listOf({"Gibtsnicht", "1"})}), true, {}},
        {"command that makes no clone", listOf({listOf({"NoClone", "1"})}), true, {}},
        {"empty list", listOf({}), true, {}},
    };
    for (const Case& c : cases) {
        CommandCommandList list("Liste", "Test");
        DataType parameters = c.parameters;
        EXPECT_EQ(list.parametrize(&parameters), c.accepted) << c.what;
        EXPECT_EQ(namesOf(list.getEntries()), c.entries) << c.what;
    }
    // Names stand for the registered commands themselves.
    CommandCommandList list("Liste", "Test");
    DataType parameters = listOf({"FileSave", listOf({"ShowSearchDlg"})});
    list.parametrize(&parameters);
    EXPECT_EQ(list.getEntries(), (std::vector<Command*>{registered("FileSave"), registered("ShowSearchDlg")}));
}

// One expression gives its value. Text that does not evaluate gives itself as a STRING. Three
// expressions give an ARRAY of the three results, so "1 + 2" becomes 3. Results are compared by
// type and by asScriptString(2).
TEST_F(CommandList, ExpressionsGiveTheCloneItsParameter) {
    // Without the application the data model's interpreter evaluates.
    struct Case {
        const char* what;
        std::vector<DataType> expressions;
        DataType parameter;
    };
    DMContainerType three(new DMContainerArray(3));
    three.getRef(1) = 3;
    three.getRef(2) = "b";
    three.getRef(3) = "1 +* 2";
    const Case cases[] = {
        {"one expression", {"\"https://example.org\""}, DataType("https://example.org")},
        {"no value: its own text", {"1 +* 2"}, DataType("1 +* 2")},
        {"three expressions: an ARRAY", {"1 + 2", "\"b\"", "1 +* 2"}, DataType(three)},
    };
    for (const Case& c : cases) {
        DataType subList = listOf({"OpenUrl"});
        // The sub-list's head "OpenUrl" is followed by the expressions as STRING values.
        for (const DataType& expression : c.expressions) subList.getContainerRef() += expression;
        CommandCommandList list("Liste", "Test");
        DataType parameters = listOf({subList});
        ASSERT_TRUE(list.parametrize(&parameters)) << c.what;
        const DataType parameter = cloneParameter(list);
        EXPECT_EQ(parameter.getType(), c.parameter.getType()) << c.what;
        EXPECT_EQ(parameter.asScriptString(2), c.parameter.asScriptString(2)) << c.what;
    }
}

// Clearing the host's values after parametrize shows that the expression was evaluated there,
// once. The clone's parameter values are the script form "\"Erika\"".
TEST_F(CommandList, ExpressionsAreEvaluatedByTheApplicationOnce) {
    RecordingHost host;
    host.values["[/.Person.Name]"] = DataType("Erika");
    CommandCommandList list("Liste", "Test");
    DataType parameters = listOf({listOf({"OpenUrl", "[/.Person.Name]"})});
    ASSERT_TRUE(list.parametrize(&parameters));
    host.values.clear();
    EXPECT_EQ(cloneParameter(list).asScriptString(2), "\"Erika\"");
    const Command* clone = list.getEntries().front();
    EXPECT_EQ(clone->getBaseCommandName(), "OpenUrl");
    EXPECT_EQ(clone->getParameterValues(), "\"Erika\"");
}

// The host's DMException does not leave parametrize; the expression's own text becomes the
// parameter, as with text that does not evaluate.
TEST_F(CommandList, EvaluationThatThrowsCountsAsFailed) {
    class ThrowingHost : public RecordingHost {
    public:
        DataType interpret(const std::string&) override { throw DMException("Knoten nicht gefunden"); }
    } host;
    CommandCommandList list("Liste", "Test");
    DataType parameters = listOf({listOf({"OpenUrl", "[/.Fehlt]"})});
    ASSERT_TRUE(list.parametrize(&parameters));
    EXPECT_EQ(cloneParameter(list).asScriptString(2), "\"[/.Fehlt]\"");
}

TEST_F(CommandList, HeadOrExpressionThatIsNoStringThrowsAndKeepsTheEntriesBefore) {
    const DataType badSubLists[] = {listOf({5}), listOf({"OpenUrl", 5})};
    for (const DataType& bad : badSubLists) {
        CommandCommandList list("Liste", "Test");
        DataType parameters = listOf({"FileSave", bad, "ShowSearchDlg"});
        try {
            list.parametrize(&parameters);
            ADD_FAILURE() << "no exception";
        } catch (const DMException& e) {
            // rfind with position 0 only matches at the start, so this checks the message prefix.
            EXPECT_EQ(e.message().rfind("Aktueller Typ ist kein STRING sondern ", 0), 0u) << e.message();
        }
        EXPECT_EQ(namesOf(list.getEntries()), std::vector<std::string>{"FileSave"});
        EXPECT_EQ(list.getParameterValues(), "<none>");
    }
}

// The default-constructed list is the registered prototype, named CommandList in group App. Its
// clone runs the named commands in order. A STRING parameter yields no clone, and a bad head
// throws out of clone.
TEST_F(CommandList, CloneOfTheRegisteredList) {
    CommandCommandList prototype;
    EXPECT_TRUE(prototype.isClonable());
    DataType parameters = listOf({"FileSave", "ShowSearchDlg"});
    std::unique_ptr<Command> clone(prototype.clone("SichernUndSuchen", &parameters));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "SichernUndSuchen");
    EXPECT_EQ(clone->getPlugInName(), "App");
    EXPECT_EQ(clone->getDescription(), "Liste von Commands");
    EXPECT_EQ(clone->getBaseCommandName(), "CommandList");
    EXPECT_EQ(clone->getParameterValues(), parameters.asScriptString(2));
    EXPECT_TRUE(clone->execute());
    EXPECT_EQ(log, (std::vector<std::string>{"FileSave", "ShowSearchDlg"}));

    DataType text("FileSave");
    EXPECT_EQ(prototype.clone("Kaputt", &text), nullptr);
    DataType badHead = listOf({listOf({5})});
    EXPECT_THROW(prototype.clone("Kaputt", &badHead), DMException);
}

// QPointer turns null once its Command is deleted. Destroying the list deletes the clone it made
// but not the registered FileSave.
TEST_F(CommandList, OwnsTheClonesItMadeAndNothingElse) {
    auto list = std::make_unique<CommandCommandList>("Liste", "Test");
    DataType parameters = listOf({"FileSave", listOf({"OpenUrl", "\"https://example.org\""})});
    ASSERT_TRUE(list->parametrize(&parameters));
    QPointer<Command> clone(list->getEntries().back());
    QPointer<Command> fileSave(registered("FileSave"));
    list.reset();
    EXPECT_TRUE(clone.isNull());
    EXPECT_FALSE(fileSave.isNull());
}

// An empty list runs and reports true. The null entry is not kept, while the disabled command is.
// Adding by name reports whether the name was found. The result is false, and the log shows
// NoClone skipped and FileSave still run after ShowSearchDlg answered false.
TEST_F(CommandList, RunsWhatCanRun) {
    CommandCommandList empty("Leer", "Test");
    EXPECT_TRUE(empty.isExecutable());
    EXPECT_TRUE(empty.execute());

    auto* disabled = static_cast<TestCommand*>(registered("NoClone"));
    disabled->executable = false;
    auto* refusing = static_cast<TestCommand*>(registered("ShowSearchDlg"));
    refusing->answer = false;
    CommandCommandList list("Liste", "Test");
    list.addCommand(nullptr, false);
    list.addCommand(disabled, false);
    EXPECT_TRUE(list.addCommand("ShowSearchDlg", true));
    EXPECT_FALSE(list.addCommand("Gibtsnicht", false));
    list.addCommand("FileSave", false);
    EXPECT_EQ(namesOf(list.getEntries()), (std::vector<std::string>{"NoClone", "ShowSearchDlg", "FileSave"}));

    EXPECT_FALSE(list.isExecutable());
    EXPECT_FALSE(list.execute());
    EXPECT_EQ(log, (std::vector<std::string>{"ShowSearchDlg", "FileSave"}));
}

// Registering a new FileSave makes the list's older FileSave entry count as not executable and be
// skipped. The run still reports true, with only ShowSearchDlg logged.
TEST_F(CommandList, EntryReplacedInTheRegistryIsSkipped) {
    CommandCommandList list("Liste", "Test");
    list.addCommand("FileSave", false);
    list.addCommand("ShowSearchDlg", false);
    CommandRegistry::theInstance()->addCommand(new TestCommand("FileSave", &log));

    EXPECT_FALSE(list.isExecutable());
    EXPECT_TRUE(list.execute());
    EXPECT_EQ(log, std::vector<std::string>{"ShowSearchDlg"});
}

// Uses its own unregistered queue, so the one-shot pair runs without the caller.
class OneShot : public CommandList {
protected:
    // Posts the command and a clean-up holding it, as the one-shot idiom
    // does, and runs the queue.
    void postAndRun(Command* command, CommandDeleteCommands* cleanUp) {
        queue.addCommand(command);
        queue.addCommand(cleanUp);
        queue.execute();
    }

    CommandCommandQueue queue;
};

TEST_F(OneShot, CommandAndCleanUpAreGoneAfterTheQueueRun) {
    // Whether or not the command is executable, the queue run removes both it and its clean-up;
    // only the executable one is logged.
    for (const bool executable : {true, false}) {
        auto* command = new TestCommand("OpenUrl_temp", &log);
        command->executable = executable;
        auto* cleanUp = new CommandDeleteCommands;
        cleanUp->addCommand(command);
        QPointer<Command> commandAlive(command);
        QPointer<Command> cleanUpAlive(cleanUp);

        postAndRun(command, cleanUp);
        EXPECT_TRUE(commandAlive.isNull()) << executable;
        EXPECT_TRUE(cleanUpAlive.isNull()) << executable;
    }
    EXPECT_EQ(log, std::vector<std::string>{"OpenUrl_temp"});
}

// The clean-up is given a repeat, itself, a registry command, a null entry and a command deleted
// beforehand. After the run the temporary command is gone, and the registered FileSave remains and
// still runs.
TEST_F(OneShot, CleanUpDeletesOnlyWhatIsSafeToDelete) {
    auto* command = new TestCommand("OpenUrl_temp", &log);
    auto* gone = new TestCommand("Weg");
    auto* cleanUp = new CommandDeleteCommands;
    cleanUp->addCommand(command);
    cleanUp->addCommand(gone);
    cleanUp->addCommand(command);             // a repeat
    cleanUp->addCommand(cleanUp);             // itself
    cleanUp->addCommand(registered("FileSave"));  // the registry's
    cleanUp->addCommand(nullptr);
    delete gone;                              // gone before the clean-up runs
    QPointer<Command> commandAlive(command);

    postAndRun(command, cleanUp);
    EXPECT_TRUE(commandAlive.isNull());
    ASSERT_NE(registered("FileSave"), nullptr);
    EXPECT_TRUE(registered("FileSave")->execute());
}
