/*
 * Checks DMUndoStack with commands that edit a fixture's tree. push runs a command and puts it on
 * the undo list, undo and redo move commands between the two lists, and a failed step leaves the
 * command where it was. A command may carry application data, which then performs its undo and
 * redo and is destroyed with the command; LoggingAppData records each call and can refuse it.
 * Further cases cover edit states, which every push moves to the redo list, table edits that redo
 * only after finalize, snapshots and the description lists. Each stack works over the data file of
 * the fixture's context and keeps a base snapshot of the tree.
 */
#include "CompositeNodeFixture.h"

#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comptest;

namespace {

// Application data of the main program, reduced to a log: it undoes and
// redoes its command (unless the command is an edit state, which asks its
// data instead) and answers as told.
class LoggingAppData : public DMUndoCommandApplicationData {
public:
    // When deleted is given, it is set to true on destruction, so a test can see when the stack
    // frees this object.
    LoggingAppData(std::vector<std::string>& log, std::string name, bool* deleted = nullptr)
        : m_log(log), m_name(std::move(name)), m_pDeleted(deleted) {}
    ~LoggingAppData() override {
        if (m_pDeleted) *m_pDeleted = true;
    }
    // Each call is logged first, and with m_answer false it fails without touching the command.
    // For an edit state the command is not called back, since an edit state's own undo asks this
    // data.
    bool undo() override {
        m_log.push_back("undo " + m_name);
        return m_answer && (isEditState() || m_pCommand->undo());
    }
    bool redo() override {
        m_log.push_back("redo " + m_name);
        return m_answer && (isEditState() || m_pCommand->redo());
    }
    // Set to false to make the next undo or redo fail.
    bool m_answer = true;

private:
    bool isEditState() const { return dynamic_cast<DMUndoCmdEditState*>(m_pCommand) != nullptr; }

    std::vector<std::string>& m_log;
    std::string m_name;
    bool* m_pDeleted;
};

// A root (name id 1) with two INT leaves and a table of at least two rows,
// each row holding an INT cell "V".
class UndoStackTest : public ::testing::Test {
protected:
    // Row limits are set before the two rows with V cells 11 and 12 are appended; B stays at its
    // default 0.
    UndoStackTest() {
        root.setIndex(Node::ID_ROOT);
        context.m_root = &root;
        setInt(a, 5);
        table->setRowLimits(2, 0);
        for (int value : {11, 12}) setInt(addChild<NodeInt>(*table->append(), "V"), value);
    }
    ~UndoStackTest() override { context.m_root = nullptr; }

    // The command is created with new and handed to push; appData, when given, travels with it.
    DMUndoCommand* edit(Node* node, int value, DMUndoCommandApplicationData* appData = nullptr) {
        return new DMUndoCmdEdit(node, DataType(value), appData);
    }
    // A snapshot of the whole root, with the given text as its description.
    DMUndoCommand* snapshot(const char* description) { return new DMUndoCmdSnapShot(&root, description, nullptr); }
    int cell(std::uint16_t row) { return intOf(table->getNode(NDX(std::to_string(row) + ".V"))); }

    DMSchemaContext context;
    NodeList root{context};
    NodeInt* a = addChild<NodeInt>(root, "A");
    NodeInt* b = addChild<NodeInt>(root, "B");
    NodeTable* table = addChild<NodeTable>(root, "T");
    std::vector<std::string> log;
};

TEST_F(UndoStackTest, NewStackIsEmptyAndKeepsTheTreeAsItWasAtReset) {
    DMUndoStack stack(context.getDataFile());
    EXPECT_FALSE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(stack.getUndoCommand(), nullptr);
    EXPECT_EQ(stack.getUndoDescription(), "");
    EXPECT_EQ(stack.getRedoDescription(), "");
    EXPECT_EQ(stack.getUndoDescriptionList(), "");
    EXPECT_FALSE(stack.undo());
    EXPECT_FALSE(stack.redo());

    ASSERT_NE(stack.findLastSnapShot(), nullptr);
    // The base snapshot holds every leaf, including B at its default 0.
    EXPECT_EQ(stack.findLastSnapShot()->snapshot().getValue(NDX("A")).getInt(), 5);
    EXPECT_EQ(stack.findLastSnapShot()->snapshot().getValue(NDX("B")).getInt(), 0) << "defaults too";
    setInt(a, 6);
    ASSERT_TRUE(stack.push(edit(b, 1)));
    // reset drops the pushed command and takes the base snapshot again, which now sees A at 6.
    stack.reset();
    EXPECT_FALSE(stack.canUndo());
    EXPECT_EQ(stack.findLastSnapShot()->snapshot().getValue(NDX("A")).getInt(), 6);

    context.m_root = nullptr;
    stack.reset();
    EXPECT_EQ(stack.findLastSnapShot(), nullptr) << "no tree, no base snapshot";
}

TEST_F(UndoStackTest, PushPerformsTheEditAndANewPushEmptiesRedo) {
    DMUndoStack stack(context.getDataFile());
    // push runs the edit at once, and its description is the input text with the value.
    ASSERT_TRUE(stack.push(edit(a, 7)));
    EXPECT_EQ(intOf(a), 7);
    EXPECT_EQ(stack.getUndoDescription(), "Eingabe: 7");

    ASSERT_TRUE(stack.undo());
    EXPECT_EQ(intOf(a), 5);
    EXPECT_TRUE(stack.canRedo());
    EXPECT_FALSE(stack.canUndo());
    EXPECT_EQ(stack.getRedoDescription(), "Eingabe: 7");
    ASSERT_TRUE(stack.redo());
    EXPECT_EQ(intOf(a), 7);

    ASSERT_TRUE(stack.undo());
    // Pushing after an undo discards the redo list.
    ASSERT_TRUE(stack.push(edit(b, 3)));
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(intOf(b), 3);

    // A refused change never enters the stack.
    b->options(Node::OPT_READONLY, true);
    // The read-only node refuses the edit, so push fails and the list still holds only the edit
    // that set B to 3.
    EXPECT_FALSE(stack.push(edit(b, 4)));
    EXPECT_FALSE(stack.push(nullptr));
    EXPECT_EQ(stack.getUndoDescriptionList(), "Eingabe: 3\r\n");
    EXPECT_FALSE(stack.undo()) << "the read-only node refuses its old value";
    EXPECT_TRUE(stack.canUndo());
}

TEST_F(UndoStackTest, ValuesSetAlongAPathFailWhenTheBaseIsGone) {
    DMUndoStack stack(context.getDataFile());
    // The value is set along the path V below row 2, so the command depends on that row.
    ASSERT_TRUE(stack.push(new DMUndoCmdSetNodeToValue(table->getNodeNum(2), NDX("V"), DataType(20), nullptr)));
    EXPECT_EQ(cell(2), 20);
    ASSERT_TRUE(stack.undo());
    EXPECT_EQ(cell(2), 12);
    ASSERT_TRUE(stack.redo());

    table->setRowLimits(0, 0);
    ASSERT_EQ(table->destroy(2, true), 2);
    // With row 2 gone the path has no base, so the undo fails.
    EXPECT_FALSE(stack.undo());
    EXPECT_TRUE(stack.canUndo()) << "a failed undo leaves the command in place";
}

TEST_F(UndoStackTest, AnEditStateOnTopIsMovedAwayByEveryPush) {
    DMUndoStack stack(context.getDataFile());
    ASSERT_TRUE(stack.push(edit(a, 1)));
    // Pushing the edit state runs its redo, which the application data logs.
    ASSERT_TRUE(stack.push(new DMUndoCmdEditState(new LoggingAppData(log, "state"))));
    EXPECT_EQ(stack.getUndoDescription(), "Eingabefeld bearbeiten");
    EXPECT_EQ(log, std::vector<std::string>{"redo state"}) << "pushing executes it";

    // The new command fails, yet the edit state has gone to the redo list.
    b->options(Node::OPT_READONLY, true);
    // Every push first moves an edit state on top to the redo list, even when the new command then
    // fails.
    EXPECT_FALSE(stack.push(edit(b, 4)));
    EXPECT_EQ(stack.getUndoDescription(), "Eingabe: 1");
    EXPECT_EQ(stack.getRedoDescription(), "Eingabefeld bearbeiten");

    b->options(Node::OPT_READONLY, false);
    // A successful push clears the redo list, so the edit state is dropped.
    ASSERT_TRUE(stack.push(edit(b, 4)));
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(stack.getUndoDescriptionList(), "Eingabe: 4\r\nEingabe: 1\r\n");

    // Without application data an edit state succeeds and changes nothing.
    ASSERT_TRUE(stack.push(new DMUndoCmdEditState(nullptr)));
    EXPECT_TRUE(stack.undo());
    EXPECT_EQ(intOf(b), 4);
}

TEST_F(UndoStackTest, ApplicationDataTakesOverUndoAndRedoAndDiesWithItsCommand) {
    bool deleted = false;
    {
        DMUndoStack stack(context.getDataFile());
        auto* appData = new LoggingAppData(log, "A", &deleted);
        ASSERT_TRUE(stack.push(edit(a, 8, appData)));
        EXPECT_EQ(appData->m_pCommand, stack.getUndoCommand());

        // Refusing application data makes undo fail; the command stays and A keeps 8.
        appData->m_answer = false;
        EXPECT_FALSE(stack.undo());
        EXPECT_TRUE(stack.canUndo());
        EXPECT_EQ(intOf(a), 8);
        appData->m_answer = true;
        EXPECT_TRUE(stack.undo());
        EXPECT_EQ(intOf(a), 5);
        // Both attempts reach the application data, the refused one as well.
        EXPECT_EQ(log, (std::vector<std::string>{"undo A", "undo A"}));
        EXPECT_FALSE(deleted);
    }
    // Leaving the scope destroys the stack, which destroys the command and with it its application
    // data.
    EXPECT_TRUE(deleted);
}

TEST_F(UndoStackTest, SeveralStepsUseTheApplicationDataForTheLastStepOnly) {
    DMUndoStack stack(context.getDataFile());
    ASSERT_TRUE(stack.push(edit(a, 1, new LoggingAppData(log, "1"))));
    ASSERT_TRUE(stack.push(edit(a, 2, new LoggingAppData(log, "2"))));
    ASSERT_TRUE(stack.push(edit(a, 3, new LoggingAppData(log, "3"))));
    log.clear();

    // Zero steps succeed and change nothing.
    EXPECT_TRUE(stack.undo(0));
    // Two steps undo commands 3 and 2, and only the last step, command 2, goes through its
    // application data, so A returns to 1 and the log gains one line.
    EXPECT_TRUE(stack.undo(2));
    EXPECT_EQ(intOf(a), 1);
    EXPECT_EQ(log, std::vector<std::string>{"undo 2"});
    // Redoing two steps runs command 2 directly and command 3 through its data, bringing A back to
    // 3.
    EXPECT_TRUE(stack.redo(2));
    EXPECT_EQ(intOf(a), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"undo 2", "redo 3"}));

    // More steps than commands: all are undone, and the answer is false.
    EXPECT_FALSE(stack.undo(4));
    EXPECT_EQ(intOf(a), 5);
    EXPECT_FALSE(stack.canUndo());
    EXPECT_EQ(stack.getRedoDescriptionList(), "Eingabe: 1\r\nEingabe: 2\r\nEingabe: 3\r\n");
    // Five steps with three commands redo all three and answer false.
    EXPECT_FALSE(stack.redo(5));
    EXPECT_EQ(intOf(a), 3);
}

TEST_F(UndoStackTest, DescriptionListsStartWithTheNextCommand) {
    DMUndoStack stack(context.getDataFile());
    for (const char* description : {"A", "B", "C"}) ASSERT_TRUE(stack.push(snapshot(description)));
    // The undo list starts with the newest command and the redo list with the next one to redo;
    // each line ends in CR LF.
    EXPECT_EQ(stack.getUndoDescriptionList(), "C\r\nB\r\nA\r\n");
    EXPECT_EQ(stack.getUndoDescription(), "C");
    stack.back();
    stack.back();
    EXPECT_EQ(stack.getUndoDescriptionList(), "A\r\n");
    EXPECT_EQ(stack.getRedoDescriptionList(), "B\r\nC\r\n");
    stack.fwd();
    EXPECT_EQ(stack.getRedoDescription(), "C");
}

TEST_F(UndoStackTest, TableEditsRedoOnlyOnceFinalized) {
    DMUndoStack stack(context.getDataFile());
    // The table edit takes the table state when it is pushed and is not finalized until finalize
    // records the state after the edit.
    ASSERT_TRUE(stack.push(new DMUndoCmdEditTable(table, nullptr)));
    EXPECT_FALSE(stack.getUndoCommand()->isFinalized());
    setInt(table->getNode(NDX("1.V")), 21);
    table->append();

    // Undo restores the state taken at push: two rows, with 11 in row 1.
    ASSERT_TRUE(stack.undo());
    EXPECT_EQ(table->count(), 2);
    EXPECT_EQ(cell(1), 11);
    EXPECT_FALSE(stack.redo()) << "no state after the edit was taken";
    EXPECT_TRUE(stack.canRedo());

    ASSERT_TRUE(stack.push(new DMUndoCmdEditTable(table, nullptr)));
    EXPECT_EQ(stack.getUndoDescription(), "Tabelle bearbeiten");
    setInt(table->getNode(NDX("2.V")), 22);
    // finalize records the table after the change to row 2, and redo then restores that state.
    ASSERT_TRUE(stack.getUndoCommand()->finalize());
    ASSERT_TRUE(stack.undo());
    EXPECT_EQ(cell(2), 12);
    ASSERT_TRUE(stack.redo());
    EXPECT_EQ(cell(2), 22);
    EXPECT_EQ(cell(1), 11);
}

TEST_F(UndoStackTest, SnapshotsRestoreTheTreeAndBackToSnapShotChangesNoValue) {
    DMUndoStack stack(context.getDataFile());
    ASSERT_TRUE(stack.push(edit(a, 1)));
    ASSERT_TRUE(stack.push(snapshot("Import")));
    ASSERT_TRUE(stack.push(edit(b, 2)));
    ASSERT_TRUE(stack.push(edit(a, 3)));
    ASSERT_NE(stack.findLastSnapShot(), nullptr);
    EXPECT_EQ(stack.findLastSnapShot()->getDescription(), "Import");

    // Commands above the last snapshot move to the redo list without being undone, so A and B keep
    // 3 and 2.
    stack.backToSnapShot();
    EXPECT_EQ(stack.getUndoDescription(), "Import");
    EXPECT_EQ(stack.getRedoDescriptionList(), "Eingabe: 2\r\nEingabe: 3\r\n");
    EXPECT_EQ(intOf(a), 3);
    EXPECT_EQ(intOf(b), 2);

    DMUndoCmdSnapShot* last = stack.findLastSnapShot();
    ASSERT_EQ(last, stack.getUndoCommand());
    // Undoing the snapshot itself restores the tree as it was when the snapshot was pushed, A at 1
    // and B at 0.
    ASSERT_TRUE(last->undo());
    EXPECT_EQ(intOf(a), 1);
    EXPECT_EQ(intOf(b), 0);

    stack.back();
    stack.back();
    // With no pushed snapshot left on the undo list, findLastSnapShot falls back to the base
    // snapshot taken when the stack was created.
    stack.backToSnapShot();
    EXPECT_FALSE(stack.canUndo());
    ASSERT_NE(stack.findLastSnapShot(), nullptr);
    EXPECT_EQ(stack.findLastSnapShot()->snapshot().getValue(NDX("A")).getInt(), 5) << "the base snapshot";
}

}  // namespace
