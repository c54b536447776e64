// The command base class: its defaults, its one slot, the observer relation
// seen from both sides, and the help text with its file.

#include "CommandTestDoubles.h"

#include "app/CommandHandler/CommandNOOP.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace commandtest;

TEST(Command, NewCommandHasTheDefaultsOfTheBaseClass) {
    TestCommand command("FileSave");
    EXPECT_EQ(command.getName(), "FileSave");
    EXPECT_EQ(command.getPlugInName(), kGroup);
    EXPECT_EQ(command.getParameterValues(), "<none>");
    EXPECT_EQ(command.getDescription(), Command::NO_PARAM_VALUES);
    EXPECT_EQ(command.getParameters(), Command::NO_PARAM_VALUES);
    EXPECT_EQ(command.getCaption(), "");
    EXPECT_EQ(command.getState(), 1);
    EXPECT_TRUE(command.isVisible());
    EXPECT_FALSE(command.isClonable());
    EXPECT_EQ(command.getBaseCommandName(), "");
    EXPECT_EQ(command.getWhatsThis(), "");

    DataType parameter("egal");
    EXPECT_FALSE(command.parametrize(&parameter));
    EXPECT_EQ(command.clone("FileSave_temp", &parameter), nullptr);
    EXPECT_EQ(command.getParameterValues(), "<none>");

    command.setWhatsThis("ToolbarSave");
    EXPECT_EQ(command.getWhatsThis(), "ToolbarSave");
}

// Command adds exactly one method beyond its base class: the bool slot execute(). It adds no
// properties.
TEST(Command, MetaObjectDeclaresExactlyTheSlotExecute) {
    const QMetaObject& meta = Command::staticMetaObject;
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 1);
    const QMetaMethod slot = meta.method(meta.methodOffset());
    EXPECT_EQ(slot.methodSignature(), QByteArray("execute()"));
    EXPECT_EQ(slot.methodType(), QMetaMethod::Slot);
    EXPECT_EQ(slot.returnType(), static_cast<int>(QMetaType::Bool));
    EXPECT_EQ(meta.propertyCount() - meta.propertyOffset(), 0);

    // A menu action reaches the command through the slot.
    TestCommand command("FileSave");
    command.answer = false;
    bool answer = true;
    // Invoking the slot by name with a direct connection runs it at once, so answer receives
    // execute's false.
    ASSERT_TRUE(QMetaObject::invokeMethod(&command, "execute", Qt::DirectConnection, Q_RETURN_ARG(bool, answer)));
    EXPECT_EQ(command.runs, 1);
    EXPECT_FALSE(answer);
}

// The clone gets the new name and records the original as its base name. Its parameter text is the
// quoted value. A default DataType makes parametrize fail, so clone answers null. The original's
// base name stays empty.
TEST(Command, CloneConventionRecordsTheBaseAndTheParameterText) {
    ClonableCommand openUrl("OpenUrl");
    DataType address("https://example.org");
    std::unique_ptr<Command> clone(openUrl.clone("OpenUrl_temp", &address));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "OpenUrl_temp");
    EXPECT_EQ(clone->getBaseCommandName(), "OpenUrl");
    EXPECT_EQ(clone->getParameterValues(), "\"https://example.org\"");
    EXPECT_EQ(openUrl.getBaseCommandName(), "");

    DataType nothing;
    EXPECT_EQ(openUrl.clone("OpenUrl_temp", &nothing), nullptr);
}

class CommandObservers : public testing::Test {
protected:
    TestCommand first{"Erster"};
    TestCommand second{"Zweiter"};
};

// Attaching the same observer twice is not merged. It yields two entries and two notices per
// change, and a single detach removes both.
TEST_F(CommandObservers, AttachedTwiceIsToldTwiceAndOneDetachEndsBoth) {
    RecordingObserver observer;
    first.attach(&observer);
    first.attach(&observer);
    EXPECT_EQ(observer.getObservedCommands().size(), 2u);

    first.notifyStateChanged();
    EXPECT_EQ(observer.notified["Erster"], 2);

    first.detach(&observer);
    EXPECT_TRUE(first.getObservers().empty());
    EXPECT_TRUE(observer.getObservedCommands().empty());
    first.notifyStateChanged();
    EXPECT_EQ(observer.notified["Erster"], 2);
}

// onNotifyStateChanged runs before any observer is told, so it sees the observer's record still
// empty.
TEST_F(CommandObservers, CommandReactsToItsOwnChangeBeforeTheObserversAreTold) {
    class SelfAwareCommand : public TestCommand {
    public:
        using TestCommand::TestCommand;
        void onNotifyStateChanged() override { reactedBeforeObservers = observer && observer->notified.empty(); }
        RecordingObserver* observer = nullptr;
        bool reactedBeforeObservers = false;
    };
    SelfAwareCommand command("Selbst");
    RecordingObserver observer;
    command.observer = &observer;
    command.attach(&observer);
    command.notifyStateChanged();
    EXPECT_TRUE(command.reactedBeforeObservers);
    EXPECT_EQ(observer.notified["Selbst"], 1);
}

// Dritter was attached twice. Destroying it removes both of its entries from the observer's list,
// keeping the others in order.
TEST_F(CommandObservers, DestroyedCommandLeavesTheObserverWithTheOthers) {
    RecordingObserver observer;
    auto third = std::make_unique<TestCommand>("Dritter");
    first.attach(&observer);
    third->attach(&observer);
    second.attach(&observer);
    third->attach(&observer);

    third.reset();
    EXPECT_EQ(observer.getObservedCommands(), (std::vector<Command*>{&first, &second}));
    // Told through removeObservedCommand only, never as a state change.
    EXPECT_TRUE(observer.notified.empty());
}

// Destroying the observer removes it from all three commands and keeps the bystander attached.
// Each later notice then reaches the bystander once, giving three entries.
TEST_F(CommandObservers, DestroyedObserverIsHeldByNoCommand) {
    TestCommand third("Dritter");
    auto observer = std::make_unique<RecordingObserver>();
    RecordingObserver bystander;
    for (Command* command : std::vector<Command*>{&first, &second, &third}) {
        command->attach(observer.get());
        command->attach(&bystander);
    }
    observer.reset();

    for (Command* command : std::vector<Command*>{&first, &second, &third}) {
        EXPECT_EQ(command->getObservers(), (std::vector<CommandStateObserver*>{&bystander}));
        command->notifyStateChanged();  // would reach freed memory if the observer were still held
    }
    EXPECT_EQ(bystander.notified.size(), 3u);
}

// Ending the relation from the observer's side detaches it from every command, duplicate
// attachments included.
TEST_F(CommandObservers, ObserverEndsTheRelationFromItsSide) {
    RecordingObserver observer;
    first.attach(&observer);
    second.attach(&observer);
    first.attach(&observer);
    observer.removeFromObservedCommands();
    EXPECT_TRUE(observer.getObservedCommands().empty());
    EXPECT_TRUE(first.getObservers().empty());
    EXPECT_TRUE(second.getObservers().empty());
}

namespace {

// This rule of 45 dashes separates the head of the help text from its section.
const std::string kRule(45, '-');

// The expected help head lists the name, the plug-in group and the two yes/no words. Each line
// ends in CRLF, and the rule sits between blank lines.
std::string helpHead(const std::string& name, const char* executable, const char* clonable) {
    return "Command-Name: " + name + "\r\nPlugIn-Name : " + kGroup + "\r\n" + w1252("Ausführbar: ") + executable +
           "\r\nClonebar: " + clonable + "\r\n\r\n" + kRule + "\r\n\r\n";
}

}  // namespace

// The help file is read from the application folder. appDir is declared after folder, so it points
// into the temporary folder while that folder exists.
class CommandHelp : public testing::Test {
protected:
    testkit::TempDir folder;
    ScopedAppDir appDir{folder.path()};
};

// A section found in the file gets CRLF line ends, and other sections are ignored. A command
// without a section gets a single blank.
TEST_F(CommandHelp, HelpNamesTheCommandThenGivesItsSection) {
    folder.write("CommandsHelp.txt", "[Andere]\nnicht diese\n--\n[FileSave]\nSichert die Datei.\n\n" +
                                         w1252("Kürzel: Strg+S") + "\n--\n");
    TestCommand fileSave("FileSave");
    EXPECT_EQ(fileSave.help(),
              helpHead("FileSave", "Ja", "Nein") + "Sichert die Datei.\r\n\r\n" + w1252("Kürzel: Strg+S") + "\r\n");

    ClonableCommand openUrl("OpenUrl");
    openUrl.executable = false;
    EXPECT_EQ(openUrl.help(), helpHead("OpenUrl", "Nein", "Ja") + " ");
}

// A header must match exactly and end at a bare LF, so "[FileSave]\r" matches nothing. A body line
// keeps its CR and gets CRLF appended. "--" ends the section. A 255-character line is read, but a
// 256-character line stops reading and keeps only the lines before it. A long line before the
// header stops reading before the header is reached.
TEST_F(CommandHelp, SectionsOfTheHelpFile) {
    const std::string line255(255, 'x');
    const std::string umlautName = w1252("Übernahme");
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::string name;
        std::string section;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "FileSave", " "},
        {"no section", "[FileOpen]\nOeffnet.\n--\n", "FileSave", " "},
        {"header with CR before LF", "[FileSave]\r\nSichert.\r\n--\r\n", "FileSave", " "},
        {"header in other case", "[filesave]\nSichert.\n--\n", "FileSave", " "},
        {"body with CR keeps it", "[FileSave]\nSichert.\r\n--\n", "FileSave", "Sichert.\r\r\n"},
        {"-- ends the section", "[FileSave]\neins\n--\nzwei\n--\n", "FileSave", "eins\r\n"},
        {"empty section", "[FileSave]\n--\n", "FileSave", " "},
        {"section until the end, last line unterminated", "[FileSave]\neins\nzwei", "FileSave",
         "eins\r\nzwei\r\n"},
        {"255 characters are a line", "[FileSave]\n" + line255 + "\n--\n", "FileSave", line255 + "\r\n"},
        {"256 characters end the reading", "[FileSave]\neins\n" + line255 + "y\ndrei\n--\n", "FileSave",
         "eins\r\n"},
        {"long line before the header", line255 + "yy\n[FileSave]\neins\n--\n", "FileSave", " "},
        {"Windows-1252 name", "[" + umlautName + "]\n" + w1252("Übernimmt.") + "\n--\n", umlautName,
         w1252("Übernimmt.") + "\r\n"},
    };
    for (const Case& c : cases) {
        // Each case has its own folder, so a case with no file really finds none.
        testkit::TempDir caseFolder;
        ScopedAppDir caseDir(caseFolder.path());
        if (c.file) caseFolder.write("CommandsHelp.txt", *c.file);
        EXPECT_EQ(TestCommand(c.name).readHelpFromFile(), c.section) << c.what;
    }
}

TEST_F(CommandHelp, UnreadableHelpFileGivesABlank) {
    // Writing a file below the help file's path makes that path a folder, so reading fails and
    // gives the blank.
    folder.write("CommandsHelp.txt/kein-text", "");  // a folder in the file's place
    EXPECT_EQ(TestCommand("FileSave").readHelpFromFile(), " ");
}

// The three names are expected to have help sections in the installed help file. NOOP's help shows
// its description right after the rule.
TEST(CommandHelpOfTheDemoInstall, ExplainsTheCommandsItNames) {
    // The test programs lie in the demo install's application folder.
    for (const char* name : {"NOOP", "CommandQueue", "FileSave"})
        EXPECT_NE(TestCommand(name).readHelpFromFile(), " ") << name;
    const std::string help = CommandNOOP().help();
    EXPECT_NE(help.find(kRule + "\r\n\r\nLeer-Command"), std::string::npos) << help;
}
