// The dialog client's context menu: its entries in order, each enabled
// only while its command can run, the record entries where records can be
// chosen, the tax-book entry with its feature, the same menu from the
// parent widget, none in read-only mode, and a chosen entry's command.

#include "DialogTestSupport.h"
#include "RecordingMenuRunner.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DmTagReplacer.h"
#include "app/DialogSystem/window/DialogClient.h"
#include "services/Encoding.h"

#include <QAction>
#include <QMenu>

namespace {

using namespace dlgtest;

using RecordingRunner = RecordingMenuRunner;

// Whether the command can run is fixed at construction; each run bumps a counter shared by all
// commands of a test, and all are registered under the group "DialogClientTest" so the destructor
// can remove them together.
class CountingCommand : public Command {
public:
    CountingCommand(const std::string& name, bool executable, int* runs)
        : Command(name, "DialogClientTest"), m_executable(executable), m_runs(runs) {}
    bool isExecutable() const override { return m_executable; }
    bool execute() override {
        ++*m_runs;
        return true;
    }

private:
    bool m_executable;
    int* m_runs;
};

// Menu names with [[...]] tags are expected after the same replacement the menu applies.
std::string tags(const char* text) { return AppNameTagReplacer::theInstance()->processString(text); }

class DialogClientTest : public DialogTest {
protected:
    DialogClientTest() : m_client(&m_parent, "DialogWindow") {
        // No optional feature is on.
        testkit::SchemaBuilder schema;
        loadSchema(schema);
        // Nine commands that can always run, one for each menu entry that should be enabled.
        for (const char* name : {"ViewAnlage", "ViewFormular", "ViewTaxForm", "EditRecordNew", "EditRecordSel",
                                 "ViewDlgCopy", "EditViewTips", "HelpWhatsThis", "ViewSteuerbuch"})
            CommandRegistry::theInstance()->addCommand(new CountingCommand(name, true, &m_runs));
        // Registered but not executable now; "ViewSetDefault" is the engine's.
        CommandRegistry::theInstance()->addCommand(new CountingCommand("ViewDlgPaste", false, &m_runs));
    }
    // Removes every command of the group, so the registry is as before for the next test.
    ~DialogClientTest() override { CommandRegistry::theInstance()->removeCommands("DialogClientTest"); }

    // Emits the client's context-menu signal directly; m_runner gathers the menu count, the
    // entries and the enabled entries, and its pick names the entry to choose.
    void rightClick() { m_client.customContextMenuRequested(QPoint(5, 5)); }

    int m_runs = 0;
    // Declared before m_client, so it exists when m_client's constructor receives its address.
    QWidget m_parent;
    DialogClient m_client;
    RecordingRunner m_runner;
};

TEST_F(DialogClientTest, TheMenuListsViewsDialogDataAndHelpEnabledByTheirCommands) {
    rightClick();
    ASSERT_EQ(m_runner.menus, 1);
    // "-" stands for a separator; the order is views, dialog data, the [[Quorlen.ShortCutName]]
    // entry, help.
    const std::vector<std::string> expected = {w1252("Aktuelle &Anlage"),     w1252("Aktuelles &Formular"),
                                               w1252("&Ergebnisanzeige"),     "-",
                                               w1252("Dialogdaten ko&pieren"), w1252("Dialogdaten ein&fügen"),
                                               w1252("Dialogdaten lös&chen"), "-",
                                               tags("[[Quorlen.ShortCutName]]"), "-",
                                               w1252("&Bedienhinweise")};
    EXPECT_EQ(m_runner.entries, expected);
    // Paste is registered but cannot run, and "ViewSetDefault" is not registered here, so those
    // two entries stay disabled.
    const std::vector<std::string> enabled = {w1252("Aktuelle &Anlage"), w1252("Aktuelles &Formular"),
                                              w1252("&Ergebnisanzeige"), w1252("Dialogdaten ko&pieren"),
                                              tags("[[Quorlen.ShortCutName]]"), w1252("&Bedienhinweise")};
    EXPECT_EQ(m_runner.enabled, enabled) << "paste cannot run, the default values are not the engine's to give";
}

TEST_F(DialogClientTest, RecordsThatCanBeChosenAddTheirEntriesAndTheTaxBookItsOwn) {
    testkit::SchemaBuilder schema;
    // The TaxBookSymbolEnabled flag switches on the tax-book entry.
    schema.root().add(N::record(
        "System", {N::record("Program", {N::record("AppModules", {N::boolean("TaxBookSymbolEnabled", "~T")})})}));
    loadSchema(schema);
    // Lets records be chosen for as long as this object lives, which covers the right click.
    ScriptedNavMan navigation;
    navigation.selectable = true;
    rightClick();
    ASSERT_EQ(m_runner.entries.size(), 15u);
    // The record entries come after the three views, between two separators.
    EXPECT_EQ(std::vector<std::string>(m_runner.entries.begin() + 3, m_runner.entries.begin() + 7),
              (std::vector<std::string>{"-", w1252("&Neuer Datensatz"), w1252("&Datensatz auswählen"), "-"}));
    EXPECT_EQ(m_runner.entries.back(), w1252("Ak&tuelles Kapitel ") + tags("[[TaxBook.Name]]"));
}

TEST_F(DialogClientTest, TheParentWidgetOpensTheSameMenuAndReadOnlyNone) {
    // The parent's signal opens the same menu, ending with the help entry.
    m_parent.customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(m_runner.menus, 1);
    EXPECT_EQ(m_runner.entries.back(), w1252("&Bedienhinweise"));

    m_engine.setReadOnlyModus(true);
    rightClick();
    // In read-only mode neither the client nor the parent opens a menu, so the count stays at one.
    m_parent.customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(m_runner.menus, 1) << "no menu in read-only mode";
    m_engine.setReadOnlyModus(false);
}

TEST_F(DialogClientTest, AChosenEntryRunsItsCommand) {
    // The picked entry is enabled, so its command runs once.
    m_runner.pick = w1252("Aktuelles &Formular");
    rightClick();
    EXPECT_EQ(m_runs, 1);
    // Paste is shown but disabled, so choosing it leaves the count at one.
    m_runner.pick = w1252("Dialogdaten ein&fügen");
    rightClick();
    EXPECT_EQ(m_runs, 1) << "a disabled entry runs nothing";
}

}  // namespace
