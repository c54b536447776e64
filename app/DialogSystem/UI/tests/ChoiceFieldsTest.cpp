// Check boxes and selection lists over real dialog controls bound to a
// case: showing and committing values, keys, colours, marks, geometry,
// the popup's guard and the context menus.

#include "FieldWindow.h"

#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/SearchParameter.h"
#include "app/DialogSystem/UI/UI_CheckBoxControl.h"
#include "app/DialogSystem/UI/UI_ComboBoxControl.h"
#include "app/DialogSystem/UI/UI_ComboBoxStyle.h"
#include "app/DialogSystem/UI/UI_ComboEditControl.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/QtExtensions/JVXColors.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>

namespace {

using namespace dlgtest;

// Gtest cases build real check-box and selection-list widgets through the FieldWindow fixture,
// bind them to the fields of a record named Fall, and compare widget state, stored node values,
// colours, geometry and context menus with expected results. The helpers q, combo and checkBox
// make menu strings and control records; q passes a UTF-8 literal through w1252 and Encoding, so
// the expected text is converted the same way as the control's own menu text. Each test first
// calls build or bind with records, then drives keys, mouse, wheel or direct calls, and reads
// nodes back through stored.
QString q(const char* utf8) { return Encoding::toQString(w1252(utf8)); }

// Makes a "CO" record named "Liste" plus the tab number, bound to source; items is the entries
// expression, usually a makeList call but also a non-list such as "17".
C combo(std::uint16_t tab, const std::string& source, const std::string& items) {
    C record = control("CO", tab, "Liste" + std::to_string(tab), source);
    record.comboInfo = testkit::ComboInfoPart{0, 0, items};
    return record;
}

// Makes a "BC" record named "Box" plus the tab number; the default caption is a quoted literal, so
// the box shows Verheiratet.
C checkBox(std::uint16_t tab, const std::string& source, const std::string& caption = "\"Verheiratet\"") {
    C record = control("BC", tab, "Box" + std::to_string(tab), source);
    record.caption = caption;
    return record;
}

// The entries of a menu by text, with their enabled state.
std::map<QString, bool> entries(const QMenu* menu) {
    // Keyed by text, so two actions with the same text collapse into one entry, and the later
    // action's enabled state wins.
    std::map<QString, bool> found;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) found[action->text()] = action->isEnabled();
    return found;
}

// Fixture whose constructor loads a fresh Fall schema for every test, so node values set by one
// test never reach another.
class Choices : public FieldWindow {
protected:
    Choices() {
        testkit::SchemaBuilder schema;
        // Ja has the default "~T", so a box bound to it starts checked; the other fields start
        // with no explicit default.
        schema.root().add(N::record("Fall", {N::boolean("Ja", "~T"), N::integer("Land"), N::string("Wahl"),
                                             N::string("Name"), N::boolean("Nein")}));
        loadSchema(schema, "/.Fall");
    }
    // Some tests put a search parameter on the engine; clearing it here stops marks leaking into
    // the captions of later tests.
    ~Choices() override { m_engine.setHighlightSearchParameter(nullptr); }

    // The index is the control's position in the list passed to build.
    UI_CheckBoxControl* box(int index) const { return field<UI_CheckBoxControl>(index); }
    UI_ComboBoxControl* list(int index) const { return field<UI_ComboBoxControl>(index); }
    DataType stored(const std::string& path) { return node(path)->get(); }
};

// --- check boxes ---------------------------------------------------------------------

TEST_F(Choices, ShowingAValueNeverCommitsAndSetsTheBaseline) {
    // Ja starts true from its default, so the box shows checked and the ADL control's shown text
    // is "1".
    build({checkBox(1, "Ja"), checkBox(2, "Nein")});
    EXPECT_TRUE(box(0)->isChecked());
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_EQ(box(0)->getControlState(), UI_Interface::CONTROL_IDLE) << "no commit while showing";
    EXPECT_EQ(m_root->children()[0]->getShownText(), "1");
    set("/.Fall.Ja", false);
    // Refreshing from the node changes the check mark and shown text, but the state stays idle
    // because showing is not committing.
    box(0)->notifyValueChanged();
    EXPECT_FALSE(box(0)->isChecked());
    EXPECT_EQ(box(0)->getControlState(), UI_Interface::CONTROL_IDLE);
    EXPECT_EQ(m_root->children()[0]->getShownText(), "0");
}

TEST_F(Choices, TheGeometryAlreadySetsTheBaseline) {
    m_root = bind({checkBox(1, "Ja")});
    ASSERT_NE(m_root, nullptr);
    // No widgets are built here; the test creates one widget by hand so it can call initGeometry
    // alone.
    ADL_Control* control = m_root->children()[0];
    std::unique_ptr<UI_Control> widget(UI_ControlFactory::theInstance()->createControl(control, nullptr));
    // Clearing the default value shows that the "1" checked below comes from the node, not from
    // the record.
    control->setDefaultValue("");
    widget->initGeometry(*control->getRect(), 4, 8);
    EXPECT_EQ(control->getShownText(), "1") << "before initStyle";
}

TEST_F(Choices, SpaceTogglesAndPlusMinusCommitUnchangedValues) {
    build({checkBox(1, "Ja"), checkBox(2, "Nein")});
    // Space toggles Ja from true to false and stores it; minus and plus only set a value, so
    // pressing them when the value already matches still commits and reports unchanged.
    focus(0);
    QTest::keyClick(box(0), Qt::Key_Space);
    EXPECT_FALSE(stored("/.Fall.Ja").getBool());
    EXPECT_FALSE(box(0)->isChecked());
    QTest::keyClick(box(0), Qt::Key_Minus);
    EXPECT_EQ(box(0)->getControlState(), UI_Interface::CONTROL_UNCHANGED) << "\"-\" on an unchecked box";
    QTest::keyClick(box(0), Qt::Key_Plus);
    EXPECT_TRUE(stored("/.Fall.Ja").getBool());
    QTest::keyClick(box(0), Qt::Key_Plus);
    EXPECT_EQ(box(0)->getControlState(), UI_Interface::CONTROL_UNCHANGED) << "\"+\" on a checked box";
    EXPECT_TRUE(box(0)->isChecked());
    // Return moves focus on to the second box without toggling the first.
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_TRUE(box(1)->hasFocus()) << "Return moves on";
    EXPECT_TRUE(box(0)->isChecked());
}

TEST_F(Choices, AnInvisibleBoxIgnoresValueChanges) {
    C hidden = checkBox(1, "Ja");
    // "~F" makes the box invisible, so notifyValueChanged must leave its check mark as it was.
    hidden.visible = "~F";
    build({hidden});
    const bool shown = box(0)->isChecked();
    set("/.Fall.Ja", !shown);
    box(0)->notifyValueChanged();
    EXPECT_EQ(box(0)->isChecked(), shown);
}

TEST_F(Choices, TheBackgroundIsTheDialogsUnlessAMessageMarksIt) {
    // Warning and error states replace the dialog colour; focus alone does not.
    build({checkBox(1, "Ja"), combo(2, "Land", "makeList(\"a\")")});
    UI_CheckBoxControl* yes = box(0);
    EXPECT_EQ(yes->getControlBackgroundColor(), JVXColors::getDialogBackgroundColor());
    focus(0);
    EXPECT_EQ(yes->getControlBackgroundColor(), JVXColors::getDialogBackgroundColor()) << "focus changes nothing";
    yes->setValidationState(UI_Control::VAL_WARNING);
    EXPECT_EQ(yes->getControlBackgroundColor(), JVXColors::getWarningBackgroundColor());
    yes->setValidationState(UI_Control::VAL_ERROR);
    EXPECT_EQ(yes->getControlBackgroundColor(), JVXColors::getErrorBackgroundColor());
    EXPECT_EQ(yes->whatsThis(), "Ankreuzfeld");
}

TEST_F(Choices, TheCaptionCarriesSearchMarks) {
    // The parameter must be set before build so the caption is marked while the widget is styled;
    // "heirat" is wrapped in a span inside "Verheiratet".
    m_engine.setHighlightSearchParameter(cRef<SearchParameter>(new SearchParameter({"heirat"})));
    build({checkBox(1, "Ja")});
    EXPECT_EQ(box(0)->text(), "Ver<span style=\"color:#ffffff;background-color:#000080\">heirat</span>et");
    EXPECT_EQ(box(0)->textLabel()->text(), box(0)->text());
}

TEST_F(Choices, ATableCellHasNoCaptionAndTheTableStyle) {
    // A cell lies three levels down: table, column, then cell, so the factory makes the table's
    // check-box variant for it.
    C cell = control("TC", 3, "Zelle", "Ja");
    cell.caption = "\"Ja\"";
    C column = control("CL", 2, "Spalte");
    column.children = {cell};
    C table = control("TA", 1, "Tabelle");
    table.children = {column};
    m_root = load(dialog({table}));
    ASSERT_NE(m_root, nullptr);
    ADL_Control* cellControl = m_root->children()[0]->children()[0]->children()[0];
    std::unique_ptr<UI_Control> widget(UI_ControlFactory::theInstance()->createControl(cellControl, nullptr));
    auto* cellBox = dynamic_cast<UI_CheckBoxControl*>(widget.get());
    ASSERT_NE(cellBox, nullptr);
    // The highlight is set only now, just before initStyle, to show that even with a matching
    // search term a cell caption stays empty.
    m_engine.setHighlightSearchParameter(cRef<SearchParameter>(new SearchParameter({"Ja"})));
    cellBox->initStyle(4, 8);
    EXPECT_TRUE(cellBox->text().isEmpty());
    cellBox->getHighlighter()->highlightControlText(cellBox, "Ja");
    EXPECT_TRUE(cellBox->text().isEmpty()) << "a cell stays unmarked";
    EXPECT_NE(cellBox->style(), QApplication::style()) << "the table's shared style";
    EXPECT_EQ(cellBox->buildContextMenu(), nullptr) << "the table adds a cell's entries";
}

TEST_F(Choices, TheMenuOffersTheDialogDataUnlessReadOnly) {
    // Copy command is registered, yet the expected menu shows it disabled along with paste and
    // delete.
    CountingCommand copy("ViewDlgCopy");
    build({checkBox(1, "Ja")});
    std::unique_ptr<QMenu> menu(box(0)->buildContextMenu());
    ASSERT_NE(menu, nullptr);
    const std::map<QString, bool> expected = {
        {q("Dialogdaten ko&pieren"), false}, {q("Dialogdaten ein&fügen"), false}, {q("Dialogdaten lös&chen"), false}};
    EXPECT_EQ(entries(menu.get()), expected) << "no debug information: no source entry; no commands: disabled";
    // Read-only mode makes the box return no menu; it is reset afterwards because the engine
    // outlives this check.
    m_engine.setReadOnlyModus(true);
    EXPECT_EQ(box(0)->buildContextMenu(), nullptr);
    m_engine.setReadOnlyModus(false);
}

// --- selection lists -----------------------------------------------------------------

TEST_F(Choices, TheNodesValuePicksTheEntry) {
    // Each case pairs an entries expression and a node value with the expected shown text; the
    // value is a 1-based entry number, so 2 picks "Berlin" from three entries, while 0 and -1 pick
    // nothing.
    struct Case {
        const char* items;
        DataType value;
        const char* shown;
    };
    const Case cases[] = {
        {"makeList(makeList(\"a\", \"Ja\"), makeList(\"n\", \"Nein\"))", DataType(2), ""},
        {"makeList(\"Bayern\", \"Berlin\", \"Hessen\")", DataType(2), "Berlin"},
        {"makeList(\"Bayern\", \"Berlin\")", DataType(0), ""},
        {"makeList(\"Bayern\", \"Berlin\")", DataType(-1), ""},
        {"17", DataType(1), ""},
    };
    // The first build gives the fixture its window; each case then rebinds and makes a stand-alone
    // widget with the table object name.
    build({combo(1, "Land", "makeList(\"x\")")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        m_root = bind({combo(1, "Land", c.items)});
        set("/.Fall.Land", c.value);
        UI_ComboBoxControl widget(m_root->children()[0], nullptr, "UI_TableComboBoxControl");
        widget.initStyle(4, 8);
        EXPECT_EQ(widget.currentText(), c.shown);
    }
}

// With entries a, b, a and the value "a", the last match (index 2) is chosen, and the shown text
// pairs text and index as "a;2".
TEST_F(Choices, TheLastMatchingEntryWinsAndANonListKeepsTheEntries) {
    set("/.Fall.Wahl", DataType(std::string("a")));
    build({combo(1, "Wahl", "makeList(\"a\", \"b\", \"a\")")});
    EXPECT_EQ(list(0)->currentIndex(), 2);
    EXPECT_EQ(m_root->children()[0]->getShownText(), "a;2");
}

// The match ignores case: "hESSEN" finds entry index 2, and the commit stores the 1-based number
// 3.
TEST_F(Choices, TypedTextInOtherCaseCommitsThatEntry) {
    build({combo(1, "Land", "makeList(\"Bayern\", \"Berlin\", \"Hessen\")")});
    list(0)->setEditText("hESSEN");
    EXPECT_EQ(list(0)->committedText(), "hESSEN;2");
    EXPECT_EQ(list(0)->validateAndCommit(UI_Interface::VALIDATION_SILENT), UI_Interface::CONTROL_CHANGED);
    EXPECT_EQ(stored("/.Fall.Land"), DataType(3));
}

// Down on empty text selects the first entry and stores 1; the next Down stores 2.
TEST_F(Choices, DownAndUpStepThroughTheEntriesAndCommit) {
    build({combo(1, "Land", "makeList(\"Bayern\", \"Berlin\")")});
    focus(0);
    EXPECT_TRUE(list(0)->currentText().isEmpty());
    QTest::keyClick(list(0), Qt::Key_Down);
    EXPECT_EQ(list(0)->currentText(), "Bayern") << "Down on an empty text: the first entry";
    EXPECT_EQ(stored("/.Fall.Land"), DataType(1));
    QTest::keyClick(list(0), Qt::Key_Down);
    EXPECT_EQ(stored("/.Fall.Land"), DataType(2));
    // Down on the last entry keeps Berlin but still commits, so the state reads unchanged.
    QTest::keyClick(list(0), Qt::Key_Down);
    EXPECT_EQ(list(0)->currentText(), "Berlin") << "the last entry stays";
    EXPECT_EQ(list(0)->getControlState(), UI_Interface::CONTROL_UNCHANGED) << "and still commits";
    QTest::keyClick(list(0), Qt::Key_Up);
    EXPECT_EQ(stored("/.Fall.Land"), DataType(1));
}

// The stored 1 selects index 0; a wheel step of -120 must neither move that index nor pass the
// event on, so it is accepted.
TEST_F(Choices, TheWheelNeverChangesTheChoice) {
    set("/.Fall.Land", DataType(1));
    build({combo(1, "Land", "makeList(\"Bayern\", \"Berlin\")")});
    focus(0);
    QWheelEvent wheel(QPointF(5, 5), list(0)->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list(0), &wheel);
    EXPECT_EQ(list(0)->currentIndex(), 0);
    EXPECT_TRUE(wheel.isAccepted());
}

TEST_F(Choices, CtrlZAndCtrlYQueueTheProgramsUndoAndRedo) {
    build({combo(1, "Land", "makeList(\"Bayern\")")});
    focus(0);
    CommandRegistry* registry = CommandRegistry::theInstance();
    QTest::keyClick(list(0), Qt::Key_Z, Qt::ControlModifier);  // nothing registered: nothing queued
    // The registry is a process-wide singleton; a queue is added only if none is registered, and
    // only that one is removed at the end.
    auto* queue = dynamic_cast<CommandCommandQueue*>(registry->getCommand("CommandQueue"));
    std::unique_ptr<CommandCommandQueue> ownQueue;
    if (!queue) {
        ownQueue = std::make_unique<CommandCommandQueue>();
        ASSERT_TRUE(registry->addCommand(ownQueue.get()));
        queue = ownQueue.get();
    }
    const std::size_t before = queue->size();
    QTest::keyClick(list(0), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(queue->size(), before) << "no undo command: nothing queued";
    // Undo and redo commands are registered only now, so the two earlier presses show that nothing
    // is queued without them.
    auto* undo = new CountingCommand("JVXUndo");
    auto* redo = new CountingCommand("JVXRedo");
    ASSERT_TRUE(registry->addCommand(undo));
    ASSERT_TRUE(registry->addCommand(redo));
    QTest::keyClick(list(0), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(list(0), Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Z and Ctrl+Y each queue one entry; executing the queue runs each command once.
    EXPECT_EQ(queue->size(), before + 2);
    queue->execute();
    EXPECT_EQ(undo->runs, 1);
    EXPECT_EQ(redo->runs, 1);
    registry->removeCommand("JVXUndo");
    registry->removeCommand("JVXRedo");
    if (ownQueue) registry->removeCommand("CommandQueue"), static_cast<void>(ownQueue.release());
}

TEST_F(Choices, EscapeRebuildsFromTheNodeAndValuesRefill) {
    set("/.Fall.Land", DataType(1));
    build({combo(1, "Land", "makeList(\"Bayern\", \"Berlin\")")});
    focus(0);
    // Typed text "Bre" matches nothing; Escape drops it and rebuilds from the stored 1, showing
    // Bayern.
    list(0)->setEditText("Bre");
    QTest::keyClick(list(0), Qt::Key_Escape);
    EXPECT_EQ(list(0)->currentText(), "Bayern");
    set("/.Fall.Land", DataType(2));
    // A new node value of 2 shows Berlin, and the count stays at two because the entries are
    // rebuilt, not appended.
    list(0)->notifyValueChanged();
    EXPECT_EQ(list(0)->currentText(), "Berlin");
    EXPECT_EQ(list(0)->count(), 2) << "rebuilt, not appended";
}

TEST_F(Choices, TheListOpensOnlyAfterTheCurrentFieldCommitted) {
    C name = control("ET", 1, "Name", "Name");
    // A number field bound to Land makes "keine Zahl" fail validation, so it refuses to commit.
    C refusing = control("EN", 2, "Zahl", "Land");
    build({name, refusing, combo(3, "Land", "makeList(\"Bayern\", \"Berlin\")")});
    focus(1);
    field<QLineEdit>(1)->setText("keine Zahl");
    // Making the number field current means the popup must first commit that field before it can
    // open.
    m_engine.setCurrentUIControl(m_fields[1], false);
    list(2)->showPopup();
    EXPECT_FALSE(list(2)->view()->isVisible()) << "the number was refused";
    field<QLineEdit>(1)->setText("1");
    list(2)->showPopup();
    EXPECT_TRUE(list(2)->view()->isVisible());
    // The list's own text is empty, so nothing is preselected even though the node now holds 1.
    EXPECT_EQ(list(2)->currentIndex(), -1) << "an empty text preselects nothing";
    list(2)->hidePopup();
}

TEST_F(Choices, GeometryAndStyleOfTheList) {
    C high = combo(1, "Land", "makeList(\"a\")");
    high.x = 10;
    high.y = 20;
    high.width = 100;
    high.height = 40;
    // The copy differs only in tab and height: 40 units allow 4 visible items, 14 allow 2.
    C low = high;
    low.tabId = 2;
    low.height = 14;
    build({high, low});
    list(0)->initGeometry(*m_root->children()[0]->getRect(), 4, 16);
    list(1)->initGeometry(*m_root->children()[1]->getRect(), 4, 16);
    EXPECT_EQ(list(0)->maxVisibleItems(), 4);
    EXPECT_EQ(list(1)->maxVisibleItems(), 2);
    // With the factors 4 and 16, y 20 becomes 40; the rect is widened by 3 on each side, so x 10
    // becomes 7 and width 100 becomes 106, and the height is fixed at 24.
    EXPECT_EQ(list(0)->geometry(), QRect(10 - 3, 40, 100 + 6, 24)) << "12 units high whatever the file says";

    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 100, 20);
    UI_ComboBoxStyle style;
    // For a 100 by 20 box the edit field spans 2,2 to 82,17 and the arrow spans 83,1 to 98,18,
    // while the frame is the whole rect.
    EXPECT_EQ(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, nullptr),
              QRect(QPoint(2, 2), QPoint(82, 17)));
    EXPECT_EQ(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, nullptr),
              QRect(QPoint(83, 1), QPoint(98, 18)));
    EXPECT_EQ(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxFrame, nullptr), option.rect);
}

TEST_F(Choices, ClickingIntoTheTextMakesTheListCurrent) {
    build({control("ET", 1, "Name", "Name"), combo(2, "Land", "makeList(\"Bayern\")")});
    focus(0);
    // Clicking the inner edit control, not the list itself, must make the list the engine's
    // current control even while the Name field has focus.
    QTest::mouseClick(list(1)->getEditControl(), Qt::LeftButton);
    EXPECT_EQ(m_engine.getCurrentUIControl(), m_fields[1]);
    EXPECT_EQ(list(1)->whatsThis(), "Auswahlzeile");
}

TEST_F(Choices, TheTextMenuFollowsTextAndClipboard) {
    C readOnly = combo(2, "Land", "makeList(\"a\")");
    readOnly.style = ADL_Control::STYLE_READONLY;
    build({combo(1, "Land", "makeList(\"Bayern\")"), readOnly});
    // Read-only style changes the help text from Auswahlzeile to ReadOnlyInfofeld.
    EXPECT_EQ(list(1)->whatsThis(), "ReadOnlyInfofeld");
    QApplication::clipboard()->clear();
    // With empty text and an empty clipboard, clear-all and paste are disabled; the dialog-data
    // entries still appear in the text menu.
    list(0)->setEditText(QString());
    std::unique_ptr<QMenu> menu(list(0)->getEditControl()->buildContextMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(entries(menu.get()).at(q("Alles l&öschen")));
    EXPECT_FALSE(entries(menu.get()).at(q("&Einfügen")));
    EXPECT_EQ(entries(menu.get()).count(q("Dialogdaten ko&pieren")), 1u);
    // Once there is text and clipboard content, both entries become enabled.
    QApplication::clipboard()->setText("Bayern");
    list(0)->setEditText("Bay");
    menu.reset(list(0)->getEditControl()->buildContextMenu());
    EXPECT_TRUE(entries(menu.get()).at(q("Alles l&öschen")));
    EXPECT_TRUE(entries(menu.get()).at(q("&Einfügen")));
}

TEST_F(Choices, TheFactoryMakesCheckBoxesAndLists) {
    build({checkBox(1, "Ja"), combo(2, "Land", "makeList(\"a\")")});
    EXPECT_EQ(box(0)->objectName(), "UI_TableCheckBoxControl");
    EXPECT_EQ(box(0)->style(), QApplication::style()) << "outside tables: the application style";
    EXPECT_EQ(list(1)->objectName(), "UI_TableComboBoxControl");
    // The ADL control is linked to the list widget, not to its inner edit control.
    EXPECT_EQ(m_root->children()[1]->getUIInterface(), m_fields[1]) << "the text field does not take the link";
}

}  // namespace
