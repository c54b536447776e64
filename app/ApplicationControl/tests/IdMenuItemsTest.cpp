// Menu entries by id: added with a QActionParameter, found, changed and
// picked by it.

#include "app/ApplicationControl/IdMenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMetaType>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the ids a pick delivers.
class IdReceiver : public QObject {
    Q_OBJECT

public slots:
    // Records ids in the order the picks arrive, so a test can check both which entries fired and
    // in what sequence.
    void take(int id) { ids.push_back(id); }

public:
    std::vector<int> ids;
};

// Each test gets a fresh menu and receiver. actionAt indexes the menu's actions in insertion
// order.
class IdMenuItemsTest : public testing::Test {
protected:
    QAction* actionAt(int index) const { return menu.actions().at(index); }

    QMenu menu;
    IdReceiver receiver;
};

// insertItem stores the parameter in the action's data. Looking the type up by name and by
// template id shows it is registered under the name "QActionParameter". value<>() then gives back
// both the id 7 and the parameter 3.
TEST_F(IdMenuItemsTest, TheParameterIsARegisteredMetaType) {
    IdMenu::insertItem(&menu, "Eins", nullptr, nullptr, QKeySequence(), {7, 3});
    EXPECT_EQ(QMetaType::type("QActionParameter"), qMetaTypeId<QActionParameter>());
    EXPECT_EQ(actionAt(0)->data().value<QActionParameter>(), QActionParameter(7, 3));
}

TEST_F(IdMenuItemsTest, EntriesAreFoundChangedAndPickedByTheirId) {
    // insertItem answers the id it was given.
    EXPECT_EQ(IdMenu::insertItem(&menu, "Eins", &receiver, SLOT(take(int)), QKeySequence("Ctrl+E"), {26451, 9}), 26451);
    IdMenu::insertItem(&menu, "Zwei", &receiver, SLOT(take(int)), QKeySequence(), {26452, 0});
    // A second entry with an id already taken is never answered.
    IdMenu::insertItem(&menu, "Doppelt", &receiver, SLOT(take(int)), QKeySequence(), {26451, 1});

    EXPECT_EQ(IdMenu::text(&menu, 26452), "Zwei");
    EXPECT_EQ(actionAt(0)->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(IdMenu::itemParameter(&menu, 26451), 9) << "the first of two entries with one id answers";
    // changeItem renames only the first entry with the id. The duplicate at index 2 keeps its
    // text.
    IdMenu::changeItem(&menu, 26451, "Neu");
    EXPECT_EQ(actionAt(0)->text(), "Neu");
    EXPECT_EQ(actionAt(2)->text(), "Doppelt");

    IdMenu::setItemEnabled(&menu, 26452, false);
    IdMenu::setItemVisible(&menu, 26452, false);
    // QAction takes a checked state only when it is checkable, so the entry is made checkable
    // before setItemChecked.
    actionAt(1)->setCheckable(true);
    IdMenu::setItemChecked(&menu, 26452, true);
    EXPECT_FALSE(IdMenu::isItemEnabled(&menu, 26452));
    EXPECT_FALSE(IdMenu::isItemVisible(&menu, 26452));
    EXPECT_TRUE(IdMenu::isItemChecked(&menu, 26452));
    EXPECT_TRUE(IdMenu::isItemEnabled(&menu, 26451));

    // setItemParameter answers true once it finds the id. idAt then reads the id and the new
    // parameter back by position.
    ASSERT_TRUE(IdMenu::setItemParameter(&menu, 26452, 42));
    EXPECT_EQ(IdMenu::idAt(&menu, 1), QActionParameter(26452, 42));

    // Each trigger delivers the entry's id, not its parameter, in trigger order. The duplicate
    // entry is never triggered here.
    actionAt(1)->trigger();
    actionAt(0)->trigger();
    EXPECT_EQ(receiver.ids, (std::vector<int>{26452, 26451}));
}

// For this entry idAt answers its neutral (-1, 0). setItemParameter looks up ids, not positions,
// so 0 finds nothing. A pick still delivers -1 to the slot.
TEST_F(IdMenuItemsTest, AnEntryWithoutIdIsNotFoundAndPicksMinusOne) {
    IdMenu::insertItem(&menu, "Ohne", &receiver, SLOT(take(int)), QKeySequence(), QActionParameter(-1, 0));
    EXPECT_FALSE(actionAt(0)->data().isValid()) << "no data is stored";
    EXPECT_EQ(IdMenu::idAt(&menu, 0), QActionParameter(-1, 0));
    EXPECT_FALSE(IdMenu::setItemParameter(&menu, 0, 1)) << "nor is it an entry 0";
    actionAt(0)->trigger();
    EXPECT_EQ(receiver.ids, (std::vector<int>{-1}));
}

// A receiver without a slot, or a slot without a receiver, attaches no QActionActivationForwarder
// child. Triggered still fires once per action, and nothing reaches the receiver.
TEST_F(IdMenuItemsTest, WithoutReceiverAPickOnlyTriggersTheAction) {
    IdMenu::insertItem(&menu, "Allein", &receiver, nullptr, QKeySequence(), {5, 0});
    IdMenu::insertItem(&menu, "Allein", nullptr, SLOT(take(int)), QKeySequence(), {6, 0});
    for (QAction* action : menu.actions()) {
        EXPECT_TRUE(action->findChildren<QActionActivationForwarder*>().isEmpty());
        QSignalSpy triggered(action, &QAction::triggered);
        action->trigger();
        EXPECT_EQ(triggered.count(), 1);
    }
    EXPECT_TRUE(receiver.ids.empty());
}

// Index 1 is the separator, which carries no parameter; 2 lies past the end and the negatives lie
// before the start. All of them give (-1, 0). Lookups of the unknown id 99 answer empty text,
// false or 0, and its setters leave both the separator and the one real entry unchanged.
TEST_F(IdMenuItemsTest, UnknownIdsAndIndexesAnswerNeutrally) {
    IdMenu::insertItem(&menu, "Eins", nullptr, nullptr, QKeySequence(), {1, 5});
    QAction* separator = menu.addSeparator();
    const std::vector<int> indexes = {1, 2, -1, -100};
    for (int index : indexes) {
        SCOPED_TRACE(index);
        EXPECT_EQ(IdMenu::idAt(&menu, index), QActionParameter(-1, 0));
    }
    EXPECT_EQ(IdMenu::text(&menu, 99), "");
    EXPECT_FALSE(IdMenu::isItemVisible(&menu, 99));
    EXPECT_FALSE(IdMenu::isItemEnabled(&menu, 99));
    EXPECT_EQ(IdMenu::itemParameter(&menu, 99), 0);
    EXPECT_FALSE(IdMenu::setItemParameter(&menu, 99, 3));
    IdMenu::setItemEnabled(&menu, 99, false);
    IdMenu::changeItem(&menu, 99, "x");
    EXPECT_TRUE(separator->isEnabled());
    EXPECT_EQ(actionAt(0)->text(), "Eins");
    EXPECT_EQ(IdMenu::itemParameter(&menu, 1), 5);
}

}  // namespace

#include "IdMenuItemsTest.moc"
