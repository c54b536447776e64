// The go-to and overview commands: clones made as menus make them, the
// temporary jumps of the command queue, and the overview's steps through
// the topics of the test tree.

#include "NavManFixture.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DlgParam.h"
#include "app/Navigation/DialogNameIdMap.h"
#include "app/Navigation/GotoCommands.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/OverviewCommands.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/values/DMContainerFactory.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <map>
#include <memory>

namespace {

// Tests CommandGotoDialog and CommandGoto in three forms: as registered bases that hold nothing,
// as clones built from a menu value, and as the temporary jumps run through the command queue. It
// also covers CommandEditRecordSel handing off to ShowSelectDlg, and the overview commands that
// step, go up and go back through the test tree. listOf builds list values for clone parameters
// and creates the container factory first, because its create is called right after. The fixture
// installs a dialog name lookup that knows only Arbeit as 20 and Gesperrt as 30 and answers 0
// otherwise. Jumps need startManager first.
DataType listOf(std::initializer_list<DataType> elements) {
    DMConcreteContainerFactory::createFactory();
    DMContainerType list(DMContainerFactory::sm_containerFactory->create(DMContainerType::LIST));
    for (const DataType& element : elements) list += element;
    return DataType(list);
}

// Always executable; counts its runs and answers as told.
class CountingCommand : public Command {
public:
    CountingCommand(const std::string& name, bool answer) : Command(name, "Test"), m_answer(answer) {}
    bool isExecutable() const override { return true; }
    // Counts each run and returns the fixed answer, so a caller that passes the result on can be
    // checked.
    bool execute() override {
        ++runs;
        return m_answer;
    }
    int runs = 0;

private:
    bool m_answer;
};

class GotoCommandsTest : public NavManFixture {
protected:
    void SetUp() override {
        NavManFixture::SetUp();
        // Unknown names give 0; the unknown-name clone case expects exactly that id.
        DialogNameIdMap::setLookup([](const std::string& name) {
            static const std::map<std::string, unsigned> index{{"Arbeit", 20}, {"Gesperrt", 30}};
            const auto found = index.find(name);
            return found == index.end() ? 0u : found->second;
        });
    }
    void TearDown() override {
        DialogNameIdMap::setLookup(nullptr);
        NavManFixture::TearDown();
    }
};

// A base built without a value holds no request. It is not executable, yet execute returns true
// while doing nothing.
TEST_F(GotoCommandsTest, TheRegisteredBasesAreNotExecutableAndSayWhatTheyTake) {
    CommandGotoDialog gotoDialog;
    CommandGoto gotoExpression;
    EXPECT_FALSE(gotoDialog.isExecutable());
    EXPECT_FALSE(gotoExpression.isExecutable());
    EXPECT_EQ(gotoDialog.getParameterValues(), "<none>");
    EXPECT_EQ(gotoDialog.getParameters(),
              "INT DialogID\nSTRING DialogName\nINT DialogID, INT Person\nSTRING DialogName, INT Person");
    EXPECT_EQ(gotoExpression.getParameters(), "STRING GotoExpression");
    EXPECT_EQ(gotoDialog.getDescription(), "Einen bestimmten Dialog anzeigen");
    EXPECT_EQ(gotoExpression.getDescription(), "Einen bestimmten Dialog anzeigen");
    EXPECT_TRUE(gotoDialog.execute()) << "nothing held, nothing done, still true";
}

TEST_F(GotoCommandsTest, DialogClonesTakeIdNameAndPerson) {
    CommandGotoDialog base;
    // Each case gives a menu value with its expected id and person. An INT keeps its low 16 bits:
    // 66736 - 65536 = 1200. A name made of digits is read as the number 31. In a two-element list,
    // the second value picks the person: 1 gives SXT_WIFE, 3 gives SXT_MAN and 4 gives
    // SXT_STARTNODE. A single value keeps SXT_STARTNODE.
    const struct {
        const char* what;
        DataType value;
        std::uint16_t id;
        eSexState person;
    } cases[] = {
        {"low 16 bits of an INT", DataType(66736), 1200, SXT_STARTNODE},
        {"a known name", DataType("Arbeit"), 20, SXT_STARTNODE},
        {"an unknown name", DataType("Nirgends"), 0, SXT_STARTNODE},
        {"a name of digits", DataType("31"), 31, SXT_STARTNODE},
        {"name and wife", listOf({DataType("Arbeit"), DataType(1)}), 20, SXT_WIFE},
        {"id and person 3", listOf({DataType(1200), DataType(3)}), 1200, SXT_MAN},
        {"id and person 4", listOf({DataType(30), DataType(4)}), 30, SXT_STARTNODE},
    };
    for (auto c : cases) {
        // clone returns a new command or null, and the unique_ptr owns the result here.
        std::unique_ptr<Command> clone(base.clone("Menue", &c.value));
        ASSERT_NE(clone, nullptr) << c.what;
        const auto& made = dynamic_cast<CommandGotoDialog&>(*clone);
        ASSERT_NE(made.getRequest(), nullptr) << c.what;
        EXPECT_EQ(made.getRequest()->ID, c.id) << c.what;
        EXPECT_EQ(made.getRequest()->Sex, c.person) << c.what;
        EXPECT_EQ(made.getRequest()->Sender, "Unknown Sender!") << c.what;
        EXPECT_EQ(made.getParameterValues(), c.value.asScriptString(2)) << c.what;
        EXPECT_EQ(made.getBaseCommandName(), "GotoDialog") << c.what;
        EXPECT_TRUE(made.isExecutable()) << c.what;
    }
}

TEST_F(GotoCommandsTest, UnacceptedValuesAndMalformedContainersMakeNoClone) {
    CommandGotoDialog base;
    // The rejected values are a float, a bool, a list whose person is a string, a list whose first
    // element is a float, a one-element list and an empty container. None of them yields a clone,
    // and the base stays unexecutable.
    DataType rejected[] = {
        DataType(2.5),
        DataType(true),
        listOf({DataType(20), DataType("Frau")}),
        listOf({DataType(2.5), DataType(1)}),
        listOf({DataType(20)}),
        DataType(DMContainerType()),
    };
    for (DataType& value : rejected) EXPECT_EQ(base.clone("Menue", &value), nullptr) << value.asScriptString(2);
    EXPECT_FALSE(base.isExecutable());

    CommandGoto gotoBase;
    DataType number(20);
    // CommandGoto takes only a string expression, so a number makes no clone.
    EXPECT_EQ(gotoBase.clone("Menue", &number), nullptr);
}

// Starting from person 0's Person node, the name clone jumps to Arbeit and stays executable for
// reuse. An expression clone for /.Gesperrt reaches that node. A malformed expression still clones
// and execute still returns true, but the active node stays where it was.
TEST_F(GotoCommandsTest, AClonedDialogJumpGoesThereAndAnUnresolvedExpressionStaysPut) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Person"}, 0), true));
    DataType name("Arbeit");
    std::unique_ptr<Command> toWork(CommandGotoDialog().clone("Menue", &name));
    ASSERT_NE(toWork, nullptr);
    EXPECT_TRUE(toWork->execute());
    EXPECT_EQ(active(), at({"Arbeit"}));
    EXPECT_TRUE(toWork->isExecutable()) << "a clone stays for the next use";

    DataType expression("/.Gesperrt");
    std::unique_ptr<Command> toLocked(CommandGoto().clone("Menue", &expression));
    ASSERT_NE(toLocked, nullptr);
    EXPECT_EQ(toLocked->getParameterValues(), expression.asScriptString(2));
    EXPECT_TRUE(toLocked->execute());
    EXPECT_EQ(active(), at({"Gesperrt"}));

    DataType nowhere("/.(((");
    std::unique_ptr<Command> broken(CommandGoto().clone("Menue", &nowhere));
    ASSERT_NE(broken, nullptr) << "kept even when it does not resolve";
    EXPECT_TRUE(broken->execute());
    EXPECT_EQ(active(), at({"Gesperrt"}));
}

// The queue is registered so the temporary commands can run through it. Each queued command
// deletes itself after running, which the QPointer shows by turning null, and the queue is then
// empty. The queue is unregistered at the end.
TEST_F(GotoCommandsTest, AQueuedTemporaryJumpRunsOnceAndIsGone) {
    startManager();
    auto* queue = new CommandCommandQueue;
    ASSERT_TRUE(CommandRegistry::theInstance()->addCommand(queue));
    ASSERT_TRUE(manager->gotoDialog(at({"Person"}, 0), true));

    // A command built from a goto representation is named with the suffix _GotoRep.
    QPointer<Command> queued(new CommandGotoDialog(new GotoNavigation::GotoRepresentation(jump("/.Arbeit")), false));
    EXPECT_EQ(queued->getName(), "TempGotoDialog_GotoRep");
    EXPECT_TRUE(queued->isExecutable());
    queue->addCommand(queued);
    EXPECT_TRUE(queue->execute());
    EXPECT_EQ(active(), at({"Arbeit"}));
    EXPECT_TRUE(queued.isNull()) << "deleted itself";
    EXPECT_EQ(queue->size(), 0u);

    QPointer<Command> expression(new CommandGoto(new GotoNavigation::GotoRepresentation(jump("/.Gesperrt"))));
    EXPECT_EQ(expression->getName(), "TempGoto_GotoRep");
    EXPECT_EQ(expression->getParameterValues(), "/.Gesperrt");
    queue->addCommand(expression);
    EXPECT_TRUE(queue->execute());
    EXPECT_EQ(active(), at({"Gesperrt"}));
    EXPECT_TRUE(expression.isNull());

    // The manager's own deferred jump is such a command.
    EXPECT_TRUE(manager->gotoDialogAsync(jump("/.Arbeit"), false));
    // The deferred jump is only queued; the active node changes when the queue executes.
    ASSERT_EQ(queue->size(), 1u);
    EXPECT_TRUE(queue->execute());
    EXPECT_EQ(active(), at({"Arbeit"}));
    CommandRegistry::theInstance()->removeCommand("CommandQueue");
}

// Covers two more temporary forms: one built from a node and executed directly, and one built from
// a cDlgParam whose id 30 resolves through the lookup to the Gesperrt node.
TEST_F(GotoCommandsTest, TemporaryJumpsToANodeOrARequestTakeTheirOwnWay) {
    startManager();
    ASSERT_TRUE(manager->gotoDialog(at({"Person"}, 0), true));
    (new CommandGotoDialog(at({"Arbeit"}), true))->execute();
    EXPECT_EQ(active(), at({"Arbeit"}));

    auto* request = new cDlgParam("Hilfe");
    request->ID = 30;
    request->Sex = SXT_STARTNODE;
    auto* byRequest = new CommandGotoDialog(request);
    EXPECT_EQ(byRequest->getName(), "TempGotoDialog_DlgParam");
    byRequest->execute();
    EXPECT_EQ(active(), at({"Gesperrt"}));
}

TEST_F(GotoCommandsTest, RecordSelectionFollowsTheRegisteredSelectCommand) {
    startManager();
    CommandRegistry& registry = *CommandRegistry::theInstance();
    // Removed first, so the test starts without a select command whatever startManager registered.
    registry.removeCommand("ShowSelectDlg");
    CommandEditRecordSel select;
    EXPECT_FALSE(select.isExecutable());
    EXPECT_FALSE(select.execute());

    auto* selectDialog = new CountingCommand("ShowSelectDlg", false);
    ASSERT_TRUE(registry.addCommand(selectDialog));
    EXPECT_TRUE(select.isExecutable());
    EXPECT_FALSE(select.execute()) << "its answer is passed on";
    EXPECT_EQ(selectDialog->runs, 1);
    EXPECT_EQ(select.getDescription(), w1252("Auswahl-Dialog für Multiknoten aufrufen"));
    registry.removeCommand("ShowSelectDlg");
}

// --- overview -------------------------------------------------------------------------------

Command* registered(const std::string& name) { return CommandRegistry::theInstance()->getCommand(name); }

// The manager registers the overview commands. From Arbeit, next reaches the navigation's go-right
// node and back returns to Arbeit. At either end the command stops being executable, yet execute
// still returns true and leaves the active node unchanged. The loops stop after 50 steps, so a
// command that never becomes unexecutable cannot hang the test.
TEST_F(GotoCommandsTest, TheOverviewStepsLeftAndRightAndAnswersTrueAtTheEnds) {
    startManager();
    Command* back = registered("OverviewBack");
    Command* next = registered("OverviewNext");
    ASSERT_NE(dynamic_cast<CommandOverviewBack*>(back), nullptr);
    ASSERT_NE(dynamic_cast<CommandOverviewNext*>(next), nullptr);
    EXPECT_EQ(back->getDescription(), w1252("Navigiert einen Knoten nach links (zurück)"));
    EXPECT_EQ(next->getDescription(), "Navigiert einen Knoten nach rechts (vor)");

    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    const cRef<cTDLNode> right = manager->GetNavigation()->GetGoRightNode();
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(next->isExecutable());
    EXPECT_TRUE(next->execute());
    EXPECT_EQ(active(), right);
    EXPECT_TRUE(back->execute());
    EXPECT_EQ(active(), at({"Arbeit"}));

    // Walk to the first node, where nothing lies to the left.
    for (int guard = 0; guard < 50 && back->isExecutable(); ++guard) back->execute();
    ASSERT_FALSE(back->isExecutable());
    const cRef<cTDLNode> first = active();
    EXPECT_TRUE(back->execute()) << "refused, yet true";
    EXPECT_EQ(active(), first);

    for (int guard = 0; guard < 50 && next->isExecutable(); ++guard) next->execute();
    ASSERT_FALSE(next->isExecutable());
    const cRef<cTDLNode> last = active();
    EXPECT_TRUE(next->execute());
    EXPECT_EQ(active(), last);
}

// Exit moves to the parent topic and is not executable on a top topic; last window goes back one
// step in the history. Once the manager is reset, both become unexecutable and their execute
// returns false.
TEST_F(GotoCommandsTest, ExitAndLastWindowFollowTheStepCommands) {
    startManager();
    CommandOverviewExit exit;
    CommandOverviewLastWin lastWindow;
    EXPECT_EQ(exit.getDescription(), "Navigiert zum Parent (hoch)");
    EXPECT_EQ(lastWindow.getDescription(), w1252("Navigiert in der Historie einen Schritt zurück"));

    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit"}), true));
    EXPECT_FALSE(exit.isExecutable()) << "a top topic has no parent topic";

    ASSERT_TRUE(manager->gotoDialog(at({"Arbeit", "Arbeitgeber"}), true));
    EXPECT_TRUE(exit.isExecutable());
    EXPECT_TRUE(exit.execute());
    EXPECT_EQ(active(), at({"Arbeit"}));
    EXPECT_TRUE(lastWindow.isExecutable());
    EXPECT_TRUE(lastWindow.execute());
    EXPECT_EQ(active(), at({"Arbeit", "Arbeitgeber"}));
    for (int guard = 0; guard < 50 && lastWindow.isExecutable(); ++guard) lastWindow.execute();
    EXPECT_FALSE(lastWindow.isExecutable()) << "nothing left behind in the history";

    manager.reset();  // the step commands leave with the navigation
    EXPECT_FALSE(exit.isExecutable());
    EXPECT_FALSE(exit.execute());
    EXPECT_FALSE(lastWindow.execute());
}

}  // namespace
