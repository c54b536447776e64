// The dialog engine: where it registers, showing and closing dialogs with
// their interpreter variables, the control table and tab ring, the leave
// check, form and caption texts, and the paths between navigation nodes.

#include "DialogTestSupport.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DocumentInfo.h"
#include "app/Core/SystemEvents.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/engine/NavigationObserverChangeDialog.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "base/WzqException.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMIVariable.h"
#include "services/Encoding.h"

#include <algorithm>
#include <set>

namespace {

using namespace dlgtest;

// The engine's own interpreter variables; the registration test expects each to exist as a string
// while an engine lives, and the close-file test expects each still defined but emptied
// afterwards.
const char* const kEngineVariables[] = {"thisDlg", "nextDlg", "nextGotoRep", "nextRelGotoRep", "DlgButton", "lastDlg"};

// A field whose commit ends in a state the test chooses.
class StubField : public UI_Control {
public:
    // The control handed in is what the engine associates with this widget; the tests build it
    // from m_engine.getControl(id) of the dialog currently shown.
    explicit StubField(ADL_Control* control = nullptr) : UI_Control(control, nullptr, "StubField") {}
    // Counts every commit and returns whatever commitState holds, so a test decides whether the
    // engine's close and leave checks see a changed, unchanged or invalid field.
    ControlState validateAndCommit(ValidationNotification) override {
        ++commits;
        return commitState;
    }
    // Counts focus handoffs: the leave test expects one when a rejected field keeps the focus, the
    // group test one when the focus passes to the group's field.
    void activate() override { ++activations; }
    // CS_UNCHANGED by default, so close and leave checks pass until a test chooses otherwise.
    ControlState commitState = CS_UNCHANGED;
    int commits = 0;
    int activations = 0;
};

// A navigation node whose dialog, person, visibility and data node the
// test sets.
class TestNode : public cTDLNode {
public:
    // All node data is blank or empty except caption, dialog id, person and name; the tests use
    // dialog id 0 for topic nodes that have no dialog of their own.
    TestNode(const std::string& name, unsigned int dialogId, int person, cTDLTree* tree, const std::string& caption)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", caption, "", "", "", 0, 0, dialogId, "", "",
                                person, false, name, "", ""),
                   tree) {}
    // Read through the flag below, so a test can hide a node while a change to it is still
    // pending.
    bool IsVisible() const override { return visible; }
    // Every test node is available; only visibility varies between them.
    bool IsAvailable() const override { return true; }
    // The data node the engine reads for captions, contents and inspector rows; null unless a test
    // sets select.
    Node* GetDMSelectNode() const override { return select; }
    bool visible = true;
    Node* select = nullptr;
};

// Fixture that adds a navigation tree for test nodes to the engine and helpers inherited from
// DialogTest.
class EngineTest : public DialogTest {
protected:
    // A fresh tree per test, so nodes added in one test never show up in another.
    EngineTest() : m_tree(new cTDLTree) {}
    // Closes whatever dialog is still shown in the destructor body, which runs before the members
    // and the base part are torn down.
    ~EngineTest() override { m_engine.shutDownActiveDlg(); }

    // Reads a variable by name from the engine's global variable set, the same set the engine
    // writes on each show and leave.
    DataType var(const std::string& name) const { return m_engine.getGlobalDMIVariable()->get(name); }
    std::string text(const std::string& name) const { return var(name).getString(); }
    // Writes straight into the engine's variables, bypassing any dialog, to seed values a show or
    // leave is expected to overwrite or keep.
    void setVar(const std::string& name, const DataType& value) {
        m_engine.getGlobalDMIVariable()->redefineValue(name, value);
    }
    // Appends a new TestNode under the tree's root; the tree holds it through a cRef, and the raw
    // pointer returned is what the tests compare against.
    TestNode* addNode(const std::string& name, unsigned int dialogId, int person = 0,
                      const std::string& caption = std::string()) {
        // The node is created against the fixture's tree, the same tree it is then added to.
        auto* node = new TestNode(name, dialogId, person, m_tree.GetPtr(), caption);
        m_tree->GetRootNode()->AddChild(cRef<cTDLNode>(node));
        return node;
    }

    cRef<cTDLTree> m_tree;
};

// Gives the root dialog properties whose only set part is the tab order; any properties root
// already had are replaced, so the form test builds its own properties instead.
C withTabOrder(C root, std::vector<std::uint16_t> order) {
    testkit::DialogPropertiesPart properties;
    properties.tabOrder = std::move(order);
    root.dialog = properties;
    return root;
}

// One ET control per id, named F plus the id: fields({1, 2}) gives F1 with id 1 and F2 with id 2,
// the names getCtrlIdByName is asked for below.
C fields(std::initializer_list<std::uint16_t> ids) {
    std::vector<C> children;
    for (std::uint16_t id : ids) children.push_back(control("ET", id, "F" + std::to_string(id)));
    return dialog(children);
}

// --- registration -------------------------------------------------------------

TEST(DialogEngine, RegistersItselfAndItsCommandsAndTakesThemAlong) {
    // Constructed before the engine so it records any message box raised while the engine is built
    // or destroyed; the last check expects none.
    testkit::RecordingResponder boxes;
    // Every command the engine is expected to register; all of them report the DialogSystem
    // plug-in except ShowAdlSource, which reports App.
    const std::vector<std::string> names = {"ViewSteuerbuch", "HelpOnlineTax", "EditCopy", "EditCut", "EditDelete",
                                            "EditPaste", "ViewSetDefault", "RefreshDialog", "UpdateValidationPreview",
                                            "RefreshDialogVariables", "CheckDialogControls",
                                            "GenerateDialogScreenshots", "GenerateDialogStateXML", "ShowAdlSource"};
    CommandRegistry* registry = CommandRegistry::theInstance();
    {
        // The engine lives only inside this block, so the checks after it see what its destruction
        // takes away again.
        DialogSystem engine;
        EXPECT_EQ(engine.getPriority(), 10);
        // The read-only query goes through the SystemFunctions facade: false while an engine
        // exists, true once none is left to answer.
        EXPECT_FALSE(SystemFunctions::theInstance()->isReadOnlyModus()) << "the facade reaches the engine";
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Command* command = registry->getCommand(name);
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->getPlugInName(), name == "ShowAdlSource" ? "App" : "DialogSystem");
        }
        EXPECT_TRUE(registry->getCommand("RefreshDialog")->isExecutable());
        // RefreshDialog can run at once, EditCopy not, since the engine has no window yet.
        EXPECT_FALSE(registry->getCommand("EditCopy")->isExecutable()) << "its window does not exist yet";
        // Each engine variable already exists as a string straight after construction, before any
        // dialog is shown.
        for (const char* name : kEngineVariables)
            EXPECT_EQ(engine.getGlobalDMIVariable()->get(name).getType(), DataType::STRING) << name;
    }
    // Destroying the engine unregisters every one of the commands it registered.
    for (const std::string& name : names) EXPECT_EQ(registry->getCommand(name), nullptr) << name;
    EXPECT_TRUE(SystemFunctions::theInstance()->isReadOnlyModus()) << "no engine answers any more";
    EXPECT_TRUE(boxes.requests().empty());
}

// --- showing and closing ----------------------------------------------------------

TEST_F(EngineTest, AShowSetsTheDialogVariablesAndTheFirstOneTheRecordNumber) {
    // Dialog ids follow the order of writeDialogs: Erste is id 1 and Zweite id 2, as the shows
    // below rely on.
    writeDialogs({{"Erste", fields({1})}, {"Zweite", fields({1, 2})}});
    // Seeds that the first show must overwrite: record 7, a leftover nextDlg and a leftover
    // button.
    setVar("recNum", DataType(7));
    setVar("nextDlg", DataType(std::string("alt")));
    setVar("DlgButton", DataType(std::string("OK")));

    // show(id, record, person): dialog 1 for record 0 and the husband.
    ASSERT_TRUE(show(1, 0, SXT_HUSBAND));
    // Although recNum held 7, the first request writes its record 0.
    EXPECT_EQ(var("recNum").getInt(), 0) << "the first request always sets the record number";
    // The husband maps to person 0 here; the wife maps to 1 in the second show.
    EXPECT_EQ(var("person").getInt(), 0);
    // thisDlg holds the dialog's name in lower case, and the show clears nextDlg and DlgButton.
    EXPECT_EQ(text("thisDlg"), "erste");
    EXPECT_EQ(text("nextDlg"), "");
    EXPECT_EQ(text("DlgButton"), "");
    ASSERT_NE(m_engine.getLoadedRoot(), nullptr);
    // A dialog with one field reports two controls in the engine's table.
    EXPECT_EQ(m_engine.getControlCount(), 2);

    // The next show asks for record 0 again; since the record did not change, the 5 written here
    // has to survive.
    setVar("recNum", DataType(5));
    ASSERT_TRUE(show(2, 0, SXT_WIFE));
    EXPECT_EQ(var("recNum").getInt(), 5) << "the same record leaves it alone";
    EXPECT_EQ(var("person").getInt(), 1);
    EXPECT_EQ(text("thisDlg"), "zweite");
    // lastDlg takes over the thisDlg of the show before, while thisDlg moves on to the new dialog.
    EXPECT_EQ(text("lastDlg"), "erste");
    EXPECT_EQ(m_engine.getLoadedRoot()->getName(), "Zweite");
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(EngineTest, RequestsThatCannotBeShownChangeNothing) {
    writeDialogs({{"Erste", fields({1})}});
    ASSERT_TRUE(show(1));
    // Kept to prove that the rejected requests leave the very same loaded root in place.
    ADL_Control* shown = m_engine.getLoadedRoot();
    // Neither SXT_DONTCARE nor SXT_SPOUSE is accepted, and with record 3 the loop shows that
    // neither person, record nor loaded root moved.
    for (eSexState sex : {SXT_DONTCARE, SXT_SPOUSE}) {
        SCOPED_TRACE(sex);
        EXPECT_FALSE(show(1, 3, sex));
        EXPECT_EQ(var("person").getInt(), 0);
        EXPECT_EQ(var("recNum").getInt(), 0);
        EXPECT_EQ(m_engine.getLoadedRoot(), shown);
    }
    // Dialog id 0 also fails, but unlike the rejected persons it closes the dialog on screen.
    EXPECT_FALSE(show(0));
    EXPECT_EQ(m_engine.getLoadedRoot(), nullptr) << "the dialog on screen was closed, none loaded";
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(EngineTest, AFailedLoadIsReportedUntilTheUserSaysNo) {
    writeDialogs({{"Erste", fields({1})}});
    // Counts the failure boxes for dialog 9 among every text recorded so far.
    const auto failures = [this] {
        const std::vector<std::string> texts = boxTexts(m_boxes);
        return std::count(texts.begin(), texts.end(), "Load Dialog Id-9 failed!");
    };
    // Queued answers for the boxes raised while loading fails; once the user answers No,
    // getShowMessage turns false and later failures stay silent.
    m_boxes.answerWithIndex(0);
    m_boxes.answerWith("Nein");
    EXPECT_FALSE(show(9));
    EXPECT_EQ(failures(), 1);
    EXPECT_FALSE(m_engine.getShowMessage());
    // The second failed show adds no failure box, and nothing is loaded.
    EXPECT_FALSE(show(9));
    EXPECT_EQ(failures(), 1) << "No silences the later messages";
    EXPECT_EQ(m_engine.getLoadedRoot(), nullptr);
}

// A responder that, asked a question, shows another dialog first.
class NestingResponder : public testkit::RecordingResponder {
public:
    explicit NestingResponder(DialogSystem& engine) : m_engine(engine) {}
    // Every question the engine asks first runs a nested showDialog for dialog 1, record 4 and the
    // wife, recording its result, and only then answers.
    int answer(const MessageBoxRequest& request) override {
        cDlgParam nested(1, 4, std::string(), SXT_WIFE);
        nestedResults.push_back(m_engine.showDialog(nested, true));
        return RecordingResponder::answer(request);
    }
    std::vector<bool> nestedResults;

private:
    DialogSystem& m_engine;
};

TEST_F(EngineTest, AShowDuringAShowIsDroppedUntouched) {
    writeDialogs({{"Erste", fields({1})}});
    NestingResponder nesting(m_engine);
    // Dialog 9 does not exist, so the engine asks about the failure and the nested show runs while
    // the outer show is still in progress.
    EXPECT_FALSE(show(9, 2, SXT_HUSBAND));
    ASSERT_FALSE(nesting.nestedResults.empty());
    // Each nested show returned false.
    EXPECT_EQ(std::count(nesting.nestedResults.begin(), nesting.nestedResults.end(), true), 0);
    // The outer request's record 2 was applied; the nested record 4 and wife were not.
    EXPECT_EQ(var("person").getInt(), 0) << "the nested request for the wife changed nothing";
    EXPECT_EQ(var("recNum").getInt(), 2);
    EXPECT_EQ(m_engine.getLoadedRoot(), nullptr);
    nesting.nestedResults.clear();
    // Cleared so only results of later questions would be counted; once the outer show returned, a
    // new show succeeds.
    EXPECT_TRUE(show(1)) << "the lock is free again";
}

TEST_F(EngineTest, AfterTheFileClosedTheVariablesAreEmptyAndSelfIsGone) {
    writeDialogs({{"Erste", fields({1})}});
    ASSERT_TRUE(show(1));
    // Leaves behind a self variable, a jump target and a searched dialog, all of which closing the
    // file must clear.
    setVar("self", DataType(3));
    setVar("nextGotoRep", DataType(std::string("A.B")));
    m_engine.getSearchedDialogs().insert("/.Fallerste");
    m_engine.notifyCloseFile(nullptr);
    for (const char* name : kEngineVariables) {
        SCOPED_TRACE(name);
        // Each engine variable stays defined and is reset to an empty string instead of being
        // removed.
        EXPECT_NE(m_engine.getGlobalDMIVariable()->isDefined(name), 0);
        EXPECT_EQ(var(name).getType(), DataType::STRING);
        EXPECT_EQ(text(name), "");
    }
    // self, unlike the engine variables, is removed entirely.
    EXPECT_EQ(m_engine.getGlobalDMIVariable()->isDefined("self"), 0);
    EXPECT_TRUE(m_engine.getSearchedDialogs().empty());
    EXPECT_EQ(m_engine.getLoadedRoot(), nullptr);
}

TEST_F(EngineTest, TheAppAndTheFileCloseUnlessTheFieldRejectsItsValue) {
    writeDialogs({{"Erste", fields({1})}});
    ASSERT_TRUE(show(1));
    // The stub stands for field 1 of the shown dialog.
    StubField field(m_engine.getControl(1));
    // With no current field there is nothing to commit, so the app may close.
    EXPECT_TRUE(m_engine.canCloseApp()) << "without a current field";
    m_engine.setCurrentUIControl(&field, false);
    ASSERT_EQ(m_engine.getCurrentUIControl(), &field);
    // Changed and unchanged commits let the app and the file close; an invalid commit blocks both,
    // and getFileClosingAnswer matches what canCloseFile just returned.
    const std::pair<UI_Interface::ControlState, bool> cases[] = {
        {UI_Interface::CS_CHANGED, true}, {UI_Interface::CS_UNCHANGED, true}, {UI_Interface::CS_INVALID, false}};
    for (const auto& [state, answer] : cases) {
        SCOPED_TRACE(state);
        field.commitState = state;
        EXPECT_EQ(m_engine.canCloseApp(), answer);
        EXPECT_EQ(m_engine.canCloseFile(nullptr), answer);
        EXPECT_EQ(m_engine.getFileClosingAnswer(), answer);
    }
    // In read-only mode canCloseApp answers true without calling validateAndCommit, so the commit
    // count must not grow.
    m_engine.setReadOnlyModus(true);
    const int commits = field.commits;
    EXPECT_TRUE(m_engine.canCloseApp()) << "read-only commits nothing";
    EXPECT_EQ(field.commits, commits);
}

// --- control table and tab ring ----------------------------------------------------

TEST_F(EngineTest, ClosingAndEveryLoadForgetTheControlsOfTheDialogBefore) {
    // Erste has ring 1 -> 2; Leer is dialog 2 and has no controls at all.
    writeDialogs({{"Erste", withTabOrder(fields({1, 2}), {1, 2})}, {"Leer", dialog()}});
    ASSERT_TRUE(show(1));
    EXPECT_EQ(m_engine.getCtrlIdByName("F2"), 2);
    // Closing empties both the control table and the name lookup.
    m_engine.shutDownActiveDlg();
    EXPECT_EQ(m_engine.getControl(1), nullptr);
    EXPECT_EQ(m_engine.getCtrlIdByName("F2"), DialogSystem::kNoCtrlId);

    // Reloading Erste refills the table; showing the empty Leer must still drop Erste's ids 1 and
    // 2, even though Leer has no ids that would overwrite them.
    ASSERT_TRUE(show(1));
    ASSERT_TRUE(show(2));
    EXPECT_EQ(m_engine.getControl(1), nullptr) << "a dialog without fields keeps none of the last one";
    EXPECT_EQ(m_engine.getControl(2), nullptr);
    EXPECT_EQ(m_engine.getCtrlIdByName("F2"), DialogSystem::kNoCtrlId);
}

TEST_F(EngineTest, TheTabTableLinksItsIdsIntoARing) {
    // Ring holds seven fields but only 2, 4 and 7 are in its tab order; Single, dialog 2, lists
    // only field 5.
    writeDialogs({{"Ring", withTabOrder(fields({1, 2, 3, 4, 5, 6, 7}), {2, 4, 7})},
                  {"Single", withTabOrder(fields({1, 2, 3, 4, 5}), {5})}});
    ASSERT_TRUE(show(1));
    // The last id wraps to the first: 7 -> 2, and backwards 2 -> 7.
    EXPECT_EQ(m_engine.getNextCtrlID(7), 2);
    EXPECT_EQ(m_engine.getPrevCtrlID(2), 7);
    EXPECT_EQ(m_engine.getNextCtrlID(2), 4);
    // F3 is outside the tab order yet keeps its tab stop; asked for its successor the ring answers
    // 3 itself.
    EXPECT_TRUE(m_engine.getControl(3)->isTabStop()) << "outside the ring, still a tab stop";
    EXPECT_EQ(m_engine.getNextCtrlID(3), 3) << "but never reached by the ring";
    // The first visible entry of the tab list is the ring's head, 2.
    EXPECT_EQ(m_engine.getFirstVisibleControlInTabList(), 2);
    // Names resolve from the first visible id on: F4 and F3 are found, F1 before id 2 is not.
    EXPECT_EQ(m_engine.getCtrlIdByName("F4"), 4);
    EXPECT_EQ(m_engine.getCtrlIdByName("F3"), 3);
    EXPECT_EQ(m_engine.getCtrlIdByName("F1"), DialogSystem::kNoCtrlId) << "before the first visible one";

    ASSERT_TRUE(show(2));
    // In Single, control 5 is no tab stop; the walk from 5 round its one-member ring returns to 5
    // and answers 0, and there is no first visible control.
    EXPECT_FALSE(m_engine.getControl(5)->isTabStop());
    EXPECT_EQ(m_engine.checkOutValidCtrlId(5), 0) << "the walk comes back to the id it started from";
    EXPECT_EQ(m_engine.getFirstVisibleControlInTabList(), 0);
}

TEST_F(EngineTest, AWalkThroughARingWithoutUsableControlsStopsAfterOnePass) {
    C root = withTabOrder(fields({1, 2, 3}), {1, 2, 3});
    // Every field's grey expression is ~T, the condition these tests use for one that holds, so no
    // control in the ring is usable.
    for (C& child : root.children) child.grey = "~T";
    writeDialogs({{"Grau", root}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    ASSERT_TRUE(show(1));
    // Ring 1 -> 2 -> 3 -> 1; backwards from 1 is 3.
    EXPECT_EQ(m_engine.getNextCtrlID(1), 2) << "the first id visited";
    EXPECT_EQ(m_engine.getPrevCtrlID(1), 3);
    // No usable control: the walk stops after one pass and answers 2, the first id it visited.
    EXPECT_EQ(m_engine.checkOutValidCtrlId(1), 2);
    // The links are unchanged afterwards, so the walk did not reorder the ring.
    EXPECT_EQ(m_engine.getNextCtrlID(1), 2) << "the walk left nothing behind";
}

TEST_F(EngineTest, ATableLooksAtTheControlAfterIt) {
    // A table control TA at id 1 with the amount field Betrag at id 2 after it in the ring.
    C table = control("TA", 1, "Tab");
    writeDialogs({{"Tabelle", withTabOrder(dialog({table, control("ET", 2, "Betrag")}), {1, 2})}});
    ASSERT_TRUE(show(1));
    // Starting at the table, the walk answers the field after it, 2.
    EXPECT_EQ(m_engine.checkOutValidCtrlId(1), 2);
}

TEST_F(EngineTest, AGroupMadeCurrentHandsTheFocusToTheNextTabTarget) {
    C group = control("GR", 1, "Gruppe");
    // The group holds the Name field, id 2; the Ort field, id 3, follows.
    group.children = {control("ET", 2, "Name")};
    writeDialogs({{"Gruppe", withTabOrder(dialog({group, control("ET", 3, "Ort")}), {1, 2, 3})}});
    ASSERT_TRUE(show(1));
    // Stubs for the group and its field, so the engine has widgets for both ids.
    StubField groupWidget(m_engine.getControl(1));
    StubField nameWidget(m_engine.getControl(2));
    std::vector<std::string> statusTexts;
    // Collects each status bar text the engine sends.
    m_engine.setStatusBarTextHandler([&statusTexts](const std::string& text) { statusTexts.push_back(text); });
    // Making the group current with true hands the focus on: Name becomes current and is activated
    // once, and the status bar gets the ET help text.
    m_engine.setCurrentUIControl(&groupWidget, true);
    EXPECT_EQ(m_engine.getCurrentUIControl(), &nameWidget);
    EXPECT_EQ(nameWidget.activations, 1);
    EXPECT_EQ(statusTexts, std::vector<std::string>{w1252("Textfeld: Bitte geben Sie hier Text ein")});
}

TEST_F(EngineTest, AJumpFocusesItsNamedControlOrTheFirstOne) {
    // Four fields, but only F2 and F3 are in the tab order.
    writeDialogs({{"Ziel", withTabOrder(fields({1, 2, 3, 4}), {2, 3})}});
    ASSERT_TRUE(show(1));
    StubField second(m_engine.getControl(2)), third(m_engine.getControl(3)), fourth(m_engine.getControl(4));
    GotoNavigation::DestinationControl destination;
    destination.controlName = "F3";
    // F3 lies in the ring, so its widget becomes current.
    m_engine.setFocusOnControl(destination);
    EXPECT_EQ(m_engine.getCurrentUIControl(), &third);
    destination.controlName = "F4";
    // F4 lies outside the ring, so the focus falls back to the first control of the tab list, F2.
    m_engine.setFocusOnControl(destination);
    EXPECT_EQ(m_engine.getCurrentUIControl(), &second) << "outside the visible range: the first control";
}

TEST_F(EngineTest, TheStatusBarNamesWhatAControlExpects) {
    C currency = control("EN", 2, "Betrag");
    // The currency style switches the EN help from the number text to the currency text, as
    // control 3 without it shows.
    currency.style = ADL_Control::STYLE_CURRENCY;
    writeDialogs({{"Arten", dialog({control("BA", 1, "Knopf"), currency, control("EN", 3, "Zahl"),
                                    control("ST", 4, "Text")})}});
    ASSERT_TRUE(show(1));
    EXPECT_EQ(DialogSystem::directHelpText(m_engine.getControl(1)),
              w1252("Schaltfläche: Auslösen mit Mausklick oder Leertaste"));
    EXPECT_EQ(DialogSystem::directHelpText(m_engine.getControl(2)), w1252("Währungsfeld: Eingabe in EURO"));
    EXPECT_EQ(DialogSystem::directHelpText(m_engine.getControl(3)),
              w1252("Zahlenfeld: Bitte geben Sie hier Zahlenwerte ein"));
    // A static text ST has no help text.
    EXPECT_EQ(DialogSystem::directHelpText(m_engine.getControl(4)), "");
}

// --- texts and paths ------------------------------------------------------------------

TEST(DialogEnginePaths, RelativePathsLeadFromOneNodeToAnother) {
    // relative is what makeRelPath answers, trueRelative what makeTrueRelPath answers, for each
    // pair of paths.
    struct Case {
        const char* from;
        const char* to;
        const char* relative;
        const char* trueRelative;
    };
    // From /.A.B to /.A.B.C.D makeRelPath gives the tail C.D, the true form climbs to A with ^ and
    // descends B.C.D; /.A.BC is not under /.A.B despite the shared letters, so makeRelPath falls
    // back to the absolute path; three levels up give ^.^.^; different roots /.A and /.C give no
    // true relative path; an empty end gives the other path or nothing.
    const Case cases[] = {
        {"/.A.B", "/.A.B.C.D", "C.D", "^.B.C.D"},
        {"/.A.B", "/.A.BC", "/.A.BC", "^.BC"},
        {"/.A.B.C.D", "/.A", "^.^.^", "^.^.^"},
        {"/.A.B", "/.A.B", "/.A.B", "^.B"},
        {"", "/.A", "/.A", ""},
        {"/.A", "", "", ""},
        {"/.A.B.C", "/.A.B.D", "/.A.B.D", "^.D"},
        {"/.A.B.C.E", "/.A.B.D", "/.A.B.D", "^.^.D"},
        {"/.A.B", "/.A.C", "/.A.C", "^.C"},
        {"/.A.BX", "/.A.BY", "/.A.BY", "^.BY"},
        {"/.A.B", "/.C.D", "/.C.D", ""},
        {"/.A", "/.A.B.C", "B.C", "B.C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(DialogSystem::makeRelPath(c.from, c.to), c.relative);
        EXPECT_EQ(DialogSystem::makeTrueRelPath(c.from, c.to), c.trueRelative);
    }
}

TEST_F(EngineTest, JumpTextsNameTheNodeTheTableAndTheControl) {
    C table = control("TA", 1, "Tab");
    // The table Tab holds a cell named Betrag; a separate EN field with the same name sits at id
    // 3.
    table.children = {control("TN", 2, "Betrag")};
    writeDialogs({{"Sprung", dialog({table, control("EN", 3, "Betrag")})}});
    ASSERT_TRUE(show(1));
    // The cell is the table's first child, not the control registered under id 3.
    ADL_Control* cell = m_engine.getLoadedRoot()->children()[0]->children()[0];
    // A cell's jump names table, row index and cell, Tab.(0).Betrag; a plain control just its
    // name; a null control drops the -> part.
    EXPECT_EQ(DialogSystem::makeGotoText(1, "/.A.B", cell), "{@(1)/.A.B->Tab.(0).Betrag }");
    EXPECT_EQ(DialogSystem::makeGotoText(1, "/.A.B", m_engine.getControl(3)), "{@(1)/.A.B->Betrag }");
    EXPECT_EQ(DialogSystem::makeGotoText(0, "/.A.B", nullptr), "{@(0)/.A.B }");
}

TEST_F(EngineTest, ThePersonPrefixOfAFormTextNamesThePerson) {
    writeDialogs({{"Erste", fields({1})}});
    // The dialog is shown for the wife.
    ASSERT_TRUE(show(1, 0, SXT_WIFE));
    struct Case {
        const char* text;
        int person;
        const char* rest;
    };
    // Prefixes 0 and 1 select husband and wife and are stripped, as is 7, which answers SXT_WIFE;
    // an empty prefix or no bar keeps the whole text and answers SXT_WIFE.
    const Case cases[] = {{"0|x", SXT_HUSBAND, "x"}, {"1|x", SXT_WIFE, "x"}, {"7|x", SXT_WIFE, "x"},
                          {"|x", SXT_WIFE, "|x"},    {"x", SXT_WIFE, "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(m_engine.extractPerson(text), c.person);
        EXPECT_EQ(text, c.rest);
    }
}

TEST_F(EngineTest, TheCurrentFormComesFromTheDialogsExpression) {
    C annexN = fields({1});
    testkit::DialogPropertiesPart properties;
    // Form expression: person prefix 0 and a file name whose .frw ending does not appear in the
    // document name.
    properties.form = "\"0|Anlage N.frw\"";
    // Annex expression with person prefix 1 and nothing after the bar.
    properties.annex = "\"1|\"";
    annexN.dialog = properties;
    C withoutForm = fields({1});
    // Ohne, dialog 2, gets properties with neither form nor annex.
    withoutForm.dialog = testkit::DialogPropertiesPart();
    writeDialogs({{"AnlageN", annexN}, {"Ohne", withoutForm}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema, "/.Fall");
    // Record 2 for the wife: the form takes the shown record but the person from its own prefix,
    // 0, while the annex takes its prefix 1.
    ASSERT_TRUE(show(1, 2, SXT_WIFE));
    DocumentInfo form;
    ASSERT_TRUE(m_engine.getAktuellesFormular(form));
    EXPECT_EQ(form.getDocName(), "Anlage N");
    EXPECT_EQ(form.getRecNum(), 2);
    EXPECT_EQ(form.getPerson(), 0);
    DocumentInfo annex;
    ASSERT_TRUE(m_engine.getAktuelleAnlage(annex));
    EXPECT_EQ(annex.getPerson(), 1);

    ASSERT_TRUE(show(2));
    DocumentInfo none;
    // Without a form expression no form is returned.
    EXPECT_FALSE(m_engine.getAktuellesFormular(none));
}

TEST_F(EngineTest, CaptionsAndContentsOfANodesDialog) {
    // The fourth argument names the data each field shows, as the values a and b read below bear
    // out; fields 2 and 3 both show Titel.
    C captioned =
        dialog({control("ET", 1, "a", "Name"), control("ET", 2, "b", "Titel"), control("ET", 3, "c", "Titel")});
    captioned.caption = "\"Einkuenfte\"";
    // Field 3 is hidden, so its duplicate Titel value must not appear.
    captioned.children[2].visible = "~F";
    C empty = fields({1});
    // An empty caption expression, so the node's own caption has to serve.
    empty.caption = "\"\"";
    // Dritte, dialog 3, is the one left on screen while the other two are examined.
    writeDialogs({{"Mit", withTabOrder(captioned, {1, 2})}, {"Ohne", empty}, {"Dritte", withTabOrder(fields({1, 2, 3}), {1, 2, 3})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    set("/.Fall.Name", DataType(std::string("a")));
    set("/.Fall.Titel", DataType(std::string("b")));
    TestNode* with = addNode("Mit", 1, 0, "Knoten mit");
    // Only the Mit node has a data node, /.Fall, whose Name and Titel hold a and b.
    with->select = node("/.Fall");
    TestNode* without = addNode("Ohne", 2, 0, "Knoten ohne");
    TestNode* topic = addNode("Thema", 0, 0, "Thema");
    // Record 4 for the wife; the caption and content queries below must leave this dialog exactly
    // as shown.
    ASSERT_TRUE(show(3, 4, SXT_WIFE));
    // Saved to prove the name lookup of Dritte comes back unchanged.
    const std::uint16_t tabIdOfF2 = m_engine.getCtrlIdByName("F2");

    // Mit's caption expression wins; Ohne's empty caption falls back to the node caption; the
    // topic without dialog uses its node caption; a null node gives an empty caption.
    EXPECT_EQ(m_engine.getDialogCaption(with), "Einkuenfte");
    EXPECT_EQ(m_engine.getDialogCaption(without), "Knoten ohne");
    EXPECT_EQ(m_engine.getDialogCaption(topic), "Thema");
    EXPECT_EQ(m_engine.getDialogCaption(nullptr), "");
    // The text fields show their nodes' values.
    EXPECT_EQ(m_engine.getDlgContentAsString(with), "a|b|") << "two visible fields, the hidden one left out";
    // A node without dialog has no content.
    EXPECT_EQ(m_engine.getDlgContentAsString(topic), "");

    // The shown dialog is as it was: its table, ring, person and record.
    EXPECT_EQ(m_engine.getLoadedRoot()->getName(), "Dritte");
    EXPECT_EQ(m_engine.getControl(3)->getName(), "F3");
    EXPECT_EQ(m_engine.getCtrlIdByName("F2"), tabIdOfF2);
    // 3 -> 1 is Dritte's wrap, so its ring was rebuilt after the other dialogs were read.
    EXPECT_EQ(m_engine.getNextCtrlID(3), 1) << "the tab ring is back";
    EXPECT_EQ(m_engine.getCurrentRequest().Rec, 4);
    EXPECT_EQ(var("person").getInt(), 1);
    EXPECT_EQ(var("recNum").getInt(), 4);
    // No temporary dialog is left loaded.
    EXPECT_EQ(m_engine.getTemporaryRoot(), nullptr);
}

TEST_F(EngineTest, TheContentTextSkipsHiddenAndGreyControlsWithAllBelowThem) {
    // Texts show their caption.
    const auto text = [](std::uint16_t tab, const std::string& name) {
        C made = control("ST", tab, name);
        made.caption = "\"" + name + "\"";
        return made;
    };
    C group = control("GR", 4, "Gruppe");
    // The grey group holds text d at id 5, which must vanish along with it.
    group.grey = "~T";
    group.children = {text(5, "d")};
    C root = dialog({text(1, "a"), text(2, "b"), text(3, "c"), group});
    // Text c is hidden.
    root.children[2].visible = "~F";
    writeDialogs({{"Inhalt", root}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    ASSERT_TRUE(show(1));
    std::string content;
    // Each included text is followed by the separator: a and b are kept, hidden c and the grey
    // group with d below it are skipped, giving a|b|.
    DialogSystem::getDlgContentInControls(content, m_engine.getLoadedRoot(), "|");
    EXPECT_EQ(content, "a|b|");
}

TEST_F(EngineTest, TheSourceDisplayNeedsDebugInfoAndAnEditor) {
    writeDialogs({{"Erste", fields({1})}});
    ASSERT_TRUE(show(1));
    // Erste was written without source locations, so the engine reports missing debug info naming
    // the dialog instead of opening anything.
    m_engine.showSource(m_engine.getControl(1));
    EXPECT_EQ(boxTexts(m_boxes), std::vector<std::string>{w1252(
                                     "Es ist keine Debug-Info verfügbar.\nDie Adl-Datei <Erste> bitte mit Debug-Infos "
                                     "compilieren.")});
    // The file-and-line overload throws xWzqMessageExc when no editor is configured, rather than
    // raising a box.
    try {
        m_engine.showSource("x.adl", 12);
        ADD_FAILURE() << "no editor is configured";
    } catch (const xWzqMessageExc& error) {
        EXPECT_EQ(std::string(error.what()), w1252("Die Datei konnte nicht geöffnet werden.\n\n"));
    }
}

TEST_F(EngineTest, TheSourceCommandReportsAnEditorThatDoesNotStart) {
    C root = fields({1});
    // Control 1 carries a source file and line.
    root.children[0].sourceFile = "x.adl";
    root.children[0].sourceLine = 12;
    // Written with the flag set, so this time the debug-info message does not appear and only the
    // editor failure does.
    writeDialogs({{"Quelle", root}}, true);
    ASSERT_TRUE(show(1));
    StubField field(m_engine.getControl(1));
    // The current field is where the command takes its source location from.
    m_engine.setCurrentUIControl(&field, false);
    Command* command = CommandRegistry::theInstance()->getCommand("ShowAdlSource");
    ASSERT_NE(command, nullptr);
    // The command still reports success; the editor failure reaches the user as a box, not an
    // exception.
    EXPECT_TRUE(command->execute());
    EXPECT_EQ(boxTexts(m_boxes), std::vector<std::string>{w1252("Die Datei konnte nicht geöffnet werden.\n\n")});
}

TEST(DialogEngineSource, TheEditorGetsFileAndLineAsWholeArguments) {
    // A quoted %f becomes one argument without the quotes, %l the line number.
    EXPECT_EQ(DialogSystem::sourceEditorArguments("\"%f\" -# %l", "x.adl", 12),
              (std::vector<std::string>{"x.adl", "-#", "12"}));
    // A name holding spaces, a quote and a semicolon still stays exactly one argument, with no
    // further splitting of its text.
    EXPECT_EQ(DialogSystem::sourceEditorArguments("\"%f\" -# %l", "a b\" ; rm -rf x.adl", 3),
              (std::vector<std::string>{"a b\" ; rm -rf x.adl", "-#", "3"}))
        << "a file name stays one argument whatever it holds";
    // Placeholders inside a word are substituted in place, so %f:%l becomes x.adl:7.
    EXPECT_EQ(DialogSystem::sourceEditorArguments("--goto %f:%l", "x.adl", 7),
              (std::vector<std::string>{"--goto", "x.adl:7"}));
}

// --- leaving the dialog ---------------------------------------------------------------

class LeaveTest : public EngineTest {
protected:
    // A dialog whose own rules are the given ones, over the case schema.
    void showWithRules(std::vector<testkit::DialogRule> rules) {
        // Regeln, dialog 1, carries the given rules; Ziel, dialog 2, is the default destination of
        // leave.
        C root = fields({1});
        root.rules = std::move(rules);
        writeDialogs({{"Regeln", root}, {"Ziel", fields({1})}});
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
        ASSERT_TRUE(show(1));
        // Seeded so each test can see whether a leave wrote nextDlg.
        setVar("nextDlg", DataType(std::string("vorher")));
    }
    // Asks the engine whether dialog 1 may be left for the given dialog id, with an empty goto
    // representation.
    bool leave(unsigned int dialogId = 2) { return m_engine.canCloseDialog(dialogId, GotoNavigation::GotoRepresentation()); }
};

TEST_F(LeaveTest, AnOpenErrorKeepsTheUserWhateverTheAnswer) {
    // An error rule whose condition holds, with its message text.
    showWithRules({rule("VE", "Fehler", "~T", "\"Der Name fehlt.\"")});
    // The leave is refused after one box carrying the rule's text, and nextDlg already names the
    // destination ziel.
    EXPECT_FALSE(leave());
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_NE(m_boxes.requests()[0].text.find("Der Name fehlt."), std::string::npos);
    EXPECT_EQ(text("nextDlg"), "ziel");
}

TEST_F(LeaveTest, AnOpenWarningAsksWhetherToGoOn) {
    for (const char* answer : {"Ja", "Nein"}) {
        SCOPED_TRACE(answer);
        // A responder per round records only that round's boxes; showWithRules writes and shows
        // the dialog again.
        testkit::RecordingResponder boxes;
        showWithRules({rule("VW", "Warnung", "~T", "\"Bitte pruefen.\"")});
        boxes.answerWith(answer);
        // Ja lets the leave go on, Nein keeps the user in the dialog.
        EXPECT_EQ(leave(), std::string(answer) == "Ja");
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("Bitte pruefen."), std::string::npos);
    }
}

TEST_F(LeaveTest, WithoutAnOpenRuleTheStepPassesSilently) {
    // Both rules' conditions fail, so nothing is reported.
    showWithRules({rule("VE", "Fehler", "~F"), rule("VW", "Warnung", "~F")});
    // Id 0 means no destination, so nextDlg names the shown dialog itself.
    EXPECT_TRUE(leave(0));
    EXPECT_EQ(text("nextDlg"), "regeln") << "without a destination the shown dialog's name";
    // Id -1 has no dialog, so nextDlg is emptied.
    EXPECT_TRUE(leave(static_cast<unsigned int>(-1)));
    EXPECT_EQ(text("nextDlg"), "") << "no destination dialog at all";
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(LeaveTest, ReadOnlyAndARejectedFieldDecideWithoutTheRules) {
    showWithRules({rule("VE", "Fehler", "~T")});
    // Read-only mode passes the leave despite the holding error rule and writes no nextDlg.
    m_engine.setReadOnlyModus(true);
    EXPECT_TRUE(leave());
    EXPECT_EQ(text("nextDlg"), "vorher") << "read-only writes nothing";
    m_engine.setReadOnlyModus(false);

    // An invalid field is checked before the rules: the leave fails, the field is reactivated, no
    // box comes from the engine and nextDlg keeps its seed.
    StubField field(m_engine.getControl(1));
    m_engine.setCurrentUIControl(&field, false);
    field.commitState = UI_Interface::CS_INVALID;
    EXPECT_FALSE(leave());
    EXPECT_EQ(field.activations, 1) << "the field keeps the focus";
    EXPECT_TRUE(m_boxes.requests().empty()) << "the field reported its own error";
    EXPECT_EQ(text("nextDlg"), "vorher");
}

TEST_F(LeaveTest, AResetEmptiesTheJumpVariablesWithoutARule) {
    showWithRules({rule("VE", "Fehler", "~T")});
    // Every jump variable is set to x so the reset's effect is visible.
    for (const char* name : {"nextDlg", "nextGotoRep", "nextRelGotoRep", "DlgButton"})
        setVar(name, DataType(std::string("x")));
    // A reset answers true despite the holding error rule, empties all four jump variables and
    // raises no box.
    EXPECT_TRUE(m_engine.activateGlobalValidation(true));
    for (const char* name : {"nextDlg", "nextGotoRep", "nextRelGotoRep", "DlgButton"}) EXPECT_EQ(text(name), "") << name;
    EXPECT_TRUE(m_boxes.requests().empty());
}

// --- switching on navigation --------------------------------------------------------------

class SwitchTest : public EngineTest {
protected:
    void SetUp() override {
        // Gesperrt, dialog 3, carries an error rule that always holds, so leaving it is refused.
        C guarded = fields({1});
        guarded.rules = std::vector<testkit::DialogRule>{rule("VE", "Fehler", "~T", "\"Offen\"")};
        writeDialogs({{"Erste", fields({1})}, {"Zweite", fields({1})}, {"Gesperrt", guarded}});
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema);
        // Erste and Gesperrt are husband nodes; Zweite is a node for person 1.
        first = addNode("Erste", 1);
        second = addNode("Zweite", 2, 1);
        guard = addNode("Gesperrt", 3);
        // The observer drives this fixture's engine.
        observer = cRef<NavigationObserverChangeDialog>(new NavigationObserverChangeDialog(&m_engine));
        // Replaces the pending-events hook with a counter; these tests expect one run per dialog
        // the observer goes on to show.
        observer->processPendingEvents = [this] { ++dialogShows; };
    }
    // The loaded dialog's name, or empty when none is shown.
    std::string shown() const { return m_engine.getLoadedRoot() ? m_engine.getLoadedRoot()->getName() : ""; }

    TestNode* first = nullptr;
    TestNode* second = nullptr;
    TestNode* guard = nullptr;
    cRef<NavigationObserverChangeDialog> observer;
    int dialogShows = 0;
};

TEST_F(SwitchTest, AStepShowsTheNewNodesDialogForItsPerson) {
    EXPECT_EQ(observer->GetPriority(), 50u);
    // Outside a transaction a change shows the new node's dialog at once, with Zweite's person 1
    // reaching the variable.
    observer->NodeChanged(nullptr, second, false);
    EXPECT_EQ(shown(), "Zweite");
    EXPECT_EQ(var("person").getInt(), 1);
    EXPECT_EQ(m_engine.getCurrentNode(), second);
    EXPECT_EQ(observer->getShownNode(), second);
}

TEST_F(SwitchTest, OnlyTheLastChangeOfATransactionIsShownOnceAtTheOutermostEnd) {
    // Two nested starts: changes are only held, and the inner end shows nothing.
    observer->StartTransaction();
    observer->StartTransaction();
    observer->NodeChanged(nullptr, first, false);
    observer->NodeChanged(first, second, false);
    observer->EndTransaction();
    EXPECT_EQ(dialogShows, 0) << "the inner end shows nothing";
    // The outer end shows once, and only the last node of the transaction.
    observer->EndTransaction();
    EXPECT_EQ(dialogShows, 1);
    EXPECT_EQ(shown(), "Zweite");
    // A surplus end is ignored.
    observer->EndTransaction();
    EXPECT_EQ(dialogShows, 1) << "an end without a start does nothing";
}

TEST_F(SwitchTest, ARemovedPendingNodeShowsNothing) {
    observer->StartTransaction();
    observer->NodeChanged(nullptr, first, false);
    // The pending node is removed before the end, so nothing is shown.
    observer->Removing(first);
    observer->EndTransaction();
    EXPECT_EQ(dialogShows, 0);
    EXPECT_EQ(shown(), "");
}

TEST_F(SwitchTest, StepsThatDoNotLeaveTheShownDialogPassUnasked) {
    observer->NodeChanged(nullptr, guard, false);
    ASSERT_EQ(shown(), "Gesperrt");
    // These steps pass without a check: no origin, the shown node as target, an origin that is not
    // shown, and any step inside a transaction.
    EXPECT_TRUE(observer->CanChangeNode(nullptr, first)) << "no origin";
    EXPECT_TRUE(observer->CanChangeNode(guard, guard)) << "the shown node as target";
    EXPECT_TRUE(observer->CanChangeNode(first, second)) << "an origin that is not shown";
    observer->StartTransaction();
    EXPECT_TRUE(observer->CanChangeNode(guard, first)) << "inside a transaction";
    observer->EndTransaction();
    EXPECT_TRUE(m_boxes.requests().empty());

    // A real step away from Gesperrt runs its error rule: refused, with nextDlg naming the target.
    EXPECT_FALSE(observer->CanChangeNode(guard, first)) << "the dialog's error rule holds";
    EXPECT_EQ(text("nextDlg"), "erste");
    // Without a target the check runs with id -1 and nextDlg is emptied; each refusal raised one
    // box.
    EXPECT_FALSE(observer->CanChangeNode(guard, nullptr));
    EXPECT_EQ(text("nextDlg"), "") << "no target: asked with id -1";
    EXPECT_EQ(m_boxes.requests().size(), 2u);
}

// A navigation that records the nodes it is sent to.
class RecordingNavigation : public NavigationInterface {
public:
    // Every lookup and every other kind of jump answers empty or false; only jumps to a node are
    // recorded.
    cRef<cTDLNode> queryDialog(cDlgParam, cRef<cTDLNode>) override { return cRef<cTDLNode>(); }
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation&) override { return cRef<cTDLNode>(); }
    cRef<cTDLNode> queryDialog(std::string) override { return cRef<cTDLNode>(); }
    bool gotoDialog(cDlgParam, cRef<cTDLNode>) override { return false; }
    bool gotoDialog(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialog(std::string, bool) override { return false; }
    bool gotoDialog(cRef<cTDLNode> node, bool) override {
        targets.push_back(node.GetPtr());
        return true;
    }
    void registerNavigationObserver(cNavigationObserver*) override {}
    void unregisterNavigationObserver(cNavigationObserver*) override {}
    void registerNavValidationObserver(cNavigationValidation*, bool) override {}
    void unregisterNavValidationObserver(cNavigationValidation*) override {}
    // The node a test declares active, so the observer can compare it with the one it is about to
    // show.
    cRef<cTDLNode> getActiveNode() override { return cRef<cTDLNode>(active); }
    std::vector<cTDLNode*> targets;
    cTDLNode* active = nullptr;
};

TEST_F(SwitchTest, APendingNodeThatBecameInvisibleLeadsToTheNextDialog) {
    RecordingNavigation navigation;
    // Installed only around the steps and reset to null afterwards, so the facade keeps no pointer
    // to this local.
    SystemFunctions::theInstance()->setNavigationInterface(&navigation);
    observer->StartTransaction();
    observer->NodeChanged(nullptr, first, false);
    // The pending node becomes invisible before the transaction ends.
    first->visible = false;
    // Instead of showing first, the observer asks navigation for the next node, second, and shows
    // nothing itself.
    observer->EndTransaction();
    SystemFunctions::theInstance()->setNavigationInterface(nullptr);
    EXPECT_EQ(dialogShows, 0);
    EXPECT_EQ(navigation.targets, std::vector<cTDLNode*>{second});
}

TEST_F(SwitchTest, ANodeThatIsNoLongerActiveAfterThePendingEventsIsNotShown) {
    RecordingNavigation navigation;
    // first is active when the step starts.
    navigation.active = first;
    SystemFunctions::theInstance()->setNavigationInterface(&navigation);
    // A jump queued before the step runs while the events are processed.
    observer->processPendingEvents = [&navigation, this] { navigation.active = second; };
    // After processing, first is no longer active, so its dialog is not shown.
    observer->NodeChanged(nullptr, first, false);
    SystemFunctions::theInstance()->setNavigationInterface(nullptr);
    EXPECT_EQ(shown(), "") << "the step to the other node shows its own dialog";
}

TEST_F(SwitchTest, ANodeWithoutDialogClosesTheDialog) {
    observer->NodeChanged(nullptr, first, false);
    ASSERT_EQ(shown(), "Erste");
    // A topic node with dialog id 0.
    TestNode* topic = addNode("Thema", 0);
    // Stepping to it closes Erste and clears the current node; the counter stays at the single run
    // from the first step.
    observer->NodeChanged(first, topic, false);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(m_engine.getCurrentNode(), nullptr);
    EXPECT_EQ(dialogShows, 1);
}

}  // namespace

namespace {

// --- the open rules of every dialog -----------------------------------------------------

class InspectorTest : public EngineTest {
protected:
    // The case schema with the inspector table.
    void loadInspectorSchema() {
        // Adds the inspector table to the case schema: up to 100 rule rows, each with a list of up
        // to 10 jump links.
        testkit::SchemaBuilder schema = caseSchema();
        testkit::SchemaTable links;
        links.maxRows = 10;
        links.rowTemplate = schema.definition(N::record("Link", {N::string("Caption"), N::string("GotoRep")}));
        testkit::SchemaTable validations;
        validations.maxRows = 100;
        validations.rowTemplate = schema.definition(N::record(
            "Validation", {N::string("DialogName"), N::string("DialogCaption"), N::string("TDLCaption"),
                           N::string("TDLPath"), N::string("GotoRep"), N::integer("ValidationType"),
                           N::string("ValidationTitle"), N::string("ValidationText"), N::string("NodeAsText"),
                           N::integer("Person"), N::boolean("Noticed"), N::table("LinkList", links)}));
        // The table is placed under System.Program.Inspector.Validations.
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("Inspector", {N::table("Validations", validations)})})}));
        loadSchema(schema);
    }
    // Null when the inspector path does not lead to a table node.
    NodeTable* table() { return dynamic_cast<NodeTable*>(node(DialogSystem::kInspectorTablePath)); }
    // Reads one cell of the given row; rows are numbered from 1.
    DataType field(int row, const std::string& name) {
        return table()->getNodeNum(static_cast<std::uint16_t>(row))->getNode(NDX(name))->get();
    }
};

TEST_F(InspectorTest, OpenDialogRulesAreListedAfterTheRowsThereWithTheirJumpTargets) {
    C root = fields({1});
    root.caption = "\"Regeln\"";
    // An error rule with its text and the title Name, plus one jump to the Name field.
    testkit::DialogRule error = rule("VE", "Fehler", "~T", "\"Der Name fehlt.\"", "\"Name\"");
    error.jumps = {{"\"Zum Namen\"", "/.Fall->Name"}};
    testkit::DialogRule unlisted = rule("VW", "Ungelistet", "~T");
    // Its listing condition fails, so the holding warning is never listed.
    unlisted.listingCondition = "~F";
    // The third rule does not hold.
    root.rules = std::vector<testkit::DialogRule>{error, unlisted, rule("VW", "Haelt nicht", "~F")};
    // A visible group with a holding information rule and a field carrying its own error rule.
    C shown = control("GR", 2, "Gezeigt");
    shown.rules = std::vector<testkit::DialogRule>{rule("VI", "Hinweis", "~T", "\"Bitte pruefen.\"")};
    shown.children = {control("ET", 3, "Feld")};
    shown.children[0].rules = std::vector<testkit::DialogRule>{rule("VE", "Feldregel", "~T")};
    // Rules of a hidden group and of a grey group must not be listed.
    C hidden = control("GR", 4, "Versteckt");
    hidden.visible = "~F";
    hidden.rules = std::vector<testkit::DialogRule>{rule("VE", "Versteckt", "~T")};
    C grey = control("GR", 5, "Grau");
    grey.grey = "~T";
    grey.rules = std::vector<testkit::DialogRule>{rule("VE", "Grau", "~T")};
    root.children.insert(root.children.end(), {shown, hidden, grey});
    writeDialogs({{"Regeln", root}});
    loadInspectorSchema();
    // Three rows exist already; new entries are appended as rows 4 and 5.
    for (std::uint16_t row = 1; row <= 3; ++row) table()->create(row);
    TestNode* topic = addNode("Regeln", 1, 1, "Knoten");
    topic->select = node("/.Fall");

    // Five rows: one for the dialog's error, one for the shown group's information; the field's
    // own rule adds no row.
    m_engine.searchValidations(topic);
    ASSERT_EQ(table()->count(), 5) << "the dialog's error and the shown group's information";
    EXPECT_EQ(field(4, "DialogName").getString(), "Regeln");
    EXPECT_EQ(field(4, "DialogCaption").getString(), "Regeln");
    EXPECT_EQ(field(4, "TDLCaption").getString(), "Knoten");
    // The jump for person 1 and the node's path, with no control part.
    EXPECT_EQ(field(4, "GotoRep").getString(), "{@(1)" + topic->GetTDLPath() + " }");
    // The error is type 1; the information in row 5 is type 2.
    EXPECT_EQ(field(4, "ValidationType").getInt(), 1);
    EXPECT_EQ(field(4, "ValidationTitle").getString(), "Name");
    EXPECT_EQ(field(4, "ValidationText").getString(), "Der Name fehlt.");
    // The data node is given by its qualified name.
    EXPECT_EQ(field(4, "NodeAsText").getString(), node("/.Fall")->getVQName().asString());
    EXPECT_EQ(field(4, "Person").getInt(), 1);
    // The rule's one jump is copied with its caption and a non-empty jump target.
    auto* links = dynamic_cast<NodeTable*>(table()->getNodeNum(4)->getNode(NDX("LinkList")));
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->count(), 1);
    EXPECT_EQ(links->getNodeNum(1)->getNode(NDX("Caption"))->get().getString(), "Zum Namen");
    EXPECT_FALSE(links->getNodeNum(1)->getNode(NDX("GotoRep"))->get().getString().empty());
    EXPECT_EQ(field(5, "ValidationType").getInt(), 2);
    EXPECT_EQ(field(5, "ValidationText").getString(), "Bitte pruefen.");
    EXPECT_FALSE(m_engine.getShowMessage()) << "collecting stays silent";

    // A second node with the same dialog and data node.
    TestNode* sameData = addNode("Wieder", 1, 0, "Anderer Knoten");
    sameData->select = node("/.Fall");
    m_engine.searchValidations(sameData);
    // The pair was recorded as searched, so it is skipped.
    EXPECT_EQ(table()->count(), 5) << "a dialog of a data node is listed once";
    EXPECT_EQ(m_engine.getSearchedDialogs().size(), 1u);
    // After clearing the record the dialog is examined anew, adding its two rows again for seven.
    m_engine.clearSearchedDialogs();
    m_engine.searchValidations(sameData);
    EXPECT_EQ(table()->count(), 7) << "a forgotten dialog is examined anew";
}

TEST_F(InspectorTest, WithoutTheTableNothingIsListedAndTheEngineIsRestored) {
    C root = fields({1, 2});
    root.rules = std::vector<testkit::DialogRule>{rule("VE", "Fehler", "~T")};
    writeDialogs({{"Regeln", root}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    // Dialog 1 for record 2 and the wife, with no inspector table in the schema.
    ASSERT_TRUE(show(1, 2, SXT_WIFE));
    TestNode* topic = addNode("Regeln", 1);
    // Searching loads the dialog without listing anything; afterwards the shown dialog's controls,
    // record and person are back.
    m_engine.searchValidations(topic);
    EXPECT_EQ(m_engine.getControl(2)->getName(), "F2");
    EXPECT_EQ(var("recNum").getInt(), 2);
    EXPECT_EQ(var("person").getInt(), 1);
}

TEST_F(InspectorTest, OnlyHoldingWarningsAndInformationAreMarkedAsRead) {
    C root = fields({1});
    root.rules = std::vector<testkit::DialogRule>{rule("VW", "Warnung", "~T"), rule("VI", "Hinweis", "~T"),
                                                  rule("VW", "Haelt nicht", "~F"), rule("VE", "Fehler", "~T")};
    writeDialogs({{"Regeln", root}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema, "/.Fall");
    ASSERT_TRUE(show(1));
    // Only holding warnings and information are flagged: the failing warning and the holding error
    // are not.
    m_engine.markHintsAndWarningsAsRead();
    const auto readRules = [this] {
        std::set<std::string> read;
        // getValidations returns a null-terminated array of the root's rules.
        for (ADL_Validation** each = m_engine.getLoadedRoot()->getValidations(); *each; ++each)
            if ((*each)->getIsAlreadyShown()) read.insert((*each)->m_szName);
        return read;
    };
    EXPECT_EQ(readRules(), (std::set<std::string>{"Hinweis", "Warnung"}));
    // Marking as unread clears every flag again.
    m_engine.markHintsAndWarningsAsUnRead();
    EXPECT_TRUE(readRules().empty());
}

// --- the date an empty date field proposes -------------------------------------------------

TEST_F(EngineTest, AnEmptyDateFieldProposesTheNearestEarlierDateOfItsKind) {
    C shortDate = control("ED", 3, "Kurz");
    // Fields 3 and 6 share this precision; the test fills and reads them as short dates such as
    // 05.03.
    shortDate.precision = 0x8000;
    C askingShort = control("ED", 6, "FrageKurz");
    askingShort.precision = 0x8000;
    writeDialogs({{"Daten", withTabOrder(dialog({control("ED", 1, "Erstes"), control("ED", 2, "Voll"), shortDate,
                                                  control("ET", 4, "Text"), control("ED", 5, "FrageVoll"), askingShort}),
                                           {1, 2, 3, 4, 5, 6})}});
    ASSERT_TRUE(show(1));
    // Field 2 gets a full date, field 3 a short one.
    ASSERT_TRUE(m_engine.getControl(2)->doPreValidation("12.08.1980", -1));
    ASSERT_TRUE(m_engine.getControl(3)->doPreValidation("05.03", -1));
    // The expected short date gains the default year the schema gives month 3.
    const std::string shortOne =
        "05.03." + std::to_string(cDataManagement::theInstance()->GetDataManager().getSchemaContext().getDefaultYear(3));
    // A full date field proposes the nearest earlier date of any kind, here short field 3
    // completed with its year.
    EXPECT_EQ(m_engine.getPreviousDate(m_engine.getControl(5)), shortOne) << "a short date with the year of its month";
    // A short date field skips full dates such as 5 and finds 3.
    EXPECT_EQ(m_engine.getPreviousDate(m_engine.getControl(6)), shortOne) << "passing over full dates";
    // A short field with only full dates before it proposes nothing.
    EXPECT_EQ(m_engine.getPreviousDate(m_engine.getControl(3)), "") << "no short date before it";
    // Field 2 takes field 1's displayed value, even while field 1 is still empty.
    EXPECT_EQ(m_engine.getPreviousDate(m_engine.getControl(2)), m_engine.getControl(1)->getDisplayValue())
        << "a full date as shown";
    // The first date field has nothing before it, and a text field proposes nothing.
    EXPECT_EQ(m_engine.getPreviousDate(m_engine.getControl(1)), "");
    EXPECT_EQ(m_engine.getPreviousDate(m_engine.getControl(4)), "") << "no date field";
    // Once field 1 holds a date, field 2 proposes it.
    ASSERT_TRUE(m_engine.getControl(1)->doPreValidation("01.02.2003", -1));
    EXPECT_EQ(m_engine.getPreviousDate(m_engine.getControl(2)), "01.02.2003");
}

}  // namespace
