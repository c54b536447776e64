// Program settings in the data model: person texts, the spouse switch, the
// references switch that tells of its absence, and menu definitions.

#include "app/Core/DMAccess.h"
#include "app/Core/DMConst.h"

#include "GatewayFixture.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// access reads through the shared gateway, and the responder records each request raised during
// the test, with its text and whether it is critical.
class DMAccessTest : public GatewayFixture {
protected:
    cDMAccess access{&gateway()};
    testkit::RecordingResponder responder;
};

TEST_F(DMAccessTest, TheAbsolutePathsLieBelowTheProgramNode) {
    for (const char* path : {cDMConst::dmNameOfManPath, cDMConst::dmNameOfWomanPath, cDMConst::navShowSpousePath,
                             cDMConst::dmAddElsterParams, cDMConst::dmSteuerfallIdPath,
                             cDMConst::dmPathConvertItemsOpen, cDMConst::navNavFilterPath,
                             cDMConst::dmOptionenVerweiseEnabled, cDMConst::menuBase, cDMConst::menuShowSpouse}) {
        // The trace names the failing path in each round of the loop.
        SCOPED_TRACE(path);
        EXPECT_TRUE(NDX::isValidNdxString(path));
        // With position 0, rfind can only match at the start, so this checks that each path begins
        // with the program node.
        EXPECT_EQ(std::string(path).rfind("/.System.Program.", 0), 0u);
    }
    // The default tooltip path and the menu tooltip name differ only in letter case, and
    // AMenuDefinitionHoldsWhatWasRead shows that the menu reads the "Tooltip" spelling.
    EXPECT_STRNE(cDMConst::defTooltipPath, cDMConst::menuTooltip);
    EXPECT_STRCASEEQ(cDMConst::defTooltipPath, cDMConst::menuTooltip);
    EXPECT_EQ(cDMConst::dmRootPath[0], cDMConst::rootChar);
}

TEST_F(DMAccessTest, MissingSettingsGiveDefaultsAndOnlyTheReferencesSwitchSaysSo) {
    loadProgram({});
    EXPECT_EQ(access.GetNameOfMan(), "");
    EXPECT_EQ(access.GetNameOfWoman(), "");
    // When missing, the man's and woman's texts read empty and the spouse switch reads true, and
    // none of these three raises a request.
    EXPECT_TRUE(access.NavShowSpouse());
    EXPECT_TRUE(responder.requests().empty());

    // The references switch also defaults to true, but it raises one critical request naming its
    // full node.
    EXPECT_TRUE(access.OptionenVerweiseEnabled());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text,
              "Der Knoten /.System.Program.AppModules.OptionenVerweiseEnabled ist nicht vorhanden.");
    EXPECT_TRUE(responder.requests()[0].critical);
}

TEST_F(DMAccessTest, SettingsOfTheirKindAreRead) {
    loadProgram({N::record("Allgemein", {N::string("PersonentextMann", "\"Ehemann\""),
                                         N::string("PersonentextFrau", "\"Ehefrau\"")}),
                 N::record("Navigation", {N::boolean("ShowSpouse", "~F")}),
                 N::record("AppModules", {N::boolean("OptionenVerweiseEnabled", "~F")})});
    EXPECT_EQ(access.GetNameOfMan(), "Ehemann");
    EXPECT_EQ(access.GetNameOfWoman(), "Ehefrau");
    EXPECT_FALSE(access.NavShowSpouse());
    EXPECT_FALSE(access.OptionenVerweiseEnabled());
    EXPECT_TRUE(responder.requests().empty());

    // Here the same names hold INT values, and the texts and switches fall back to the defaults
    // they have when missing.
    loadProgram({N::record("Allgemein", {N::integer("PersonentextMann", "1")}),
                 N::record("Navigation", {N::integer("ShowSpouse", "0")}),
                 N::record("AppModules", {N::integer("OptionenVerweiseEnabled", "0")})});
    EXPECT_EQ(access.GetNameOfMan(), "");
    EXPECT_TRUE(access.NavShowSpouse()) << "an INT is no BOOL";
    EXPECT_TRUE(access.OptionenVerweiseEnabled());
    // The four reads of the wrong kinds raise exactly one request between them, since the list was
    // empty before.
    EXPECT_EQ(responder.requests().size(), 1u);
}

TEST_F(DMAccessTest, TheSettingsFollowASchemaWithOtherNames) {
    loadProgram({N::record("Allgemein", {N::string("PersonentextMann", "\"Ehemann\"")})}, "erster.ddb");
    // The reload below keeps this access object, which still finds the new value below the program
    // node and not the "falsch" values at the top.
    ASSERT_EQ(access.GetNameOfMan(), "Ehemann");
    // The mode change: names in another order give other ids.
    loadNodes(
        {N::record("Allgemein",
                   {N::string("PersonentextFrau", "\"falsch\""), N::string("PersonentextMann", "\"falsch\"")}),
         N::record("System",
                   {N::record("Program", {N::record("Allgemein", {N::string("PersonentextMann", "\"Partner A\"")})})})},
        "zweiter.ddb");
    EXPECT_EQ(access.GetNameOfMan(), "Partner A");
    // A fresh reader finds no woman's text, because the second schema's program record holds only
    // the man's.
    EXPECT_EQ(cDMAccess(&gateway()).GetNameOfWoman(), "");
}

TEST_F(DMAccessTest, AMenuDefinitionHoldsWhatWasRead) {
    loadProgram({N::record(
        "Menu", {N::record("Datei", {N::boolean("Enabled", "~F")}),
                 N::record("Hilfe", {N::integer("Caption", "1"), N::string("Hint", "\"Hilfe zum Programm\""),
                                     N::string("Tooltip", "\"Hilfe\""), N::string("ToolTip", "\"nicht dieser\""),
                                     N::boolean("Enabled", "~T"), N::boolean("Visible", "~T")}),
                 N::record("Extras", {N::string("Caption", "\"E&xtras\""), N::string("Visible", "\"ja\"")})})});
    // Datei has only a BOOL Enabled, so its mask is 0x08 and all other fields stay empty or false.
    const cDMAccess::MenuDef onlyEnabled = access.GetMenuDef(NDX("Datei"));
    EXPECT_EQ(onlyEnabled.m_mask, 0x08u);
    EXPECT_FALSE(onlyEnabled.m_enabled);
    EXPECT_FALSE(onlyEnabled.m_visible);
    EXPECT_EQ(onlyEnabled.m_caption, "");
    EXPECT_EQ(onlyEnabled.m_hint, "");
    EXPECT_EQ(onlyEnabled.m_tooltip, "");

    const cDMAccess::MenuDef help = access.GetMenuDef(NDX("Hilfe"));
    // 0x1E is 0x08 for Enabled plus three more bits for the hint, the tooltip and Visible, while
    // the INT caption sets no bit and "ToolTip" with a capital T is not the one read.
    EXPECT_EQ(help.m_mask, 0x1Eu) << "an INT caption is not read";
    EXPECT_EQ(help.m_hint, "Hilfe zum Programm");
    EXPECT_EQ(help.m_tooltip, "Hilfe");
    EXPECT_TRUE(help.m_enabled);
    EXPECT_TRUE(help.m_visible);

    const cDMAccess::MenuDef extras = access.GetMenuDef(NDX("Extras"));
    // Extras sets only 0x01 for its caption, and its STRING Visible adds nothing.
    EXPECT_EQ(extras.m_mask, 0x01u);
    EXPECT_EQ(extras.m_caption, "E&xtras");

    // A missing record, or a leaf in place of a record, gives an empty mask.
    EXPECT_EQ(access.GetMenuDef(NDX("Gibtsnicht")).m_mask, 0u);
    EXPECT_EQ(access.GetMenuDef(NDX("Datei.Enabled")).m_mask, 0u) << "a leaf has no children";
}

}  // namespace
