// The checker: its lines for the rules of the shown dialog (order, kinds,
// read state, colours, tab icon, marks on the fields the rules point to),
// the read state by mouse and context menu, the detail lines and their
// links, and the two prompts on leaving a dialog with open messages.

#include "DialogTestSupport.h"
#include "RecordingMenuRunner.h"

#include "app/Core/Configuration.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/OpenErrorsDialog.h"
#include "app/DialogSystem/UI/OpenWarningsDialog.h"
#include "app/DialogSystem/UI/ValidationListItem.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/window/DialogWindow.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using namespace dlgtest;

// Turns shown text into a std::string through the program's Encoding, so expectations compare byte
// strings, including the w1252 ones.
std::string text(const QString& shown) { return Encoding::fromQString(shown); }

// Records the jumps it is asked for; knows no node.
class JumpRecorder : public NavigationInterface {
public:
    // Installs itself as the navigation interface and keeps the previous one. The destructor puts
    // that one back, so the recorder must live only within one test's scope.
    JumpRecorder() : m_previous(SystemFunctions::theInstance()->getNavigationInterface()) {
        SystemFunctions::theInstance()->setNavigationInterface(this);
    }
    ~JumpRecorder() override { SystemFunctions::theInstance()->setNavigationInterface(m_previous); }
    cRef<cTDLNode> queryDialog(cDlgParam, cRef<cTDLNode>) override { return cRef<cTDLNode>(); }
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation&) override { return cRef<cTDLNode>(); }
    cRef<cTDLNode> queryDialog(std::string) override { return cRef<cTDLNode>(); }
    bool gotoDialog(cDlgParam, cRef<cTDLNode>) override { return false; }
    // This is the only overload that records anything: it stores the target's source string and
    // reports success. Every other query or jump returns empty or false.
    bool gotoDialog(const GotoNavigation::GotoRepresentation& target, bool) override {
        jumps.push_back(target.getSourceString());
        return true;
    }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialog(std::string, bool) override { return false; }
    bool gotoDialog(cRef<cTDLNode>, bool) override { return false; }
    void registerNavigationObserver(cNavigationObserver*) override {}
    void unregisterNavigationObserver(cNavigationObserver*) override {}
    void registerNavValidationObserver(cNavigationValidation*, bool) override {}
    void unregisterNavValidationObserver(cNavigationValidation*) override {}
    cRef<cTDLNode> getActiveNode() override { return cRef<cTDLNode>(); }
    std::vector<std::string> jumps;

private:
    NavigationInterface* m_previous;
};

// Adds one jump per target whose caption is the quoted expression "Zum Feld <target>". The detail
// line's link for "->Name" therefore reads "Zum Feld ->Name".
testkit::DialogRule pointing(testkit::DialogRule made, std::vector<std::string> targets) {
    for (const std::string& target : targets) made.jumps.push_back({"\"Zum Feld " + target + "\"", target});
    return made;
}

// The help frame with its tab widget, the checker as its tab, and the
// engine's client window showing a dialog of two fields in a group whose
// rules are given.
class CheckerTest : public DialogTest {
protected:
    // The frame is named "HelpFrame". Its tab widget holds a plain "Hilfe" tab at index 0 and the
    // checker as the second tab. The checker gets the tab widget before it is added, so it can
    // raise itself and set its tab icon.
    CheckerTest() : m_frame(), m_tabs(new QTabWidget(&m_frame)) {
        m_frame.setObjectName(QStringLiteral("HelpFrame"));
        m_tabs->addTab(new QWidget(), QStringLiteral("Hilfe"));
        m_checker = new ValidationPreview(&m_frame, "Dialog Validierungen");
        m_checker->setTabWidget(m_tabs);
        m_tabs->addTab(m_checker, QStringLiteral("Pruefer"));
        (new QVBoxLayout(&m_frame))->addWidget(m_tabs);
        m_frame.resize(400, 300);
        m_frame.show();
        m_engine.createClientWindow()->resize(400, 300);
    }
    // The active dialog is shut down in the body, before the frame, tabs and checker members are
    // destroyed.
    ~CheckerTest() override { m_engine.shutDownActiveDlg(); }

    // The dialog's own rules come before the group's; within a control the
    // loader puts errors first.
    void showRules(std::vector<testkit::DialogRule> rules, std::vector<testkit::DialogRule> dialogRules = {}) {
        // A group on tab 1 carries the rules and holds two edit fields, Name on tab 2 and Titel on
        // tab 3.
        C group = control("GR", 1, "Gruppe");
        group.rules = std::move(rules);
        group.children = {control("ET", 2, "Name", "Name"), control("ET", 3, "Titel", "Titel")};
        showDialog(group, std::move(dialogRules));
    }
    // Wraps the group in a dialog written as "Regeln", with the dialog's own rules only when some
    // are given and tab order 2 then 3. It then loads the schema at "/.Fall". Tab 0 is made
    // current before showing, so a test can tell whether showing raised the checker.
    void showDialog(C group, std::vector<testkit::DialogRule> dialogRules = {}) {
        C root = dialog({std::move(group)});
        if (!dialogRules.empty()) root.rules = std::move(dialogRules);
        testkit::DialogPropertiesPart properties;
        properties.tabOrder = {2, 3};
        root.dialog = properties;
        writeDialogs({{"Regeln", root}});
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
        m_tabs->setCurrentIndex(0);
        ASSERT_TRUE(show(1));
        ASSERT_EQ(m_checker->getControls(), m_engine.getLoadedRoot()) << "the engine hands the checker its dialog";
    }
    // Null when the top-level item at that index is not a ValidationListItem.
    ValidationListItem* line(int index) const { return dynamic_cast<ValidationListItem*>(m_checker->topLevelItem(index)); }
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        // Collects the top-level line captions in display order.
        for (int i = 0; i < m_checker->topLevelItemCount(); ++i) texts.push_back(text(m_checker->topLevelItem(i)->text(0)));
        return texts;
    }
    // Finds the shown widget whose control has the given name, and returns null when none does.
    UI_Control* field(const std::string& name) {
        for (UI_Control* widget : m_engine.getDialogWindow()->getWidgets())
            if (widget->getADLControl() && widget->getADLControl()->getName() == name) return widget;
        return nullptr;
    }
    // Presses at the given x, in viewport coordinates, on the vertical centre of the line's row.
    void click(int lineIndex, int x) {
        const QRect place = m_checker->visualItemRect(m_checker->topLevelItem(lineIndex));
        QTest_press(QPoint(x, place.center().y()));
    }
    // Sends a left-button press straight to the viewport with the matching global position, so
    // mousePressEvent runs without a real click.
    void QTest_press(const QPoint& at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, m_checker->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_checker->viewport(), &press);
    }

    QWidget m_frame;
    QTabWidget* m_tabs;
    ValidationPreview* m_checker;
};

// Both rules evaluate to false, leaving only the no-message line: no icon, no rule, no tool tip, a
// "Val-None" tab icon, a white viewport, nothing unread and the tab not raised. A right-click on
// that line opens no menu.
TEST_F(CheckerTest, NothingToReportShowsTheSingleNoMessageLine) {
    showRules({rule("VE", "Fehler", "~F"), rule("VW", "Warnung", "~F")});
    ASSERT_EQ(m_checker->topLevelItemCount(), 1);
    EXPECT_TRUE(line(0)->icon(0).isNull());
    EXPECT_FALSE(line(0)->getValidation());
    EXPECT_TRUE(line(0)->data(0, Qt::ToolTipRole).toString().isEmpty());
    EXPECT_STREQ(m_checker->getTabIconName(), "Val-None");
    EXPECT_EQ(m_checker->viewport()->palette().color(m_checker->viewport()->backgroundRole()), QColor(Qt::white));
    EXPECT_FALSE(m_checker->getHasUnreadValidations());
    EXPECT_EQ(m_tabs->currentIndex(), 0);

    RecordingMenuRunner menus;
    m_checker->slotShowContextMenu(m_checker->visualItemRect(line(0)).center());
    EXPECT_EQ(menus.menus, 0) << "the no-message line has no menu";
}

// The dialog's warning comes first, then the group's rules in their given order, so the error sits
// between two warnings. The "VI" rule is false and "XX" is unknown, so neither adds a line. Only
// warnings count as unread, giving 2. All three lines are dark red and bold. The error sets the
// tab icon, raises the checker and marks Name as an error, while the dialog warning marks Titel.
TEST_F(CheckerTest, MessagesFollowTheControlOrderAndMarkTheirFields) {
    showRules({rule("VW", "Zweite", "~T", "\"Warnung zwei\""),
               pointing(rule("VE", "Fehler", "~T", "\"Der Name fehlt\""), {"->Name"}),
               rule("VI", "Hinweis", "~F", "\"nicht\""), rule("XX", "Fremd", "~T", "\"unbekannt\"")},
              {pointing(rule("VW", "Erste", "~T", "\"Warnung eins\""), {"->Titel"})});
    EXPECT_EQ(lines(), (std::vector<std::string>{"Warnung eins", "Der Name fehlt", "Warnung zwei"}))
        << "kinds are not sorted; an unknown kind adds no line";
    EXPECT_EQ(m_checker->getErrorCount(), 1);
    EXPECT_EQ(m_checker->getWarningCount(), 2);
    EXPECT_EQ(m_checker->getUnreadWarningOrHintCount(), 2);
    EXPECT_EQ(line(1)->iconName(), "Val-Fehler");
    EXPECT_EQ(line(0)->iconName(), "checkBox_Info_off");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(line(i)->foreground(0).color(), QColor(160, 0, 0));
        EXPECT_EQ(line(i)->font(0).weight(), 75) << "unread and errors are bold";
    }
    EXPECT_STREQ(m_checker->getTabIconName(), "Val-Fehler");
    EXPECT_EQ(m_tabs->currentWidget(), m_checker) << "an error raises the checker";
    ASSERT_NE(field("Name"), nullptr);
    EXPECT_EQ(field("Name")->getValidationState(), UI_Control::VAL_ERROR);
    EXPECT_EQ(field("Titel")->getValidationState(), UI_Control::VAL_WARNING);
    EXPECT_EQ(line(1)->getDestControl(), field("Name"));
}

// A hint sets the "Val-Hinweis" tab icon but marks no field. Marking all as read stores the rule
// names, comma-joined in line order, in the "/.Fall" node's meta. That clears the unread count and
// the bold, switches the icon to "on" and keeps "Val-Warnung" as the tab icon. With nothing
// unread, "mark all as read" is disabled.
TEST_F(CheckerTest, HintsOnlyMarkNoFieldAndReadWarningsKeepTheirTabIcon) {
    showRules({pointing(rule("VI", "Hinweis", "~T", "\"Bitte pruefen\""), {"->Name"})});
    EXPECT_STREQ(m_checker->getTabIconName(), "Val-Hinweis");
    EXPECT_EQ(field("Name")->getValidationState(), UI_Control::VAL_NONE);

    showRules({rule("VW", "Eins", "~T", "\"eins\""), rule("VW", "Zwei", "~T", "\"zwei\"")});
    m_checker->slotItemMarkAllAsRead();
    EXPECT_EQ(node("/.Fall")->getMeta(cszValidationsAlreadyShown).getString(), "Eins,Zwei");
    EXPECT_EQ(m_checker->getUnreadWarningOrHintCount(), 0);
    EXPECT_FALSE(m_checker->getHasUnreadValidations());
    EXPECT_EQ(line(0)->font(0).weight(), 50);
    EXPECT_EQ(line(0)->iconName(), "checkBox_Info_on");
    EXPECT_STREQ(m_checker->getTabIconName(), "Val-Warnung");
    RecordingMenuRunner menus;
    m_checker->slotShowContextMenu(m_checker->visualItemRect(line(0)).center());
    EXPECT_EQ(menus.entries,
              (std::vector<std::string>{"&Aufklappen", "Als &ungelesen markieren", "&Alle als gelesen markieren"}));
    EXPECT_EQ(menus.enabled, (std::vector<std::string>{"&Aufklappen", "Als &ungelesen markieren"}));
}

TEST_F(CheckerTest, AClickOnTheKindIconTogglesTheReadStateBesideItTheExpansion) {
    showRules({rule("VE", "Fehler", "~T", "\"Fehler\"")}, {rule("VW", "Warnung", "~T", "\"Warnung\"")});
    struct Case {
        int x;
        bool read;
        bool expanded;
    };
    // Left of the icon the tree's own handling: its branch indicator.
    for (const Case& c : {Case{19, false, true}, Case{20, true, false}, Case{36, false, false}, Case{37, false, true}}) {
        SCOPED_TRACE(c.x);
        click(0, c.x);
        EXPECT_EQ(line(0)->getValidation()->getIsAlreadyShown(), c.read);
        EXPECT_EQ(line(0)->isExpanded(), c.expanded);
        EXPECT_EQ(m_checker->getUnreadWarningOrHintCount(), c.read ? 0 : 1);
        line(0)->setExpanded(false);
    }
    click(1, 25);
    EXPECT_FALSE(line(1)->getValidation()->getIsAlreadyShown()) << "errors never toggle";
    EXPECT_EQ(line(1)->font(0).weight(), 75);
}

// Right-clicking an expanded line's detail line uses its message line as the context line. For the
// error, "mark as read" is disabled, while "mark all" stays enabled because the warning is unread.
TEST_F(CheckerTest, TheMenuOfADetailLineIsThatOfItsMessageLine) {
    showRules({rule("VE", "Fehler", "~T", "\"Fehler\""), rule("VW", "Warnung", "~T", "\"Warnung\"")});
    ASSERT_EQ(m_checker->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) line(i)->setExpanded(true);
    RecordingMenuRunner menus;
    m_checker->slotShowContextMenu(m_checker->visualItemRect(line(0)->child(0)).center());
    EXPECT_EQ(m_checker->getContextLine(), line(0));
    EXPECT_EQ(menus.entries,
              (std::vector<std::string>{"&Zuklappen", "Als &gelesen markieren", "&Alle als gelesen markieren"}));
    EXPECT_EQ(menus.enabled, (std::vector<std::string>{"&Zuklappen", "&Alle als gelesen markieren"}));

    // The recording runner picks this entry on the next menu. Marking the warning rebuilds the
    // list, and its line comes back expanded.
    menus.pick = "Als &gelesen markieren";
    m_checker->slotShowContextMenu(m_checker->visualItemRect(line(1)->child(0)).center());
    EXPECT_TRUE(line(1)->getValidation()->getIsAlreadyShown());
    EXPECT_TRUE(line(1)->isExpanded()) << "expanded lines survive the rebuild by position";
}

// The explanation's newlines become <br>. Each target then adds one paragraph linking
// "HyperlinkID=<rule name>,<target index>" with the jump's caption. A detail that is no text, such
// as 17, shows as a single space.
TEST_F(CheckerTest, ADetailLineCarriesTheExplanationAndOneLinkPerTarget) {
    testkit::DialogRule made = pointing(rule("VW", "Regel", "~T", "\"Meldung\"", "\"Zeile 1\\nZeile 2\""),
                                        {"->Name", "->Titel"});
    showRules({made, rule("VW", "Ohne", "~T", "\"Ohne\"", "17")});
    auto* label = qobject_cast<QLabel*>(m_checker->itemWidget(line(0)->child(0), 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), "ValidationPreviewDetailItemTextBrowser");
    EXPECT_EQ(text(label->text()),
              "Zeile 1<br>Zeile 2"
              "<p align=\"left\"><a href=\"HyperlinkID=Regel,0\"><font color=\"#000099\">Zum Feld ->Name</font></a></p>"
              "<p align=\"left\"><a href=\"HyperlinkID=Regel,1\"><font color=\"#000099\">Zum Feld ->Titel</font></a></p>");
    auto* plain = qobject_cast<QLabel*>(m_checker->itemWidget(line(1)->child(0), 0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(text(plain->text()), " ") << "a detail that is no text";
}

// The link prefix matches without regard to case, and index 1 jumps to the second target. A link
// with no index, an unknown rule, no prefix or a target that does not parse causes no jump. The
// tool tip is "Gehe zu: ..." for a valid target, "Eingaben ändern" for one that does not parse and
// empty for a malformed link.
TEST_F(CheckerTest, ALinkJumpsToItsTargetUnlessTheFieldRefusesToLetGo) {
    showRules({pointing(rule("VW", "Regel", "~T", "\"Meldung\""), {"->Name", "->Titel"}),
               pointing(rule("VW", "Kaputt", "~T", "\"Kaputt\""), {"A.(("})});
    JumpRecorder navigation;
    m_checker->evaluateLink(QStringLiteral("hyperlinkid=Regel,1"));
    EXPECT_EQ(navigation.jumps, std::vector<std::string>{"->Titel"});
    for (const char* dropped : {"HyperlinkID=Regel", "HyperlinkID=Fremd,0", "Regel,0", "HyperlinkID=Kaputt,0"}) {
        m_checker->evaluateLink(QString::fromLatin1(dropped));
        EXPECT_EQ(navigation.jumps.size(), 1u) << dropped;
    }
    EXPECT_EQ(text(m_checker->linkToolTip(QStringLiteral("HyperlinkID=Regel,0"))), "Gehe zu: ...");
    EXPECT_EQ(text(m_checker->linkToolTip(QStringLiteral("HyperlinkID=Kaputt,0"))), w1252("Eingaben ändern"));
    EXPECT_TRUE(m_checker->linkToolTip(QStringLiteral("HyperlinkID=Regel")).isEmpty());
}

// A target path with a node step and a target pointing at a hidden field both still list their
// warning. Neither gets a destination control, and no field is marked.
TEST_F(CheckerTest, OnlyASingleStepFreePathToAVisibleFieldIsMarked) {
    C group = control("GR", 1, "Gruppe");
    group.rules = std::vector<testkit::DialogRule>{
        pointing(rule("VW", "Schritte", "~T", "\"schritte\""), {"/.Fall->Name"}),
        pointing(rule("VW", "Versteckt", "~T", "\"versteckt\""), {"->Weg"}),
    };
    C hidden = control("ET", 4, "Weg", "Name");
    hidden.visible = "~F";
    group.children = {control("ET", 2, "Name", "Name"), control("ET", 3, "Titel", "Titel"), hidden};
    showDialog(group);
    ASSERT_EQ(m_checker->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(line(i)->getDestControl(), nullptr) << i;
    EXPECT_EQ(field("Name")->getValidationState(), UI_Control::VAL_NONE);
    EXPECT_EQ(field("Titel")->getValidationState(), UI_Control::VAL_NONE);
}

// When the radio item reports its value, the checker is raised from tab 0 only while a message is
// still unread. After mark-all-read the tab stays where it is.
TEST_F(CheckerTest, ARadioItemShowingItsValueRaisesTheCheckerWhileMessagesAreUnread) {
    C choice = control("RG", 4, "Wahl", "Alter");
    C item = control("RI", 5, "Eins");
    item.radioValue = 1;
    choice.children = {item};
    C group = control("GR", 1, "Gruppe");
    group.rules = std::vector<testkit::DialogRule>{rule("VW", "Warnung", "~T", "\"Warnung\"")};
    group.children = {control("ET", 2, "Name", "Name"), control("ET", 3, "Titel", "Titel"), choice};
    showDialog(group);
    UI_Control* radio = field("Eins");
    ASSERT_NE(radio, nullptr);
    for (const bool read : {false, true}) {
        if (read) m_checker->slotItemMarkAllAsRead();
        m_tabs->setCurrentIndex(0);
        radio->notifyValueChanged();
        EXPECT_EQ(m_tabs->currentWidget() == m_checker, !read) << read;
    }
}

// --- the leave prompts --------------------------------------------------------------

class LeavePromptTest : public CheckerTest {
protected:
    LeavePromptTest() {
        // Sounds go to a recorder instead of being played. The destructor restores the previous
        // player and sets the sounds setting back to 1, which one test changes.
        m_previousPlayer = LeavePrompt::setSoundPlayer([this](const std::string& name) { sounds.push_back(name); });
    }
    ~LeavePromptTest() override {
        LeavePrompt::setSoundPlayer(m_previousPlayer);
        cConfiguration::theInstance()->Write("Sounds", "KlaengeAbspielen", 1);
    }
    // Asks the engine whether the dialog may be left for an empty goto target, and false means the
    // user stays.
    bool leave() { return m_engine.canCloseDialog(2, GotoNavigation::GotoRepresentation()); }

    std::vector<std::string> sounds;
    LeavePrompt::SoundPlayer m_previousPlayer;
};

// With an error present, the error prompt lists only the error, names the close button's purpose
// in its tool tip and disables help. Closing keeps the user in the dialog. The "several errors"
// sound plays even for a single error.
TEST_F(LeavePromptTest, AnErrorPromptListsOnlyTheErrorsAndKeepsTheUser) {
    showRules({rule("VW", "W1", "~T", "\"w1\""), rule("VE", "Fehler", "~T", "\"Der Name fehlt\""),
               rule("VW", "W2", "~T", "\"w2\""), rule("VI", "H", "~T", "\"h\"")});
    testkit::RecordingRunner prompts;
    std::vector<std::string> listed;
    std::string caption;
    prompts.then([&](QDialog& shown) {
        auto& prompt = dynamic_cast<OpenErrorsDialog&>(shown);
        ValidationPreview* checker = prompt.getValidationPreview();
        for (int i = 0; i < checker->topLevelItemCount(); ++i) listed.push_back(text(checker->topLevelItem(i)->text(0)));
        caption = text(prompt.getCaption()->text());
        auto* close = prompt.findChild<QPushButton*>(QStringLiteral("m_btnCancel"));
        EXPECT_EQ(text(close->toolTip()), w1252("Daten im aktuellen Eingabefenster ändern"));
        EXPECT_FALSE(prompt.findChild<QPushButton*>(QStringLiteral("m_btnHelp"))->isEnabled());
        close->click();
        return prompt.result();
    });
    EXPECT_FALSE(leave());
    EXPECT_EQ(listed, std::vector<std::string>{"Der Name fehlt"});
    EXPECT_EQ(caption, w1252("Es wurden noch Fehler im Eingabefenster gefunden.<br>Beachten Sie bitte die Angaben im "
                             "Prüfer-Fenster."));
    EXPECT_EQ(prompts.seen.at(0).title.toStdString(), "Die Prüfung hat ergeben ...");
    EXPECT_EQ(sounds, std::vector<std::string>{"valExitMehrereFehler"});
}

TEST_F(LeavePromptTest, TheWarningsSoundCountsTheUnreadAndSettingsSilenceIt) {
    showRules({rule("VW", "A", "~T", "\"a\"")});
    struct Case {
        int unread;
        int soundsOn;
        std::vector<std::string> expected;
    };
    // One unread message plays the single-message sound, while 2 or 0 play the several-messages
    // sound. A sounds setting of 0 plays nothing. The trace value is unread×10 + setting, so the
    // second case shows 21.
    for (const Case& c : {Case{1, 1, {"valExitEineMeldung"}}, Case{2, 1, {"valExitMehrereMeldungen"}},
                          Case{0, 1, {"valExitMehrereMeldungen"}}, Case{1, 0, {}}}) {
        SCOPED_TRACE(c.unread * 10 + c.soundsOn);
        sounds.clear();
        cConfiguration::theInstance()->Write("Sounds", "KlaengeAbspielen", c.soundsOn);
        OpenWarningsDialog prompt(nullptr, nullptr, true, c.unread, 0, 0, Qt::WindowFlags());
        EXPECT_EQ(sounds, c.expected);
    }
}

// The continue button reads "Jetzt &ignorieren" while something is unread and "&Weiter" once the
// read button has marked everything. A press at x=25 on the first line's icon makes it unread
// again, and the label switches back. Continuing lets the user leave.
TEST_F(LeavePromptTest, MarkingReadRelabelsTheContinueButtonWhichLetsTheUserGo) {
    showRules({rule("VW", "A", "~T", "\"a\""), rule("VI", "B", "~T", "\"b\"")});
    testkit::RecordingRunner prompts;
    std::vector<std::string> labels;
    prompts.then([&labels](QDialog& shown) {
        auto& prompt = dynamic_cast<OpenWarningsDialog&>(shown);
        ValidationPreview* checker = prompt.getValidationPreview();
        const auto label = [&] { labels.push_back(text(prompt.getContinueButton()->text())); };
        label();
        prompt.findChild<QPushButton*>(QStringLiteral("m_btnRead"))->click();
        label();
        checker->setCurrentItem(nullptr);
        QRect place = checker->visualItemRect(checker->topLevelItem(0));
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(25, place.center().y()), QPoint(), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(checker->viewport(), &press);
        label();
        prompt.getContinueButton()->click();
        return prompt.result();
    });
    EXPECT_TRUE(leave());
    EXPECT_EQ(labels, (std::vector<std::string>{"Jetzt &ignorieren", "&Weiter", "Jetzt &ignorieren"}));
}

// Escape rejects the first prompt, so the user stays. The 640×420 geometry it closed with is
// written to the configuration, and the second prompt opens at that size.
TEST_F(LeavePromptTest, EscapeKeepsTheUserAndTheSecondPromptComesBackWhereTheFirstClosed) {
    showRules({rule("VW", "A", "~T", "\"a\"")});
    testkit::RecordingRunner prompts;
    prompts.then([](QDialog& prompt) {
        prompt.show();
        prompt.setGeometry(120, 90, 640, 420);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&prompt, &escape);
        return prompt.result();
    });
    QSize second;
    prompts.then([&second](QDialog& prompt) {
        prompt.show();
        second = prompt.size();
        prompt.reject();
        return prompt.result();
    });
    EXPECT_FALSE(leave());
    EXPECT_FALSE(leave());
    EXPECT_EQ(second, QSize(640, 420));
    EXPECT_EQ(cConfiguration::theInstance()->GetInt(OpenWarningsDialog::PosINIKey, "W", 0), 640);
}

}  // namespace
