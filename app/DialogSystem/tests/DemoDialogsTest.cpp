// The demo dialogs of the installation beside the tests: the index, the
// three dialogs with every kind, their binding to the demo schema and their
// rules.

#include "DialogTestSupport.h"

#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/values/DMIVariable.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/installation/DemoInstallation.h"

#include <set>

namespace {

using namespace dlgtest;

class DemoDialogs : public DialogTest {
protected:
    void SetUp() override {
        // The schema comes from the demo content installed in the program folder, not from a
        // schema built in the test.
        useProgramFolder();
        loadSchemaFile(programFolder() + democontent::kInstalledContentFolder + "/" + democontent::kSchemaFile);
    }

    // Loads the dialog over its data node and binds it, as the engine does.
    std::unique_ptr<ADL_DialogControl> show(unsigned id, const std::string& dataNode) {
        // The dialog node is set before loading, so relative data sources resolve during the bind
        // at the end.
        m_engine.setDialogNode(node("/." + dataNode));
        std::uint16_t count = 0;
        std::unique_ptr<ADL_DialogControl> root = loadId(static_cast<std::uint16_t>(id), &count);
        if (!root) return nullptr;
        // The count the loader reports must equal the size of the tree it built.
        EXPECT_EQ(count, countControls(root.get()));
        // Variables are defined before binding, in the same order as in the engine.
        root->defineDmVariables();
        root->reclyConnectToDM();
        return root;
    }

    static std::uint16_t countControls(ADL_Control* control) {
        // Counts the control itself plus, recursively, all of its descendants.
        std::uint16_t count = 1;
        for (ADL_Control* child : control->children()) count += countControls(child);
        return count;
    }
    static void collectKinds(ADL_Control* control, std::set<std::string>& kinds) {
        const std::uint16_t code = control->getwTypeID();
        // The type id holds two characters, low byte first, giving texts such as "ET".
        kinds.insert(std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)});
        for (ADL_Control* child : control->children()) collectKinds(child, kinds);
    }
    static ADL_Control* find(ADL_Control* control, const std::string& name) {
        // Depth-first, parent before children; the first control with the name wins.
        if (control->getName() == name) return control;
        for (ADL_Control* child : control->children())
            if (ADL_Control* found = find(child, name)) return found;
        return nullptr;
    }
    // Every control outside a table loads its value: each data source
    // names a node.
    static void loadAll(ADL_Control* control) {
        // The root has no parent and is skipped; every other control, table cells included, loads
        // its value.
        if (control->getParentPtr()) control->loadDmValue();
        for (ADL_Control* child : control->children()) loadAll(child);
    }
    std::string fired(ADL_Control* control, eValidationType kinds = VT_ALL) {
        // Runs the rules of the given kinds, then reports the name of the rule that is now shown,
        // or an empty text if none is.
        control->executeValidation(kinds);
        ADL_Validation* rule = control->getPresValidation();
        return rule ? rule->m_szName : "";
    }
};

TEST_F(DemoDialogs, TheIndexNamesTheThreeDialogs) {
    const ADBManager index;
    EXPECT_EQ(index.getDialogID(democontent::kDialogAllgemeinName), democontent::kDialogAllgemein);
    EXPECT_EQ(index.getDialogName(democontent::kDialogArbeit), "nichtselbst");
    EXPECT_EQ(index.getDialogName(democontent::kDialogSonderausgaben), "sonderausgaben");
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(DemoDialogs, EveryKindIsThereAndEveryDataSourceFindsItsNode) {
    struct Dialog {
        unsigned id;
        const char* node;
        std::set<std::string> kinds;
    };
    const Dialog dialogs[] = {
        {democontent::kDialogAllgemein, democontent::kDialogAllgemeinNode,
         {"DG", "ST", "ET", "ED", "EN", "BC", "CO", "RG", "RI", "TA", "CL", "TT"}},
        {democontent::kDialogArbeit, democontent::kDialogArbeitNode,
         {"DG", "ST", "TA", "CL", "TT", "TN", "TD", "TR", "TC", "TO", "TX", "EN"}},
        {democontent::kDialogSonderausgaben, democontent::kDialogSonderausgabenNode,
         {"DG", "VL", "HL", "LG", "GR", "ST", "EN", "VS", "SL", "SF", "HS", "XS", "SB", "PA", "BA", "ET"}},
    };
    // "Nein" is preset so that any message box gets an answer; the test expects none to be raised
    // at all.
    m_boxes.answerWith("Nein");
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.node);
        const std::unique_ptr<ADL_DialogControl> root = show(dialog.id, dialog.node);
        ASSERT_NE(root, nullptr);
        std::set<std::string> kinds;
        collectKinds(root.get(), kinds);
        EXPECT_EQ(kinds, dialog.kinds);
        loadAll(root.get());
    }
    EXPECT_TRUE(m_boxes.requests().empty()) << m_boxes.requests().front().text;
}

TEST_F(DemoDialogs, GeneralDetailsFollowTheirData) {
    const std::unique_ptr<ADL_DialogControl> root = show(democontent::kDialogAllgemein, democontent::kDialogAllgemeinNode);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getCaption(), "Allgemeine Angaben");
    ADL_Control* hint = find(root.get(), "KinderText");
    ASSERT_NE(hint, nullptr);
    // The hint's visibility depends on the number of children, and there are none yet.
    EXPECT_FALSE(hint->isVisible()) << "no children yet";

    ADL_Control* vorname = find(root.get(), "Vorname");
    EXPECT_EQ(fired(vorname), "VornameFehlt");
    set("/.Allgemein.Vorname", "Erika");
    EXPECT_EQ(fired(vorname), "");

    ADL_Control* kinder = find(root.get(), "Kinderzahl");
    set("/.Allgemein.Kinderzahl", 12);
    EXPECT_EQ(fired(kinder), "VieleKinder");
    // Once the warning is marked as shown, the next run moves on to the information rule.
    kinder->getPresValidation()->setIsAlreadyShown(true);
    EXPECT_EQ(fired(kinder), "KinderHinweis") << "the warning was shown";
    set("/.Allgemein.Kinderzahl", -1);
    EXPECT_EQ(fired(kinder), "KinderNegativ");

    set("/.Allgemein.Kinderzahl", 2);
    // Variables are defined again so the hint's condition and caption see the new count of 2.
    root->defineDmVariables();
    EXPECT_TRUE(hint->evalVisibilityCond());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getCaption(), "Kinder: 2");

    ADL_Control* religion = find(root.get(), "Religion");
    EXPECT_TRUE(religion->isGrey());
    set("/.Allgemein.Kirchensteuerpflicht", true);
    // The grey state changes only when its condition is evaluated again.
    religion->evalGreyCond();
    EXPECT_FALSE(religion->isGrey());
}

TEST_F(DemoDialogs, EmployersAreCheckedPerRecord) {
    const std::unique_ptr<ADL_DialogControl> root = show(democontent::kDialogArbeit, democontent::kDialogArbeitNode);
    ASSERT_NE(root, nullptr);
    auto* table = dynamic_cast<NodeTable*>(node("/.Arbeit.Arbeitgeber"));
    ASSERT_NE(table, nullptr);
    // Cells are bound per record, so record 1 is created and both cells are tied to it with index
    // 0.
    ASSERT_EQ(table->create(1), 1);
    set("/.Arbeit.Arbeitgeber.1.Bruttolohn", DMCurrency(600000));
    ADL_Control* name = find(root.get(), "Arbeitgeber");
    ADL_Control* lohn = find(root.get(), "Bruttolohn");
    name->connectNodeObserver(0);
    lohn->connectNodeObserver(0);
    EXPECT_EQ(fired(name), "ArbeitgeberFehlt");
    EXPECT_EQ(fired(lohn), "LohnHoch");
    set("/.Arbeit.Arbeitgeber.1.Name", "Muster GmbH");
    EXPECT_EQ(fired(name), "");
    EXPECT_EQ(fired(find(root.get(), "Summe")), "SummeHinweis");
}

TEST_F(DemoDialogs, SpecialExpensesCarryTheirSourcePositionsAndAJump) {
    const std::unique_ptr<ADL_DialogControl> root =
        show(democontent::kDialogSonderausgaben, democontent::kDialogSonderausgabenNode);
    ASSERT_NE(root, nullptr);
    // This dialog was built with source positions, so controls and their rules carry a file name
    // and a line.
    EXPECT_TRUE(root->hasDebugInfo());
    ADL_Control* spenden = find(root.get(), "Spenden");
    ASSERT_NE(spenden, nullptr);
    EXPECT_STREQ(spenden->getFileName(), "sonderausgaben.adl");
    EXPECT_GT(spenden->getLineNumber(), 1);
    EXPECT_STREQ(spenden->getValidations()[0]->getFileName(), "sonderausgaben.adl");

    set("/.Sonderausgaben.Spenden", DMCurrency(-5));
    EXPECT_EQ(fired(spenden), "SpendenNegativ");
    set("/.Sonderausgaben.Spenden", DMCurrency(25000));
    EXPECT_EQ(fired(spenden), "SpendenHoch");

    ADL_Control* button = find(root.get(), "ZuArbeit");
    ASSERT_NE(button->getDestDlgInfo(), nullptr);
    // The button's jump target must be the expression the demo content names for the employment
    // dialog.
    EXPECT_EQ(button->getDestDlgInfo()->getGotoExpression(), democontent::kDialogArbeitJump);
}

}  // namespace
