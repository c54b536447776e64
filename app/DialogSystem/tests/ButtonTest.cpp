// Buttons and their actions: commands run themselves or a clone that holds
// the parameters, the hover text, the shown caption, the record a press
// makes real and the jump it queues.

#include "DialogTestSupport.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/kinds/ADL_ButtonControl.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DMIVariable.h"

namespace {

using namespace dlgtest;

// What the commands of a test did, in order.
struct Runs {
    // Command names in the order they ran; a clone appears under its own name.
    std::vector<std::string> names;
    // The parameters of each run, kept parallel to names.
    std::vector<DataType> parameters;
};

// A command that notes its runs; clonable when asked, its clones note
// theirs under their own name with their parameters.
class NotingCommand : public Command {
public:
    // Registered in the group "ButtonTest", so the fixture's destructor can remove all of these
    // commands in one call.
    NotingCommand(const std::string& name, Runs* runs, bool clonable, DataType parameters = DataType())
        : Command(name, "ButtonTest"), m_runs(runs), m_clonable(clonable), m_parameters(std::move(parameters)) {}
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return m_clonable; }
    // Clones are never clonable themselves and share the original's Runs; without parameters, a
    // clone gets an empty DataType.
    Command* clone(std::string newName, DataType* parameters) override {
        return new NotingCommand(newName, m_runs, false, parameters ? *parameters : DataType());
    }
    bool execute() override {
        m_runs->names.push_back(getName());
        m_runs->parameters.push_back(m_parameters);
        return true;
    }

private:
    Runs* m_runs;
    bool m_clonable;
    DataType m_parameters;
};

C button(const std::string& name) {
    C record = control("BA", 1, name);
    return record;
}

C withAction(C record, const std::string& command, const std::string& parameters) {
    // Action kind 2 is the only kind the stream reader accepts.
    record.actions = std::vector<testkit::DialogAction>{{2, command, parameters}};
    return record;
}

class Buttons : public DialogTest {
protected:
    // "Rechne" is clonable and "Zeige" is not, so the tests can tell the clone path from the
    // direct one.
    Buttons() {
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
        CommandRegistry::theInstance()->addCommand(new NotingCommand("Rechne", &m_runs, true));
        CommandRegistry::theInstance()->addCommand(new NotingCommand("Zeige", &m_runs, false));
    }
    ~Buttons() override { CommandRegistry::theInstance()->removeCommands("ButtonTest"); }

    // Replacing m_root destroys the previous dialog, so a pointer returned by an earlier call must
    // not be used after the next one. Null when binding failed.
    ADL_ButtonControl* bound(C record) {
        m_root = bind({std::move(record)});
        return m_root ? dynamic_cast<ADL_ButtonControl*>(m_root->children()[0]) : nullptr;
    }
    // Counts the boxes whose text contains line, one per box however often the line occurs in it.
    int reportsOf(const std::string& line) {
        int count = 0;
        for (const std::string& text : boxTexts(m_boxes)) count += text.find(line) != std::string::npos;
        return count;
    }

    Runs m_runs;
    std::unique_ptr<ADL_DialogControl> m_root;
};

TEST_F(Buttons, ParametersRunAClonableCommandsCloneInsteadOfTheCommand) {
    set("/.Fall.Alter", 40);
    // The age of 40 set above makes the first parameter 42.
    ADL_ButtonControl* pressed = bound(withAction(button("Knopf"), "Rechne", "[Alter] + 2, \"Text\""));
    ASSERT_NE(pressed, nullptr);
    pressed->press(-1);
    // A clone named after the command plus "temp" runs instead of the command.
    ASSERT_EQ(m_runs.names, std::vector<std::string>{"Rechnetemp"}) << "the registered command itself does not run";
    const DataType& parameters = m_runs.parameters[0];
    ASSERT_EQ(parameters.getType(), DataType::CONTAINER);
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters.getContainer().getConstRef(1), DataType(42));
    EXPECT_EQ(parameters.getContainer().getConstRef(2), DataType(std::string("Text")));
    EXPECT_EQ(CommandRegistry::theInstance()->getCommand("Rechnetemp"), nullptr) << "the clone is gone again";
}

TEST_F(Buttons, WithoutParametersOrClonesTheCommandItselfRuns) {
    struct Case {
        const char* command;
        const char* parameters;
    };
    // "Zeige" has parameters but is not clonable, so it runs itself; an unknown command and an
    // empty name run nothing.
    for (const Case& c : {Case{"Rechne", ""}, Case{"Zeige", "1, 2"}, Case{"Fehlt", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.command);
        m_runs = Runs();
        ADL_ButtonControl* pressed = bound(withAction(button("Knopf"), c.command, c.parameters));
        ASSERT_NE(pressed, nullptr);
        pressed->press(-1);
        const std::vector<std::string> expected =
            std::string(c.command) == "Fehlt" || !*c.command ? std::vector<std::string>{} : std::vector<std::string>{c.command};
        EXPECT_EQ(m_runs.names, expected);
    }
}

TEST_F(Buttons, TheHoverTextIsTheTooltipOrTheDestination) {
    ADL_ButtonControl* plain = bound(button("Knopf"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getButtonText(), "Gehe zu: ...") << "no tooltip, no destination";
    EXPECT_EQ(plain->getDisplayValue(), "...") << "no caption";

    C texted = button("Text");
    texted.tooltip = "[Titel] + \" Meier\"";
    texted.caption = "\"Weiter\"";
    ADL_ButtonControl* withText = bound(texted);
    ASSERT_NE(withText, nullptr);
    EXPECT_EQ(withText->getButtonText(), "Herr Meier");
    EXPECT_EQ(withText->getDisplayValue(), "Weiter");

    C numbered = button("Zahl");
    numbered.tooltip = "[Alter] + 1";
    ADL_ButtonControl* withNumber = bound(numbered);
    ASSERT_NE(withNumber, nullptr);
    EXPECT_EQ(withNumber->getButtonText(), "");
    // The second call shows that the error is not reported again.
    EXPECT_EQ(withNumber->getButtonText(), "");
    EXPECT_EQ(reportsOf("Auswertung der Expression"), 1) << "internal error 6, once";
}

TEST_F(Buttons, APressInANewRecordCreatesItBeforeTheActions) {
    ScriptedNavMan navigation;
    // Record creation is noted in the same run list, so its order relative to the command can be
    // checked.
    navigation.createRecord = [this] {
        m_runs.names.push_back("Datensatz");
        return true;
    };
    // Marks the current request as virtual, which is the new-record case.
    m_engine.getCurrentRequest().Virtual = true;
    ADL_ButtonControl* pressed = bound(withAction(button("Knopf"), "Zeige", ""));
    ASSERT_NE(pressed, nullptr);
    EXPECT_FALSE(pressed->isModified());
    pressed->press(-1);
    EXPECT_EQ(m_runs.names, (std::vector<std::string>{"Datensatz", "Zeige"}));
    EXPECT_TRUE(pressed->isModified());
    // The press has turned the virtual request into a real one.
    EXPECT_FALSE(m_engine.isVirtualRequest());
}

TEST_F(Buttons, AValidDestinationNamesTheButtonAndQueuesTheJump) {
    ScriptedNavMan navigation;
    C leaving = button("Weiter");
    leaving.destination = "/.Fall";
    ADL_ButtonControl* pressed = bound(leaving);
    ASSERT_NE(pressed, nullptr);
    pressed->press(-1);
    EXPECT_EQ(navigation.queuedJumps, std::vector<std::string>{"/.Fall"});
    // The name of the pressed button goes into the global variable DlgButton.
    EXPECT_EQ(m_engine.getGlobalDMIVariable()->get("DlgButton"), DataType(std::string("Weiter")));

    // navigation keeps its queue across the rebind, so a count that stays at 1 shows the second
    // press queued no jump.
    ADL_ButtonControl* staying = bound(button("Bleiben"));
    ASSERT_NE(staying, nullptr);
    staying->press(-1);
    EXPECT_EQ(navigation.queuedJumps.size(), 1u) << "no destination, no jump";
}

TEST(ButtonActions, TheSpyDescribesACommandAction) {
    // The spy text starts with a newline, puts each field on its own line with its name
    // right-aligned, and encloses each text value in > and <.
    ADL_Action_Command action(2, "ViewAnlage", "1, 2");
    EXPECT_EQ(action.dlgSpyInfo(),
              "\n        Typ = ACTION_COMMAND\n    Command = >ViewAnlage<\n  Parameter = >1, 2<");
}

}  // namespace
