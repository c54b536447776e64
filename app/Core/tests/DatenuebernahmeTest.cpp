// The take-over entries of the file menu.

#include "app/Core/Datenuebernahme.h"

#include "GatewayFixture.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// A complete entry; each case below changes one child.
std::vector<N> completeEntry() {
    // The entry's five children are a base command, a caption, a command name, a parameter list
    // holding a script name and then an INT, and a hint, all string values written as quoted
    // literals; the caption's ampersands stay as written here and are only dropped by the caption
    // lookup by script.
    return {N::string("BaseCommand", "\"Datenuebernahme\""), N::string("Caption", "\"&Vorjahr && mehr\""),
            N::string("CommandName", "\"Uebernahme2025\""), N::container("Param", "makeList(\"vorjahr.cnb\", 4)"),
            N::string("Hint", "\"Vom Vorjahr\"")};
}

// Rebuilds a fresh complete entry in its own order, replacing the child named name by replacement,
// or dropping it when replacement is null; replaced("Hint", nullptr) gives four children, and an
// unknown name returns the complete entry unchanged.
std::vector<N> replaced(const std::string& name, const N* replacement) {
    std::vector<N> children;
    for (const N& child : completeEntry()) {
        if (child.name != name)
            children.push_back(child);
        else if (replacement)
            children.push_back(*replacement);
    }
    return children;
}

// Records nested along the names, the innermost holding the children.
N nested(const std::vector<std::string>& names, const std::vector<N>& children) {
    // names must hold at least one name, since the innermost record takes names.back() and the
    // loop starts at the second-to-last.
    N node = N::record(names.back(), children);
    // Walks the remaining names backwards, wrapping the node built so far each time; {"A", "B",
    // "C"} gives A{B{C{children}}}.
    for (auto name = names.rbegin() + 1; name != names.rend(); ++name) node = N::record(*name, {node});
    return node;
}

class DatenuebernahmeTest : public GatewayFixture {
protected:
    void loadEntries(const std::vector<N>& entries) {
        // The entries go into the SubMenu below Datei's Convert entry, which is where the wizard
        // looks for take-over entries.
        loadProgram({nested({"Menu", "MainMenu", "SubMenu", "Datei", "SubMenu", "Convert", "SubMenu"}, entries)});
    }
};

TEST_F(DatenuebernahmeTest, CompleteEntriesAreTakenAndOthersSkipped) {
    const N otherCommand = N::string("BaseCommand", "\"Datenimport\"");
    const N intCaption = N::integer("Caption", "1");
    const N swappedParam = N::container("Param", "makeList(4, \"vorjahr.cnb\")");
    const N shortParam = N::container("Param", "makeList(\"vorjahr.cnb\")");
    const N textParam = N::string("Param", "\"vorjahr.cnb\"");
    const N intVisible = N::integer("Visible", "1");
    // Each row changes one child of the complete entry and says whether the wizard should still
    // count it.
    const struct {
        const char* what;
        std::vector<N> children;
        bool taken;
    } cases[] = {
        {"complete", completeEntry(), true},
        {"another base command", replaced("BaseCommand", &otherCommand), false},
        {"no base command", replaced("BaseCommand", nullptr), false},
        {"a caption of another kind", replaced("Caption", &intCaption), false},
        {"no command name", replaced("CommandName", nullptr), false},
        {"the INT first", replaced("Param", &swappedParam), false},
        {"one parameter", replaced("Param", &shortParam), false},
        {"parameters as text", replaced("Param", &textParam), false},
        {"no parameters", replaced("Param", nullptr), false},
        {"no hint", replaced("Hint", nullptr), false},
        {"visible of another kind",
         [&] {
             // An INT Visible is refused, while the next test shows a boolean Visible is accepted,
             // so only its kind is wrong here.
             std::vector<N> entry = completeEntry();
             entry.push_back(intVisible);
             return entry;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row loads a single record before a new wizard reads it, so the count can only be 0
        // or 1.
        loadEntries({N::record("Eintrag", c.children)});
        DatenuebernahmeWizard wizard;
        wizard.parseDmStructure();
        EXPECT_EQ(wizard.getNrOfSettings(), c.taken ? 1 : 0);
    }
}

TEST_F(DatenuebernahmeTest, AnEntryCarriesItsValuesAndIsVisibleUnlessItSaysNot) {
    std::vector<N> hidden = completeEntry();
    hidden.push_back(N::boolean("Visible", "~F"));
    // Index 3 is the Param child in completeEntry's order; this list has a third element, which
    // the wizard ignores.
    hidden[3] = N::container("Param", "makeList(\"alt.cnb\", 2, \"mehr\")");
    // The string child between the two records is not a record and is passed over, so exactly two
    // entries are counted.
    loadEntries({N::record("Erster", completeEntry()), N::string("Trenner", "\"-\""), N::record("Zweiter", hidden)});

    DatenuebernahmeWizard wizard;
    wizard.parseDmStructure();
    ASSERT_EQ(wizard.getNrOfSettings(), 2);
    const DatenuebernahmeSettings& first = *wizard.getList().front();
    EXPECT_EQ(first.getBaseCommand(), "Datenuebernahme");
    EXPECT_EQ(first.getCaption(), "&Vorjahr && mehr");
    EXPECT_EQ(first.getCommand(), "Uebernahme2025");
    EXPECT_EQ(first.getScript(), "vorjahr.cnb");
    EXPECT_EQ(first.getAssiID(), 4);
    EXPECT_EQ(first.getHint(), "Vom Vorjahr");
    EXPECT_TRUE(first.isVisible());
    const DatenuebernahmeSettings& second = *wizard.getList().back();
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(second.getScript(), "alt.cnb") << "the first two parameters count";

    // The lookup matches the script name exactly and drops every ampersand, so "&Vorjahr && mehr"
    // becomes "Vorjahr  mehr" with two spaces.
    EXPECT_EQ(wizard.getCaptionOfScript("vorjahr.cnb"), "Vorjahr  mehr");
    // A name differing only in case does not match, and the lookup falls back to the Windows-1252
    // default caption.
    EXPECT_EQ(wizard.getCaptionOfScript("Vorjahr.cnb"), w1252("Datenübernahme"));
    EXPECT_EQ(wizard.getCaptionOfScript(""), w1252("Datenübernahme"));

    wizard.parseDmStructure();
    // Reading again does not clear the list: the two entries are added a second time, giving 2 +
    // 2.
    EXPECT_EQ(wizard.getNrOfSettings(), 4) << "a second reading appends";
}

TEST_F(DatenuebernahmeTest, WithoutTheMenuThereAreNoEntries) {
    loadProgram({});
    DatenuebernahmeWizard wizard;
    wizard.parseDmStructure();
    EXPECT_EQ(wizard.getNrOfSettings(), 0);
    EXPECT_EQ(wizard.getCaptionOfScript("vorjahr.cnb"), w1252("Datenübernahme"));
    // Importing from a null source reports failure.
    EXPECT_FALSE(DatenuebernahmeSettings().importSettings(nullptr));
}

TEST(DatenuebernahmeSettingsTest, TheDocumentsFormNamesScriptAndCaption) {
    // Unlike a parsed entry, which is visible unless it says otherwise, this constructor leaves
    // the command empty, the id at 0 and visibility off.
    const DatenuebernahmeSettings settings("alt.cnb", "Alter Fall");
    EXPECT_EQ(settings.getScript(), "alt.cnb");
    EXPECT_EQ(settings.getCaption(), "Alter Fall");
    EXPECT_EQ(settings.getCommand(), "");
    EXPECT_EQ(settings.getAssiID(), 0);
    EXPECT_FALSE(settings.isVisible());
    DatenuebernahmeSettings copy;
    copy = settings;
    EXPECT_EQ(copy.getCaption(), "Alter Fall");
    EXPECT_EQ(DatenuebernahmeSettings(copy).getScript(), "alt.cnb");
}

}  // namespace
