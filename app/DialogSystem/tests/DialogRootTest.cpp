// The dialog root: its variables, its own visibility, its header block,
// and the order in which it frees its tree and the file data.

#include "DialogTestSupport.h"

#include "app/Core/GlobalDMIVariable.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/kinds/ADL_StaticControls.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/values/DMIVariable.h"

namespace {

using namespace dlgtest;

// Checks the dialog root as it comes out of the program's loader: its variables, its fixed
// visibility and greyness, its header block, its control table, its bottom, and the order in which
// it is torn down. Each test builds control records with the shared helpers and loads them through
// `load`, which writes "adl/test.adb" and an index entry. The root is then driven directly through
// `defineDmVariables`, `loadDmValue`, `initCtrl` or `traceInformation`. Before loading, the
// engine's global variables and its current request's `Virtual` flag are set up to choose the case
// under test. The last test uses its own loader so that a control can be added to a loaded tree.
class DialogRoot : public DialogTest {
protected:
    // Builds a dialog with one "ET" field and a properties part that carries the variables in the
    // given order; an empty list still attaches a properties part.
    static C withVariables(std::vector<testkit::DialogVariable> variables) {
        C root = dialog({control("ET", 1, "Feld")});
        testkit::DialogPropertiesPart properties;
        properties.variables = std::move(variables);
        root.dialog = properties;
        return root;
    }
};

TEST_F(DialogRoot, VariablesAreDefinedInFileOrder) {
    // "zweite" is defined after "erste" and so reads it: 20 + 1 gives 21. "kaputt" has an
    // expression that cannot be parsed.
    const std::unique_ptr<ADL_DialogControl> root =
        load(withVariables({{"erste", "20"}, {"zweite", "erste + 1"}, {"kaputt", "gibtsnicht("}}));
    ASSERT_NE(root, nullptr);
    root->defineDmVariables();
    DMIVariable* variables = root->getDMIVariables();
    EXPECT_EQ(variables->get("erste"), DataType(20));
    EXPECT_EQ(variables->get("zweite"), DataType(21)) << "the second sees the first";
    // A variable whose expression fails is still defined once, and its value is invalid rather
    // than missing.
    EXPECT_EQ(variables->isDefined("kaputt"), 1u);
    EXPECT_FALSE(variables->get("kaputt").valid());
    // The dialog's variable set is chained to the engine's global set; lookups that miss locally
    // can reach the globals through it.
    EXPECT_EQ(variables->getGlobalVar(), m_engine.getGlobalDMIVariable());
}

TEST_F(DialogRoot, ADialogVariableHidesTheGlobalOneOfItsName) {
    DMIVariable* globals = m_engine.getGlobalDMIVariable();
    // The global holds 1 and the dialog defines the same name as 2. A lookup from inside the
    // dialog must find 2, and the global must keep 1.
    ASSERT_TRUE(globals->redefineValue("verdeckt", DataType(1)));
    C root = withVariables({{"verdeckt", "2"}});
    C field = control("ST", 2, "Anzeige");
    field.caption = "\"Wert \" + str(verdeckt)";
    root.children.push_back(field);
    const std::unique_ptr<ADL_DialogControl> loaded = load(root);
    ASSERT_NE(loaded, nullptr);
    loaded->defineDmVariables();
    // Index 1 is the "ST" field, because `withVariables` already put the "ET" field at index 0.
    EXPECT_EQ(loaded->children()[1]->evaluate("verdeckt"), DataType(2));
    EXPECT_EQ(globals->get("verdeckt"), DataType(1)) << "the global stays";
    // Removes the global again so the engine's global set is as it was before the test.
    globals->undefine("verdeckt");
}

TEST_F(DialogRoot, LoadingValuesDefinesTheVariablesOnceAndNeverForAVirtualDialog) {
    DMIVariable* globals = m_engine.getGlobalDMIVariable();
    ASSERT_TRUE(globals->redefineValue("zaehler", DataType(0)));
    const std::unique_ptr<ADL_DialogControl> root = load(withVariables({{"stand", "zaehler"}}));
    ASSERT_NE(root, nullptr);
    // Loading the dialog alone does not define its variables; `loadDmValue` does.
    EXPECT_FALSE(root->getDMIVariables()->isDefined("stand") == 1u);
    root->loadDmValue();
    EXPECT_EQ(root->getDMIVariables()->get("stand"), DataType(0));
    globals->redefineValue("zaehler", DataType(5));
    root->loadDmValue();
    // The global moved to 5, but the second `loadDmValue` keeps 0, so the expression is evaluated
    // only on the first call.
    EXPECT_EQ(root->getDMIVariables()->get("stand"), DataType(0)) << "defined once";

    // After the current request is marked virtual, `loadDmValue` on a newly loaded root defines
    // none of its variables.
    m_engine.getCurrentRequest().Virtual = true;
    const std::unique_ptr<ADL_DialogControl> virtualRoot = load(withVariables({{"stand", "zaehler"}}));
    ASSERT_NE(virtualRoot, nullptr);
    virtualRoot->loadDmValue();
    EXPECT_EQ(virtualRoot->getDMIVariables()->isDefined("stand"), 0u);
    globals->undefine("zaehler");
}

TEST_F(DialogRoot, WithoutPropertiesOrVariablesNothingIsDefined) {
    const std::unique_ptr<ADL_DialogControl> bare = load(dialog({control("ET", 1)}));
    ASSERT_NE(bare, nullptr);
    bare->defineDmVariables();
    EXPECT_EQ(bare->getDMIVariables()->countLocal(), 0u);
    const std::unique_ptr<ADL_DialogControl> empty = load(withVariables({}));
    ASSERT_NE(empty, nullptr);
    empty->defineDmVariables();
    EXPECT_EQ(empty->getDMIVariables()->countLocal(), 0u);
    // Neither case asks the responder for a message box.
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(DialogRoot, TheRootIsAlwaysVisibleAndNeverGrey) {
    C root = dialog({control("ET", 1, "Feld")});
    // The root ignores its own visible "~F" and grey "~T". Its child still honours its grey "~T".
    root.visible = "~F";
    root.grey = "~T";
    root.children[0].grey = "~T";
    const std::unique_ptr<ADL_DialogControl> loaded = load(root);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isVisible());
    EXPECT_FALSE(loaded->isGrey());
    EXPECT_TRUE(loaded->evalVisibilityCond());
    EXPECT_FALSE(loaded->evalGreyCond());
    EXPECT_TRUE(loaded->isVisByDefault());
    EXPECT_TRUE(loaded->children()[0]->isGrey()) << "its children are evaluated as usual";
    EXPECT_EQ(loaded->getDisplayValue(), "");
    EXPECT_TRUE(loaded->inhibitShow());
}

TEST_F(DialogRoot, TheHeaderBlockNamesTheDialogAndItsPath) {
    C root = dialog();
    root.caption = "\"Allgemeine Angaben\"";
    const std::unique_ptr<ADL_DialogControl> loaded = load(root);
    ASSERT_NE(loaded, nullptr);
    const std::string rule(70, '=');
    std::string text;
    loaded->traceInformation(nullptr, text, 0);
    // A rule of 70 '=' characters comes first. The caption expression is evaluated, so the quotes
    // of the literal are gone. The path line reads "not found" for this request.
    EXPECT_EQ(text, rule + "\nDialogname:  Test\nCaption   :  Allgemeine Angaben\nDialogpfad:  not found\n\n");

    // With a virtual request, the same root reports its path as "virtual".
    m_engine.getCurrentRequest().Virtual = true;
    text.clear();
    loaded->traceInformation(nullptr, text, 0);
    EXPECT_NE(text.find("\nDialogpfad:  virtual\n"), std::string::npos);
}

TEST_F(DialogRoot, TheControlTableHoldsTheRootsDescendantsOnly) {
    C group = control("GR", 2, "Gruppe");
    group.children = {control("ET", 3, "Innen")};
    C column = control("CL", 5, "Spalte");
    column.children = {control("TT", 6, "Zelle")};
    C table = control("TA", 4, "Tabelle");
    table.children = {column};
    C root = dialog({control("ET", 1, "Aussen"), group, table});
    root.tabId = 9;
    const std::unique_ptr<ADL_DialogControl> loaded = load(root);
    ASSERT_NE(loaded, nullptr);
    // `initCtrl(true)` enters the controls into the engine's table by tab id. The field nested in
    // the group (3) is entered, but the table's column (5) and the root's own tab id (9) are not.
    loaded->initCtrl(true);
    EXPECT_EQ(m_engine.getControl(1)->getName(), "Aussen");
    EXPECT_EQ(m_engine.getControl(2)->getName(), "Gruppe");
    EXPECT_EQ(m_engine.getControl(3)->getName(), "Innen");
    EXPECT_EQ(m_engine.getControl(4)->getName(), "Tabelle");
    EXPECT_EQ(m_engine.getControl(5), nullptr) << "a table's columns are not entered";
    EXPECT_EQ(m_engine.getControl(9), nullptr) << "nor the root";
}

TEST_F(DialogRoot, BottomIsTwentyWhileAnythingIsVisible) {
    C hidden = control("ET", 1, "Versteckt");
    hidden.visible = "~F";
    const std::unique_ptr<ADL_DialogControl> none = load(dialog({hidden}));
    ASSERT_NE(none, nullptr);
    // With its only child hidden, the bottom is 0. One visible child makes it 20.
    EXPECT_EQ(none->calculateBottom(), 0);
    const std::unique_ptr<ADL_DialogControl> some = load(dialog({hidden, control("ET", 2)}));
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(some->calculateBottom(), 20);
}

// Texts of the tree point into the root's string table; a control that
// reads its texts while it goes sees them still there.
class TextReader : public ADL_StaticTextControl {
public:
    // Stores a pointer that points into the root's string table rather than a copy. The destructor
    // reads through that pointer into `seen`, so the test sees what the text holds while the tree
    // is being destroyed.
    TextReader(const char* text, std::string& seen) : m_seen(seen) { m_szDataSource = text; }
    ~TextReader() override { m_seen = getszDataSource(); }

private:
    std::string& m_seen;
};

class AdoptingRoot : public ADL_DialogControl {
public:
    using ADL_DialogControl::ADL_DialogControl;
    // Adds a child after loading, so that the root frees it with the rest of its tree.
    void adopt(ADL_Control* child) { m_childs.append(child); }
};

TEST_F(DialogRoot, TheTreeGoesBeforeTheTextsItPointsInto) {
    testkit::DialogFileWriter file;
    file.strings.add("Person.Vorname");
    file.setDialog(dialog({control("ET", 1, "Feld", "Person.Vorname")}));
    write("adl/test.adb", file.bytes());
    writeIndex({{{"Test", 1}}});
    ADBManager index;
    Adb_Loader loader(&index);
    // Loads with its own `ADBManager` and an `AdoptingRoot` instead of `load`, so that the reader
    // can be attached to the loaded tree.
    auto root = std::make_unique<AdoptingRoot>(&m_engine, m_engine.getGlobalDMIVariable());
    std::uint16_t count = 0;
    ASSERT_NE(loader.getDialog(1, root.get(), count), nullptr);
    std::string seen;
    root->adopt(new TextReader(root->children()[0]->getszDataSource(), seen));
    // Destroying the root destroys the reader. If the string table were freed first, `seen` would
    // not hold "Person.Vorname".
    root.reset();
    EXPECT_EQ(seen, "Person.Vorname");
}

}  // namespace
