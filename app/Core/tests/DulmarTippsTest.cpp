// The tax-saving tips of a dialog from the program's and the user's tips
// files, and a tip dropped into a single-line edit control.

#include "app/Core/DulmarTipps.h"

#include "SettingsInstallation.h"
#include "app/Core/Configuration.h"
#include "app/Core/EditLineAccess.h"
#include "datamodel/values/DataType.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using Tips = std::list<std::string>;

// Each test starts from a global ini that holds only an unrelated section and an empty user-tips
// setting. TearDown clears that setting again so a user file named by one test never reaches the
// next.
class DulmarTippsTest : public SettingsInstallation {
protected:
    void SetUp() override {
        SettingsInstallation::SetUp();
        install(kGlobalIni, "", "[Other]\r\nx=1\r\n", "");
        setUserTips("");
    }
    void TearDown() override {
        setUserTips("");
        SettingsInstallation::TearDown();
    }

    // The tips file setting is "UserDulmarTipps" in section "Anzeige". ASSERT_TRUE in a void
    // helper returns only from the helper, so a failed write marks the test failed but the calling
    // test body carries on.
    static void setUserTips(const std::string& path) {
        ASSERT_TRUE(cConfiguration::theInstance()->Write("Anzeige", "UserDulmarTipps", path.c_str()));
    }
    // Writes the program's own tips file through the fixture's app, under the name held by
    // cszDulmarTippsFile; [VORBELEGUNGEN] maps dialog numbers to section names.
    void writeProgramTips(const std::string& text) { app.write(cszDulmarTippsFile, text); }
};

// Traced through the file: section Luecke has keys 1 and 2 but no 3, so key 4 is never reached and
// two tips come back. Leer stops at its empty key 2, so its key 3 is never read. Dialog 400 names
// the section Fehlt, which does not exist, and 999 has no entry at all.
TEST_F(DulmarTippsTest, TheListEndsAtTheFirstMissingOrEmptyKey) {
    writeProgramTips(
        "[VORBELEGUNGEN]\r\n100=Luecke\r\n200=Leer\r\n300=Luecke\r\n400=Fehlt\r\n"
        "[Luecke]\r\n1=Fahrtkosten\r\n2=Arbeitsmittel\r\n4=Nie gelesen\r\n"
        "[Leer]\r\n1=Erster\r\n2=\r\n3=Nie gelesen\r\n"
        "[Ohne Eins]\r\n2=Zweiter\r\n");
    DulmarTipps tips;
    EXPECT_EQ(tips.getDulmarTipps(100), (Tips{"Fahrtkosten", "Arbeitsmittel"}));
    EXPECT_EQ(tips.getDulmarTipps(200), (Tips{"Erster"}));
    EXPECT_EQ(tips.getDulmarTipps(300), tips.getDulmarTipps(100)) << "two dialogs may share a section";
    EXPECT_EQ(tips.getDulmarTipps(400), Tips{}) << "a section that does not exist";
    EXPECT_EQ(tips.getDulmarTipps(999), Tips{}) << "a dialog without an entry";
}

// The setting changes between calls on one DulmarTipps object, so the expected results show the
// user file is looked up on every request and not once at construction.
TEST_F(DulmarTippsTest, TheUsersTipsComeFirstAndAFollowingSettingIsReadAtTheNextRequest) {
    writeProgramTips("[VORBELEGUNGEN]\r\n7=Programm\r\n[Programm]\r\n1=Spenden\r\n2=Fahrtkosten\r\n");
    const std::string mine = app.write("meine.ini", "[VORBELEGUNGEN]\r\n7=Eigene\r\n[Eigene]\r\n1=Fahrtkosten\r\n");
    const std::string other = app.write("andere.ini", "[VORBELEGUNGEN]\r\n7=X\r\n[X]\r\n1=Andere\r\n");
    // ANDERE.ini and andere.ini both exist side by side, which the expectation at the first switch
    // to "other" needs; on a file system that ignores letter case this write would replace
    // andere.ini.
    app.write("ANDERE.ini", "[VORBELEGUNGEN]\r\n7=X\r\n[X]\r\n1=Grossgeschrieben\r\n");

    DulmarTipps tips;
    EXPECT_EQ(tips.getDulmarTipps(7), (Tips{"Spenden", "Fahrtkosten"})) << "no user file";
    setUserTips(mine);
    // The user's "Fahrtkosten" and the program's "Fahrtkosten" both stay, so no duplicates are
    // removed when the two lists are joined.
    EXPECT_EQ(tips.getDulmarTipps(7), (Tips{"Fahrtkosten", "Spenden", "Fahrtkosten"}))
        << "the user's tips first; a tip in both files twice";
    setUserTips(other);
    EXPECT_EQ(tips.getDulmarTipps(7), (Tips{"Andere", "Spenden", "Fahrtkosten"}));
    setUserTips(app.file("ANDERE.ini"));
    EXPECT_EQ(tips.getDulmarTipps(7).front(), "Grossgeschrieben") << "file names differ by case";
    setUserTips("");
    EXPECT_EQ(tips.getDulmarTipps(7), (Tips{"Spenden", "Fahrtkosten"})) << "an empty setting skips the user file";
    setUserTips(app.file("fehlt.ini"));
    EXPECT_EQ(tips.getDulmarTipps(7), (Tips{"Spenden", "Fahrtkosten"})) << "a missing user file";
}

// The first object lives in its own block so that it is gone before the program tips file is
// written.
TEST_F(DulmarTippsTest, MissingAndOddFilesGiveWhatTheyHold) {
    {
        DulmarTipps tips;
        EXPECT_EQ(tips.getDulmarTipps(1), Tips{}) << "no program tips file";
    }
    // A 65536-byte value must come back whole and not cut off.
    const std::string longTip(64 * 1024, 'x');
    // The literal is split after "\xff" because a hex escape would otherwise swallow the following
    // "b". The 5-byte tail of two NULs, 0x80, CR and LF forms a line with no key, and it is not
    // expected among the tips.
    writeProgramTips("[VORBELEGUNGEN]\r\n1=Lang\r\n2=Binaer\r\n[Lang]\r\n1=" + longTip +
                     "\r\n[Binaer]\r\n1=a\x01\xff" "b\r\n" + std::string("\0\0\x80\r\n", 5));
    DulmarTipps tips;
    EXPECT_EQ(tips.getDulmarTipps(1), Tips{longTip});
    EXPECT_EQ(tips.getDulmarTipps(2), Tips{"a\x01\xff" "b"});
    // A negative dialog number behaves like one without an entry.
    EXPECT_EQ(tips.getDulmarTipps(-1), Tips{});
}

// Only the exact expression "[$654]" yields the tip text. Every other expression still yields a
// STRING value, only an empty one, so callers can read getString without checking the type first.
TEST(DulmarTippTest, AsksForTheTipInAnyLetterCase) {
    DulmarTipp tip("Fahrtkosten");
    EXPECT_EQ(tip.getData("[$654]").getString(), "Fahrtkosten");
    for (const char* expression : {"", "[$655]", "$654", "[$654] ", "[$6540]"}) {
        const DataType value = tip.getData(expression);
        EXPECT_EQ(value.getType(), DataType::STRING) << expression;
        EXPECT_EQ(value.getString(), "") << expression;
    }
    // The std::string is built with length 8, so it holds the NUL and the trailing "x". The empty
    // result shows the whole length is compared and not just the text up to the NUL.
    EXPECT_EQ(tip.getData(std::string("[$654]\0x", 8)).getString(), "") << "a NUL does not end the expression";
}

// Stands in for the dialog engine's access to its edit controls.
class RecordingEditLines : public EditLineAccess {
public:
    // Registering in the constructor and clearing in the destructor makes the recorder the active
    // provider only while it is in scope. The last check of FillsASingleLineEdit relies on this.
    RecordingEditLines() { setProvider(this); }
    ~RecordingEditLines() override { setProvider(nullptr); }

    void activate(UI_EditLineControl* control) override { calls.push_back("activate " + name(control)); }
    void setText(UI_EditLineControl* control, const std::string& text) override {
        calls.push_back("setText " + name(control) + " " + text);
    }
    void commit(UI_EditLineControl* control) override { calls.push_back("commit " + name(control)); }

    // Maps the one fake control to "edit" and any other pointer to "?" so the call log stays
    // readable.
    static std::string name(UI_EditLineControl* control) { return control == theControl() ? "edit" : "?"; }
    // Only handed on, never dereferenced.
    static UI_EditLineControl* theControl() {
        // A function-local static gives one stable address that serves as the control's identity.
        static int storage = 0;
        return reinterpret_cast<UI_EditLineControl*>(&storage);
    }

    std::vector<std::string> calls;
};

TEST(DulmarTippTest, FillsASingleLineEditAsTheUserWould) {
    DulmarTipp tip("Fahrtkosten [Arbeit]");
    {
        RecordingEditLines controls;
        EXPECT_TRUE(tip.canImportInto(RecordingEditLines::theControl()));
        EXPECT_TRUE(tip.importInto(RecordingEditLines::theControl()));
        // The import is expected as three steps in this order: activate the control, set its whole
        // text, then commit.
        EXPECT_EQ(controls.calls, (std::vector<std::string>{"activate edit", "setText edit Fahrtkosten [Arbeit]",
                                                             "commit edit"}));
        // A null control is refused both when asked and when importing, and it adds nothing to the
        // call log; the size check below confirms this.
        EXPECT_FALSE(tip.canImportInto(static_cast<UI_EditLineControl*>(nullptr)));
        EXPECT_FALSE(tip.importInto(static_cast<UI_EditLineControl*>(nullptr)));
        // DulmarTipp handles only single-line edits; for a numeric edit the ImportData default
        // answer of false stands.
        EXPECT_FALSE(tip.importInto(static_cast<UI_EditNumControl*>(nullptr))) << "other kinds keep the default";
        EXPECT_EQ(controls.calls.size(), 3u);
    }
    EXPECT_FALSE(tip.importInto(RecordingEditLines::theControl())) << "no dialog engine: nothing is filled";
}

}  // namespace
