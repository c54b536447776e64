// Radio groups: which item a node's value selects, what choosing an item
// stores (and when it stores nothing), wrong node kinds, the default of a
// dialog whose record is not there yet, and a store that fails.

#include "DialogTestSupport.h"

#include "app/Core/UndoRedo.h"
#include "app/DialogSystem/kinds/ADL_RadioControls.h"
#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/model/DMUndoCommand.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <stdexcept>

namespace {

using namespace dlgtest;

// A radio item named after its caption, with the caption as a quoted literal and the value that
// selects it.
C item(std::uint16_t tab, const std::string& caption, std::uint16_t value) {
    C record = control("RI", tab, caption);
    record.caption = "\"" + caption + "\"";
    record.radioValue = value;
    return record;
}

// The group sits on tab 1, is named "Wahl" and reads the node named by source under the "/.Fall"
// record.
C radioGroup(const std::string& source, std::vector<C> items) {
    C group = control("RG", 1, "Wahl", source);
    group.children = std::move(items);
    return group;
}

// Throws once from the next change of its node.
class ThrowingObserver : public DMSingleNodeObserverAdapter {
public:
    using DMSingleNodeObserverAdapter::DMSingleNodeObserverAdapter;
    // Only the first change throws; armed is cleared before the throw, so later changes pass.
    void notifyDirty(Node*) override {
        if (armed) {
            armed = false;
            throw std::runtime_error("observer failed");
        }
    }
    bool armed = true;
};

class RadioGroups : public DialogTest {
protected:
    RadioGroups() {
        testkit::SchemaBuilder schema = caseSchema();
        // Loads the case schema at "/.Fall", the record the groups' source names and the set()
        // paths refer to.
        loadSchema(schema, "/.Fall");
    }

    // The group is the root's first child and the items are its children; dynamic_cast yields
    // nullptr for a child of another kind.
    ADL_RadioItemControl* itemOf(std::size_t index) {
        return dynamic_cast<ADL_RadioItemControl*>(m_root->children()[0]->children()[index]);
    }
    // Each item's display value: "1" for the item the value or the default points at, "0" for the
    // rest.
    std::vector<std::string> shown() {
        std::vector<std::string> values;
        for (std::size_t i = 0; i < m_root->children()[0]->children().size(); ++i)
            values.push_back(itemOf(i)->getDisplayValue());
        return values;
    }
    // ASSERT_NE here returns only from this helper; the calling test carries on.
    void bindGroup(C group) {
        m_root = bind({std::move(group)});
        ASSERT_NE(m_root, nullptr);
    }
    // Chooses the item as its widget does.
    bool choose(std::size_t index) { return itemOf(index)->doValidation(-1, VT_ALL); }

    DMUndoStack* undo() { return JVXUndoRedo().getUndoStack(); }
    // True when any message box text gathered in m_boxes contains line.
    bool reported(const std::string& line) {
        for (const std::string& text : boxTexts(m_boxes))
            if (text.find(line) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<ADL_DialogControl> m_root;
};

TEST_F(RadioGroups, TheNodesValueSelectsItsItem) {
    set("/.Fall.Alter", 3);
    // Alter 3 selects the third item, whose value is 3.
    bindGroup(radioGroup("Alter", {item(2, "Eins", 1), item(3, "Zwei", 2), item(4, "Drei", 3)}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_TRUE(itemOf(2)->isSelected());
    EXPECT_FALSE(itemOf(0)->isSelected());
}

TEST_F(RadioGroups, ABooleanNodeIsTheFirstItemWhenTrueAndChoosingTheNullItemStoresFalse) {
    set("/.Fall.Verheiratet", true);
    // true selects the item whose value is 1, here the second.
    bindGroup(radioGroup("Verheiratet", {item(2, "Nein", 0), item(3, "Ja", 1)}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"0", "1"}));

    // Choosing value 0 stores false and leaves one undo step named after the caption; w1252 gives
    // the expected encoding of that description.
    EXPECT_TRUE(choose(0));
    EXPECT_EQ(node("/.Fall.Verheiratet")->get(), DataType(false));
    ASSERT_TRUE(undo()->canUndo());
    EXPECT_EQ(undo()->getUndoCommand()->getDescription(), w1252("Auswählen: Nein"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "0"}));
}

TEST_F(RadioGroups, ChoosingAgainOrAReadOnlyOrSilencedItemWritesNothing) {
    set("/.Fall.Alter", 2);
    C readOnly = item(4, "Drei", 3);
    readOnly.style = ADL_Control::STYLE_READONLY;
    bindGroup(radioGroup("Alter", {item(2, "Eins", 1), item(3, "Zwei", 2), readOnly}));
    // The display values are read once, result discarded, before the undo state is noted.
    shown();
    const bool before = undo()->canUndo();

    EXPECT_TRUE(choose(1)) << "already chosen";
    EXPECT_TRUE(choose(2)) << "read-only";
    dynamic_cast<ADL_RadioGroupControl*>(m_root->children()[0])->setValidateForSubctrls(false);
    EXPECT_TRUE(choose(0)) << "silenced";
    // Alter keeps 2 after all three choices.
    EXPECT_EQ(node("/.Fall.Alter")->get(), DataType(2));
    EXPECT_EQ(undo()->canUndo(), before) << "no undo step";
}

TEST_F(RadioGroups, ATextNodeIsTheWrongKind) {
    // Name is a text node under /.Fall: no item shows selected and a type error is reported.
    bindGroup(radioGroup("Name", {item(2, "Eins", 1), item(3, "Zwei", 2)}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"0", "0"}));
    EXPECT_FALSE(itemOf(0)->isSelected());
    EXPECT_TRUE(reported("Datentyp von >Name< falsch.")) << "internal error 3";
}

TEST_F(RadioGroups, ANewRecordShowsTheDefaultAndTheFirstChoiceCreatesTheRecord) {
    set("/.Fall.Alter", 1);
    ScriptedNavMan navigation;
    int valueWhenCreated = -1;
    navigation.createRecord = [&] {
        valueWhenCreated = node("/.Fall.Alter")->get().getInt();
        return true;
    };
    m_engine.getCurrentRequest().Virtual = true;
    C group = radioGroup("Alter", {item(2, "Eins", 1), item(3, "Zwei", 2), item(4, "Drei", 3)});
    // The default "2" shows the item with value 2 as chosen ("1") without selecting it, and the
    // group caches 2.
    group.defaultVisible = "2";
    bindGroup(group);
    EXPECT_EQ(shown(), (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_FALSE(itemOf(1)->isSelected()) << "a default selects nothing";
    EXPECT_EQ(dynamic_cast<ADL_RadioGroupControl*>(m_root->children()[0])->getCachedDefault(), 2);

    // Choosing value 3 first has the navigation create the record while Alter still holds 1, then
    // stores 3 and ends the virtual request.
    EXPECT_TRUE(choose(2));
    EXPECT_EQ(navigation.recordsCreated, 1);
    EXPECT_EQ(valueWhenCreated, 1) << "the record comes before the value";
    EXPECT_EQ(node("/.Fall.Alter")->get(), DataType(3));
    EXPECT_FALSE(m_engine.isVirtualRequest()) << "the dialog shows a real record now";
}

TEST_F(RadioGroups, ADefaultOfAnotherKindCountsAsNone) {
    m_engine.getCurrentRequest().Virtual = true;
    C group = radioGroup("Alter", {item(2, "Eins", 1), item(3, "Zwei", 2)});
    // A quoted literal is a text, not a number, so no item shows as chosen and no value counts as
    // present.
    group.defaultVisible = "\"zwei\"";
    bindGroup(group);
    EXPECT_EQ(shown(), (std::vector<std::string>{"0", "0"}));
    EXPECT_FALSE(itemOf(0)->isValuePresent());
    m_engine.getCurrentRequest().Virtual = false;
}

TEST_F(RadioGroups, AFailedStoreIsReportedAndTheStoredValueShownAgain) {
    set("/.Fall.Alter", 1);
    bindGroup(radioGroup("Alter", {item(2, "Eins", 1), item(3, "Zwei", 2)}));
    // Counts the value updates the group passes to its widget.
    auto* groupWidget = new RecordingWidget;
    m_root->children()[0]->registerUIInterface(groupWidget);
    shown();
    // From here the first change of Alter throws, so storing the chosen value fails.
    ThrowingObserver failing(node("/.Fall.Alter"));

    // choose returns false, an error names the node, and the items are shown the stored value 1
    // again.
    EXPECT_FALSE(choose(1));
    EXPECT_TRUE(reported("Datenknoten >Alter< nicht gefunden.")) << "internal error 2";
    EXPECT_GE(groupWidget->valueChanges, 1) << "the items show the stored value again";
    // Unregistered before the delete, since until then the group refers to the widget.
    m_root->children()[0]->registerUIInterface(nullptr);
    delete groupWidget;
}

}  // namespace
