// The button widgets: the press through the rules, keys, hover text, the
// picture of a tool button and its focus panel, and the menu.

#include "FieldWindow.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/DialogSystem/UI/UI_ButtonControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/kinds/ADL_ButtonControl.h"
#include "app/QtExtensions/PixmapManager.h"
#include "datamodel/values/DMIVariable.h"
#include "base/ApplicationInfo.h"
#include "services/Encoding.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

using namespace dlgtest;

// Builds a "BA" control record on the given tab whose caption is the name as a quoted string
// expression. A non-empty command adds a single action entry with 2 as its first field, and the
// button's press runs that command.
C button(std::uint16_t tab, const std::string& name, const std::string& command = std::string()) {
    C record = control("BA", tab, name);
    record.caption = "\"" + name + "\"";
    if (!command.empty()) record.actions = std::vector<testkit::DialogAction>{{2, command, ""}};
    return record;
}

// A tool button that notes the order in which it paints.
class NotingToolButton : public UI_ToolButtonControl {
public:
    using UI_ToolButtonControl::UI_ToolButtonControl;
    // Each paint call appends its part before delegating, so the vector records the order in which
    // the two parts begin painting.
    std::vector<std::string> painted;

protected:
    void paintButton(QPaintEvent* event) override {
        painted.push_back("button");
        UI_ToolButtonControl::paintButton(event);
    }
    void paintFocusPanel() override {
        painted.push_back("panel");
        UI_ToolButtonControl::paintFocusPanel();
    }
};

// A button whose check always fails.
class RefusingButton : public ADL_ButtonControl {
public:
    using ADL_ButtonControl::ADL_ButtonControl;
    using ADL_Control::operator=;
    // Counts each call and always refuses, so a test can check that the press asked the rule
    // exactly once and then stopped.
    bool validate(int, eValidationType) override {
        ++checks;
        return false;
    }
    int checks = 0;
};

class ButtonWidgets : public FieldWindow {
protected:
    // Loads the case schema at "/.Fall" and registers a CountingCommand named "Rechne", so button
    // actions naming it bump its runs counter. The destructor removes it by name so the next test
    // can register a fresh one.
    ButtonWidgets() {
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
        m_run = new CountingCommand("Rechne");
        CommandRegistry::theInstance()->addCommand(m_run);
    }
    ~ButtonWidgets() override { CommandRegistry::theInstance()->removeCommand("Rechne"); }

    // The field widget at the given index, seen as a QAbstractButton so tests can click it or send
    // it keys.
    QAbstractButton* pushed(int index) const { return field<QAbstractButton>(index); }

    // Its queuedJumps list is what the tests read to see which jumps a press queued.
    ScriptedNavMan m_navigation;
    CountingCommand* m_run;
};

// The first button has both an action and a destination: one press runs "Rechne" once, queues one
// jump to "/.Fall" and sets the global "DlgButton" variable to the button's name. The second
// button has neither, so pressing it changes neither count.
TEST_F(ButtonWidgets, APressRunsTheActionsThenQueuesTheJump) {
    C leaving = button(1, "Weiter", "Rechne");
    leaving.destination = "/.Fall";
    build({leaving, button(2, "Leer")});
    pushed(0)->click();
    EXPECT_EQ(m_run->runs, 1);
    EXPECT_EQ(m_navigation.queuedJumps, std::vector<std::string>{"/.Fall"});
    EXPECT_EQ(m_engine.getGlobalDMIVariable()->get("DlgButton"), DataType(std::string("Weiter")));
    pushed(1)->click();
    EXPECT_EQ(m_run->runs, 1) << "no actions, no destination: nothing more";
    EXPECT_EQ(m_navigation.queuedJumps.size(), 1u);
}

TEST_F(ButtonWidgets, AFailingValidationStopsThePress) {
    C leaving = button(1, "Weiter", "Rechne");
    leaving.destination = "/.Fall";
    build({leaving});
    // The same button, sharing actions and destination, whose check fails.
    RefusingButton refusing(&m_engine);
    // ADL_Control::operator= copies the built control into the refusing one, so the widget built
    // on it shares the actions and destination but uses the failing check.
    refusing = *m_root->children()[0];
    UI_ButtonControl widget(&refusing, nullptr, "UI_TableButtonControl");
    widget.click();
    EXPECT_EQ(refusing.checks, 1);
    EXPECT_EQ(m_run->runs, 0);
    EXPECT_TRUE(m_navigation.queuedJumps.empty());
    pushed(0)->click();
    // Only the copy's check fails, so the original built button still runs the command.
    EXPECT_EQ(m_run->runs, 1) << "the button it copies does run";
}

// Return moves focus to the next button without pressing, and Space presses. Down is left
// unaccepted, so it travels on to the parent, and the what's-this text is "Schaltflaeche".
TEST_F(ButtonWidgets, SpacePressesReturnMovesOnArrowsGoToTheParent) {
    build({button(1, "Erster", "Rechne"), button(2, "Zweiter")});
    focus(0);
    QTest::keyClick(pushed(0), Qt::Key_Return);
    EXPECT_EQ(m_run->runs, 0) << "Return does not press";
    EXPECT_TRUE(pushed(1)->hasFocus());
    focus(0);
    QTest::keyClick(pushed(0), Qt::Key_Space);
    EXPECT_EQ(m_run->runs, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(pushed(0), &down);
    EXPECT_FALSE(down.isAccepted());
    EXPECT_EQ(pushed(0)->whatsThis(), "Schaltflaeche");
}

// The hover text is an expression, evaluated on Enter against the case data. Here "[Titel] + \"
// Meier\"" yields "Herr Meier", and the caption stays as it was.
TEST_F(ButtonWidgets, HoveringShowsWhereTheButtonLeads) {
    C texted = button(1, "Weiter");
    texted.tooltip = "[Titel] + \" Meier\"";
    build({texted});
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pushed(0), &enter);
    EXPECT_EQ(pushed(0)->toolTip(), "Herr Meier");
    EXPECT_EQ(pushed(0)->text(), "Weiter");
}

// A bitmap on the record yields a UI_ToolButtonControl with auto-raise and no text, while a button
// without one stays a UI_ButtonControl.
TEST_F(ButtonWidgets, ABitmapMakesAToolButtonWithTheBigPicture) {
    useProgramFolder();
    PixmapManager::theInstance();
    cApplicationInfo::theInstance().setAppDir(m_app.path());
    C pictured = button(1, "Bild");
    pictured.bitmap = "neu";
    build({pictured, button(2, "Text")});
    auto* tool = dynamic_cast<UI_ToolButtonControl*>(m_fields[0]);
    ASSERT_NE(tool, nullptr);
    EXPECT_NE(dynamic_cast<UI_ButtonControl*>(m_fields[1]), nullptr);
    EXPECT_EQ(tool->objectName(), "UI_TableButtonControl");
    EXPECT_TRUE(tool->autoRaise());
    EXPECT_TRUE(tool->text().isEmpty()) << "the picture instead of the caption";
    // The icon is checked only when the picture folder resolves to the program folder's "media/".
    if (PixmapManager::theInstance()->getPictureFolder() == programFolder() + "media/") {
        EXPECT_FALSE(tool->icon().isNull());
        EXPECT_FALSE(tool->icon().pixmap(16, QIcon::Active).isNull());
    }
}

TEST_F(ButtonWidgets, AFocusedToolButtonPaintsItselfFirstWithTheDefaultStyle) {
    build({button(1, "Anker")});
    ADL_Control* control = m_root->children()[0];
    // Built directly on the first control so the recording subclass stands in the window, in
    // focus, at a known place.
    NotingToolButton tool(control, nullptr, "UI_TableButtonControl");
    tool.setParent(&m_window);
    tool.setGeometry(10, 100, 40, 30);
    tool.show();
    tool.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tool.hasFocus());
    // Clearing here drops the paints from showing and focusing, so only the explicit repaint is
    // recorded.
    tool.painted.clear();
    tool.repaint();
    EXPECT_EQ(tool.painted, (std::vector<std::string>{"button", "panel"}));
    // Once the base style setting names QWindowsStyle, the focus panel paints before the button.
    ASSERT_TRUE(cConfiguration::theInstance()->Write("Style", "BaseStyle", "QWindowsStyle"));
    tool.painted.clear();
    tool.repaint();
    EXPECT_EQ(tool.painted, (std::vector<std::string>{"panel", "button"}));
    tool.clearFocus();
    tool.painted.clear();
    tool.repaint();
    EXPECT_EQ(tool.painted, std::vector<std::string>{"button"}) << "no focus, no panel";
}

// The caller owns the returned menu, which holds only the three dialog-data entries in their
// Windows-1252 captions. In read-only mode no menu is built at all, and the mode is switched back
// afterwards.
TEST_F(ButtonWidgets, TheMenuHoldsTheDialogDataEntriesOnly) {
    build({button(1, "Knopf")});
    auto* widget = dynamic_cast<UI_ButtonControl*>(m_fields[0]);
    std::unique_ptr<QMenu> menu(widget->buildContextMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<QString> texts;
    for (const QAction* action : menu->actions()) texts.push_back(action->text());
    EXPECT_EQ(texts, (std::vector<QString>{Encoding::toQString(w1252("Dialogdaten ko&pieren")),
                                           Encoding::toQString(w1252("Dialogdaten ein&fügen")),
                                           Encoding::toQString(w1252("Dialogdaten lös&chen"))}));
    m_engine.setReadOnlyModus(true);
    EXPECT_EQ(widget->buildContextMenu(), nullptr);
    m_engine.setReadOnlyModus(false);
}

}  // namespace
