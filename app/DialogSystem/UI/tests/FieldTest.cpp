// Text and number fields over real dialog controls bound to a case: the
// commit protocol, focus and keys, colours and fonts, the shown number
// text, paste, Escape and the context menu, completion, drops and the
// jump text.

#include "DialogTestSupport.h"
#include "FieldTestDoubles.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/NavigationInterface.h"
#include "app/Core/SystemFunctions.h"
#include "app/Core/ImportData.h"
#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/DragObjectPtr.h"
#include "app/DialogSystem/UI/UI_ColumnControl.h"
#include "app/DialogSystem/UI/UI_Completer.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/UI/UI_EditNumControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLTree.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMCurrency.h"
#include "services/Encoding.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace {

using namespace dlgtest;

// Builds an EN record styled as currency whose precision keeps 8 in the low bits and the decimal
// places from bit 12 upward. With the default of two places the value is 8 | (2 << 12) = 8200,
// which makes a stored 1500 show as "1.500,00".
C amount(std::uint16_t tab, const std::string& name, const std::string& source, std::uint16_t places = 2) {
    C record = control("EN", tab, name, source);
    record.style = ADL_Control::STYLE_CURRENCY;
    record.precision = static_cast<std::uint16_t>(8 | (places << 12));
    return record;
}

// A window with the widgets of a bound dialog over "/.Fall", made by the
// factory and set up as the dialog window does.
class Fields : public DialogTest {
protected:
    // The schema gives the case record four fields and adds the two AppModules flags that the
    // completion and previous-year-tip tests switch on. The values set below are the starting
    // point the tests compare against: Name "Meier", Betrag 1500 as currency and Anzahl 1500 as an
    // integer. Ohne is left unset.
    Fields() {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("Fall", {N::string("Name"), N::currency("Betrag"), N::integer("Anzahl"),
                                             N::currency("Ohne")}));
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("AppModules", {N::boolean("AutoCompletionListEnabled"),
                                                                      N::boolean("VorjahreswertTooltipEnabled")})})}));
        loadSchema(schema, "/.Fall");
        set("/.Fall.Name", "Meier");
        set("/.Fall.Betrag", DataType(DMCurrency(1500.0)));
        set("/.Fall.Anzahl", 1500);
        m_window.resize(400, 300);
    }
    // The body runs before the members are destroyed, so each UI control is deleted while m_window
    // still exists.
    ~Fields() override {
        for (UI_Control* widget : m_fields) delete widget;
    }
    // Binds the records under the dialog root and makes one UI control per bound child through the
    // factory. Each control gets initValue before initStyle, is parented to the window and is kept
    // in m_fields in child order. A failing ASSERT here only leaves build, so the calling test
    // goes on with fewer fields.
    void build(std::vector<C> children) {
        m_root = bind(std::move(children));
        ASSERT_NE(m_root, nullptr);
        for (ADL_Control* child : m_root->children()) {
            UI_Control* widget = UI_ControlFactory::theInstance()->createControl(child, nullptr);
            ASSERT_NE(widget, nullptr);
            widget->getWidget()->setParent(&m_window);
            widget->initValue();
            widget->initStyle(1, 1);
            m_fields.push_back(widget);
        }
        // Each call receives what the previous call returned, starting from nullptr, so the fields
        // join the tab chain in m_fields order.
        UI_Control* previous = nullptr;
        for (UI_Control* widget : m_fields) previous = widget->insertInTabOrderAfter(previous);
        // Keyboard focus only lands inside the active window, so the focus and key tests need the
        // window shown and activated.
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }
    // Returns null for a control that is not an edit line, and at() throws for an index past the
    // built fields.
    UI_EditLineControl* line(int index) const { return dynamic_cast<UI_EditLineControl*>(m_fields.at(index)); }
    // Reads the data node, not the widget, so tests can tell the shown text apart from what a
    // commit stored.
    DataType stored(const std::string& path) { return node(path)->get(); }
    // Processing events lets the focus-in handlers run before the test checks alignment, selection
    // or focus.
    void focus(int index) {
        line(index)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    RecordingAssistants m_assistants;
    // Owns the bound dialog records, and the widgets in m_fields are made from its children.
    std::unique_ptr<ADL_DialogControl> m_root;
    QWidget m_window;
    std::vector<UI_Control*> m_fields;
};

class Field : public Fields {
protected:
    // Builds four fields in tab order: text Name, an amount with two places, the integer Anzahl,
    // and Ohne. Ohne is an EN record with precision reset and style 0, which the rounding test
    // uses to show a value with no decimal places.
    Field() {
        C noPlaces = amount(4, "Ohne", "Ohne");
        noPlaces.precision.reset();
        noPlaces.style = 0;
        build({control("ET", 1, "Name", "Name"), amount(2, "Betrag", "Betrag"), control("EN", 3, "Anzahl", "Anzahl"),
               noPlaces});
    }
};

// Amounts are grouped with dots and a decimal comma, while integers get no grouping. An amount is
// right-aligned at rest and switches to left alignment while it holds the focus.
TEST_F(Field, ShowsStoredValuesInTheirDisplayForm) {
    EXPECT_EQ(line(0)->text(), "Meier");
    EXPECT_EQ(line(1)->text(), "1.500,00");
    EXPECT_EQ(line(2)->text(), "1500") << "integers without grouping";
    EXPECT_TRUE(line(1)->alignment() & Qt::AlignRight);
    focus(1);
    EXPECT_TRUE(line(1)->alignment() & Qt::AlignLeft) << "left while edited";
    focus(0);
    EXPECT_TRUE(line(1)->alignment() & Qt::AlignRight);
}

// Worked cases for numAsString(places, true): 12.6 at 0 places rounds to "13", -1234 is grouped to
// "-1.234", and 1234567.891 at 2 places is cut to "1.234.567,89".
TEST_F(Field, NumberTextRoundsAndGroups) {
    struct Case {
        double value;
        std::uint16_t places;
        const char* shown;
    };
    for (const Case& c : {Case{12.6, 0, "13"}, Case{-1234, 0, "-1.234"}, Case{1234567.891, 2, "1.234.567,89"},
                          Case{0, 2, "0,00"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(DataType(c.value).numAsString(c.places, true), c.shown);
    }
    set("/.Fall.Ohne", DataType(DMCurrency(12.6)));
    // set changes only the data, so the field has to be told before its text shows the new value.
    line(3)->notifyValueChanged();
    EXPECT_EQ(line(3)->text(), "13") << "no precision: no decimal places";
}

// "1500" parses to the stored 1500, so the commit reports no change. Even so, the field rewrites
// its text in display form.
TEST_F(Field, UnchangedCommitReloadsAndStoresNothing) {
    line(1)->setText("1500");
    EXPECT_EQ(m_fields[1]->validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_UNCHANGED);
    EXPECT_EQ(line(1)->text(), "1.500,00") << "shown in its display form again";
}

// Both a notifying and a silent commit store the value, and the control keeps CHANGED as its state
// afterwards.
TEST_F(Field, ChangedCommitStoresAndReportsTheChange) {
    line(0)->setText("Schulze");
    EXPECT_EQ(m_fields[0]->validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_CHANGED);
    EXPECT_EQ(stored("/.Fall.Name").getString(), "Schulze");
    line(1)->setText("2000");
    EXPECT_EQ(m_fields[1]->validateAndCommit(UI_Interface::VALIDATION_SILENT), UI_Interface::CONTROL_CHANGED);
    EXPECT_EQ(m_fields[1]->getControlState(), UI_Interface::CONTROL_CHANGED);
}

// The third pass types "2000" again after "2500". This shows that a value matching an earlier
// commit still counts as changed when it differs from what is stored now. Values are compared as
// two-place strings.
TEST_F(Field, EveryChangedAmountIsStored) {
    for (const char* typed : {"2000", "2500", "2000"}) {
        SCOPED_TRACE(typed);
        line(1)->setText(typed);
        EXPECT_EQ(m_fields[1]->validateAndCommit(UI_Interface::VALIDATION_SILENT), UI_Interface::CONTROL_CHANGED);
        EXPECT_EQ(stored("/.Fall.Betrag").asString(false, 2), DataType(DMCurrency(std::stod(typed))).asString(false, 2));
    }
}

// A notifying commit of non-numeric text shows exactly one page. It leaves the typed text in place
// with all of it selected, and stores nothing.
TEST_F(Field, TextInAnAmountIsRefusedWithOneMessage) {
    line(1)->setText("abc");
    EXPECT_EQ(m_fields[1]->validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_INVALID);
    EXPECT_EQ(m_assistants.pages, std::vector<std::string>{"valKeineZahl"});
    EXPECT_EQ(line(1)->text(), "abc") << "the typed text stays";
    EXPECT_EQ(line(1)->selectedText(), "abc");
    EXPECT_NE(stored("/.Fall.Betrag").asString(false, 2), "abc");
    m_assistants.pages.clear();
    EXPECT_EQ(m_fields[1]->validateAndCommit(UI_Interface::VALIDATION_SILENT), UI_Interface::CONTROL_INVALID);
    EXPECT_TRUE(m_assistants.pages.empty()) << "silent";
}

// Marking field 1 as the engine's current control and then tabbing away makes the focus change
// commit it. The invalid text pulls the focus back, shows one message and selects the text.
TEST_F(Field, FocusOutWithAnInvalidValueTakesTheFocusBack) {
    focus(1);
    m_engine.setCurrentUIControl(m_fields[1], false);
    line(1)->setText("abc");
    line(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(line(1)->hasFocus());
    EXPECT_EQ(m_assistants.pages.size(), 1u);
    EXPECT_EQ(line(1)->selectedText(), "abc");
}

// Each pass leaves "abc" in the field, yet none of these focus reasons triggers a commit, so no
// message page ever appears.
TEST_F(Field, FocusOutForWindowPopupAndOtherReasonsCommitsNothing) {
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::OtherFocusReason}) {
        focus(1);
        line(1)->setText("abc");
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(line(1), &out);
        EXPECT_TRUE(m_assistants.pages.empty()) << reason;
    }
}

// Field 0, as the current control in the BUSY state, stands for a commit already running. The
// second commit returns BUSY and leaves its own state and text alone. The state is set back to
// IDLE so the fixture ends clean.
TEST_F(Field, ACommitWhileAnotherRunsIsRefused) {
    m_engine.setCurrentUIControl(m_fields[0], false);
    m_fields[0]->setControlState(UI_Interface::CONTROL_BUSY);
    line(1)->setText("2000");
    EXPECT_EQ(m_fields[1]->validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_BUSY);
    EXPECT_EQ(m_fields[1]->getControlState(), UI_Interface::CONTROL_IDLE) << "nothing changes";
    EXPECT_EQ(line(1)->text(), "2000");
    m_fields[0]->setControlState(UI_Interface::CONTROL_IDLE);
}

// Key_Return moves on like Tab, and keypad Enter with Shift moves back like Backtab.
TEST_F(Field, EnterActsAsTabAndShiftEnterAsBacktab) {
    focus(1);
    QTest::keyClick(line(1), Qt::Key_Return);
    EXPECT_TRUE(line(2)->hasFocus());
    QTest::keyClick(line(2), Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_TRUE(line(1)->hasFocus());
}

// The cursor stays at 2 and the focus stays put, so the arrow keys neither move the cursor nor
// change the field.
TEST_F(Field, UpAndDownDoNothing) {
    focus(0);
    line(0)->setCursorPosition(2);
    QTest::keyClick(line(0), Qt::Key_Up);
    QTest::keyClick(line(0), Qt::Key_Down);
    EXPECT_EQ(line(0)->cursorPosition(), 2);
    EXPECT_TRUE(line(0)->hasFocus());
}

// Escape reloads the stored text and selects all of it. The data node still holds "Meier".
TEST_F(Field, EscapeShowsTheStoredValueAndCommitsNothing) {
    focus(0);
    line(0)->setText("Tippfehler");
    QTest::keyClick(line(0), Qt::Key_Escape);
    EXPECT_EQ(line(0)->text(), "Meier");
    EXPECT_EQ(line(0)->selectedText(), "Meier");
    EXPECT_EQ(stored("/.Fall.Name").getString(), "Meier");
}

// Only "abc" from "abc\ndef" is inserted. The second paste, of nothing but line breaks, inserts
// nothing, so the text from the first paste remains.
TEST_F(Field, PasteTakesTheFirstLineOnly) {
    focus(0);
    line(0)->clear();
    QApplication::clipboard()->setText("abc\ndef");
    QTest::keyClick(line(0), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line(0)->text(), "abc");
    QApplication::clipboard()->setText("\r\n\n");
    line(0)->paste();
    EXPECT_EQ(line(0)->text(), "abc") << "only line breaks: nothing";
}

// Ctrl+Z and Ctrl+Y each run the registered program command once, and the line edit's own undo
// leaves the typed "x". The ShortcutOverride event stays unaccepted, so the key combination
// reaches the program's shortcuts. Both commands are removed by name at the end so later tests do
// not find them.
TEST_F(Field, UndoAndRedoKeysAreTheProgramsCommands) {
    auto* undo = new CountingCommand("JVXUndo");
    auto* redo = new CountingCommand("JVXRedo");
    CommandRegistry::theInstance()->addCommand(undo);
    CommandRegistry::theInstance()->addCommand(redo);
    focus(0);
    QTest::keyClicks(line(0), "x");
    QTest::keyClick(line(0), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(line(0), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(undo->runs, 1);
    EXPECT_EQ(redo->runs, 1);
    EXPECT_TRUE(line(0)->text().endsWith("x")) << "the field's own undo did not run";
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(line(0), &override);
    EXPECT_FALSE(override.isAccepted()) << "the shortcut goes to the program";
    CommandRegistry::theInstance()->removeCommand("JVXUndo");
    CommandRegistry::theInstance()->removeCommand("JVXRedo");
}

// The test owns the returned menu through the unique_ptr, and separators are skipped when
// collecting. With those left out, six editing entries come first and three dialog-data entries
// follow. Index 5, delete all, is enabled because the field holds "Meier". Index 6's command is
// registered but not executable, and index 7 has no command at all. In read-only mode no menu is
// built.
TEST_F(Field, ContextMenuHoldsEditingAndDialogDataEntries) {
    auto* copyData = new CountingCommand("ViewDlgCopy");
    copyData->executable = false;
    CommandRegistry::theInstance()->addCommand(copyData);
    std::unique_ptr<QMenu> menu(line(0)->buildContextMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) {
            texts.push_back(Encoding::fromQString(action->text()));
            enabled.push_back(action->isEnabled());
        }
    const std::vector<std::string> expected = {w1252("&Rückgängig"), "&Ausschneiden", "&Kopieren", w1252("&Einfügen"),
                                               w1252("&Löschen"), w1252("Alles l&öschen"), "Dialogdaten ko&pieren",
                                               w1252("Dialogdaten ein&fügen"), w1252("Dialogdaten lös&chen")};
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(enabled[6]) << "command not executable";
    EXPECT_FALSE(enabled[7]) << "command missing";
    EXPECT_TRUE(enabled[5]) << "a text to delete";
    CommandRegistry::theInstance()->removeCommand("ViewDlgCopy");
    m_engine.setReadOnlyModus(true);
    EXPECT_EQ(line(0)->buildContextMenu(), nullptr);
    m_engine.setReadOnlyModus(false);
}

// addValidationState returns the resulting state and only raises it, so a warning after an error
// stays an error. setValidationState sets the state outright and can lower it.
TEST_F(Field, ColoursFollowReadOnlyMessagesAndFocus) {
    UI_Control* field = m_fields[0];
    const auto background = [&] { return field->getControlBackgroundColor(); };
    EXPECT_EQ(background(), JVXColors::getDefaultControlBackgroundColor());
    EXPECT_EQ(field->addValidationState(UI_Control::VAL_ERROR), UI_Control::VAL_ERROR);
    EXPECT_EQ(background(), JVXColors::getErrorBackgroundColor());
    EXPECT_EQ(field->addValidationState(UI_Control::VAL_WARNING), UI_Control::VAL_ERROR) << "only rises";
    field->setValidationState(UI_Control::VAL_NONE);
    EXPECT_EQ(background(), JVXColors::getDefaultControlBackgroundColor());
    EXPECT_EQ(line(0)->palette().color(QPalette::Active, line(0)->backgroundRole()),
              JVXColors::getDefaultControlBackgroundColor());

    // The setting is read on each colour query. With the field focused, 0 gives the normal
    // background and 1 the selection colour. It is written back to 0 because the configuration is
    // shared across tests.
    focus(0);
    ASSERT_TRUE(line(0)->hasFocus());
    ASSERT_TRUE(cConfiguration::theInstance()->Write("Anzeige", "HighlightActiveInput", "0"));
    EXPECT_EQ(background(), JVXColors::getDefaultControlBackgroundColor());
    ASSERT_TRUE(cConfiguration::theInstance()->Write("Anzeige", "HighlightActiveInput", "1"));
    EXPECT_EQ(background(), JVXColors::getDialogSelectionColor());
    ASSERT_TRUE(cConfiguration::theInstance()->Write("Anzeige", "HighlightActiveInput", "0"));
}

// The default control font is one point below Qt's default font.
TEST_F(Field, FontSizesFollowTheControlFont) {
    EXPECT_EQ(UI_Control::defaultControlFontSize(), QFont().pointSize() - 1);
}

// The active navigation node of the jump-text test.
class PathNode : public cTDLNode {
public:
    // The node data is all empty strings and zeros except for the person, the name "Knoten" and
    // the passed tree. Only the TDL path is overridden, and it returns the path given here.
    PathNode(cTDLTree* tree, Sex person, std::string path)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "", "", "", "", 0, 0, 1, "", "", person, false,
                                "Knoten", "", ""),
                   tree),
          m_path(std::move(path)) {}
    std::string GetTDLPath() const override { return m_path; }

private:
    std::string m_path;
};

// Every query and jump returns an empty node or false. Only getActiveNode answers, returning the
// node the test puts in active.
class ActiveNavigation : public NavigationInterface {
public:
    cRef<cTDLNode> queryDialog(cDlgParam, cRef<cTDLNode>) override { return cRef<cTDLNode>(); }
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation&) override { return cRef<cTDLNode>(); }
    cRef<cTDLNode> queryDialog(std::string) override { return cRef<cTDLNode>(); }
    bool gotoDialog(cDlgParam, cRef<cTDLNode>) override { return false; }
    bool gotoDialog(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialog(std::string, bool) override { return false; }
    bool gotoDialog(cRef<cTDLNode>, bool) override { return false; }
    void registerNavigationObserver(cNavigationObserver*) override {}
    void unregisterNavigationObserver(cNavigationObserver*) override {}
    void registerNavValidationObserver(cNavigationValidation*, bool) override {}
    void unregisterNavValidationObserver(cNavigationValidation*) override {}
    cRef<cTDLNode> getActiveNode() override { return active; }
    cRef<cTDLNode> active;
};

// Worked case: the spouse path "/.Fall.@(0)Kind.@(1)Arbeit.@(1)Rest" gives
// "{@(Frau)/.Fall.Kind.Arbeit.@(1)Rest->Name }". The index marks on the inner records are dropped,
// the last one is kept, the person comes first and the control's name follows "->". The interface
// is reset at the end because navigation is a local that goes out of scope.
TEST_F(Field, JumpTextNamesPersonPathAndControl) {
    EXPECT_EQ(m_fields[0]->getGotoPath(), "") << "no active node";
    cRef<cTDLTree> tree(new cTDLTree);
    ActiveNavigation navigation;
    SystemFunctions::theInstance()->setNavigationInterface(&navigation);
    struct Case {
        cTDLNodeData::Sex person;
        const char* path;
        const char* jump;
    };
    for (const Case& c : {Case{cTDLNodeData::SPOUSE, "/.Fall.@(0)Kind.@(1)Arbeit.@(1)Rest",
                               "{@(Frau)/.Fall.Kind.Arbeit.@(1)Rest->Name }"},
                          Case{cTDLNodeData::PERSON, "/.Fall", "{@(Mann)/.Fall->Name }"}}) {
        navigation.active = cRef<cTDLNode>(new PathNode(tree.GetPtr(), c.person, c.path));
        EXPECT_EQ(m_fields[0]->getGotoPath(), c.jump);
    }
    SystemFunctions::theInstance()->setNavigationInterface(nullptr);
}

// importInto returns the flag given at construction, and canImportInto always accepts.
class CountedItem : public ImportData {
public:
    explicit CountedItem(bool takes) : m_takes(takes) {}
    DataType getData(const std::string&) override { return DataType(); }
    bool importInto(UI_EditLineControl*) override { return m_takes; }
    bool canImportInto(UI_EditLineControl*) override { return true; }

private:
    bool m_takes;
};

// importList counts the items whose import succeeded, so a and c give 2. The drag hands the list
// back through decode until it is released. The qualified call runs the base class drop handler
// directly. That handler leaves a drop in another MIME format unaccepted.
TEST_F(Field, AListImportsTwoOfThreeAndIsReleasedThroughItsEntry) {
    CountedItem a(true), b(false), c(true);
    auto* list = new QList<ImportData*>{&a, &b, &c};
    ImportDataListDrag drag(list, true);
    EXPECT_EQ(m_fields[0]->importList(list), 2);
    EXPECT_EQ(ImportDataListDrag::decode(&drag, line(0)), list);
    ImportDataListDrag::release(&drag);
    EXPECT_EQ(ImportDataListDrag::decode(&drag, line(0)), nullptr) << "released through its entry";
    QMimeData other;
    other.setData("NLDT", "1");
    QDropEvent foreign(QPointF(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    foreign.setAccepted(false);
    m_fields[0]->UI_Control::dropEvent(&foreign);
    EXPECT_FALSE(foreign.isAccepted()) << "another format is ignored";
}

// Replaces the record's font value and leaves the rest of the record unchanged.
C withFont(C record, std::uint16_t font) {
    record.font = font;
    return record;
}

// Adds the read-only flag on top of whatever style the record already has.
C readOnly(C record) {
    record.style |= ADL_Control::STYLE_READONLY;
    return record;
}

// The test expects font value 2 << 2, that is 8, to show at 12 points. The 0x80 value is expected
// to show bold at the default control size. The read-only field takes no focus and offers no tab
// target. It has its own help text, keeps its read-only background even with an error, and ignores
// typing.
TEST_F(Fields, FontSizesAndReadOnlyFields) {
    build({withFont(control("ET", 1, "Acht", "Name"), 2 << 2), withFont(control("ET", 2, "Null", "Name"), 0x80),
           readOnly(control("ET", 3, "Fest", "Name"))});
    EXPECT_EQ(line(0)->font().pointSize(), 12);
    EXPECT_EQ(line(1)->font().pointSize(), QFont().pointSize() - 1);
    EXPECT_TRUE(line(1)->font().bold());

    UI_EditLineControl* fixed = line(2);
    EXPECT_EQ(fixed->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(m_fields[2]->getFirstTabControl(), nullptr);
    EXPECT_EQ(fixed->whatsThis(), "ReadOnlyTextfeld");
    EXPECT_EQ(line(0)->whatsThis(), "Textfeld");
    m_fields[2]->addValidationState(UI_Control::VAL_ERROR);
    EXPECT_EQ(m_fields[2]->getControlBackgroundColor(), JVXColors::getReadonlyBackgroundColor())
        << "read-only beats an error";
    QTest::keyClicks(fixed, "xyz");
    EXPECT_EQ(fixed->text(), "Meier") << "typing changes nothing";
}

// The warning rule fires on both commits, as the two pages show. Answer 1 refuses the value, so
// the commit is invalid and "Meier" stays. Answer 0 keeps and stores the value.
TEST_F(Fields, AKeptWarningStoresACorrectedOneIsRefused) {
    C warned = control("ET", 1, "Name", "Name");
    warned.rules = std::vector<testkit::DialogRule>{rule("VW", "Achtung", "~T", "\"Wirklich?\"")};
    build({warned, control("ET", 2, "Zweit", "Anzahl")});
    m_assistants.warningAnswer = 1;
    line(0)->setText("Korrigieren");
    EXPECT_EQ(m_fields[0]->validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_INVALID);
    EXPECT_EQ(stored("/.Fall.Name").getString(), "Meier");
    m_assistants.warningAnswer = 0;
    line(0)->setText("Behalten");
    EXPECT_EQ(m_fields[0]->validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_CHANGED);
    EXPECT_EQ(stored("/.Fall.Name").getString(), "Behalten");
    EXPECT_EQ(m_assistants.pages.size(), 2u);
}

// The engine gets the dialog, a one-entry control table and no tab table, so Return finds no next
// field. It commits with messages instead: the number error shows, the text is selected and the
// focus stays.
TEST_F(Fields, EnterInTheOnlyFieldCommitsWithMessagesAndSelects) {
    build({amount(1, "Betrag", "Betrag")});
    m_engine.setDialogControl(m_root.get());
    m_engine.initCtrlTable(1);
    m_engine.insertControl(m_root->children()[0]);
    m_engine.setTabTable(nullptr);
    focus(0);
    line(0)->setText("abc");
    QTest::keyClick(line(0), Qt::Key_Return);
    EXPECT_EQ(m_assistants.pages, std::vector<std::string>{"valKeineZahl"});
    EXPECT_EQ(line(0)->selectedText(), "abc");
    EXPECT_TRUE(line(0)->hasFocus());
}

// Focusing field 1 first makes the first click on field 0 a focus-gaining click, which selects
// all. The second click lands in a field that already has the focus, so it places the cursor and
// clears the selection.
TEST_F(Fields, FirstClickSelectsAllTheSecondPlacesTheCursor) {
    build({control("ET", 1, "Name", "Name"), control("ET", 2, "Zweit", "Name")});
    focus(1);
    QTest::mouseClick(line(0), Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    QApplication::processEvents();
    EXPECT_EQ(line(0)->selectedText(), "Meier");
    QTest::mouseClick(line(0), Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    QApplication::processEvents();
    EXPECT_FALSE(line(0)->hasSelectedText());
}

class Completion : public Fields {
protected:
    // Completion needs both the flag in the case data and the DialogEinstellungen setting, so this
    // helper writes both.
    void switchOn(bool feature, const char* setting) {
        set("/.System.Program.AppModules.AutoCompletionListEnabled", feature);
        ASSERT_TRUE(cConfiguration::theInstance()->Write("DialogEinstellungen", "AutoCompletionListEnabled", setting));
    }
    std::vector<std::string> listed() const { return m_engine.getAutoCompletionList(); }
};

// The same ET record gets a completer under the names UI_EditLineControl and TableEditor_EditLine
// only when the flag and the setting are both on. A table text cell and a table number field never
// get one.
TEST_F(Completion, OnlyPlainTextFieldsWithFeatureAndSettingComplete) {
    struct Case {
        bool feature;
        const char* setting;
        bool offered;
    };
    for (const Case& c : {Case{true, "1", true}, Case{false, "1", false}, Case{true, "0", false}}) {
        switchOn(c.feature, c.setting);
        std::unique_ptr<ADL_Control> text(ADL_Control::createControl(ADL_Control::typeCode('E', 'T'), nullptr));
        std::unique_ptr<ADL_Control> cell(ADL_Control::createControl(ADL_Control::typeCode('T', 'T'), nullptr));
        std::unique_ptr<ADL_Control> number(ADL_Control::createControl(ADL_Control::typeCode('E', 'N'), nullptr));
        UI_EditLineControl plain(text.get(), nullptr, "UI_EditLineControl");
        UI_EditLineControl editor(text.get(), nullptr, "TableEditor_EditLine");
        UI_EditLineControl tableText(cell.get(), nullptr, "UI_TableEditLineControl");
        UI_EditNumControl numeric(number.get(), nullptr, "UI_TableEditNumControl");
        EXPECT_EQ(plain.hasCompleter(), c.offered);
        EXPECT_EQ(editor.hasCompleter(), c.offered);
        EXPECT_FALSE(tableText.hasCompleter());
        EXPECT_FALSE(numeric.hasCompleter());
    }
}

// The two-character "Ab" is not listed, and "Abc" committed twice appears only once.
TEST_F(Completion, CommittedTextsOfThreeCharactersAreListedOnce) {
    switchOn(true, "1");
    build({control("ET", 1, "Name", "Name")});
    ASSERT_TRUE(line(0)->hasCompleter());
    for (const char* typed : {"Abc", "Ab", "Abc"}) {
        line(0)->setText(typed);
        m_fields[0]->validateAndCommit(UI_Interface::VALIDATION_SILENT);
    }
    EXPECT_EQ(listed(), std::vector<std::string>{"Abc"});
}

// Delete on the highlighted popup row removes "Abcde" from the engine's list. Because the field
// held exactly that text, the field is emptied too.
TEST_F(Completion, DeleteOnAHighlightedEntryRemovesItAndClearsAnEqualField) {
    switchOn(true, "1");
    m_engine.insertAutoCompletionText("Abcde");
    m_engine.insertAutoCompletionText("Xyzzy");
    build({control("ET", 1, "Name", "Name")});
    focus(0);
    line(0)->setText("Abcde");
    UI_Completer* completer = line(0)->getCompleter();
    completer->setCompletionPrefix("A");
    completer->complete();
    ASSERT_TRUE(completer->popup()->isVisible());
    completer->popup()->setCurrentIndex(completer->completionModel()->index(0, 0));
    QTest::keyClick(completer->popup(), Qt::Key_Delete);
    EXPECT_EQ(listed(), std::vector<std::string>{"Xyzzy"});
    EXPECT_EQ(line(0)->text(), "");
}

// Typing "Ab" opens the popup. Tab with a row highlighted closes the popup and moves to the next
// field. The commit stores the typed "Ab", not the highlighted "Abcde".
TEST_F(Completion, TabWithThePopupOpenMovesOnAndKeepsTheTypedText) {
    switchOn(true, "1");
    m_engine.insertAutoCompletionText("Abcde");
    build({control("ET", 1, "Name", "Name"), control("ET", 2, "Zweit", "Name")});
    focus(0);
    line(0)->clear();
    QTest::keyClicks(line(0), "Ab");
    UI_Completer* completer = line(0)->getCompleter();
    ASSERT_TRUE(completer->popup()->isVisible());
    completer->popup()->setCurrentIndex(completer->completionModel()->index(0, 0));
    QTest::keyClick(completer->popup(), Qt::Key_Tab);
    EXPECT_FALSE(completer->popup()->isVisible());
    EXPECT_TRUE(line(1)->hasFocus());
    EXPECT_EQ(stored("/.Fall.Name").getString(), "Ab");
}

// The second field is named Ohne but reads Betrag, and it has no default expression. Marking the
// current request as virtual makes the first field show "1234.5" as "1.234,50", while the second
// still shows the stored 1500. Virtual is reset at the end because the request belongs to the
// shared engine.
TEST_F(Fields, ARecordNotYetThereShowsTheDefaultExpression) {
    C preset = amount(1, "Betrag", "Betrag");
    preset.defaultVisible = "1234.5";
    build({preset, amount(2, "Ohne", "Betrag")});
    EXPECT_EQ(line(0)->text(), "1.500,00") << "an existing record shows its value";
    m_engine.getCurrentRequest().Virtual = true;
    line(0)->notifyValueChanged();
    line(1)->notifyValueChanged();
    EXPECT_EQ(line(0)->text(), "1.234,50");
    EXPECT_EQ(line(1)->text(), "1.500,00") << "no default expression";
    m_engine.getCurrentRequest().Virtual = false;
}

// A column control over a TA record commits nothing itself: it reports no change and never enters
// the busy state.
TEST_F(Fields, AnInputTableCommitsCellByCell) {
    std::unique_ptr<ADL_Control> table(ADL_Control::createControl(ADL_Control::typeCode('T', 'A'), nullptr));
    ASSERT_NE(dynamic_cast<ADL_TableControl*>(table.get()), nullptr);
    UI_ColumnControl stand(table.get(), nullptr, "UI_ColumnControl");
    EXPECT_EQ(stand.validateAndCommit(UI_Interface::VALIDATION_NOTIFY), UI_Interface::CONTROL_UNCHANGED);
    EXPECT_EQ(stand.getControlState(), UI_Interface::CONTROL_IDLE) << "not even busy";
}

// The tip needs the case-data flag, the ConvertToolTippEnabled setting and a currency field. The
// integer Anzahl never shows it.
TEST_F(Fields, ThePreviousYearTipNeedsFeatureSettingAndAnAmount) {
    build({amount(1, "Betrag", "Betrag"), control("EN", 2, "Anzahl", "Anzahl")});
    auto* money = dynamic_cast<UI_EditNumControl*>(m_fields[0]);
    auto* count = dynamic_cast<UI_EditNumControl*>(m_fields[1]);
    EXPECT_FALSE(money->showsPreviousYearTip());
    set("/.System.Program.AppModules.VorjahreswertTooltipEnabled", true);
    EXPECT_FALSE(money->showsPreviousYearTip()) << "setting off";
    ASSERT_TRUE(cConfiguration::theInstance()->Write("DialogEinstellungen", "ConvertToolTippEnabled", "1"));
    EXPECT_TRUE(money->showsPreviousYearTip());
    EXPECT_FALSE(count->showsPreviousYearTip()) << "no amount";
}

}  // namespace
