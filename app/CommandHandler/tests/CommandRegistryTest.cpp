// The command registry: NOOP from the start, exact byte-ordered names,
// refusals with a warning box, replacement, removal by name and by group.

#include "CommandTestDoubles.h"

#include "testkit/RecordingResponder.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace commandtest;

// A fresh registry holds only NOOP. Lookup is exact, so a different case, an empty name or a
// trailing space finds nothing.
TEST(CommandRegistry, NewRegistryHoldsOnlyNoop) {
    CommandRegistry registry;
    EXPECT_EQ(registry.getCommandList(), std::vector<std::string>{"NOOP"});
    Command* noop = registry.getCommand("NOOP");
    ASSERT_NE(noop, nullptr);
    EXPECT_EQ(noop->getPlugInName(), "App");
    EXPECT_EQ(noop->getDescription(), "Leer-Command: Keine Funktion");
    EXPECT_TRUE(noop->isExecutable());
    EXPECT_EQ(noop->getState(), 1);
    EXPECT_TRUE(noop->execute());

    EXPECT_EQ(registry.getCommand("noop"), nullptr);
    EXPECT_EQ(registry.getCommand(""), nullptr);
    EXPECT_EQ(registry.getCommand("NOOP "), nullptr);
}

// theInstance returns the same object on every call, and that registry also starts with NOOP.
TEST(CommandRegistry, TheProcessHasOneRegistry) {
    CommandRegistry* registry = CommandRegistry::theInstance();
    EXPECT_EQ(CommandRegistry::theInstance(), registry);
    EXPECT_NE(registry->getCommand("NOOP"), nullptr);
}

// Names sort by byte value, so upper-case letters come before lower-case ones. That puts
// "appLower" after "ShowSearchDlg", and NOOP sorts in among the added names.
TEST(CommandRegistry, NamesAreListedInByteOrder) {
    CommandRegistry registry;
    for (const char* name : {"ShowSearchDlg", "CommandList", "AppResize800x600", "appLower"})
        ASSERT_TRUE(registry.addCommand(new TestCommand(name)));
    EXPECT_EQ(registry.getCommandList(),
              (std::vector<std::string>{"AppResize800x600", "CommandList", "NOOP", "ShowSearchDlg", "appLower"}));
}

// The application name is set so the box caption can be checked, and it is restored at the end.
// Each refusal shows a critical box with an OK button. The registry stays unchanged.
TEST(CommandRegistry, RefusesNullAndNamelessCommandsWithAWarning) {
    const QString previousName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("taxapp");
    testkit::RecordingResponder responder;
    CommandRegistry registry;

    EXPECT_FALSE(registry.addCommand(nullptr));
    TestCommand nameless("");
    EXPECT_FALSE(registry.addCommand(&nameless));  // a stack object: deleting it would crash

    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.requests()[0].text, "#ERROR in addCommand(): Kein Command Objekt");
    EXPECT_EQ(responder.requests()[1].text, "#ERROR in addCommand(): Kein Command Name");
    for (const MessageBoxRequest& box : responder.requests()) {
        EXPECT_EQ(box.caption, "taxapp");
        EXPECT_TRUE(box.critical);  // the warning icon of the platform layer
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    }
    EXPECT_EQ(registry.getCommandList(), std::vector<std::string>{"NOOP"});
    QCoreApplication::setApplicationName(previousName);
}

// The first FileSave is deleted, which the QPointer shows by becoming null. Its observer loses it
// without getting a state notice. The host's start window is closed once. The replacement produces
// a trace line rather than a message box.
TEST(CommandRegistry, SecondCommandOfANameReplacesAndDeletesTheFirst) {
    testkit::RecordingResponder responder;
    RecordingHost host;
    TraceRecorder trace;
    CommandRegistry registry;
    auto* first = new TestCommand("FileSave");
    ASSERT_TRUE(registry.addCommand(first));
    QPointer<Command> firstAlive(first);
    RecordingObserver toolbar;
    first->attach(&toolbar);

    auto* second = new TestCommand("FileSave");
    EXPECT_TRUE(registry.addCommand(second));

    EXPECT_TRUE(firstAlive.isNull());
    EXPECT_EQ(registry.getCommand("FileSave"), second);
    EXPECT_TRUE(toolbar.getObservedCommands().empty());
    EXPECT_TRUE(toolbar.notified.empty());
    EXPECT_EQ(host.startWindowClosed, 1);
    EXPECT_TRUE(responder.requests().empty());
    EXPECT_EQ(trace.lines(), std::vector<std::string>{
                                 "addCommand(): Command \"FileSave\" existiert schon, alte Version wird ersetzt."});
}

// Adding the object that is already registered under its name neither deletes it nor replaces it.
TEST(CommandRegistry, RegisteringTheSameObjectAgainKeepsIt) {
    CommandRegistry registry;
    auto* command = new TestCommand("FileSave");
    ASSERT_TRUE(registry.addCommand(command));
    QPointer<Command> alive(command);
    EXPECT_TRUE(registry.addCommand(command));
    EXPECT_FALSE(alive.isNull());
    EXPECT_EQ(registry.getCommand("FileSave"), command);
}

// Removal matches the name exactly. It answers false for an empty name, a different case, or a
// name already removed. A successful removal deletes the command.
TEST(CommandRegistry, RemovesByName) {
    CommandRegistry registry;
    auto* command = new TestCommand("FileSave");
    registry.addCommand(command);
    QPointer<Command> alive(command);

    EXPECT_FALSE(registry.removeCommand(""));
    EXPECT_FALSE(registry.removeCommand("filesave"));
    EXPECT_FALSE(alive.isNull());
    EXPECT_TRUE(registry.removeCommand("FileSave"));
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(registry.getCommand("FileSave"), nullptr);
    EXPECT_FALSE(registry.removeCommand("FileSave"));
}

namespace {

// A command of a chosen group that writes its name into a log when it is
// deleted.
class GroupedCommand : public Command {
public:
    // The log is held by reference, so it must outlive every command that writes to it.
    GroupedCommand(const std::string& name, const std::string& group, std::vector<std::string>& deaths)
        : Command(name, group), m_deaths(deaths) {}
    ~GroupedCommand() override { m_deaths.push_back(getName()); }
    bool isExecutable() const override { return true; }
    bool execute() override { return true; }

private:
    std::vector<std::string>& m_deaths;
};

}  // namespace

// An empty group is refused. An unknown group or a group in the wrong case answers true and
// deletes nothing. A matching group deletes its commands in name order. Destroying the registry
// deletes the rest in name order; NOOP is not a GroupedCommand, so it leaves no entry in the log.
TEST(CommandRegistry, RemovesByGroupInNameOrder) {
    std::vector<std::string> deaths;
    auto registry = std::make_unique<CommandRegistry>();
    for (const char* name : {"NavSearchUp", "NavHistoryBack", "NavMarkCurrentNodeReady"})
        registry->addCommand(new GroupedCommand(name, "Navigation", deaths));
    registry->addCommand(new GroupedCommand("DlgReset", "DialogSystem", deaths));

    EXPECT_FALSE(registry->removeCommands(""));
    EXPECT_TRUE(registry->removeCommands("Layout"));
    EXPECT_TRUE(registry->removeCommands("navigation"));
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(registry->getCommandList().size(), 5u);

    EXPECT_TRUE(registry->removeCommands("Navigation"));
    EXPECT_EQ(deaths, (std::vector<std::string>{"NavHistoryBack", "NavMarkCurrentNodeReady", "NavSearchUp"}));
    EXPECT_EQ(registry->getCommandList(), (std::vector<std::string>{"DlgReset", "NOOP"}));

    registry->addCommand(new GroupedCommand("AppQuit", "App", deaths));
    deaths.clear();
    registry.reset();
    EXPECT_EQ(deaths, (std::vector<std::string>{"AppQuit", "DlgReset"}));
}
