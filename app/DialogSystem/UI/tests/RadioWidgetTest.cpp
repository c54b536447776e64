// Radio groups on screen: the checked item, the only tab stop and the
// group's focus control follow the node; a click stores the item's value,
// unless the engine refuses the focus; a value no item stands for shows no
// choice.

#include "DialogTestSupport.h"
#include "FieldTestDoubles.h"

#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_RadioControls.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace dlgtest;

// Builds a radio item record of type "RI" whose caption is wrapped in double quotes, so the item
// shows the words themselves: caption "Wert 1" gives the text the first test checks. The value is
// what a click stores and what the node's value is compared with.
C item(std::uint16_t tab, const std::string& caption, std::uint16_t value) {
    C record = control("RI", tab, caption);
    record.caption = "\"" + caption + "\"";
    record.radioValue = value;
    return record;
}

// Each test runs over a schema with one record "Fall" holding the integer "Wahl", with the dialog
// bound at "/.Fall". The build helper sets the stored value before any widget reads it.
class RadioWidgets : public DialogTest {
protected:
    RadioWidgets() {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("Fall", {N::integer("Wahl")}));
        loadSchema(schema, "/.Fall");
        m_window.resize(300, 200);
    }
    // Items are deleted newest first, and all of them before the group, which is their parent
    // widget.
    ~RadioWidgets() override {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) delete *it;
        delete m_group;
    }
    // A group over "Wahl" with items of the values, made as the dialog
    // window makes them.
    void build(long stored, std::vector<std::uint16_t> values) {
        set("/.Fall.Wahl", DataType(stored));
        // The group is bound to "Wahl" and takes tab 1. Items follow with tabs 2, 3, ... in the
        // order of the values, so {1, 2, 3} yields "Wert 1" at tab 2 up to "Wert 3" at tab 4.
        C group = control("RG", 1, "Wahl", "Wahl");
        std::uint16_t tab = 2;
        for (std::uint16_t value : values) {
            group.children.push_back(item(tab, "Wert " + std::to_string(value), value));
            ++tab;
        }
        m_root = bind({group});
        ASSERT_NE(m_root, nullptr);
        // The bound dialog has the group as its only child. The group's children are the item
        // records in the order pushed, which is also the order of m_items.
        ADL_Control* groupControl = m_root->children()[0];
        m_group = dynamic_cast<UI_RadioGroupControl*>(UI_ControlFactory::theInstance()->createControl(groupControl, nullptr));
        ASSERT_NE(m_group, nullptr);
        m_group->setParent(&m_window);
        m_group->initValue();
        m_group->initStyle(1, 1);
        m_group->setGeometry(10, 10, 200, 100);
        for (ADL_Control* child : groupControl->children()) {
            auto* widget = dynamic_cast<UI_RadioItemControl*>(UI_ControlFactory::theInstance()->createControl(child, m_group));
            ASSERT_NE(widget, nullptr);
            widget->initValue();
            widget->initStyle(1, 1);
            // Item i is placed at y = 4 + 20 * i, so the third sits at y 44. At 120 by 16 pixels,
            // the click point (5, 8) used by the tests lies inside each item.
            widget->setGeometry(4, 4 + 20 * static_cast<int>(m_items.size()), 120, 16);
            m_items.push_back(widget);
        }
        // The group is put in the tab order only once every item exists.
        m_group->insertInTabOrderAfter(nullptr);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }
    // Writes the node and tells every item directly, without a click, so no undo step is recorded;
    // the click test relies on this.
    void showValue(long value) {
        set("/.Fall.Wahl", DataType(value));
        for (UI_RadioItemControl* widget : m_items) widget->notifyValueChanged();
    }
    std::vector<bool> checked() const {
        std::vector<bool> states;
        for (UI_RadioItemControl* widget : m_items) states.push_back(widget->isChecked());
        return states;
    }
    std::vector<bool> tabStops() const {
        std::vector<bool> stops;
        for (UI_RadioItemControl* widget : m_items) stops.push_back(widget->focusPolicy() == Qt::StrongFocus);
        return stops;
    }
    long stored() { return node("/.Fall.Wahl")->get().getLong(); }
    DMUndoStack* undo() { return JVXUndoRedo().getUndoStack(); }

    RecordingAssistants m_assistants;
    std::unique_ptr<ADL_DialogControl> m_root;
    QWidget m_window;
    UI_RadioGroupControl* m_group = nullptr;
    std::vector<UI_RadioItemControl*> m_items;
};

// With 2 stored against the values 1, 2, 3, only the second item is checked, is the only tab stop
// and is the group's focus control.
TEST_F(RadioWidgets, TheNodesValueChecksItsItemAloneAsTabStopAndFocus) {
    build(2, {1, 2, 3});
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(tabStops(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(m_group->getFocusControl(), m_items[1]);
    EXPECT_EQ(m_group->objectName(), "UI_RadioGroupControl");
    EXPECT_EQ(m_items[0]->objectName(), "UI_RadioItemControl");
    EXPECT_EQ(m_items[0]->whatsThis(), "Radioknopf");
    EXPECT_EQ(m_items[0]->text(), "Wert 1");
    EXPECT_EQ(m_items[1]->parentWidget(), m_group) << "the buttons of a group are exclusive";
}

// Values are compared whole, not cut to 16 bits. Truncated, 65538 would become 2 and -1 would
// become 65535, yet both show no choice, as does 3, which no item holds.
TEST_F(RadioWidgets, WholeNumbersAreComparedAndAValueOfNoItemShowsNoChoice) {
    build(2, {1, 2, 65535});
    struct Case {
        long value;
        std::vector<bool> checked;
    } cases[] = {{65538, {false, false, false}}, {3, {false, false, false}}, {1, {true, false, false}},
                 {-1, {false, false, false}}, {65535, {false, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        showValue(c.value);
        EXPECT_EQ(checked(), c.checked);
        EXPECT_EQ(tabStops(), c.checked);
    }
    // The last case, 65535, checked the third item, so the focus control stays on it after the
    // loop.
    EXPECT_EQ(m_group->getFocusControl(), m_items[2]) << "the item last shown checked";
}

TEST_F(RadioWidgets, BeforeAnyChoiceTheGroupsFocusGoesToItsFirstItem) {
    // 9 matches neither item, so nothing is checked.
    build(9, {1, 2});
    EXPECT_EQ(checked(), (std::vector<bool>{false, false}));
    EXPECT_EQ(m_group->getFocusControl(), m_items[0]);
}

TEST_F(RadioWidgets, AClickStoresTheItemsValueAsOneStepAndShowingNeverCommits) {
    build(2, {1, 2, 3});
    const bool couldUndo = undo()->canUndo();
    showValue(2);
    EXPECT_EQ(undo()->canUndo(), couldUndo) << "showing stores nothing";
    // Clicks the third item, whose value is 3. The stored value goes from 2 to 3 and an undo step
    // appears.
    QTest::mouseClick(m_items[2], Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_EQ(stored(), 3);
    EXPECT_TRUE(undo()->canUndo());
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    // The group's node tells its items, as after every event of the program.
    for (UI_RadioItemControl* widget : m_items) widget->notifyValueChanged();
    EXPECT_EQ(tabStops(), (std::vector<bool>{false, false, true})) << "the former item is no tab stop";
    // The clicked item's state is CONTROL_CHANGED once the click has stored its value and the
    // items have been told.
    EXPECT_EQ(m_items[2]->getControlState(), UI_Interface::CONTROL_CHANGED);
}

TEST_F(RadioWidgets, ClicksInReadOnlyModeOrDuringACommitAreSwallowed) {
    build(2, {1, 2, 3});
    m_engine.setReadOnlyModus(true);
    QTest::mouseClick(m_items[0], Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
    m_engine.setReadOnlyModus(false);
    // Making the second item the engine's current control and marking it busy stands for a commit
    // in progress. A click on the first item then stores nothing.
    m_engine.setCurrentUIControl(m_items[1], false);
    m_items[1]->setControlState(UI_Interface::CONTROL_BUSY);
    QTest::mouseClick(m_items[0], Qt::LeftButton, Qt::NoModifier, QPoint(5, 8));
    EXPECT_EQ(stored(), 2);
    // The busy item is returned to CONTROL_IDLE before the fixture tears down.
    m_items[1]->setControlState(UI_Interface::CONTROL_IDLE);
}

}  // namespace
