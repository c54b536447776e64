// Entries of the action model built from menu nodes: commands found and
// cloned, captions with their shortcut texts and menu roles, QActions bound
// or waiting, and what the entry says of its command's state.

#include "ContentFixture.h"

#include "app/ApplicationControl/ActionItem.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"

#include <QAction>

#include <memory>

namespace menutest {
namespace {

class ActionItemTest : public ContentFixture {
protected:
    // Loads the entries below "/.System.Program.Menu.Test".
    void loadEntries(const std::vector<N>& entries) { loadMenus({N::record("Test", entries)}); }
    // The loaded node of the named entry below the Test record.
    static Node* node(const std::string& name) {
        return cDataManagement::theInstance()->GetNode(NDX("/.System.Program.Menu.Test." + name));
    }
    // Defaults to id 25001; tests that keep two entries at once give the second another id.
    static std::unique_ptr<ActionItem> item(const std::string& name, int id = 25001) {
        return std::make_unique<ActionItem>(id, node(name));
    }
};

TEST_F(ActionItemTest, EntriesFromTheirNodes) {
    // The command's caption "Sichern" is what an entry with an empty caption shows (the VomBefehl
    // row).
    registerCommand("Speichern")->caption = "Sichern";
    registerCommand<ClonableCommand>("OpenUrl");
    // A CommandName that is an integer rather than a string; the entry stops before making its
    // action.
    const N intCommand = N::integer("CommandName", "5");
    // A command found under the exact name binds the action; "speichern" differs in case and
    // waits. A clone without Param waits. So do a clone whose base is missing and one without
    // CommandName, and those two each raise an error box. An integer Caption shows a fixed
    // placeholder text but still binds.
    const struct {
        N node;
        std::string text;
        std::string statusTip;
        // 1 bound (or a separator), -1 waiting for its command, 0 no action.
        int data;
        // Captions gain their shortcut text. "&Optionen..." takes the preferences role with
        // Ctrl+,. "&Beenden" takes the quit role with Ctrl+Q in place of Alt+F4. Strg+F4 shows as
        // Ctrl+W and F1 as Ctrl+?. Other keys are shown as written, e.g. "Drucken\tStrg+P".
        // "&Info" takes the about role.
        QAction::MenuRole role;
        // Text of the message box raised while the entry is built; empty means no box.
        std::string box;
    } cases[] = {
        {entry("Trenner", "-", "", {N::string("Hint", quoted("verborgen")), N::string("Icon", quoted("x"))}), "", "", 1,
         QAction::TextHeuristicRole, ""},
        {entry("Ohne", "Nichts", ""), "Nichts", "Nichts", -1, QAction::TextHeuristicRole, ""},
        {entry("Hinweis", "Mit", "Speichern", {N::string("Hint", quoted("Sichert alles"))}), "Mit", "Sichert alles", 1,
         QAction::TextHeuristicRole, ""},
        {entry("VomBefehl", "", "Speichern"), "Sichern", "Sichern", 1, QAction::TextHeuristicRole, ""},
        {N::record("Zahl", {N::integer("Caption", "1"), N::string("CommandName", quoted("Speichern"))}),
         "{ Caption ist kein String }", "{ Caption ist kein String }", 1, QAction::TextHeuristicRole, ""},
        {entry("Klein", "Klein", "speichern"), "Klein", "Klein", -1, QAction::TextHeuristicRole, ""},
        {entry("OhneParam", "Web", "Homepage", {N::string("BaseCommand", quoted("OpenUrl"))}), "Web", "Web", -1,
         QAction::TextHeuristicRole, ""},
        {entry("BasisFehlt", "Web", "Homepage2",
               {N::string("BaseCommand", quoted("Fehlt")), N::string("Param", quoted("https://example.org"))}),
         "Web", "Web", -1, QAction::TextHeuristicRole,
         "#ERROR in ActionItem::initByNode(): BaseCommand 'Fehlt' nicht vorhanden!"},
        {entry("OhneName", "Web", "",
               {N::string("BaseCommand", quoted("OpenUrl")), N::string("Param", quoted("https://example.org"))}),
         "Web", "Web", -1, QAction::TextHeuristicRole,
         w1252("#ERROR in ActionItem::initByNode(): Kein 'CommandName' für Knoten '/.System.Program.Menu.Test.OhneName'")},
        {entry("Optionen", "&Optionen...", "Speichern"), "&Optionen...\tCtrl+,", "&Optionen...\tCtrl+,", 1,
         QAction::PreferencesRole, ""},
        {entry("Beenden", "&Beenden", "Speichern", {N::string("AccKey", quoted("Alt+F4"))}), "&Beenden\tCtrl+Q",
         "&Beenden\tCtrl+Q", 1, QAction::QuitRole, ""},
        {entry("Schliessen", "&Schliessen", "", {N::string("AccKey", quoted("Strg+F4"))}), "&Schliessen\tCtrl+W",
         "&Schliessen\tCtrl+W", -1, QAction::TextHeuristicRole, ""},
        {entry("Hilfe", "&Hilfe", "", {N::string("AccKey", quoted("F1"))}), "&Hilfe\tCtrl+?", "&Hilfe\tCtrl+?", -1,
         QAction::TextHeuristicRole, ""},
        {entry("Drucken", "Drucken", "", {N::string("AccKey", quoted("Strg+P"))}), "Drucken\tStrg+P", "Drucken\tStrg+P",
         -1, QAction::TextHeuristicRole, ""},
        {entry("Info", "&Info", ""), "&Info", "&Info", -1, QAction::AboutRole, ""},
        {N::record("ZahlBefehl", {N::string("Caption", quoted("Zahl")), intCommand}), "", "", 0,
         QAction::TextHeuristicRole, ""},
    };
    std::vector<N> nodes;
    for (const auto& c : cases) nodes.push_back(c.node);
    loadEntries(nodes);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.node.name);
        // Counted per row, so each row must raise exactly the one box it expects, or none.
        const std::size_t boxesBefore = boxes().size();
        const auto made = item(c.node.name);
        ASSERT_EQ(boxes().size(), boxesBefore + (c.box.empty() ? 0 : 1));
        if (!c.box.empty()) {
            EXPECT_EQ(boxes().back().text, c.box);
        }
        QAction* action = made->getAction();
        if (c.data == 0) {
            EXPECT_EQ(action, nullptr) << "a key that is no text ends the entry before its action";
            continue;
        }
        ASSERT_NE(action, nullptr);
        // A bound entry or separator stores its id, and a waiting entry stores the negated id:
        // "Klein" gives -25001.
        EXPECT_EQ(action->data().toInt(), c.data * 25001);
        EXPECT_EQ(action->text(), Encoding::toQString(c.text));
        EXPECT_EQ(action->statusTip(), Encoding::toQString(c.statusTip));
        EXPECT_EQ(action->isSeparator(), c.node.name == "Trenner");
        // Even the separator's Icon node leaves the action without an icon.
        EXPECT_EQ(action->icon().isNull(), true);
        EXPECT_EQ(action->menuRole(), c.role);
        // disconnect answers true only if a triggered connection existed, which tells whether the
        // entry wired its action to the command.
        EXPECT_EQ(QObject::disconnect(action, &QAction::triggered, nullptr, nullptr), c.data > 0 && !action->isSeparator())
            << "bound to its command exactly when it has one";
    }
}

TEST_F(ActionItemTest, TheEntryRunsItsCommand) {
    TestCommand* save = registerCommand("Speichern");
    loadEntries({entry("Sichern", "Sichern", "Speichern")});
    const auto made = item("Sichern");
    made->getAction()->trigger();
    EXPECT_EQ(save->runs, 1);
}

TEST_F(ActionItemTest, AnEntryClonesItsCommandOnceAndLaterEntriesFindTheClone) {
    // Each entry names OpenUrl as its BaseCommand, OpenHelp as its CommandName and a Param, which
    // becomes the clone's parameter.
    auto* base = registerCommand<ClonableCommand>("OpenUrl");
    const std::vector<N> cloning = {N::string("BaseCommand", quoted("OpenUrl")),
                                    N::string("Param", quoted("https://example.org/hilfe"))};
    loadEntries({entry("Erste", "Hilfe", "OpenHelp", cloning), entry("Zweite", "Hilfe", "OpenHelp", cloning)});

    const auto first = item("Erste", 25001);
    auto* clone = dynamic_cast<ClonableCommand*>(CommandRegistry::theInstance()->getCommand("OpenHelp"));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, base);
    EXPECT_EQ(clone->getBaseCommandName(), "OpenUrl");
    EXPECT_EQ(clone->parameter.getString(), "https://example.org/hilfe");

    // The second entry finds OpenHelp already registered and binds to that clone. Triggering runs
    // the clone, not the base, and no error box is raised.
    const auto second = item("Zweite", 25002);
    EXPECT_EQ(CommandRegistry::theInstance()->getCommand("OpenHelp"), clone) << "found, not cloned again";
    second->getAction()->trigger();
    EXPECT_EQ(clone->runs, 1);
    EXPECT_EQ(base->runs, 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ActionItemTest, StateVisibilityAndExecutabilityFollowNodeAndCommand) {
    TestCommand* command = registerCommand("Befehl");
    // Frei has no flags, Aus has both flags false, An has both true, Fremd names the command in
    // another case, and Leer has no command.
    loadEntries({entry("Frei", "Frei", "Befehl"),
                 entry("Aus", "Aus", "Befehl", {N::boolean("Enabled", "~F"), N::boolean("Visible", "~F")}),
                 entry("An", "An", "Befehl", {N::boolean("Enabled", "~T"), N::boolean("Visible", "~T")}),
                 entry("Fremd", "Fremd", "befehl"), entry("Leer", "Leer", "")});
    const auto free = item("Frei");
    const auto off = item("Aus");
    const auto on = item("An");
    const auto foreign = item("Fremd");
    const auto none = item("Leer");

    // With the command neither executable nor visible, an entry without flags follows it, and
    // getState passes on the command's state 0.
    command->executable = false;
    command->visible = false;
    command->state = 0;
    EXPECT_FALSE(free->isExecutable());
    EXPECT_FALSE(free->isVisible());
    EXPECT_EQ(free->getState(), 0);
    EXPECT_TRUE(on->isVisible()) << "the node's visibility wins over the command's";
    EXPECT_FALSE(on->isExecutable()) << "an enabled node still needs an executable command";

    command->executable = true;
    command->visible = true;
    EXPECT_TRUE(free->isExecutable());
    // A node flag of false wins even over an executable, visible command. IsVisible answers from
    // the node alone.
    EXPECT_FALSE(off->isExecutable());
    EXPECT_FALSE(off->isVisible());
    EXPECT_FALSE(off->IsVisible());
    EXPECT_TRUE(on->isExecutable());

    EXPECT_FALSE(foreign->isVisible()) << "names differ in case: no command";
    EXPECT_FALSE(foreign->isExecutable());
    // No command is found, and the state is then 1, the same as for an entry without a command
    // name.
    EXPECT_EQ(foreign->getState(), 1);
    EXPECT_TRUE(foreign->IsVisible()) << "the node says nothing against it";

    EXPECT_TRUE(none->isVisible());
    EXPECT_TRUE(none->isExecutable());
    EXPECT_EQ(none->getState(), 1);
}

TEST_F(ActionItemTest, TheNodesAreReadAtEveryCall) {
    registerCommand("Befehl");
    // Wechsel carries flags and a hint. Quelle is a plain string, and Berechnet's caption is an
    // expression over Quelle.
    loadEntries({entry("Wechsel", "Alt", "Befehl", {N::boolean("Enabled", "~T"), N::string("Hint", quoted("a"))}),
                 N::string("Quelle", quoted("Erster")),
                 N::record("Berechnet", {N::expression("Caption", "[/.System.Program.Menu.Test.Quelle] + \" Fall\"",
                                                       testkit::SchemaKind::String)})});
    const auto made = item("Wechsel");
    const auto computed = item("Berechnet", 25002);
    EXPECT_EQ(computed->getCaptionText(), "Erster Fall");
    cDataManagement& gateway = *cDataManagement::theInstance();
    ASSERT_TRUE(gateway.Set(NDX("/.System.Program.Menu.Test.Quelle"), std::string("Zweiter")));
    EXPECT_EQ(computed->getCaptionText(), "Zweiter Fall") << "a computed caption follows what it is computed from";
    EXPECT_EQ(made->getCaptionText(), "Alt");
    // Each node is changed in the data only; the entry shows the new values at its next call
    // without being rebuilt.
    ASSERT_TRUE(gateway.Set(NDX("/.System.Program.Menu.Test.Wechsel.Caption"), std::string("Neu")));
    ASSERT_TRUE(gateway.Set(NDX("/.System.Program.Menu.Test.Wechsel.Enabled"), false));
    ASSERT_TRUE(gateway.Set(NDX("/.System.Program.Menu.Test.Wechsel.Hint"), std::string("b")));
    EXPECT_EQ(made->getCaption(), "Neu");
    EXPECT_EQ(made->getCaptionText(), "Neu");
    EXPECT_FALSE(made->isExecutable());
    EXPECT_EQ(made->getHintText(), "b");

    // Loading another schema replaces the Test record. Without an Enabled node, executability
    // follows the command again.
    loadEntries({entry("Anderes", "Anderes", "Befehl")});
    EXPECT_EQ(made->getCaption(), "") << "the nodes of the schema before are gone";
    EXPECT_EQ(made->getCaptionText(), "");
    EXPECT_TRUE(made->isExecutable());
}

TEST_F(ActionItemTest, AnEntryOfAFixedListIsItsCommand) {
    TestCommand* command = registerCommand("Fest");
    command->caption = "Fester Befehl";
    // Built from a command name alone, with no node, so it has no QAction and its caption comes
    // from the command.
    const ActionItem fixed(26002, std::string("Fest"));
    EXPECT_EQ(fixed.getAction(), nullptr);
    EXPECT_EQ(fixed.getCaption(), "Fester Befehl");
    EXPECT_EQ(fixed.getCommandName(), "Fest");
    EXPECT_TRUE(fixed.isVisible());
    EXPECT_FALSE(fixed.isSeparator());
}

}  // namespace
}  // namespace menutest
