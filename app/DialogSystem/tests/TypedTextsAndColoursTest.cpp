// The texts the engine offers again (kept in the tax file), the background
// colour of each person, the read-only mode and the common beginning of
// two texts.

#include "DialogTestSupport.h"

#include "app/Core/ColorManager.h"
#include "app/Core/Configuration.h"
#include "app/Core/DulmarTipps.h"
#include "app/DialogSystem/UI/JVXScrollView.h"
#include "app/DialogSystem/window/DialogWindow.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "app/QtExtensions/JVXColors.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"

#include <QScrollArea>

namespace {

using namespace dlgtest;

// An empty list to compare against.
const std::vector<std::string> kNone;

// The settings these tests change, at their defaults again: the program's
// configuration outlives a test.
void defaultSettings() {
    // Puts the three keys the tests change back: minimum length 3, the list setting off and
    // NoSpouseDlgBkg 0; both fixtures call this on construction and on destruction.
    cConfiguration* settings = cConfiguration::theInstance();
    settings->Write("DialogEinstellungen", "AutoCompletionMinLength", 3);
    settings->Write("DialogEinstellungen", "AutoCompletionListEnabled", 0);
    settings->Write("Anzeige", "NoSpouseDlgBkg", 0);
}

class TypedTextsTest : public DialogTest {
protected:
    TypedTextsTest() { defaultSettings(); }
    ~TypedTextsTest() override { defaultSettings(); }
    // The case schema with the list's node and the feature switch.
    void loadListSchema(bool featureOn) {
        testkit::SchemaBuilder schema = caseSchema();
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("AppModules", {N::boolean("AutoCompletionListEnabled",
                                                                                 featureOn ? "~T" : "~F")}),
                                             N::record("DialogSystem", {N::string("AutoCompletionList")})})}));
        loadSchema(schema);
    }
    // Writes a key of the "DialogEinstellungen" section, as defaultSettings does.
    void setting(const char* key, int value) {
        cConfiguration::theInstance()->Write("DialogEinstellungen", key, value);
    }
    // Reads and writes the node at kAutoCompletionListPath directly, without the engine.
    DataType stored() { return node(DialogSystem::kAutoCompletionListPath)->get(); }
    void store(const std::string& text) { set(DialogSystem::kAutoCompletionListPath, DataType(text)); }
    // A reference to the engine's own list, so each comparison sees its current state.
    const std::vector<std::string>& list() const { return m_engine.getAutoCompletionList(); }
};

TEST_F(TypedTextsTest, ATextEntersOnceWhenLongEnough) {
    // With the default minimum of 3, "ab" (2 characters) is dropped.
    m_engine.insertAutoCompletionText("ab");
    EXPECT_EQ(list(), kNone) << "shorter than the default three characters";
    setting("AutoCompletionMinLength", 1);
    // After lowering to 1, "ab" enters; the second "Meier" is dropped as an exact duplicate.
    m_engine.insertAutoCompletionText("ab");
    m_engine.insertAutoCompletionText("Meier");
    m_engine.insertAutoCompletionText("Meier");
    m_engine.insertAutoCompletionText("MEIER");
    EXPECT_EQ(list(), (std::vector<std::string>{"ab", "Meier", "MEIER"})) << "in the order typed, case counts";
    // Removing matches exactly, so "MEIER" stays.
    m_engine.removeAutoCompletionText("Meier");
    EXPECT_EQ(list(), (std::vector<std::string>{"ab", "MEIER"}));
}

TEST_F(TypedTextsTest, TheListTravelsWithTheFileInItsOwnEncoding) {
    // Both switches are on: the schema's boolean and the setting.
    loadListSchema(true);
    setting("AutoCompletionListEnabled", 1);
    // The bytes go in unchanged, and the stored text must hold the same single-byte umlauts.
    const std::string umlauts = "M\xfcller-L\xfc" "denscheid";  // Windows-1252
    m_engine.insertAutoCompletionText(umlauts);
    m_engine.insertAutoCompletionText("Hauptstra\xdf" "e 1");
    // Saving joins the entries with "\n" into the node.
    m_engine.notifyBeginSaveFile(nullptr);
    EXPECT_EQ(stored().getString(), umlauts + "\nHauptstra\xdf" "e 1");

    m_engine.notifyCloseFile(nullptr);
    EXPECT_EQ(list(), kNone) << "the closed case's texts do not reach the next one";
    // Loading splits the stored text again, in the order saved.
    m_engine.notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(list(), (std::vector<std::string>{umlauts, "Hauptstra\xdf" "e 1"}));

    // Opening a new file also reads the node: "a\n\nb" gives three entries, the middle one empty.
    store("a\n\nb");
    m_engine.notifyNewFileSuccess(nullptr);
    EXPECT_EQ(list(), (std::vector<std::string>{"a", "", "b"})) << "an empty line stays an entry";

    // Clearing and then saving writes an empty string, still of type STRING.
    m_engine.clearAutoCompletionList();
    m_engine.notifyBeginSaveFile(nullptr);
    EXPECT_EQ(stored().getType(), DataType::STRING);
    EXPECT_EQ(stored().getString(), "") << "a deleted list stays deleted";
    // An entry added after that save is thrown away when the empty text is loaded.
    m_engine.insertAutoCompletionText("bleibt");
    m_engine.notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(list(), kNone) << "an empty stored text empties the list";
}

TEST_F(TypedTextsTest, EitherSwitchOffLeavesTheFileAloneButTheListStillLearns) {
    // featureOn true pairs with the setting off and false with the setting on, so each pass has
    // exactly one switch off.
    for (const bool featureOn : {false, true}) {
        SCOPED_TRACE(featureOn ? "setting off" : "feature off");
        loadListSchema(featureOn);
        setting("AutoCompletionListEnabled", featureOn ? 0 : 1);
        write(cszDulmarTippsFile, "[VORBELEGUNGEN]\r\n1=Tipps\r\n[Tipps]\r\n1=Spende an Verein\r\n");
        store("gespeichert");
        m_engine.insertAutoCompletionText("getippt");
        // Offers the tips of section 1; with a switch off, none of them enter the list.
        m_engine.insertDialogTips(1);
        m_engine.notifyBeginSaveFile(nullptr);
        // The save must leave "gespeichert" in the node, and the load must keep the list as it
        // was.
        m_engine.notifyLoadFileSuccess(nullptr);
        EXPECT_EQ(list(), std::vector<std::string>{"getippt"});
        EXPECT_EQ(stored().getString(), "gespeichert");
        // Empties the list so the next pass starts from nothing.
        m_engine.clearAutoCompletionList();
    }
}

TEST_F(TypedTextsTest, AStoredValueThatIsNoTextKeepsTheList) {
    testkit::SchemaBuilder schema = caseSchema();
    // Here AutoCompletionList is an integer node holding 7.
    schema.root().add(N::record(
        "System", {N::record("Program", {N::record("AppModules", {N::boolean("AutoCompletionListEnabled", "~T")}),
                                         N::record("DialogSystem", {N::integer("AutoCompletionList", "7")})})}));
    loadSchema(schema);
    setting("AutoCompletionListEnabled", 1);
    m_engine.insertAutoCompletionText("vorher");
    // Loading a value that is no text leaves the earlier entry in place.
    m_engine.notifyLoadFileSuccess(nullptr);
    EXPECT_EQ(list(), std::vector<std::string>{"vorher"});
}

TEST_F(TypedTextsTest, TheTipsOfAShownDialogAreOffered) {
    loadListSchema(true);
    setting("AutoCompletionListEnabled", 1);
    write(cszDulmarTippsFile,
          "[VORBELEGUNGEN]\r\n1=Tipps\r\n[Tipps]\r\n1=Spende an Verein\r\n2=ab\r\n3=Kirchensteuer\r\n");
    // One dialog named "Tipps" with one ET field; the tips file holds a Tipps section with three
    // entries.
    writeDialogs({{"Tipps", dialog({control("ET", 1, "Feld")})}});
    cRef<cTDLTree> tree(new cTDLTree);
    // A navigation node for the dialog "Tipps", added under the tree's root before it is shown.
    cRef<cTDLNode> topic(new cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "Tipps", "", "", "", 0, 0, 1,
                                                   "", "", 0, false, "Tipps", "", ""),
                                      tree.GetPtr()));
    tree->GetRootNode()->AddChild(topic);
    // Showing the dialog offers its section's tips; "ab" is shorter than the default minimum of 3.
    m_engine.showDialog(topic.GetPtr(), true);
    EXPECT_EQ(list(), (std::vector<std::string>{"Spende an Verein", "Kirchensteuer"})) << "too short a tip stays out";
    m_engine.showDialog(nullptr, true);
}

// --- background colours --------------------------------------------------------------

class ActiveNodeNavigation : public ScriptedNavMan {
public:
    // Returns whatever node the test put in active, empty until then.
    cRef<cTDLNode> getActiveNode() override { return active; }
    cRef<cTDLNode> active;
};

class BackgroundTest : public DialogTest {
protected:
    BackgroundTest() : m_tree(new cTDLTree) {
        defaultSettings();
        // BkgColLedig is black, BkgColMann 0,0,200, BkgColFrau 200,0,0 and BkgColBeide 0,200,0, as
        // RGB triples.
        write("ColorDefs.ini", "[ApplicationColors]\r\nBkgColLedig=0,0,0\r\nBkgColMann=0,0,200\r\n"
                               "BkgColFrau=200,0,0\r\nBkgColBeide=0,200,0\r\n");
        // The colour manager reads the file and its cache is emptied, so the colours written here
        // are used.
        ColorManager::theInstance()->init("ApplicationColors", false);
        ColorManager::theInstance()->clearColorCache();
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema);
        // Creates the client window, whose dialog widget the read-only test inspects.
        m_engine.createClientWindow();
        m_wife = makeNode("Frau");
        m_husband = makeNode("Mann");
        // Only the wife's node is linked to a spouse; a node without a link gets the Beide colour
        // below.
        m_wife->SetSpouseNode(m_husband.GetPtr());
    }
    ~BackgroundTest() override {
        defaultSettings();
        ColorManager::theInstance()->clearColorCache();
    }

    cRef<cTDLNode> makeNode(const std::string& name) {
        cRef<cTDLNode> made(new cTDLNode(
            cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", name, "", "", "", 0, 0, 0, "", "", 0, false, name, "", ""),
            m_tree.GetPtr()));
        m_tree->GetRootNode()->AddChild(made);
        return made;
    }
    // The colour the dialog area has after an update for the person; the
    // single colour is black, so the midpoint halves the person's colour.
    QColor paintedFor(eSexState person) {
        // Sets the request's person, forces an update and reads the colour JVXColors holds
        // afterwards.
        m_engine.getCurrentRequest().Sex = person;
        m_engine.setUpdateBackground(true).updateDialogBackgroundColor();
        return JVXColors::getDialogBackgroundColor();
    }

    cRef<cTDLTree> m_tree;
    cRef<cTDLNode> m_wife;
    cRef<cTDLNode> m_husband;
    ActiveNodeNavigation m_navigation;
};

TEST_F(BackgroundTest, EachPersonHasItsColourAndOneWithoutSpouseBoth) {
    // BkgColFrau 200,0,0 halved with black gives 100,0,0, and BkgColMann gives 0,0,100.
    m_engine.loadBackgroundColors();
    m_navigation.active = m_wife;
    EXPECT_EQ(paintedFor(SXT_WIFE), QColor(100, 0, 0));
    EXPECT_EQ(paintedFor(SXT_HUSBAND), QColor(0, 0, 100));
    // A finished update clears the flag.
    EXPECT_FALSE(m_engine.getUpdateBackground());
    // A node without a spouse gets the Beide colour, 0,100,0, whichever person the request names.
    m_navigation.active = makeNode("Gemeinsam");
    EXPECT_EQ(paintedFor(SXT_WIFE), QColor(0, 100, 0));
}

TEST_F(BackgroundTest, OneColourForAllWhenSpousesShareTheBackground) {
    // Written before loadBackgroundColors, which reads it.
    cConfiguration::theInstance()->Write("Anzeige", "NoSpouseDlgBkg", 1);
    m_engine.loadBackgroundColors();
    m_navigation.active = m_wife;
    EXPECT_EQ(paintedFor(SXT_WIFE), QColor(0, 0, 0));
    // With this setting, the husband and both colours equal the single colour, black, so every
    // person paints black.
    const DialogSystem::PersonColors& colors = m_engine.getPersonColors();
    EXPECT_EQ(colors.husband, colors.single);
    EXPECT_EQ(colors.both, colors.single);
}

TEST_F(BackgroundTest, WithoutAnActiveNodeTheColourAndTheFlagStay) {
    m_engine.loadBackgroundColors();
    m_navigation.active = m_wife;
    const QColor before = paintedFor(SXT_WIFE);
    // With an empty active node, the update changes neither the colour nor the flag.
    m_navigation.active = cRef<cTDLNode>();
    EXPECT_EQ(paintedFor(SXT_HUSBAND), before);
    EXPECT_TRUE(m_engine.getUpdateBackground());
}

TEST_F(BackgroundTest, ReadOnlyDisablesTheDialogAreaAndPaintsWithoutTheFlag) {
    m_engine.loadBackgroundColors();
    m_navigation.active = m_wife;
    paintedFor(SXT_WIFE);
    // The dialog widget is a scroll area whose viewport read-only mode disables.
    auto* view = dynamic_cast<QAbstractScrollArea*>(m_engine.getDialogWindow()->getDialogWidget());
    ASSERT_NE(view, nullptr);
    m_engine.setReadOnlyModus(true);
    EXPECT_FALSE(view->viewport()->isEnabled());
    // Read-only mode also reports no default value as available to set.
    EXPECT_FALSE(m_engine.queryForSetDefaultValueAvaible());
    m_engine.getCurrentRequest().Sex = SXT_HUSBAND;
    // Even with the flag off, the update paints the husband's 0,0,100.
    m_engine.setUpdateBackground(false).updateDialogBackgroundColor();
    EXPECT_EQ(JVXColors::getDialogBackgroundColor(), QColor(0, 0, 100));
    m_engine.setReadOnlyModus(false);
    EXPECT_TRUE(view->viewport()->isEnabled());
    EXPECT_FALSE(m_engine.isReadOnlyModus());
}

// --- common beginning ----------------------------------------------------------------

TEST(DialogEngineTexts, TheCommonBeginningOfTwoTexts) {
    const struct {
        const char* a;
        const char* b;
        const char* common;
    } cases[] = {
        {"Anlage N", "Anlage KAP", "Anlage "}, {"Anlage N", "Anlage N", "Anlage N"}, {"", "Anlage", ""},
        {"Anlage", "", ""},                     {"Anlage", "Mantel", ""},           {"Anlage", "Anlage KAP", "Anlage"},
        {"anlage", "Anlage", ""},
    };
    // The result is the longest shared beginning: "Anlage " for "Anlage N" and "Anlage KAP", the
    // whole shorter text when one begins the other, and "" when either is empty or the first
    // letters differ, case included, as "anlage" and "Anlage" show.
    for (const auto& each : cases) EXPECT_EQ(DialogSystem::getCommonPart(each.a, each.b), each.common) << each.a << "|" << each.b;
}

}  // namespace
