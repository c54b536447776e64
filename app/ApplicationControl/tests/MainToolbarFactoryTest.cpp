// The main toolbar: which buttons the content's switches and nodes give it,
// the filing drop-down, how buttons and history follow their commands and
// the navigation, its looks per style, and the history popups.

#include "ContentFixture.h"
#include "TestCommands.h"
#include "ToolbarTestSupport.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/JVXToolBar.h"
#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "app/ApplicationControl/SearchBarWidget.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"
#include "app/Core/Configuration.h"
#include "app/options/OptionsConst.h"

#include <QMenu>
#include <QMenuBar>
#include <QSpacerItem>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <memory>
#include <string>
#include <vector>

using namespace toolbartest;
using menutest::entry;
using menutest::N;
using menutest::quoted;
using menutest::submenu;

namespace {

// Lists every switch the toolbar reads. load() writes each listed switch into AppModules as ~T,
// and a switch left out is simply absent.
const char* const kAllFeatures[] = {"VerlaufButtonsEnabled", "TaxBookSymbolEnabled", "RoterFadenEnabled",
                                    "InspectorEnabled", "RechtsdbEnabled"};

// The filing drop-down of the content: header "Versenden", three entries.
N filingMenu(std::vector<N> headerKeys = {N::string("Hint", quoted("Elektronisch versenden")),
                                          N::string("Icon", quoted("elster"))}) {
    // The header keys go to the submenu header, so callers can replace the default Hint and Icon,
    // as the shape test does with a false Visible.
    return submenu("Elster", "Versenden",
                   {entry("Senden", "Senden", "ElsterTransfer"), entry("Bescheid", "Bescheid", "ElsterGetBescheid"),
                    entry("Archiv", "Archiv", "ElsterOpenSteuerfallArchive")},
                   headerKeys);
}

// Builds a toolbar node with Caption and Hint first and any extra keys after them.
N captionAndHint(const std::string& name, const std::string& caption, const std::string& hint,
                 std::vector<N> more = {}) {
    std::vector<N> keys{N::string("Caption", quoted(caption)), N::string("Hint", quoted(hint))};
    keys.insert(keys.end(), more.begin(), more.end());
    return N::record(name, keys);
}

// The defaults give every feature switch and three toolbar nodes: the filing drop-down, the
// current-form button and the result button. appConfig and program entries are added to what
// load() always writes.
struct Content {
    std::vector<std::string> features{std::begin(kAllFeatures), std::end(kAllFeatures)};
    std::vector<N> toolbarNodes{filingMenu(), captionAndHint("AktuellesFormular", "Formular", "Das Formular"),
                                captionAndHint("Ergebnis", "Ergebnis", "Die Berechnung")};
    std::vector<N> appConfig;
    std::vector<N> program;
};

class MainToolbarTest : public menutest::ContentFixture {
protected:
    // Registers a test command for each command the toolbar binds and keeps them by name, so tests
    // can flip executable or state. The style setting starts at small symbols with titles below.
    MainToolbarTest() {
        for (const char* name : {"FileSave", "FilePrint", "ViewAnlage", "ViewFormular", "ViewTaxForm",
                                 "ShowTaxChecker", "ToggleTarbit", "ShowLexor", "ViewSteuerbuch", "ViewDatabase",
                                 "ElsterTransfer", "ElsterGetBescheid", "ElsterOpenSteuerfallArchive"})
            commands[name] = menutest::registerCommand(name);
        cConfiguration::theInstance()->Write(OptionsConst::iniSecToolbar, OptionsConst::iniValToolbarStil,
                                             OptionsConst::SymbolsSmall | OptionsConst::TitlesBottom);
    }
    ~MainToolbarTest() override {
        // The factory is destroyed first, while the commands it used are still registered.
        factory.reset();
        // The dialog toolbar, refreshed with this one, registers these.
        for (const char* name : {"NavMarkCurrentNodeReady", "NavMarkCurrentNodeNotReady", "NavUnMarkCurrentNode"})
            CommandRegistry::theInstance()->removeCommand(name);
    }

    // Writes the whole program tree: fixed AppConfig names, one true switch per feature, a main
    // menu with a Hilfe entry for ViewSteuerbuch, and the toolbar nodes under Menu, ToolBar,
    // SubMenu. The menu and toolbar structures are built before the toolbar actions, which are
    // made from them. The local factory may end here because the structures are looked up in the
    // registry.
    void load(const Content& content) {
        std::vector<N> modules;
        for (const std::string& feature : content.features) modules.push_back(N::boolean(feature, "~T"));
        std::vector<N> appConfig{N::record("FileNames", {N::string("FileName", quoted("Steuerfall"))}),
                                 N::record("Interview", {N::string("Name", quoted("Roter Faden"))}),
                                 N::record("TaxBook", {N::string("Name", quoted("Steuerhandbuch"))})};
        appConfig.insert(appConfig.end(), content.appConfig.begin(), content.appConfig.end());
        std::vector<N> program{
            N::record("AppConfig", appConfig), N::record("AppModules", modules),
            N::record("Menu",
                      {menutest::mainMenu({submenu("Hilfe", "Hilfe", {entry("Buch", "Buch", "ViewSteuerbuch")})}),
                       N::record("ToolBar", {N::record("SubMenu", content.toolbarNodes)})})};
        program.insert(program.end(), content.program.begin(), content.program.end());
        loadProgram(program);
        DmActionObjectFactory menus;
        menus.createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
        menus.createMenuStructure(DmActionObjectFactory::MENUTYPE_TOOLBAR, CMBASE_DMTOOLBAR.id, CMBASE_MRU.id);
        MainToolbarActionObjectFactory::theInstance()->createActionStructures();
    }

    MainToolbarFactoryUI& build(const Content& content = Content()) {
        load(content);
        // Resetting first destroys the old factory before the new one is constructed. A plain
        // assignment would construct the new one while the old one still exists.
        factory.reset();
        factory = std::make_unique<MainToolbarFactoryUI>();
        // setNavigation comes before buildToolbar, so the toolbar is built against this test's
        // topic tree.
        factory->setNavigation(topics.navigation.GetPtr());
        toolbar = factory->buildToolbar(&window, nullptr, 0);
        return *factory;
    }

    // The toolbar's entries in order: the texts of the command buttons,
    // "<history>" and "<search>" for the two boxes; hidden buttons left out.
    QStringList layout() const {
        QStringList entries;
        for (QAction* action : toolbar->actions()) {
            // Box entries are recognised by their widget, whatever their visibility. Both boxes
            // are compared by pointer, so any other widget action adds nothing to the list.
            if (auto* box = qobject_cast<QWidgetAction*>(action)) {
                QWidget* widget = toolbar->widgetForAction(box);
                if (widget == factory->historyBox()) entries << "<history>";
                if (widget == factory->searchBox()) entries << "<search>";
                continue;
            }
            // Only visible command buttons count, so a button hidden by a switch or by the link
            // type drops out of the list.
            if (action->isVisible()) entries << action->text();
        }
        return entries;
    }

    std::map<std::string, menutest::TestCommand*> commands;
    TopicTree topics{100};
    NavigationProvider provider{*topics.navigation};
    CommandWindow window;
    std::unique_ptr<MainToolbarFactoryUI> factory;
    // Set by build() and null until the first build.
    QToolBar* toolbar = nullptr;
};

// Expected texts with umlauts are written as UTF-8 literals and converted here.
QString utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TEST_F(MainToolbarTest, TheToolbarInTheWindowsTopArea) {
    build();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_NE(dynamic_cast<JVXToolBar*>(toolbar), nullptr);
    EXPECT_EQ(toolbar->objectName(), "Symbolleiste");
    EXPECT_EQ(toolbar->windowTitle(), "Symbolleiste");
    EXPECT_EQ(toolbar->whatsThis(), "MainToolBar");
    EXPECT_EQ(window.toolBarArea(toolbar), Qt::TopToolBarArea);
    EXPECT_EQ(factory->getToolbar(), toolbar);
    // The message is only built when the check fails, which means the list has an element, so
    // reading the first one is then valid.
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
}

struct FeatureCase {
    std::vector<std::string> features;
    bool lawDatabaseExecutable;
    QStringList expected;
};

// Each case rebuilds the toolbar from fresh content with just the listed switches. "Sichern"
// through "Ergebnis" come with every case; the other buttons follow their switches.
TEST_F(MainToolbarTest, TheButtonsFollowTheFeatureSwitches) {
    const QStringList all{"<history>", "Sichern",  "Drucken",     "Versenden", "Anlage",
                          "Formular",  "Ergebnis", utf8("Prüfer"), "Roter Faden", "Zirkon", "Recht"};
    const FeatureCase cases[] = {
        {{std::begin(kAllFeatures), std::end(kAllFeatures)}, true, all},
        {{}, true, {"Sichern", "Drucken", "Versenden", "Anlage", "Formular", "Ergebnis"}},
        {{"VerlaufButtonsEnabled"}, true, {"<history>", "Sichern", "Drucken", "Versenden", "Anlage", "Formular", "Ergebnis"}},
        {{"InspectorEnabled", "RoterFadenEnabled"}, true,
         {"Sichern", "Drucken", "Versenden", "Anlage", "Formular", "Ergebnis", utf8("Prüfer"), "Roter Faden"}},
        {{"TaxBookSymbolEnabled", "RechtsdbEnabled"}, true,
         {"Sichern", "Drucken", "Versenden", "Anlage", "Formular", "Ergebnis", "Zirkon", "Recht"}},
        // The law database only with an executable command behind it.
        {{"RechtsdbEnabled"}, false, {"Sichern", "Drucken", "Versenden", "Anlage", "Formular", "Ergebnis"}},
    };
    for (const FeatureCase& test : cases) {
        // This is set before build, because the law-database button is only placed when its
        // command can execute.
        commands["ViewDatabase"]->executable = test.lawDatabaseExecutable;
        Content content;
        content.features = test.features;
        build(content);
        EXPECT_EQ(layout(), test.expected) << test.features.size() << " switches";
        // Every case that has the history switch lists it first, so checking the first switch
        // stands for having it. The history box exists exactly then.
        EXPECT_EQ(factory->historyBox() != nullptr, !test.features.empty() && test.features[0] == "VerlaufButtonsEnabled");
    }
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
}

// Each button's tip, icon set and id come from the content and the tag replacement. Its id must
// equal the registry's id for its command, and a trigger reports exactly that id to the window.
TEST_F(MainToolbarTest, ButtonTextsIconsAndIdsAfterTheirTagsAreReplaced) {
    build();
    const struct {
        ToolbarAction* action;
        const char* toolTip;
        const char* icon;
        const char* command;
    } buttons[] = {
        {factory->saveAction(), "Steuerfall speichern", "sichern", "FileSave"},
        {factory->printAction(), "Druckauswahl", "drucken", "FilePrint"},
        {factory->attachmentAction(), "Aktuelle Anlage", "anlage", "ViewAnlage"},
        {factory->formAction(), "Das Formular", "formular", "ViewFormular"},
        {factory->resultAction(), "Die Berechnung", "ergebnis", "ViewTaxForm"},
        {factory->taxCheckerAction(), "Steuerprüfer starten", "pruefer", "ShowTaxChecker"},
        {factory->tourAction(), "Roter Faden ein-/ausblenden", "faden", "ToggleTarbit"},
        {factory->referenceWorkAction(), "Lexor starten", "lexor_CD", "ShowLexor"},
        {factory->taxHandbookAction(), "Steuerhandbuch", "zirkon", "ViewSteuerbuch"},
        {factory->lawDatabaseAction(), "Rechtsdatenbank starten", "rechts-db", "ViewDatabase"},
    };
    for (const auto& button : buttons) {
        ASSERT_NE(button.action, nullptr) << button.command;
        EXPECT_EQ(button.action->toolTip(), utf8(button.toolTip)) << button.command;
        EXPECT_EQ(button.action->getIconSetName(), button.icon) << button.command;
        EXPECT_EQ(button.action->getId(), ActionStructureRegistry::theInstance()->getIDofCommand(button.command));
        // Cleared for each button so that each trigger's id is checked on its own.
        window.ids.clear();
        button.action->trigger();
        EXPECT_EQ(window.ids, std::vector<int>{button.action->getId()}) << button.command;
    }
    EXPECT_TRUE(factory->taxCheckerAction()->isCheckable());
    EXPECT_TRUE(factory->tourAction()->isCheckable());
    EXPECT_FALSE(factory->saveAction()->isCheckable());
}

// With this content the reference-work tip names the book from HelpSystem, Vexaro, BuchName and
// uses the icon set "lexor_recht_CD". The checker's tip comes from the Inspector record's
// ToolbarToolTip.
TEST_F(MainToolbarTest, TheContentNamesTheReferenceWorkAndTheTaxCheckersTip) {
    Content content;
    content.features.push_back("NebenkButtonEnabled");
    content.appConfig.push_back(N::record("Inspector", {N::string("ToolbarToolTip", quoted(w1252("Prüfen lassen")))}));
    content.program.push_back(
        N::record("HelpSystem", {N::record("Vexaro", {N::string("BuchName", quoted("Das Lexikon"))})}));
    build(content);
    EXPECT_EQ(factory->referenceWorkAction()->toolTip(), "Das Lexikon starten");
    EXPECT_EQ(factory->referenceWorkAction()->getIconSetName(), "lexor_recht_CD");
    EXPECT_EQ(factory->taxCheckerAction()->toolTip(), utf8("Prüfen lassen"));

    // A tip that is no text and an empty book name keep the defaults.
    content = Content();
    // The content is reset, so the extra switch and keys from the first build are gone before the
    // odd values are tried.
    content.appConfig.push_back(N::record("Inspector", {N::integer("ToolbarToolTip", "7")}));
    content.program.push_back(N::record("HelpSystem", {N::record("Vexaro", {N::string("BuchName", quoted(""))})}));
    build(content);
    EXPECT_EQ(factory->referenceWorkAction()->toolTip(), "Lexor starten");
    EXPECT_EQ(factory->taxCheckerAction()->toolTip(), utf8("Steuerprüfer starten"));
}

TEST_F(MainToolbarTest, TheFilingDropDownFromTheContent) {
    build();
    // The filing button is made from the "Elster" submenu. The header caption becomes its text,
    // the Hint its tip and the Icon its icon set. Its id is that of the first entry's command, and
    // the entries become its menu.
    ToolbarAction* filing = factory->filingAction();
    ASSERT_NE(filing, nullptr);
    EXPECT_EQ(filing->text(), "Versenden");
    EXPECT_EQ(filing->toolTip(), "Elektronisch versenden");
    EXPECT_EQ(filing->getIconSetName(), "elster");
    EXPECT_EQ(filing->getId(), ActionStructureRegistry::theInstance()->getIDofCommand("ElsterTransfer"));
    EXPECT_EQ(filing->whatsThis(), "ToolbarElster");
    ASSERT_NE(filing->menu(), nullptr);
    EXPECT_EQ(filing->menu()->objectName(), "PopupElster");
    QStringList entries;
    for (const QAction* action : filing->menu()->actions()) entries << action->text();
    EXPECT_EQ(entries, QStringList({"Senden", "Bescheid", "Archiv"}));

    // The toolbar's widget for this action is a tool button that opens the menu at once when
    // pressed.
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(filing));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), "ToolbarElsterButton");
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button->whatsThis(), "ToolbarElster");

    // Its state follows the command it stands for.
    commands["ElsterTransfer"]->executable = false;
    // updateToolButtons pulls the command states into the buttons, so the button is disabled once
    // its command cannot execute.
    factory->updateToolButtons();
    EXPECT_FALSE(filing->isEnabled());
}

// No shape gives a usable filing submenu, so no filing button is made. The expected layout also
// lacks "Formular", because no AktuellesFormular node is given.
TEST_F(MainToolbarTest, AFilingStructureOfAnotherShapeGivesNoFilingButton) {
    const std::vector<N> shapes[] = {
        // A hidden header.
        {filingMenu({N::boolean("Visible", "~F")})},
        // A header without entries.
        {submenu("Elster", "Versenden", {})},
        // A plain entry where the submenu belongs.
        {entry("Elster", "Versenden", "ElsterTransfer")},
        // None at all.
        {},
    };
    for (const std::vector<N>& shape : shapes) {
        Content content;
        content.toolbarNodes = shape;
        // Ergebnis is added to each shape, so the toolbar always has one content node besides the
        // shape under test.
        content.toolbarNodes.push_back(captionAndHint("Ergebnis", "Ergebnis", "Die Berechnung"));
        build(content);
        EXPECT_EQ(factory->filingAction(), nullptr);
        EXPECT_EQ(layout(), QStringList({"<history>", "Sichern", "Drucken", "Anlage", "Ergebnis", utf8("Prüfer"),
                                         "Roter Faden", "Zirkon", "Recht"}));
    }
}

// The current-form button needs its node. A false Visible switch hides it, while a Visible that is
// not a switch leaves it shown, as if the key were missing.
TEST_F(MainToolbarTest, TheCurrentFormButtonAsTheContentShowsIt) {
    const struct {
        std::vector<N> formNode;
        bool shown;
    } cases[] = {
        {{}, false},
        {{captionAndHint("AktuellesFormular", "Formular", "Das Formular")}, true},
        {{captionAndHint("AktuellesFormular", "Formular", "Das Formular", {N::boolean("Visible", "~T")})}, true},
        {{captionAndHint("AktuellesFormular", "Formular", "Das Formular", {N::boolean("Visible", "~F")})}, false},
        // A "Visible" that cannot be read as a switch.
        {{captionAndHint("AktuellesFormular", "Formular", "Das Formular", {N::string("Visible", quoted("ja"))})}, true},
    };
    for (const auto& test : cases) {
        Content content;
        content.toolbarNodes = test.formNode;
        build(content);
        EXPECT_EQ(factory->isButtonVisible("AktuellesFormular"), test.shown);
        EXPECT_EQ(factory->formAction() != nullptr, test.shown);
        EXPECT_EQ(layout().contains("Formular"), test.shown);
    }
}

// After updateToolButtons each button mirrors its command. An unexecutable FileSave disables Save
// and leaves the window unmodified. A state of 0 checks the checker button, and the result button
// follows ViewTaxForm.
TEST_F(MainToolbarTest, ButtonsFollowTheirCommandsAndTheSaveButtonMarksTheWindow) {
    build();
    commands["FileSave"]->executable = false;
    commands["ShowTaxChecker"]->state = 0;
    commands["ViewTaxForm"]->executable = false;
    factory->updateToolButtons();
    EXPECT_FALSE(factory->saveAction()->isEnabled());
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(factory->taxCheckerAction()->isChecked());
    EXPECT_FALSE(factory->resultAction()->isEnabled());
    EXPECT_TRUE(factory->printAction()->isEnabled());

    // A change of the command's state reaches the toolbar by itself.
    commands["FileSave"]->executable = true;
    // notifyStateChanged alone, without updateToolButtons, enables Save again. An enabled Save
    // marks the window as modified.
    commands["FileSave"]->notifyStateChanged();
    EXPECT_TRUE(factory->saveAction()->isEnabled());
    EXPECT_TRUE(window.isWindowModified());
}

// With no history all three buttons are disabled. After two visits, back names the previous topic.
// One step back leaves nothing further back, and forward names the topic just left.
TEST_F(MainToolbarTest, TheHistoryButtonsFollowTheNavigation) {
    build();
    EXPECT_FALSE(factory->backAction()->isEnabled());
    EXPECT_FALSE(factory->forwardAction()->isEnabled());
    EXPECT_FALSE(factory->historyAction()->isEnabled()) << "nothing to list either";
    EXPECT_EQ(factory->historyButton()->menu(), factory->historyPopup());
    EXPECT_EQ(factory->historyButton()->whatsThis(), "ToolbarHistoryVerlauf");
    EXPECT_EQ(factory->backAction()->whatsThis(), "ToolbarHistoryBack");
    EXPECT_EQ(factory->forwardAction()->whatsThis(), "ToolbarHistoryNext");

    TopicNode* first = topics.add("Kinder");
    TopicNode* second = topics.add("Kapital & Zinsen");
    ASSERT_TRUE(topics.go(first));
    ASSERT_TRUE(topics.go(second));
    EXPECT_TRUE(factory->backAction()->isEnabled());
    EXPECT_EQ(factory->backAction()->toolTip(), utf8("History zurück: Kinder"));
    EXPECT_FALSE(factory->forwardAction()->isEnabled());
    EXPECT_TRUE(factory->historyAction()->isEnabled());

    ASSERT_TRUE(topics.navigation->HistoryGoBack(1));
    EXPECT_FALSE(factory->backAction()->isEnabled());
    EXPECT_EQ(factory->forwardAction()->toolTip(), "History vor: Kapital & Zinsen");

    window.ids.clear();
    // Back and forward each report a single step to the window, as their base id plus 1.
    factory->backAction()->trigger();
    factory->forwardAction()->trigger();
    EXPECT_EQ(window.ids, (std::vector<int>{CMBASE_TOOLBAR_HISTORY_BACK.id + 1, CMBASE_TOOLBAR_HISTORY_FORW.id + 1}));
}

// Link type 2 shows the reference work instead of the tax handbook; types 0 and 1 show the
// handbook. Without the TaxBookSymbolEnabled switch neither shows, and the handbook action may
// then be missing, so it is checked for null before use.
TEST_F(MainToolbarTest, TheReferenceWorkOrTheTaxHandbookByTheLinkType) {
    const struct {
        int linkType;
        bool taxHandbookEnabled;
        bool referenceWork;
        bool taxHandbook;
    } cases[] = {{2, true, true, false}, {0, true, false, true}, {1, true, false, true}, {0, false, false, false}};
    for (const auto& test : cases) {
        cConfiguration::theInstance()->Write(OptionsConst::iniSecHilfe, OptionsConst::iniValHilfeLinkTyp, test.linkType);
        Content content;
        if (!test.taxHandbookEnabled) content.features = {"VerlaufButtonsEnabled"};
        build(content);
        EXPECT_EQ(factory->referenceWorkAction()->isVisible(), test.referenceWork) << test.linkType;
        EXPECT_EQ(factory->taxHandbookAction() && factory->taxHandbookAction()->isVisible(), test.taxHandbook);
    }
    // A change of the setting switches at once.
    cConfiguration::theInstance()->Write(OptionsConst::iniSecHilfe, OptionsConst::iniValHilfeLinkTyp, 2);
    // After a build with type 2, writing type 0 swaps the two buttons without a rebuild.
    build();
    cConfiguration::theInstance()->Write(OptionsConst::iniSecHilfe, OptionsConst::iniValHilfeLinkTyp, 0);
    EXPECT_FALSE(factory->referenceWorkAction()->isVisible());
    EXPECT_TRUE(factory->taxHandbookAction()->isVisible());
}

// The search field is first placed in the menu bar's corner. Building the toolbar moves it out of
// the corner into the toolbar's search box, last in line, at the height of the back button.
TEST_F(MainToolbarTest, TheHistoryGroupAndSearchFieldFollowTheButtonStyle) {
    load(Content());
    QTMenuFactoryUI& menus = *QTMenuFactoryUI::theInstance();
    // The search field comes with the menu bar.
    ASSERT_TRUE(menus.createUI(&window, "MainMenu", CMBASE_MENU.id, true));
    QMenuBar* bar = menus.getMenuBar();
    auto* searchBar = new SearchBarWidget(bar);
    bar->setCornerWidget(searchBar, Qt::TopRightCorner);
    build();
    EXPECT_EQ(bar->cornerWidget(Qt::TopRightCorner), nullptr);
    ASSERT_NE(factory->searchBox(), nullptr);
    EXPECT_EQ(searchBar->parentWidget(), factory->searchBox());
    EXPECT_EQ(layout().constLast(), "<search>");
    EXPECT_EQ(searchBar->height(), factory->backButton()->sizeHint().height());

    const struct {
        Qt::ToolButtonStyle style;
        bool lower;
        bool side;
        QSize spacer;
        const char* back;
        bool searchLabel;
    } looks[] = {
        {Qt::ToolButtonIconOnly, false, false, {50, 0}, "", false},
        {Qt::ToolButtonTextOnly, false, false, {100, 0}, "Zurück", false},
        {Qt::ToolButtonTextBesideIcon, false, true, {100, 0}, "", true},
        {Qt::ToolButtonTextUnderIcon, true, false, {50, 4}, "", true},
    };
    // Looks per style: the history label shows below the icons with text under icons, and beside
    // them with text beside icons. The spacer is 50 or 100 wide and only 4 high under icons. Back
    // and forward show "Zurück" and "Vor" only as text-only buttons, the history button's minimum
    // width is then 60 and otherwise 15, and the search label shows whenever text goes with icons.
    for (const auto& look : looks) {
        factory->styleChanged(look.style);
        EXPECT_EQ(!factory->lowerHistoryLabel()->isHidden(), look.lower) << look.style;
        EXPECT_EQ(!factory->sideHistoryLabel()->isHidden(), look.side) << look.style;
        EXPECT_EQ(factory->historySpacer()->sizeHint(), look.spacer) << look.style;
        EXPECT_EQ(factory->backAction()->text(), utf8(look.back)) << look.style;
        EXPECT_EQ(factory->forwardAction()->text(), look.style == Qt::ToolButtonTextOnly ? "Vor" : "");
        EXPECT_EQ(factory->historyButton()->minimumWidth(), look.style == Qt::ToolButtonTextOnly ? 60 : 15);
        EXPECT_EQ(!factory->searchLabel()->isHidden(), look.searchLabel) << look.style;
    }
}

// Big symbols give 34×34 history icons. Writing the small setting restyles the built toolbar to
// 26×26 with text under icons, without a rebuild.
TEST_F(MainToolbarTest, ButtonSizesFromTheSymbolSize) {
    cConfiguration::theInstance()->Write(OptionsConst::iniSecToolbar, OptionsConst::iniValToolbarStil,
                                         OptionsConst::SymbolsBig | OptionsConst::TitlesBottom);
    build();
    EXPECT_EQ(factory->backButton()->iconSize(), QSize(34, 34));
    cConfiguration::theInstance()->Write(OptionsConst::iniSecToolbar, OptionsConst::iniValToolbarStil,
                                         OptionsConst::SymbolsSmall | OptionsConst::TitlesBottom);
    EXPECT_EQ(factory->backButton()->iconSize(), QSize(26, 26)) << "the style setting restyles the toolbar";
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // Showing the window gives the buttons real geometry before updateToolbar lays them out. Plain
    // buttons get the normalized width but at least 93, the filing button 12 more for its menu,
    // and the back button keeps its own size.
    window.show();
    factory->updateToolbar();
    const int width = std::max(factory->getNormalizedButtonWidth(), 93);
    auto widthOf = [this](QAction* action) { return toolbar->widgetForAction(action)->width(); };
    EXPECT_EQ(widthOf(factory->saveAction()), width);
    EXPECT_EQ(widthOf(factory->filingAction()), width + 12) << "with its menu";
    EXPECT_NE(factory->backButton()->width(), width) << "the history buttons keep their size";
}

// --- the history popups -----------------------------------------------------------

class MainToolbarHistoryTest : public MainToolbarTest {
protected:
    // Visits `count` new topics, then steps back `back` of them.
    void walk(int count, int back) {
        // Topics are numbered from 0 and each one is visited. After count visits the current topic
        // is "Thema count−1", and back steps move towards "Thema 0".
        for (int number = 0; number < count; ++number) {
            TopicNode* node = topics.add("Thema " + std::to_string(number));
            ASSERT_TRUE(topics.go(node));
        }
        if (back > 0) {
            ASSERT_TRUE(topics.navigation->HistoryGoBack(static_cast<unsigned>(back)));
        }
    }
    void setHistorySize(int size) {
        cConfiguration::theInstance()->Write(OptionsConst::iniSecNavigation, OptionsConst::iniValHistoryMaxSize, size);
    }
    // The ids of the popup's entries, the current topic as 0.
    std::vector<int> ids() const {
        std::vector<int> result;
        // Reads positions until idAt answers a negative id, which it does past the end. The
        // current topic's entry has id 0, so it is kept.
        for (int index = 0; IdMenu::idAt(factory->historyPopup(), index).id >= 0; ++index)
            result.push_back(IdMenu::idAt(factory->historyPopup(), index).id);
        return result;
    }
    static std::vector<int> range(int base, int from, int to) {
        std::vector<int> result;
        // Counts inclusively, up or down, from `from` to `to`. For example, range(b, 3, 1) gives
        // b+3, b+2, b+1.
        for (int k = from; from <= to ? k <= to : k >= to; from <= to ? ++k : --k) result.push_back(base + k);
        return result;
    }
    // Forward entries come first, farthest at the top, then the current topic as 0, then the back
    // entries nearest first.
    static std::vector<int> join(std::vector<int> forward, std::vector<int> back) {
        forward.push_back(0);
        forward.insert(forward.end(), back.begin(), back.end());
        return forward;
    }
};

// After 34 visits and 30 steps back the current topic is Thema 3, with 3 topics behind it and 30
// ahead. The expectation shows 20 places beside the current one: back uses only 3, so forward gets
// the other 17. They run from Thema 20 at index 0 down to Thema 4 at index 16, and Thema 2 follows
// the current one.
TEST_F(MainToolbarHistoryTest, EachSideGivesTheOtherWhatItDoesNotUse) {
    build();
    walk(34, 30);
    factory->buildHistoryPopup();
    const int forward = CMBASE_TOOLBAR_HISTORY_FORW.id;
    const int back = CMBASE_TOOLBAR_HISTORY_BACK.id;
    EXPECT_EQ(ids(), join(range(forward, 17, 1), range(back, 1, 3)));

    // The current topic in bold with its arrow; the others by their
    // distance, nearest next to it.
    const QList<QAction*> entries = factory->historyPopup()->actions();
    EXPECT_EQ(entries.at(17)->text(), "Thema 3");
    EXPECT_TRUE(entries.at(17)->font().bold());
    EXPECT_EQ(entries.at(16)->text(), "Thema 4");
    EXPECT_EQ(entries.at(0)->text(), "Thema 20");
    EXPECT_EQ(entries.at(18)->text(), "Thema 2");
}

// With 29 topics behind and 30 ahead, both sides can fill, so each gets only its own share. The
// setting is read at each build and bounded to 2 to 24 per side: 0 gives 2, and 40 gives 24.
TEST_F(MainToolbarHistoryTest, TheSettingBoundsBothSides) {
    const int forward = CMBASE_TOOLBAR_HISTORY_FORW.id;
    const int back = CMBASE_TOOLBAR_HISTORY_BACK.id;
    const struct {
        int setting;
        int perSide;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {10, 10}, {24, 24}, {25, 24}, {40, 24}};
    build();
    walk(60, 30);
    for (const auto& test : cases) {
        setHistorySize(test.setting);
        factory->buildHistoryPopup();
        EXPECT_EQ(ids(), join(range(forward, test.perSide, 1), range(back, 1, test.perSide))) << test.setting;
    }
}

// After 61 visits and 60 steps back the current topic is Thema 0, with nothing behind it. With the
// setting 40 each side gets 24, and the unused 24 go forward, so 48 forward entries plus the
// current one make 49. The entry at index i then steps 48 − i forward and is never read as a back
// step.
TEST_F(MainToolbarHistoryTest, EveryEntryOfALongHistoryStepsTheRightWay) {
    // Before the bound, forward entry 50 ran as "back 0", and later forward
    // entries stepped backwards.
    setHistorySize(40);
    build();
    walk(61, 60);
    factory->buildHistoryPopup();
    const std::vector<int> entries = ids();
    ASSERT_EQ(entries.size(), 49u);
    for (size_t index = 0; index < entries.size(); ++index) {
        const int id = entries[index];
        if (id == 0) continue;
        const int back = factory->getHistoryBackIndex(id);
        const int forward = factory->getHistoryForwardIndex(id);
        if (index < 48) {
            EXPECT_EQ(back, -1) << id;
            EXPECT_EQ(forward, 48 - static_cast<int>(index)) << id;
        }
    }
}

// After 5 visits and 2 steps back the popup holds forward 2, forward 1, the current topic, back 1
// and back 2. Picking the first and last entries sends two steps each way.
TEST_F(MainToolbarHistoryTest, PickingAnEntryStepsThroughTheMainWindow) {
    build();
    walk(5, 2);
    factory->buildHistoryPopup();
    const QList<QAction*> entries = factory->historyPopup()->actions();
    ASSERT_EQ(entries.size(), 5);
    window.ids.clear();
    entries.at(0)->trigger();
    entries.at(2)->trigger();
    entries.at(4)->trigger();
    EXPECT_EQ(window.ids, (std::vector<int>{CMBASE_TOOLBAR_HISTORY_FORW.id + 2, CMBASE_TOOLBAR_HISTORY_BACK.id + 2}))
        << "the current topic runs nothing";
}

// Emitting aboutToShow rebuilds the popup, as opening it would. The current topic comes first
// because nothing lies ahead. Its ampersand is doubled so it is shown as text rather than taken as
// a shortcut marker.
TEST_F(MainToolbarHistoryTest, AnEmptyHistoryAndAnAmpersand) {
    build();
    factory->buildHistoryPopup();
    EXPECT_TRUE(factory->historyPopup()->actions().isEmpty());

    walk(1, 0);
    ASSERT_TRUE(topics.go(topics.add("Kapital & Zinsen")));
    emit factory->historyPopup()->aboutToShow();
    ASSERT_EQ(factory->historyPopup()->actions().size(), 2);
    EXPECT_EQ(factory->historyPopup()->actions().at(0)->text(), "Kapital && Zinsen");
}

// Back ids count steps from the back base up to 50. Forward ids count from the forward base, which
// these cases place 50 below the back base, so back − 1 is 49 forward steps and forward itself is
// 0. Ids outside both ranges answer -1 for both.
TEST_F(MainToolbarHistoryTest, TheStepCountOfAnId) {
    build();
    const int back = CMBASE_TOOLBAR_HISTORY_BACK.id;
    const int forward = CMBASE_TOOLBAR_HISTORY_FORW.id;
    const struct {
        int id;
        int backSteps;
        int forwardSteps;
    } cases[] = {{back + 1, 1, -1},  {back + 50, 50, -1}, {back + 51, -1, -1},
                 {back - 1, -1, 49}, {forward, -1, 0},    {forward + 1, -1, 1},
                 {forward - 1, -1, -1}};
    for (const auto& test : cases) {
        EXPECT_EQ(factory->getHistoryBackIndex(test.id), test.backSteps) << test.id;
        EXPECT_EQ(factory->getHistoryForwardIndex(test.id), test.forwardSteps) << test.id;
    }
}

// After 6 visits and 2 steps back, Thema 3 is current. The back popup lists 3 entries and the
// forward popup 2, each nearest first. The back popup is the back action's menu, and rebuilding
// refills that same menu. Resetting the factory deletes both popups, which the QPointers show by
// turning null.
TEST_F(MainToolbarHistoryTest, OneSidedPopupsAreMadeOnceKeptAndDeletedWithTheFactory) {
    build();
    walk(6, 2);
    factory->buildHistoryBackPopup();
    factory->buildHistoryForwardPopup();
    QPointer<QMenu> back = factory->backPopup();
    QPointer<QMenu> forward = factory->forwardPopup();
    ASSERT_FALSE(back.isNull());
    ASSERT_FALSE(forward.isNull());
    EXPECT_EQ(factory->backAction()->menu(), back.data());
    auto entryIds = [](QMenu* menu) {
        std::vector<int> result;
        for (QAction* action : menu->actions()) result.push_back(action->data().value<QActionParameter>().id);
        return result;
    };
    const int base = CMBASE_TOOLBAR_HISTORY_BACK.id;
    EXPECT_EQ(entryIds(back), (std::vector<int>{base + 1, base + 2, base + 3}));
    EXPECT_EQ(entryIds(forward), (std::vector<int>{CMBASE_TOOLBAR_HISTORY_FORW.id + 1, CMBASE_TOOLBAR_HISTORY_FORW.id + 2}));

    ASSERT_TRUE(topics.navigation->HistoryGoBack(1));
    factory->buildHistoryBackPopup();
    EXPECT_EQ(factory->backPopup(), back.data()) << "refilled, not made again";
    EXPECT_EQ(back->actions().size(), 2);

    factory.reset();
    EXPECT_TRUE(back.isNull());
    EXPECT_TRUE(forward.isNull());
}

// Undo and redo entries up to base + 9 are handled directly and, with no file open, do nothing.
// From base + 10 on, each pick runs the UndoDlg or RedoDlg command once.
TEST_F(MainToolbarTest, UndoEntriesBeyondTenOpenTheListWindows) {
    build();
    menutest::TestCommand* undoList = menutest::registerCommand("UndoDlg");
    menutest::TestCommand* redoList = menutest::registerCommand("RedoDlg");
    // Without an open file there is nothing to undo directly.
    factory->evUndoCommand(POPUP_UNDO_BASE.id);
    factory->evUndoCommand(POPUP_UNDO_BASE.id + 9);
    factory->evRedoCommand(POPUP_REDO_BASE.id + 9);
    EXPECT_EQ(undoList->runs + redoList->runs, 0);
    factory->evUndoCommand(POPUP_UNDO_BASE.id + 10);
    factory->evRedoCommand(POPUP_REDO_BASE.id + 10);
    EXPECT_EQ(undoList->runs, 1);
    EXPECT_EQ(redoList->runs, 1);
}

// The first window and its toolbar are destroyed at the end of the block. Afterwards the factory
// reports no toolbar, and its updates, command notifications and navigation changes must not reach
// the deleted toolbar.
TEST_F(MainToolbarTest, AToolbarDeletedWithItsWindowIsNotReachedAgain) {
    {
        CommandWindow other;
        load(Content());
        factory = std::make_unique<MainToolbarFactoryUI>();
        factory->setNavigation(topics.navigation.GetPtr());
        factory->buildToolbar(&other, nullptr, 0);
    }
    EXPECT_EQ(factory->getToolbar(), nullptr);
    factory->updateToolButtons();
    factory->refreshAll();
    commands["FileSave"]->notifyStateChanged();
    ASSERT_TRUE(topics.go(topics.add("Kinder")));
    // A new window gets a toolbar of its own.
    EXPECT_NE(factory->buildToolbar(&window, nullptr, 0), nullptr);
    EXPECT_NE(factory->saveAction(), nullptr);
}
