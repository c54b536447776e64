/*
 * Tests SystemFunctions, a facade that forwards navigation, dialog and help calls to provider
 * interfaces set at run time, and also DocumentInfo. Without a provider, each call returns a
 * neutral answer such as false, null, -1, 0, an empty text or read-only true, and actions return
 * without effect. The recording providers log each forwarded call, so tests can check which
 * provider received which call and that its answer comes back unchanged. Navigation observers and
 * validations registered before a navigation provider exists are queued and handed over once, when
 * one is set. Help calls are split between the main help, the group help, the guide and the topic
 * help viewers.
 */
#include "app/Core/SystemFunctions.h"

#include "app/Core/DocumentInfo.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The facade only stores, compares and hands on these objects; the tests
// stand in distinct addresses for them.
template <class T>
T* opaque(int index) {
    // Each index yields a different address in one static buffer, so the same index always
    // compares equal and different indexes compare unequal. Indexes must stay below 16.
    static char storage[16];
    return reinterpret_cast<T*>(&storage[index]);
}

// The one HelpTopic the recording help viewer recognises by its address; any other topic is logged
// as "(other)".
const HelpTopic& topic() { return *opaque<const HelpTopic>(0); }

using Calls = std::vector<std::string>;

// Logs each forwarded call and returns "answer" from the goto calls. Observers are kept in a set
// and validations in order, so the hand-over can be checked.
class RecordingNavigation : public NavigationInterface {
public:
    cRef<cTDLNode> queryDialog(cDlgParam, cRef<cTDLNode>) override {
        note("queryDialog(param)");
        return {};
    }
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation&) override {
        note("queryDialog(target)");
        return {};
    }
    cRef<cTDLNode> queryDialog(std::string target) override {
        note("queryDialog(" + target + ")");
        return {};
    }
    bool gotoDialog(cDlgParam param, cRef<cTDLNode>) override {
        // The sender text is logged so a test can tell which cDlgParam arrived.
        note("gotoDialog(" + param.Sender + ")");
        return answer;
    }
    bool gotoDialog(const GotoNavigation::GotoRepresentation&, bool) override {
        note("gotoDialog(target)");
        return answer;
    }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation&, bool) override {
        note("gotoDialogAsync(target)");
        return answer;
    }
    bool gotoDialog(std::string target, bool) override {
        note("gotoDialog(" + target + ")");
        return answer;
    }
    bool gotoDialog(cRef<cTDLNode>, bool) override {
        note("gotoDialog(node)");
        return answer;
    }
    // Being a set, it holds one entry per observer however often that observer arrives.
    void registerNavigationObserver(cNavigationObserver* observer) override { observers.insert(observer); }
    void unregisterNavigationObserver(cNavigationObserver* observer) override { observers.erase(observer); }
    void registerNavValidationObserver(cNavigationValidation* validation, bool flag) override {
        // A vector of pairs keeps both duplicates and order visible.
        validations.emplace_back(validation, flag);
    }
    void unregisterNavValidationObserver(cNavigationValidation*) override { note("unregisterValidation"); }
    cRef<cTDLNode> getActiveNode() override {
        note("getActiveNode");
        return {};
    }

    bool answer = true;
    Calls calls;
    std::set<cNavigationObserver*> observers;
    std::vector<std::pair<cNavigationValidation*, bool>> validations;

private:
    void note(const std::string& call) { calls.push_back(call); }
};

// Answers with fixed values: not read-only, UI controls looked up by tab id as opaque addresses,
// and a current form built from ESt1A.frw, record 3 and SXT_WIFE.
class RecordingDialogs : public DialogInterface {
public:
    void showDialog(cTDLNode*, bool force) override { calls.push_back(force ? "showDialog(force)" : "showDialog"); }
    void setFocusOnControl(const GotoNavigation::DestinationControl&) override { calls.push_back("focus(control)"); }
    void setFocusOnControl(int tabId) override { calls.push_back("focus(" + std::to_string(tabId) + ")"); }
    UI_Control* getCurrentUIControl() const override { return opaque<UI_Control>(1); }
    UI_Control* getUIControl(int tabId) const override { return opaque<UI_Control>(tabId); }
    bool canCloseDialog(unsigned int, const GotoNavigation::GotoRepresentation&) override { return true; }
    bool isReadOnlyModus() const override { return false; }
    bool getAktuellesFormular(DocumentInfo& info) override {
        // DocumentInfo strips ".frw" and maps SXT_WIFE to person 1; the facade test reads both
        // back.
        info = DocumentInfo("ESt1A.frw", 3, SXT_WIFE);
        return true;
    }
    bool getAktuelleAnlage(DocumentInfo&) override { return false; }
    void setFocusToFirstControl() override { calls.push_back("focusFirst"); }
    // Returns the length of the search text, so "Zins" gives 4 and proves that the text reached
    // the provider.
    int searchInDialog(cTDLNode*, const std::string& text) override { return static_cast<int>(text.size()); }
    bool searchInControls(ADL_Control*, const std::string&) override { return true; }
    void searchHelpInDialog(cTDLNode*, cRef<SearchParameter>, const SearchStrategyHelpContent*) override {}
    void searchHelpInControls(cTDLNode*, ADL_Control*, cRef<SearchParameter>,
                              const SearchStrategyHelpContent*) override {}
    void searchValidations(cTDLNode*) override { calls.push_back("searchValidations"); }
    void clearSearchedDialogs() override { calls.push_back("clearSearched"); }
    int searchValidationsInControls(ADL_Control**, NodeTable*, int, cTDLNode*, ADL_DialogControl*) override { return 1; }
    bool searchValidationsInControl(ADL_Control*, NodeTable*, int, cTDLNode*, ADL_DialogControl*) override { return true; }
    void markHintsAndWarningsAsRead() override { calls.push_back("read"); }
    void markHintsAndWarningsAsUnRead() override {}
    void searchDialogErrors(cTDLNode*) override {}
    void searchDialogDependencies(cTDLNode*) override {}
    void executeValidationGoto() override {}

    Calls calls;
};

// Every call is logged with the viewer's name, so each viewer's own log shows which one the facade
// chose.
class RecordingHelp : public HelpInterface {
public:
    explicit RecordingHelp(const std::string& name) : m_name(name) {}

    void showTopic(const HelpTopic& shown, bool reload, bool activateTab) override {
        // Logs whether topic() arrived and which flags were set. For example, reload true and
        // activateTab false gives "showTopic reload".
        note(std::string("showTopic") + (&shown == &topic() ? "" : "(other)") + (reload ? " reload" : "") +
             (activateTab ? " activate" : ""));
    }
    void showTab() override { note("showTab"); }
    void reloadPage() override { note("reloadPage"); }
    void highlightSearchParam(cRef<SearchParameter>) override { note("highlight"); }
    QWidget* parentWidget() const override { return nullptr; }
    QString text() const override { return "page text"; }
    void showLinkTarget(const HelpTopic&, bool) override { note("showLinkTarget"); }
    void show() override { note("show"); }
    void showFirstTopic() override { note("showFirstTopic"); }
    void showPreviousTopic() override { note("showPreviousTopic"); }
    void setHtml(const QString&) override { note("setHtml"); }
    void visitLink(const HelpTopic&) override { note("visitLink"); }
    void collapseMore(const QString&) override { note("collapseMore"); }
    void createRecursiveTopicList(HelpTopic&, std::set<HelpTopic, HelpTopicLess>&) override { note("topicList"); }
    int topicContainsSearchParam(HelpTopic&, cRef<SearchParameter>) override { return 4; }
    HyperlinkContainer* getHyperlinkContainer() const override { return nullptr; }
    bool isLinkVisited(const Hyperlink&) const override { return true; }
    void setDmPerson(const htmlPerson& person) override { note("person" + std::to_string(person.person)); }
    htmlPerson getDmPerson() const override { return htmlPerson{1}; }
    QString getContainerName() const override { return "help"; }
    void createVisitedLinksPopupMenu(QMenu*) override { note("visitedMenu"); }
    QWidget* getWidget() const override { return nullptr; }

    Calls calls;

private:
    void note(const std::string& call) { calls.push_back(m_name + ":" + call); }
    std::string m_name;
};

TEST(SystemFunctionsTest, WithoutProvidersEveryAnswerIsNeutral) {
    SystemFunctions facade;
    EXPECT_FALSE(facade.gotoDialog(cDlgParam("test"), cRef<cTDLNode>()));
    EXPECT_FALSE(facade.gotoDialog(std::string("Anlage N"), true));
    EXPECT_FALSE(facade.gotoDialog(cRef<cTDLNode>(), true));
    EXPECT_EQ(facade.getActiveNode().GetPtr(), nullptr);
    EXPECT_EQ(facade.queryDialog(std::string("Anlage N")).GetPtr(), nullptr);
    EXPECT_EQ(facade.queryDialog(cDlgParam("test"), cRef<cTDLNode>()).GetPtr(), nullptr);

    // Read-only true is the neutral dialog answer, and a search without a dialog provider answers
    // -1.
    EXPECT_TRUE(facade.isReadOnlyModus());
    EXPECT_EQ(facade.searchInDialog(nullptr, "Zins"), -1);
    EXPECT_FALSE(facade.searchInControls(nullptr, "Zins"));
    EXPECT_EQ(facade.searchValidationsInControls(nullptr, nullptr, 3, nullptr, nullptr), 0);
    EXPECT_FALSE(facade.searchValidationsInControl(nullptr, nullptr, 3, nullptr, nullptr));
    facade.clearSearchedDialogs();
    facade.searchValidations(nullptr);
    facade.markHintsAndWarningsAsRead();
    facade.executeValidationGoto();
    EXPECT_EQ(facade.getCurrentUIControl(), nullptr);
    EXPECT_EQ(facade.getUIControl(3), nullptr);
    DocumentInfo info;
    EXPECT_FALSE(facade.getAktuellesFormular(info));
    EXPECT_FALSE(facade.getAktuelleAnlage(info));
    // These actions are only checked to return normally without a provider.
    facade.showDialog(nullptr, true);
    facade.setFocusOnControl(7);

    EXPECT_TRUE(facade.text().isEmpty());
    EXPECT_TRUE(facade.getContainerName().isEmpty());
    EXPECT_EQ(facade.getDmPerson().person, 0);
    HelpTopic& anyTopic = *opaque<HelpTopic>(0);
    EXPECT_EQ(facade.topicContainsSearchParam(anyTopic, cRef<SearchParameter>()), 0);
    EXPECT_FALSE(facade.isLinkVisited(*opaque<const Hyperlink>(0)));
    EXPECT_EQ(facade.getWidget(), nullptr);
    facade.showTopic(topic(), true, true);
    facade.showGroupHelpTab();
    facade.showGuide(topic(), false);
    facade.showThemaHelp(topic(), false, false);
}

TEST(SystemFunctionsTest, EachCallReachesItsProviderWithItsAnswer) {
    SystemFunctions facade;
    RecordingNavigation navigation;
    RecordingDialogs dialogs;
    RecordingHelp help("help");
    facade.setNavigationInterface(&navigation);
    facade.setDialogInterface(&dialogs);
    facade.setHelpInterface(&help);

    EXPECT_TRUE(facade.gotoDialog(cDlgParam("Button"), cRef<cTDLNode>()));
    navigation.answer = false;
    // answer is switched to false before the second goto, so the false result shows the provider's
    // answer passing through unchanged.
    EXPECT_FALSE(facade.gotoDialog(std::string("Anlage N"), false));
    facade.getActiveNode();
    facade.queryDialog(std::string("Anlage V"));
    EXPECT_EQ(navigation.calls, (Calls{"gotoDialog(Button)", "gotoDialog(Anlage N)", "getActiveNode", "queryDialog(Anlage V)"}));

    EXPECT_FALSE(facade.isReadOnlyModus());
    // The pointer for tab 5 comes straight from the provider's answer.
    EXPECT_EQ(facade.getUIControl(5), opaque<UI_Control>(5));
    DocumentInfo info;
    ASSERT_TRUE(facade.getAktuellesFormular(info));
    EXPECT_EQ(info.getDocName(), "ESt1A");
    // SXT_WIFE from the recording provider gives person 1.
    EXPECT_EQ(info.getPerson(), 1);
    facade.showDialog(nullptr, true);
    facade.setFocusOnControl(12);
    EXPECT_EQ(facade.searchInDialog(nullptr, "Zins"), 4);
    facade.clearSearchedDialogs();
    facade.searchValidations(nullptr);
    facade.markHintsAndWarningsAsRead();
    EXPECT_EQ(dialogs.calls,
              (Calls{"showDialog(force)", "focus(12)", "clearSearched", "searchValidations", "read"}));

    EXPECT_EQ(facade.text(), "page text");
    EXPECT_EQ(facade.getDmPerson().person, 1);
    facade.setDmPerson(HelpInterface::htmlPerson{1});
    facade.showTopic(topic(), true, false);
    // The facade's own tab request goes nowhere.
    facade.showTab();
    EXPECT_EQ(help.calls, (Calls{"help:person1", "help:showTopic reload"}));

    facade.setDialogInterface(nullptr);
    EXPECT_TRUE(facade.isReadOnlyModus()) << "a provider that left takes its answers with it";
}

// showGroupHelpTab reaches the group viewer as showTab. showGuide(topic(), false) reaches the
// guide as showTopic with reload off and activation on. showThemaHelp passes its two flags as
// reload and activation, but only to a topic help viewer.
TEST(SystemFunctionsTest, GroupHelpGuideAndTopicHelpGoOnlyToTheirOwnViewers) {
    SystemFunctions facade;
    RecordingHelp help("help"), group("group"), guide("guide"), thema("thema");
    facade.setHelpInterface(&help);
    facade.setGroupHelpInterface(&group);
    facade.setGuideInterface(&guide);

    facade.showGroupHelpTab();
    facade.showGuide(topic(), false);
    facade.showThemaHelp(topic(), true, true);
    EXPECT_TRUE(help.calls.empty()) << "topic help without its own viewer does nothing";
    EXPECT_EQ(group.calls, Calls{"group:showTab"});
    EXPECT_EQ(guide.calls, Calls{"guide:showTopic activate"});

    facade.setThemaHelpInterface(&thema);
    facade.showThemaHelp(topic(), true, false);
    EXPECT_EQ(thema.calls, Calls{"thema:showTopic reload"});
    EXPECT_TRUE(help.calls.empty());
}

// Registrations made before any navigation provider exists are queued. leaving is withdrawn before
// the provider arrives and null is dropped, so the provider receives staying and twice.
TEST(SystemFunctionsTest, NavigationObserversWaitForTheProviderUnlessTheyLeftMeanwhile) {
    SystemFunctions facade;
    cNavigationObserver* staying = opaque<cNavigationObserver>(1);
    cNavigationObserver* leaving = opaque<cNavigationObserver>(2);
    cNavigationObserver* twice = opaque<cNavigationObserver>(3);
    facade.registerNavigationObserver(staying);
    facade.registerNavigationObserver(leaving);
    facade.registerNavigationObserver(twice);
    facade.registerNavigationObserver(twice);
    facade.registerNavigationObserver(nullptr);
    facade.unregisterNavigationObserver(leaving);

    RecordingNavigation navigation;
    facade.setNavigationInterface(&navigation);
    EXPECT_EQ(navigation.observers, (std::set<cNavigationObserver*>{staying, twice}));

    // Handed over once: a second provider finds nothing pending.
    RecordingNavigation second;
    facade.setNavigationInterface(&second);
    EXPECT_TRUE(second.observers.empty());
    // With a provider, registrations go straight to it.
    facade.registerNavigationObserver(leaving);
    EXPECT_EQ(second.observers, std::set<cNavigationObserver*>{leaving});
}

// Validations are queued as (observer, flag) pairs. both is handed over twice, in the order
// registered. Unregistering withdrawn removes both of its pairs.
TEST(SystemFunctionsTest, AValidationRegisteredWithBothFlagsIsHandedOverTwice) {
    SystemFunctions facade;
    cNavigationValidation* both = opaque<cNavigationValidation>(1);
    cNavigationValidation* withdrawn = opaque<cNavigationValidation>(2);
    facade.registerNavValidationObserver(both, false);
    facade.registerNavValidationObserver(both, true);
    facade.registerNavValidationObserver(withdrawn, false);
    facade.registerNavValidationObserver(withdrawn, true);
    facade.unregisterNavValidationObserver(withdrawn);

    RecordingNavigation navigation;
    // Setting a null provider does not use up the queue; the real provider set later still
    // receives it.
    facade.setNavigationInterface(nullptr);
    EXPECT_TRUE(navigation.validations.empty());
    facade.setNavigationInterface(&navigation);
    using Handed = std::vector<std::pair<cNavigationValidation*, bool>>;
    EXPECT_EQ(navigation.validations, (Handed{{both, false}, {both, true}}));
}

// A form ending in any letter case is cut off together with everything after it. A name without
// such an ending stays as it is.
TEST(DocumentInfoTest, StrippingTheFormEndingAndChoosingThePerson) {
    const struct {
        const char* name;
        const char* stripped;
    } names[] = {
        {"X.FRW.y", "X"}, {"ESt1A.frw", "ESt1A"}, {"Anlage N", "Anlage N"}, {"a.Frw", "a"}, {".frw", ""}, {"", ""},
    };
    for (const auto& n : names) EXPECT_EQ(DocumentInfo::stripDocName(n.name), n.stripped) << n.name;

    const struct {
        eSexState selector;
        int person;
    } persons[] = {{SXT_DONTCARE, 2}, {SXT_WIFE, 1}, {SXT_MAN, 0}, {SXT_SPOUSE, 2}, {SXT_STARTNODE, 2}};
    for (const auto& p : persons) {
        const DocumentInfo info("Anlage KAP.frw", 2, p.selector);
        EXPECT_EQ(info.getPerson(), p.person) << p.selector;
        EXPECT_EQ(info.getDocName(), "Anlage KAP");
        EXPECT_EQ(info.getRecNum(), 2);
        EXPECT_EQ(info.getDataNodePath(), "");
    }

    // A default-built DocumentInfo has an empty name, person 0 and record 0.
    const DocumentInfo empty;
    EXPECT_EQ(empty.getDocName(), "");
    EXPECT_EQ(empty.getPerson(), 0);
    EXPECT_EQ(empty.getRecNum(), 0);
}

}  // namespace
