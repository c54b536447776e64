// The engine's reports on a dialog's content (run-time errors and the
// fields its expressions depend on), the previous-year tip, and the
// searches in a node's dialog and its fields' help.

#include "DialogTestSupport.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/ContainerManager.h"
#include "app/Core/DataManagement.h"
#include "app/Core/HelpInterface.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/SearchParameter.h"
#include "app/Core/SearchStrategyHelpContent.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "base/ApplicationInfo.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace dlgtest;

// A navigation node built around a dialog id. It is always visible and available, and it hands the
// engine whatever data node is stored in select.
class DialogNode : public cTDLNode {
public:
    DialogNode(const std::string& name, unsigned int dialogId, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", name, "", "", "", 0, 0, dialogId, "", "", 0,
                                false, name, "", ""),
                   tree) {}
    bool IsVisible() const override { return true; }
    bool IsAvailable() const override { return true; }
    // select is the data node that the reports and searches examine; nullptr means the node has
    // none.
    Node* GetDMSelectNode() const override { return select; }
    Node* select = nullptr;
};

class ReportTest : public DialogTest {
protected:
    ReportTest() : m_tree(new cTDLTree) {}
    // This runs before the base class and its engine are destroyed, so the active dialog is shut
    // down while m_tree still exists.
    ~ReportTest() override { m_engine.shutDownActiveDlg(); }

    DialogNode* addNode(const std::string& name, unsigned int dialogId, Node* select) {
        auto* node = new DialogNode(name, dialogId, m_tree.GetPtr());
        node->select = select;
        // The root takes the node through a cRef; the raw pointer returned is for the test's use
        // only.
        m_tree->GetRootNode()->AddChild(cRef<cTDLNode>(node));
        return node;
    }
    // Reads the report in binary mode so that it compares byte for byte with the w1252 texts. An
    // absent or empty report reads as "".
    std::string report(const char* fileName) const {
        std::ifstream file(appDir() + fileName, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The source file is "x". A line of 0 is used in the error report test to produce an entry
    // without a position line.
    static C sourced(C made, std::uint16_t line) {
        made.sourceFile = "x";
        made.sourceLine = line;
        return made;
    }

    cRef<cTDLTree> m_tree;
};

TEST_F(ReportTest, TheErrorReportListsWhatTheContentCannotFind) {
    C missing = sourced(control("ET", 1, "Fehlt", "Gibtsnicht"), 12);
    C hidden = sourced(control("ET", 2, "Versteckt", "AuchNicht"), 0);
    hidden.visible = "~F";
    C rules = control("ET", 3, "Regeln", "Name");
    rules.rules = std::vector<testkit::DialogRule>{rule("VE", "Zahl", "1"), rule("VE", "Unbekannt", "Quatsch(1)")};
    // The dialog is written with debug data so the source lines set by sourced() can appear in the
    // report.
    writeDialogs({{"Fehler", dialog({missing, hidden, rules})}}, true);
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    DialogNode* topic = addNode("Fehler", 1, node("/.Fall"));

    m_engine.searchDialogErrors(topic);
    const std::string text = report(DialogSystem::kDialogErrorsFile);
    EXPECT_NE(text.find(w1252(" Fehler: Kein Sourceknoten für sichtbares Control: Fehlt, TAB-ID: 1: Gibtsnicht\n"
                              " in Zeile 12 in Datei x\n\n")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(w1252(" Fehler: Kein Sourceknoten für nicht sichtbares Control: Versteckt, TAB-ID: 2: "
                              "AuchNicht\n\n")),
              std::string::npos)
        << "without a source line no position line";
    EXPECT_NE(text.find(w1252(" Fehler: Validation-Expression für Control: Regeln, TAB-ID: 3: Quatsch(1)\n")),
              std::string::npos);
    // The rule whose expression "1" yields a number is valid, so neither its name nor its value
    // appears in the report.
    EXPECT_EQ(text.find("Zahl"), std::string::npos);
    EXPECT_EQ(text.find(": 1\n"), std::string::npos) << "a rule giving a number is no finding";
    // Running the report opens no message.
    EXPECT_FALSE(m_engine.getShowMessage());
}

// A navigation that finds a node only for the targets it knows, visible
// or not.
class TargetNavigation : public ScriptedNavMan {
public:
    // The lookup is by the target's source string, so only the exact strings in nodes, person
    // index included, are found.
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation& target) override {
        const auto known = nodes.find(target.getSourceString());
        return known == nodes.end() ? cRef<cTDLNode>() : known->second;
    }
    std::map<std::string, cRef<cTDLNode>> nodes;
};

// The same node, but invisible; it models a target person who exists but is hidden.
class HiddenNode : public DialogNode {
public:
    using DialogNode::DialogNode;
    bool IsVisible() const override { return false; }
};

TEST_F(ReportTest, AButtonTargetCountsAsReachableWhenTheSecondPersonsIs) {
    C both = control("BA", 1, "Beide");
    // Only "/.Ziel.(1)" is known, not "(0)". Because the second person's target exists, "Beide"
    // counts as reachable and is not reported.
    both.destination = "/.Ziel.(0)";
    C hiddenSecond = control("BA", 2, "Versteckt");
    hiddenSecond.destination = "/.Anders.(0)";
    C nowhere = control("BA", 3, "Nirgends");
    nowhere.destination = "/.Fehlt";
    C reachable = control("BA", 4, "Erreichbar");
    reachable.destination = "/.Da";
    writeDialogs({{"Knoepfe", dialog({both, hiddenSecond, nowhere, reachable})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    DialogNode* topic = addNode("Knoepfe", 1, node("/.Fall"));
    TargetNavigation navigation;
    navigation.nodes["/.Ziel.(1)"] = cRef<cTDLNode>(new DialogNode("Zweite", 0, m_tree.GetPtr()));
    navigation.nodes["/.Anders.(0)"] = cRef<cTDLNode>(new DialogNode("Erste", 0, m_tree.GetPtr()));
    // For "/.Anders", the first person's node is visible but the second person's is hidden, and
    // the hidden second one gets the button reported.
    navigation.nodes["/.Anders.(1)"] = cRef<cTDLNode>(new HiddenNode("Zweite", 0, m_tree.GetPtr()));
    navigation.nodes["/.Da"] = cRef<cTDLNode>(new DialogNode("Da", 0, m_tree.GetPtr()));

    m_engine.searchDialogErrors(topic);
    const std::string text = report(DialogSystem::kDialogErrorsFile);
    EXPECT_EQ(text.find("Beide"), std::string::npos) << text;
    EXPECT_NE(text.find(w1252(" Fehler: Ziel für Schalter nicht verfügbar: Versteckt, TAB-ID: 2, GotoExpression: ")),
              std::string::npos)
        << "the hidden second person decides";
    EXPECT_NE(text.find("Nirgends, TAB-ID: 3, GotoExpression: "), std::string::npos);
    EXPECT_EQ(text.find("Erreichbar"), std::string::npos);
}

TEST_F(ReportTest, AVirtualDialogAndADialogWithoutErrorsWriteNothing) {
    // Dialog 1 ("Fehler") has a missing field and dialog 2 ("Gut") has none; the first report is
    // run only for "Gut".
    writeDialogs({{"Fehler", dialog({control("ET", 1, "Fehlt", "Gibtsnicht")})},
                  {"Gut", dialog({control("ET", 1, "Name", "Name")})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    DialogNode* fine = addNode("Gut", 2, node("/.Fall"));
    m_engine.searchDialogErrors(fine);
    EXPECT_EQ(report(DialogSystem::kDialogErrorsFile), "");

    std::string text;
    // With the current request marked virtual, traceOut writes nothing for dialog 1, even though
    // its field is missing. The flag is reset so it does not affect later steps.
    m_engine.getCurrentRequest().Virtual = true;
    std::unique_ptr<ADL_DialogControl> root = loadId(1);
    ASSERT_TRUE(root);
    root->traceOut(nullptr, text);
    m_engine.getCurrentRequest().Virtual = false;
    EXPECT_EQ(text, "");
}

TEST_F(ReportTest, ReportsLeaveTheEmptyTablesOfTheFileEmptyAndUnchanged) {
    C table = control("TA", 1, "Kinder", "Kinder");
    table.children = {control("TT", 2, "Vorname", "Vorname"), control("TT", 3, "Fehlt", "Gibtsnicht")};
    writeDialogs({{"Tabelle", dialog({table})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    DataFile* file = cDataManagement::theInstance()->GetDataManager().getDataFile();
    // The data file is marked unchanged first, so any change made by the reports would show in its
    // state afterwards.
    file->setDataState(DataFile::Unchanged);
    DialogNode* topic = addNode("Tabelle", 1, node("/.Fall"));

    m_engine.searchDialogErrors(topic);
    m_engine.searchDialogDependencies(topic);
    const std::string errors = report(DialogSystem::kDialogErrorsFile);
    EXPECT_NE(errors.find("Fehlt, TAB-ID: 3: Gibtsnicht"), std::string::npos) << errors;
    // Table cells are checked against the table's record, so "Vorname" is not an error while
    // "Gibtsnicht" is.
    EXPECT_EQ(errors.find("Vorname, TAB-ID"), std::string::npos) << "the cell is examined against a record";
    EXPECT_NE(report(DialogSystem::kDialogDependenciesFile).find("Vorname, TAB-ID: 2, Nodepfad: "),
              std::string::npos);
    // The reports must not add a row to the empty table.
    EXPECT_EQ(dynamic_cast<NodeTable*>(node("/.Fall.Kinder"))->count(), 0);
    EXPECT_EQ(file->getDataState(), DataFile::Unchanged);
}

TEST_F(ReportTest, TheDependencyReportMarksTheFieldsACaptionDependsOn) {
    C caption = control("ST", 1, "Anrede");
    // The caption's expression reads [Name], so Name gets the "!" mark. Alter, which no expression
    // reads, is listed with blanks instead.
    caption.caption = "[Name] + \" \"";
    C radio = control("RG", 4, "Gruppe", "Schalter");
    radio.children = {control("RI", 5, "Ja", "Schalter")};
    C readOnly = control("ET", 6, "Nur lesen", "Alter");
    // Style 1 makes this edit read-only, and read-only fields stay out of the dependency report.
    readOnly.style = 1;
    writeDialogs({{"Abh", dialog({caption, control("ET", 2, "Name", "Name"), control("EN", 3, "Alter", "Alter"),
                                  radio, readOnly})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    DialogNode* topic = addNode("Abh", 1, node("/.Fall"));

    m_engine.searchDialogDependencies(topic);
    const std::string text = report(DialogSystem::kDialogDependenciesFile);
    const std::string fall = node("/.Fall")->getVQName().asString();
    EXPECT_NE(text.find(" ! : Name, TAB-ID: 2, Nodepfad: " + node("/.Fall.Name")->getVQName().asString() + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("   : Alter, TAB-ID: 3, Nodepfad: "), std::string::npos);
    EXPECT_EQ(text.find("Ja, TAB-ID"), std::string::npos) << "radio items are never listed";
    EXPECT_EQ(text.find("Nur lesen"), std::string::npos) << "read-only fields are never listed";
}

// --- previous-year tip -----------------------------------------------------------------

class PreviousYearTest : public DialogTest {
protected:
    void loadTipSchema(bool withTexts) {
        testkit::SchemaBuilder schema = caseSchema();
        // The case schema gains a record "Betrag" holding one currency field "Wert", and
        // "/.Betrag" is passed to loadSchema.
        schema.root().add(N::record("Betrag", {N::currency("Wert")}));
        // The three tip texts sit under System.Program.DialogSystem.VorjahreswertTooltip. Without
        // them, the tip is always empty, as WithoutTheTextsThereIsNoTip checks.
        if (withTexts)
            schema.root().add(N::record(
                "System",
                {N::record("Program",
                           {N::record("DialogSystem",
                                      {N::record("VorjahreswertTooltip",
                                                 {N::string("WertText", "\"Vorjahr:\""),
                                                  N::string("DiffText", "\"Differenz:\""),
                                                  N::string("NoDiffText", "\"Wie im Vorjahr\"")})})})}));
        loadSchema(schema, "/.Betrag");
    }
    std::string tip() {
        std::unique_ptr<ADL_DialogControl> root = bind({control("EN", 1, "Wert", "Wert")});
        // If binding produced no dialog node, tip() returns "no field", so a failed bind cannot
        // pass as an empty tip.
        ADL_Control* field = m_engine.getDialogNode() ? root->getChilds()[0] : nullptr;
        return field ? field->createVorjahresTipp(field) : "no field";
    }
    // The previous-year value is kept as the meta entry "oldVal17" of the field's node.
    void previousYear(const DataType& value) { node("/.Betrag.Wert")->setMeta("oldVal17", value); }
};

TEST_F(PreviousYearTest, TheTipComparesWithLastYearsCurrencyValue) {
    loadTipSchema(true);
    set("/.Betrag.Wert", DataType(DMCurrency(150.0)));
    // Only a currency value counts as a previous-year value; an integer gives no tip.
    previousYear(DataType(100));
    EXPECT_EQ(tip(), "") << "an integer is no previous-year value";
    previousYear(DataType(DMCurrency(150.0)));
    EXPECT_EQ(tip(), "Wie im Vorjahr");
    // This year is 150 and last year 100, so the tip is a table: a previous-year row first, then a
    // difference row of 50 in two-decimal currency text.
    previousYear(DataType(DMCurrency(100.0)));
    const std::string table = tip();
    EXPECT_EQ(table.rfind("<table border=\"0\"><colgroup span=\"2\"></colgroup><tr><td align=\"left\">Vorjahr:</td>", 0),
              0u)
        << table;
    EXPECT_NE(table.find("<td align=\"left\">Differenz:</td><td align=\"right\">" +
                         DataType(DMCurrency(50.0)).asString(true, 2) + "</td></tr></table>"),
              std::string::npos)
        << table;
    // A null control gives an empty tip.
    EXPECT_EQ(ADL_Control().createVorjahresTipp(nullptr), "");
}

TEST_F(PreviousYearTest, WithoutTheTextsThereIsNoTip) {
    loadTipSchema(false);
    previousYear(DataType(DMCurrency(100.0)));
    EXPECT_EQ(tip(), "");
}

// --- searches -------------------------------------------------------------------------

// A help viewer whose topics hold the search when their name is listed;
// it records the searches it is asked to mark.
class TopicHelp : public HelpInterface {
public:
    void showTopic(const HelpTopic&, bool, bool) override {}
    void showTab() override {}
    void reloadPage() override {}
    void highlightSearchParam(cRef<SearchParameter> search) override { highlighted.push_back(search.GetPtr()); }
    QWidget* parentWidget() const override { return nullptr; }
    QString text() const override { return QString(); }
    void showLinkTarget(const HelpTopic&, bool) override {}
    void show() override {}
    void showFirstTopic() override {}
    void showPreviousTopic() override {}
    void setHtml(const QString&) override {}
    void visitLink(const HelpTopic&) override {}
    void collapseMore(const QString&) override {}
    void createRecursiveTopicList(HelpTopic&, std::set<HelpTopic, HelpTopicLess>&) override {}
    int topicContainsSearchParam(HelpTopic& topic, cRef<SearchParameter>) override {
        return topic.getTopicName() == QLatin1String("Zinsen") ? 2 : 0;
    }
    HyperlinkContainer* getHyperlinkContainer() const override { return nullptr; }
    bool isLinkVisited(const Hyperlink&) const override { return false; }
    void setDmPerson(const htmlPerson&) override {}
    htmlPerson getDmPerson() const override { return htmlPerson{}; }
    QString getContainerName() const override { return "help"; }
    void createVisitedLinksPopupMenu(QMenu*) override {}
    QWidget* getWidget() const override { return nullptr; }

    std::vector<const SearchParameter*> highlighted;
};

class RecordingStrategy : public SearchStrategyHelpContent {
public:
    // Each hit is recorded as caption, goto text and count, separated by blanks. The list is
    // mutable because createHit is const.
    void createHit(cTDLNode* node, const std::string& gotoText, int count) const override {
        hits.push_back(node->GetCaption() + " " + gotoText + " " + std::to_string(count));
    }
    mutable std::vector<std::string> hits;
};

// The text is put in quotes so that the caption is a string literal, not an expression.
C texted(const std::string& type, std::uint16_t tab, const std::string& name, const std::string& text) {
    C made = control(type, tab, name);
    made.caption = "\"" + text + "\"";
    return made;
}

TEST_F(ReportTest, ASearchFindsTheFirstVisibleFieldShowingTheWord) {
    C hiddenGroup = control("GR", 10, "Versteckt");
    hiddenGroup.visible = "~F";
    hiddenGroup.children = {texted("ST", 11, "Innen", "Zinsen aus Sparbuch")};
    C hidden = texted("ST", 1, "Aus", "Zinsen im Ausland");
    hidden.visible = "~F";
    C group = control("GR", 2, "Gruppe");
    group.children = {texted("ST", 9, "Tief", "Erstattungszinsen")};
    writeDialogs({{"Suche", dialog({hiddenGroup, hidden, group, texted("ST", 3, "Flach", "Zinsen")})},
                  {"Leer", dialog({texted("ST", 1, "Nur", "Dividenden")})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    // Dialog 2 is shown first, so the test can check that searching in another node's dialog
    // leaves the shown dialog in place.
    ASSERT_TRUE(show(2));
    DialogNode* topic = addNode("Suche", 1, node("/.Fall"));

    // The search ignores letter case and walks depth first. The group with tab 2 is visited before
    // tab 3, so its child with tab 9 ("Erstattungszinsen") is found and 9 is returned.
    EXPECT_EQ(m_engine.searchInDialog(topic, "ZINSEN"), 9) << "depth first wins over the smaller tab id";
    EXPECT_EQ(m_engine.searchInDialog(topic, "Sparbuch"), -1) << "inside a hidden group";
    EXPECT_EQ(m_engine.searchInDialog(topic, "Ausland"), -1) << "a hidden field";
    // A search made of blanks finds nothing.
    EXPECT_EQ(m_engine.searchInDialog(topic, "  "), -1);
    // A node with dialog id 0 and no data node gives -1, as does a null node.
    EXPECT_EQ(m_engine.searchInDialog(addNode("Thema", 0, nullptr), "Zinsen"), -1);
    EXPECT_EQ(m_engine.searchInDialog(nullptr, "Zinsen"), -1);
    EXPECT_EQ(m_engine.getLoadedRoot()->getName(), "Leer") << "the shown dialog stays";
    EXPECT_EQ(m_engine.getControl(1)->getName(), "Nur");
    EXPECT_FALSE(m_engine.getShowMessage());
}

TEST_F(ReportTest, ASharedHelpTopicGivesOneHitPerVisibleField) {
    ContainerIndex* pages = ContainerManager::theInstance()->getContainer("help");
    // Page 701 is named "Zinsen", the only topic name that TopicHelp reports as matching; page 702
    // never matches.
    pages->setPageName(701, "Zinsen");
    pages->setPageName(702, "Renten");
    C first = control("ET", 1, "Erstes", "Name");
    first.helpPage = 701;
    C second = control("ET", 2, "Zweites", "Titel");
    second.helpPage = 701;
    C hidden = control("ET", 3, "Drittes", "Titel");
    hidden.helpPage = 701;
    hidden.visible = "~F";
    C other = control("ET", 4, "Viertes", "Titel");
    other.helpPage = 702;
    writeDialogs({{"Hilfe", dialog({first, second, hidden, other})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    DialogNode* topic = addNode("Hilfe", 1, node("/.Fall"));
    cRef<SearchParameter> search(new SearchParameter({"Zinsen"}));
    RecordingStrategy strategy;

    // No help interface is set yet, so this first search records nothing.
    m_engine.searchHelpInDialog(topic, search, &strategy);
    EXPECT_TRUE(strategy.hits.empty()) << "no help viewer, no hit";

    TopicHelp help;
    SystemFunctions::theInstance()->setHelpInterface(&help);
    m_engine.searchHelpInDialog(topic, search, &strategy);
    // The blank search adds no hits, so every recorded hit comes from the "Zinsen" search.
    m_engine.searchHelpInDialog(topic, cRef<SearchParameter>(new SearchParameter({" "})), &strategy);
    SystemFunctions::theInstance()->setHelpInterface(nullptr);
    const std::string path = topic->GetTDLPath();
    // Both visible fields on page 701 give a hit with count 2. The hidden field and the field on
    // page 702 give none. The goto text is "{@(0)" + the node path + "->" + the field name + " }".
    EXPECT_EQ(strategy.hits, (std::vector<std::string>{"Hilfe {@(0)" + path + "->Erstes } 2",
                                                       "Hilfe {@(0)" + path + "->Zweites } 2"}));
}

class CountingCommand : public Command {
public:
    // Registered under "ReloadDialog" so that runs counts how often that command is executed.
    CountingCommand() : Command("ReloadDialog", "Test") {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        ++runs;
        return true;
    }
    int runs = 0;
};

TEST_F(ReportTest, AHighlightedSearchRedrawsTheDialogAndMarksTheViewersOnEachFocusChange) {
    auto* reload = new CountingCommand;
    CommandRegistry::theInstance()->addCommand(reload);
    TopicHelp help;
    TopicHelp groupHelp;
    SystemFunctions::theInstance()->setHelpInterface(&help);
    SystemFunctions::theInstance()->setGroupHelpInterface(&groupHelp);
    cRef<SearchParameter> search(new SearchParameter({"Zinsen"}));

    // Setting a search parameter executes the reload command once.
    m_engine.setHighlightSearchParameter(search);
    EXPECT_EQ(reload->runs, 1);
    m_engine.highlightSearchParamsInHelp();
    // Both the help viewer and the group help viewer receive the same parameter object.
    EXPECT_EQ(help.highlighted, std::vector<const SearchParameter*>{search.GetPtr()});
    EXPECT_EQ(groupHelp.highlighted, std::vector<const SearchParameter*>{search.GetPtr()});

    // Clearing with an empty parameter neither reloads nor passes anything to the viewers; help
    // keeps its single entry.
    m_engine.setHighlightSearchParameter(cRef<SearchParameter>());
    m_engine.highlightSearchParamsInHelp();
    EXPECT_EQ(reload->runs, 1) << "clearing draws nothing again";
    EXPECT_EQ(help.highlighted.size(), 1u);

    // The global interfaces and the command are cleared so later tests do not reach these local
    // objects.
    SystemFunctions::theInstance()->setHelpInterface(nullptr);
    SystemFunctions::theInstance()->setGroupHelpInterface(nullptr);
    CommandRegistry::theInstance()->removeCommand("ReloadDialog");
}

}  // namespace
