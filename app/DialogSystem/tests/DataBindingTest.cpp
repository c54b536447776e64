// Controls bound to their tax data: where paths start, the order of
// binding, cells bound per record, the widget following its node, deleted
// nodes, defaults, and the refresh of the validation preview.

#include "DialogTestSupport.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/DialogSystem/controls/ADL_BoundControl.h"
#include "app/DialogSystem/controls/ADL_NodeObserver.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

using namespace dlgtest;

class DataBinding : public DialogTest {
protected:
    void SetUp() override {
        // The case schema is loaded with "/.Fall" as the dialog node, the node that relative data
        // sources such as "Name" start from.
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
    }


    NodeTable* kinder() { return dynamic_cast<NodeTable*>(node("/.Fall.Kinder")); }
    void addRows(std::uint16_t count) {
        // Records are numbered from 1, and create is expected to return the number asked for.
        for (std::uint16_t row = 1; row <= count; ++row) ASSERT_EQ(kinder()->create(row), row);
        // The new records are committed here, so their notifications are over before a test binds
        // anything.
        clean();
    }

    // A table bound to "Kinder" with the cell kind in a column.
    static C table(const C& cell, const std::string& dataSource = "Kinder") {
        // Nesting is table, then one column, then the cell; cellOf walks those three levels to the
        // cell.
        C column = control("CL", 21, "Spalte");
        column.children = {cell};
        C made = control("TA", 20, "Tabelle", dataSource);
        made.children = {column};
        return made;
    }
    static ADL_Control* cellOf(const std::unique_ptr<ADL_DialogControl>& root, std::size_t index = 0) {
        return root->children()[index]->children()[0]->children()[0];
    }

    // Runs the event loop in slices of at most 5 ms until the time is up, so posted deletions and
    // single-shot timers get to run.
    static void processEventsFor(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

// A container that logs when it is bound.
class LoggingControl : public ADL_ContainerControl {
public:
    LoggingControl(std::string name, std::vector<std::string>& log) : m_log(log) { m_sName = std::move(name); }
    // Children go straight into the container's list, bypassing any parsing.
    void adopt(ADL_Control* child) { m_childs.append(child); }
    void connectToDM() override {
        // The name is logged before the base class runs, so the log shows the order in which the
        // tree reached each control.
        m_log.push_back(m_sName);
        ADL_ContainerControl::connectToDM();
    }

private:
    // A reference: the log vector must outlive every control that writes to it.
    std::vector<std::string>& m_log;
};

TEST_F(DataBinding, ChildrenAreBoundBeforeTheirParentSiblingsInOrder) {
    std::vector<std::string> log;
    LoggingControl root("Wurzel", log);
    auto* first = new LoggingControl("Erste", log);
    auto* inner = new LoggingControl("Innen", log);
    first->adopt(inner);
    root.adopt(first);
    root.adopt(new LoggingControl("Zweite", log));
    root.reclyConnectToDM();
    // The root calls connectToDM on the others but not on itself. The child comes before its
    // parent, and siblings come in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"Innen", "Erste", "Zweite"}));
}

TEST_F(DataBinding, PathsStartAtTheDialogNodeOrAtTheTablesNode) {
    addRows(3);
    // This table's data source "Name" is a plain field, not a table, so its cell cannot start at
    // it.
    C otherTable = table(control("TT", 32, "Alter", "Alter"), "Name");
    const std::unique_ptr<ADL_DialogControl> root =
        bind({control("ET", 1, "Name", "Name"), table(control("TT", 22, "Vorname", "Vorname")), otherTable});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children()[0]->getSourceNode(), node("/.Fall.Name"));
    EXPECT_EQ(root->children()[1]->getSourceNode(), kinder());

    ADL_Control* cell = cellOf(root, 1);
    EXPECT_EQ(cell->getSourceNode(), nullptr) << "a cell is bound per record";
    EXPECT_EQ(cell->getStartNode(), kinder());
    // Record indices start at 0, so 2 binds to record 3 and 0 to record 1.
    cell->connectNodeObserver(2);
    EXPECT_EQ(cell->getSourceNode(), node("/.Fall.Kinder.3.Vorname"));
    EXPECT_EQ(node("/.Fall.Kinder.3.Vorname")->numberOfConnectedObservers(), 1u);
    cell->connectNodeObserver(0);
    EXPECT_EQ(cell->getSourceNode(), node("/.Fall.Kinder.1.Vorname"));
    // Rebinding detaches from the old node, so the count drops from 1 to 0.
    EXPECT_EQ(node("/.Fall.Kinder.3.Vorname")->numberOfConnectedObservers(), 0u) << "the observer moved";

    ADL_Control* aside = cellOf(root, 2);
    EXPECT_EQ(aside->getStartNode(), node("/.Fall")) << "the table's node is no table";
    // -1 gives record "0", which does not exist, so the cell stays unbound.
    aside->connectNodeObserver(-1);
    EXPECT_EQ(aside->getSourceNode(), nullptr) << "\"0.Alter\" names no record";
}

TEST_F(DataBinding, AControlWithoutDataSourceIsBoundToNothing) {
    // The count before binding is noted, so that checking "no change" does not depend on how many
    // observers the fixture already attached.
    const std::size_t watchers = node("/.Fall")->numberOfConnectedObservers();
    const std::unique_ptr<ADL_DialogControl> root = bind({control("ET", 1, "Ohne"), control("RI", 2, "Punkt")});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children()[0]->getSourceNode(), nullptr) << "not the dialog node";
    EXPECT_EQ(root->children()[1]->getSourceNode(), nullptr);
    EXPECT_EQ(node("/.Fall")->numberOfConnectedObservers(), watchers);
}

TEST_F(DataBinding, NodeTextsByAbsolutePath) {
    set("/.Fall.Alter", 44);
    ADL_EditControl reader;
    EXPECT_EQ(reader.getNodeValue("/.Fall.Titel"), "Herr");
    // A numeric node yields no text, and an unknown path yields an empty string without a message
    // box.
    EXPECT_EQ(reader.getNodeValue("/.Fall.Alter"), "") << "no text";
    EXPECT_EQ(reader.getNodeValue("/.Fall.Gibtsnicht"), "");
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(DataBinding, BindingTwiceLeavesOneObserver) {
    const std::unique_ptr<ADL_DialogControl> root = bind({control("ET", 1, "Name", "Name")});
    ASSERT_NE(root, nullptr);
    // A second bind must not add a second observer to the same node.
    root->children()[0]->connectToDM();
    root->children()[0]->connectToDM();
    EXPECT_EQ(node("/.Fall.Name")->numberOfConnectedObservers(), 1u);
}

TEST_F(DataBinding, AMissingNodeIsReportedOnceAndNeverWithoutDialogNode) {
    const std::unique_ptr<ADL_DialogControl> root =
        bind({control("ET", 3, "Fehlt", "Person.Name"), control("ET", 4, "Leer", "")});
    ASSERT_NE(root, nullptr);
    ADL_Control* missing = root->children()[0];
    EXPECT_EQ(missing->getSourceNode(), nullptr);
    EXPECT_EQ(dynamic_cast<ADL_BoundControl*>(missing)->getNodeObserver(), nullptr);
    // The box's answer is preset so the report does not wait for a user.
    m_boxes.answerWith("Ja");
    missing->loadDmValue();
    // Loading again does not report again, and an empty data source is never reported.
    missing->loadDmValue();
    root->children()[1]->loadDmValue();
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_NE(m_boxes.requests()[0].text.find("Datenknoten >Person.Name< nicht gefunden."), std::string::npos);

    // With no dialog node, a relative path has nothing to start from, so loading stays silent.
    m_engine.setDialogNode(nullptr);
    const std::unique_ptr<ADL_DialogControl> unbound = bind({control("ET", 3, "Fehlt", "Person.Name")});
    ASSERT_NE(unbound, nullptr);
    unbound->children()[0]->loadDmValue();
    EXPECT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_EQ(unbound->children()[0]->getSourceNode(), nullptr);
}

TEST_F(DataBinding, TheWidgetFollowsCommittedValuesAndStructure) {
    const std::unique_ptr<ADL_DialogControl> root =
        bind({control("ET", 1, "Name", "Name"), table(control("TT", 22, "Vorname", "Vorname"))});
    ASSERT_NE(root, nullptr);
    RecordingWidget field;
    RecordingWidget grid;
    root->children()[0]->registerUIInterface(&field);
    root->children()[1]->registerUIInterface(&grid);

    Node* name = node("/.Fall.Name");
    // The value is set but not committed; the widget hears only when clean commits it.
    ASSERT_TRUE(name->set(DataType("Erika"), NDX(), 0));
    EXPECT_EQ(field.valueChanges, 0) << "not before the value is committed";
    clean();
    EXPECT_EQ(field.valueChanges, 1);

    // The widget throws from then on, yet set returns and the change is still counted.
    field.throwOnValueChange = true;
    set("/.Fall.Name", "Max");
    EXPECT_EQ(field.valueChanges, 2) << "what the widget throws stays with it";

    ASSERT_EQ(kinder()->create(1), 1);
    // Adding a record is reported to the table's widget as a structure change, possibly more than
    // once.
    EXPECT_GE(grid.structureChanges, 1);
}

TEST_F(DataBinding, ADeletedNodeLeavesTheControlInTheTreeWithoutObserverOrWidget) {
    addRows(3);
    const std::unique_ptr<ADL_DialogControl> root = bind({table(control("TT", 22, "Vorname", "Vorname"))});
    ASSERT_NE(root, nullptr);
    ADL_Control* cell = cellOf(root);
    // Binds to record 3, the one destroyed below.
    cell->connectNodeObserver(2);
    bool deleted = false;
    // The flag is set by the widget's destructor, so the test can see when the deletion happens.
    auto* widget = new RecordingWidget(&deleted);
    cell->registerUIInterface(widget);

    ASSERT_EQ(kinder()->destroy(3, true), 3);
    EXPECT_EQ(cell->getSourceNode(), nullptr);
    EXPECT_EQ(cell->getUIInterface(), nullptr) << "the dialog window no longer reaches it";
    EXPECT_EQ(widget->getADLControl(), nullptr);
    // The widget is deleted later, from the event loop, so callers further up the stack that still
    // hold it are not left with a freed object.
    EXPECT_FALSE(deleted) << "deleted from the event loop, after the callers up the stack";
    processEventsFor(20);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(cellOf(root), cell) << "the control stays";

    cell->connectNodeObserver(1);
    EXPECT_EQ(cell->getSourceNode(), node("/.Fall.Kinder.2.Vorname")) << "it can be bound again";
}

TEST_F(DataBinding, DefaultsOfTheFieldAndOfOneRecordsCell) {
    const std::unique_ptr<ADL_DialogControl> root =
        bind({control("ET", 1, "Fehlt", "Gibtsnicht"), table(control("TN", 22, "Alter", "Alter"))});
    ASSERT_NE(root, nullptr);
    // A field with no node reports success without doing anything.
    EXPECT_TRUE(root->children()[0]->setDefault(-1)) << "no node, nothing to do";

    addRows(4);
    ADL_Control* cell = cellOf(root, 1);
    // Index 4 names record 5, and only four records exist so far.
    EXPECT_FALSE(cell->setDefault(4)) << "record 5 is missing";
    ASSERT_EQ(kinder()->create(5), 5);
    set("/.Fall.Kinder.5.Alter", 12);
    EXPECT_TRUE(cell->setDefault(4));
    EXPECT_EQ(node("/.Fall.Kinder.5.Alter")->get(), DataType(7));

    set("/.Fall.Titel", "Frau");
    const std::unique_ptr<ADL_DialogControl> titled = bind({control("ET", 1, "Titel", "Titel")});
    ASSERT_NE(titled, nullptr);
    EXPECT_TRUE(titled->children()[0]->setDefault(-1));
    EXPECT_EQ(node("/.Fall.Titel")->get(), DataType("Herr"));
}

// Counts its runs.
class CountingCommand : public Command {
public:
    explicit CountingCommand(const std::string& name) : Command(name, "Test") {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        ++runs;
        return true;
    }
    // Shared by all instances and reset by the test before use.
    static inline int runs = 0;
};

// Runs the command queue from the event loop after the delay asked for.
class TimerHost : public CommandHost {
public:
    // Installs itself as host on construction and restores the previous host on destruction, so it
    // must not outlive the test that made it.
    TimerHost() : m_previous(CommandHost::install(this)) {}
    ~TimerHost() override { CommandHost::install(m_previous); }
    void triggerCommandQueue(int delayMs) override {
        delays.push_back(delayMs);
        // The queue is looked up when the timer fires, so it runs only if it is still registered
        // then.
        QTimer::singleShot(delayMs, [] {
            if (Command* queue = CommandRegistry::theInstance()->getCommand("CommandQueue")) queue->execute();
        });
    }
    std::vector<int> delays;

private:
    CommandHost* m_previous;
};

TEST_F(DataBinding, EveryCommittedChangeOfTheDialogNodeRefreshesThePreviewLater) {
    CommandRegistry* registry = CommandRegistry::theInstance();
    TimerHost host;
    // The counter is static, so it is reset to drop runs left by earlier tests.
    CountingCommand::runs = 0;

    set("/.Fall.Name", "ohne Befehle");
    EXPECT_TRUE(host.delays.empty()) << "no command, no queue: nothing is posted";

    ASSERT_TRUE(registry->addCommand(new CountingCommand(cszUpdateValidationPreview)));
    set("/.Fall.Name", "ohne Warteschlange");
    EXPECT_TRUE(host.delays.empty());

    // Only when both the preview command and the queue are registered is a run posted, with a 10
    // ms delay.
    auto* queue = new CommandCommandQueue;
    ASSERT_TRUE(registry->addCommand(queue));
    set("/.Fall.Name", "Erika");
    EXPECT_EQ(host.delays, std::vector<int>{10});
    EXPECT_EQ(queue->size(), 1u);
    EXPECT_EQ(CountingCommand::runs, 0) << "not at once";
    // 60 ms leaves the 10 ms timer time to fire and run the queued command once.
    processEventsFor(60);
    EXPECT_EQ(CountingCommand::runs, 1);

    // Both commands are removed so the registry shared by the process is left as it was found.
    registry->removeCommand("CommandQueue");
    registry->removeCommand(cszUpdateValidationPreview);
}

TEST_F(DataBinding, DeletingTheDialogNodeLeavesTheEngineWithout) {
    addRows(2);
    // The engine is pointed at record 2, which is then destroyed.
    m_engine.setDialogNode(node("/.Fall.Kinder.2"));
    ASSERT_NE(m_engine.getDialogNode(), nullptr);
    ASSERT_EQ(kinder()->destroy(2, true), 2);
    EXPECT_EQ(m_engine.getDialogNode(), nullptr);
}

}  // namespace
