/*
 * Tests cMode, which reads the mode's file and folder settings from the layered ini files
 * installed by SettingsInstallation, and ParseStrList, which splits a text at a separator.
 * Backslashes in the settings come back as forward slashes. Folder names resolve below the
 * application folder with a trailing slash. A user's copy of the mode ini overrides the installed
 * one.
 */
#include "app/Core/Mode.h"

#include "SettingsInstallation.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

class ModeTest : public SettingsInstallation {};

TEST_F(ModeTest, WithoutModeSettingsTheDefaultsHold) {
    // The mode ini has no ModusEinstellungen section, so every getter keeps its built-in default.
    install(kGlobalIni, "", "[Other]\r\nx=1\r\n", "");
    const cMode& mode = cMode::TheMode();
    EXPECT_EQ(mode.GetSchemaFile(), "ddf/normal.ddb");
    EXPECT_EQ(mode.GetAutoSaveSuffix(), ".w$$");
    EXPECT_EQ(mode.GetTdbPath(), "");
    EXPECT_EQ(mode.GetHelpPath(), "help");
    EXPECT_EQ(mode.GetFrwPath(), "frw");
    EXPECT_EQ(mode.getFullHelpPath(), appDir() + "help/");
    EXPECT_EQ(mode.getFullFrwPath(), appDir() + "frw/");
}

TEST_F(ModeTest, TheModesSettingsNameItsFilesBelowTheResourceFolder) {
    install(kGlobalIni, "",
            "[ModusEinstellungen]\r\nSchema=ddf\\demo.ddb\r\nTDB=ddf\\nav\\demo.tdb\r\nHELPPATH=/x\r\n"
            "FRWPATH=forms\\2026\\\r\nAUTOSAVE_SUFFIX=.v$$\r\n",
            "[ModusEinstellungen]\r\nHELPPATH=hilfe/\r\n");
    const cMode& mode = cMode::TheMode();
    EXPECT_EQ(mode.GetSchemaFile(), "ddf/demo.ddb");
    EXPECT_EQ(mode.GetTdbPath(), "ddf/nav/demo.tdb");
    EXPECT_EQ(mode.GetAutoSaveSuffix(), ".v$$");
    EXPECT_EQ(mode.getFullHelpPath(), appDir() + "hilfe/") << "the user's copy wins";
    EXPECT_EQ(mode.getFullFrwPath(), appDir() + "forms/2026/");

    // A leading "/" does not leave the resource folder.
    cWzqWinIni::theInstance().WriteString("ModusEinstellungen", "HELPPATH", "");
    EXPECT_EQ(mode.GetHelpPath(), "/x");
    EXPECT_EQ(mode.getFullHelpPath(), appDir() + "x/");
}

TEST(ParseStrListTest, AppendsThePiecesBetweenSeparators) {
    const struct {
        const char* text;
        const char* separator;
        std::list<std::string> appended;
    } cases[] = {
        {"a;b;", ";", {"a", "b", ""}},
        {"a;b", ";", {"a", "b"}},
        {"ab", ";", {"ab"}},
        {";", ";", {"", ""}},
        {";;a", ";", {"", "", "a"}},
        {"", ";", {}},
        {"a;b", "", {"a;b"}},
    };
    // A trailing separator yields a final empty piece. An empty text yields none. An empty
    // separator keeps the whole text as a single piece.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " by " + c.separator);
        // Every case starts with one entry. This shows that pieces are appended, not replaced, and
        // that the return value counts only the added pieces.
        std::list<std::string> pieces = {"kept"};
        EXPECT_EQ(ParseStrList(c.text, pieces, c.separator), static_cast<int>(c.appended.size()));
        std::list<std::string> expected = c.appended;
        expected.push_front("kept");
        EXPECT_EQ(pieces, expected);
    }
}

}  // namespace
