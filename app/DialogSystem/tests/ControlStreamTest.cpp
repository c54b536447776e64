// The control stream reader and the record parts: primitives at the
// stream's end, list counts, rules in order of severity, actions, and the
// parts' readings of their words.

#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/DialogSystem/stream/Font.h"
#include "app/DialogSystem/stream/ImportInfo.h"
#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/Core/Configuration.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/goto/TdlPathMgrClient.h"
#include "datamodel/model/DMStringRes.h"
#include "testkit/DialogRecordWriter.h"
#include "testkit/Environment.h"
#include "testkit/StringBlock.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testkit::appendU16;
using testkit::appendU32;
using testkit::appendU8;

// A stream over bytes with a string table; the root says whether records
// carry source positions.
class Stream {
public:
    // The string table is read once, here, from the shared block, so a text added after this line
    // has no id this stream can resolve. The root's debug flag decides whether records carry the
    // extra position bytes that the rule sizes below depend on.
    explicit Stream(const std::string& bytes, bool debugInfo = false) : m_bytes(bytes) {
        std::istringstream in(strings.bytes());
        m_table.read(in);
        m_root.setDebugInfo(debugInfo);
        m_info = std::make_unique<ImportInfo>(&m_root, m_bytes.data(), m_bytes.size(), m_table);
    }
    // Texts must be added before the stream is made.
    static testkit::StringBlock strings;

    ImportInfo& info() { return *m_info; }
    // Bytes read so far: the whole input less what the reader still has, so a test can check
    // exactly where a read left the cursor.
    std::size_t consumed() const { return m_bytes.size() - m_info->remaining(); }

private:
    std::string m_bytes;
    DMStringRes m_table;
    ADL_DialogControl m_root;
    std::unique_ptr<ImportInfo> m_info;
};
// One block shared by every test in the file: ids keep growing across tests, and each Stream reads
// all texts added until then.
testkit::StringBlock Stream::strings;

std::uint16_t text(const std::string& value) { return Stream::strings.add(value); }

// The bytes of rules as the writer lays them down.
std::string ruleBytes(const std::vector<testkit::DialogRule>& rules, bool debugInfo) {
    // Rules only reach the stream inside a whole control record, so an "ET" control is written as
    // their carrier and everything before the rule list is cut off below.
    testkit::DialogControl carrier;
    carrier.type = "ET";
    carrier.rules = rules;
    std::string record;
    testkit::appendControlRecord(record, carrier, Stream::strings, debugInfo);
    // The common record without debug positions is 24 bytes; they add 4.
    return record.substr(24 + (debugInfo ? 4 : 0));
}

// Each rule gets the condition "1 == 1" and, per jump, the same text and target, so its size in
// bytes depends only on the number of jumps and the debug flag.
testkit::DialogRule rule(const std::string& type, const std::string& name, std::size_t jumps = 0) {
    testkit::DialogRule made;
    made.type = type;
    made.name = name;
    made.condition = "1 == 1";
    for (std::size_t i = 0; i < jumps; ++i) made.jumps.push_back({"\"Hin\"", "/.Fall"});
    return made;
}

TEST(ControlStream, PrimitivesStopAtTheEndOfTheStream) {
    const std::uint16_t known = text("Vorhanden");
    std::string bytes;
    // Three string ids, then one lone byte: a known id, id 0 and an id the table has no entry for.
    appendU16(bytes, known);
    appendU16(bytes, 0);
    appendU16(bytes, 4711);
    appendU8(bytes, 0x7F);
    Stream stream(bytes);
    ImportInfo& info = stream.info();
    EXPECT_STREQ(info.getString(), "Vorhanden");
    EXPECT_STREQ(info.getString(), "") << "id 0";
    EXPECT_STREQ(info.getString(), "") << "an id the table lacks";
    EXPECT_FALSE(info.failed());
    // Reading past the end gives 0 and sets the failure flag, but consumes nothing; the next line
    // still gets the byte.
    EXPECT_EQ(info.getWord(), 0) << "one byte left is not a word";
    EXPECT_TRUE(info.failed());
    EXPECT_EQ(info.getByte(), 0x7F) << "the byte that was there stays";
    // After a failure, later reads go on answering 0 instead of reading anything.
    EXPECT_EQ(info.getDword(), 0u);
    EXPECT_EQ(info.remaining(), 0u);
}

TEST(ControlStream, ListsOfCountZeroAreNoLists) {
    std::string bytes;
    // Four zero counts, one each for condition help, rules, actions and tab order, read in that
    // order.
    for (int list = 0; list < 4; ++list) appendU16(bytes, 0);
    Stream stream(bytes);
    EXPECT_EQ(stream.info().getCondHelp().get(), nullptr);
    EXPECT_EQ(stream.info().getValidation().get(), nullptr);
    EXPECT_EQ(stream.info().getActions().get(), nullptr);
    EXPECT_TRUE(stream.info().getTabOrder().empty());
    EXPECT_FALSE(stream.info().failed());
}

TEST(ControlStream, ACountTheRestCannotHoldFailsBeforeAnythingIsMade) {
    std::string bytes;
    // The count claims 3 entries, but only 4 bytes follow it, so the reader must reject the list
    // up front instead of building part of it.
    appendU16(bytes, 3);
    appendU16(bytes, text("a"));
    appendU16(bytes, 1);
    Stream stream(bytes);
    EXPECT_EQ(stream.info().getCondHelp().get(), nullptr);
    EXPECT_TRUE(stream.info().failed());
}

TEST(ControlStream, RulesAreKeptErrorsFirstInStreamOrder) {
    const std::string bytes =
        ruleBytes({rule("VI", "Info"), rule("VE", "Fehler1"), rule("VW", "Warnung"), rule("VE", "Fehler2"),
                   rule("VX", "Andere"), rule("VE", "Fehler3")},
                  false);
    Stream stream(bytes);
    NullTerminatedList<ADL_Validation> rules = stream.info().getValidation();
    std::vector<std::string> names;
    for (ADL_Validation* read : rules) names.push_back(read->m_szName);
    // Errors keep their stream order among themselves, then warning, information, and the unknown
    // kind last, as the keys tested in ValidationOrderKeys give.
    EXPECT_EQ(names, (std::vector<std::string>{"Fehler1", "Fehler2", "Fehler3", "Warnung", "Info", "Andere"}));
    EXPECT_EQ(rules[3]->getValType(), VT_WARNING);
    EXPECT_EQ(rules[5]->getValType(), VT_NONE);
    // The list is ended by a null entry after the six rules.
    EXPECT_EQ(rules.get()[6], nullptr);
    // The rules are freed by hand; the list itself does not free them here.
    rules.destroy();
}

TEST(ControlStream, ARuleTakesFourteenBytesAndFourPerJump) {
    for (bool debugInfo : {false, true}) {
        for (std::size_t jumps : {0u, 1u, 3u}) {
            SCOPED_TRACE(std::to_string(jumps) + (debugInfo ? " with debug information" : ""));
            // A marker word after the rule list shows whether the reader stopped exactly at the
            // rule's end.
            std::string bytes = ruleBytes({rule("VW", "Regel", jumps)}, debugInfo);
            appendU16(bytes, 0xBEEF);
            Stream stream(bytes, debugInfo);
            NullTerminatedList<ADL_Validation> rules = stream.info().getValidation();
            ASSERT_EQ(rules.size(), 1u);
            // 2 bytes of count, then 14 per rule, or 18 with source positions, plus 4 per jump;
            // with debug data and 3 jumps that is 2 + 18 + 12 = 32.
            EXPECT_EQ(stream.consumed(), 2 + (debugInfo ? 18 : 14) + 4 * jumps);
            EXPECT_EQ(rules[0]->getGotoCount(), static_cast<int>(jumps));
            EXPECT_EQ(stream.info().getWord(), 0xBEEF) << "the next field follows at once";
            rules.destroy();
        }
    }
}

TEST(ControlStream, ACommandActionLeavesTheCursorAfterItsTwoTexts) {
    std::string bytes;
    // Count 1, then the action's kind byte 2, then its two string ids: command and parameters.
    appendU16(bytes, 1);
    appendU8(bytes, 2);
    appendU16(bytes, text("Weiter"));
    appendU16(bytes, text("1, [/.Fall]"));
    appendU16(bytes, 0xBEEF);
    Stream stream(bytes);
    NullTerminatedList<ADL_Action> actions = stream.info().getActions();
    ASSERT_EQ(actions.size(), 1u);
    // Kind 2 must yield the command subclass; a failed cast ends the test before the pointer is
    // used.
    auto* command = dynamic_cast<ADL_Action_Command*>(actions[0]);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getKind(), 2);
    EXPECT_STREQ(command->getCommand(), "Weiter");
    EXPECT_STREQ(command->getParameters(), "1, [/.Fall]");
    EXPECT_EQ(stream.info().getWord(), 0xBEEF);
    actions.destroy();
}

TEST(ControlStream, JumpTargetsAreReadThroughAViewWithoutOverrun) {
    std::string bytes;
    // A target text, a marker word and one lone byte, so the second target read below runs out of
    // data.
    appendU16(bytes, text("/.Fall.Kinder"));
    appendU16(bytes, 0xBEEF);
    appendU8(bytes, 1);
    Stream stream(bytes);
    DestDlgInfo destination;
    // The import takes one string id as the target expression and leaves the dialog id at 0.
    destination.import(&stream.info());
    EXPECT_EQ(destination.getGotoExpression(), "/.Fall.Kinder");
    EXPECT_EQ(destination.m_destDialogId, 0);
    EXPECT_EQ(stream.info().getWord(), 0xBEEF);
    GotoNavigation::TdlPathMgrClient cut;
    stream.info().readJumpTarget(cut);
    // Unlike getWord above, this failed read also uses up the lone byte, leaving nothing.
    EXPECT_TRUE(stream.info().failed()) << "one byte is not a string id";
    EXPECT_EQ(stream.info().remaining(), 0u);
}

TEST(ControlStream, DialogPropertiesReadFormTextsVariablesAndTabOrder) {
    std::string bytes;
    // Form, attachment and topic texts, then the help page 12 and one zero word.
    for (const char* value : {"\"ESt 1 A\"", "\"Anlage N\"", "Steuerbuch"}) appendU16(bytes, text(value));
    appendU16(bytes, 12);
    appendU16(bytes, 0);
    // Two variables follow as name/expression pairs: a = 1, b = a + 1.
    appendU16(bytes, 2);
    for (const char* value : {"a", "1", "b", "a + 1"}) appendU16(bytes, text(value));
    // Three tab entries after their count; the properties hand them back with a closing 0
    // appended.
    appendU16(bytes, 3);
    for (std::uint16_t tab : {4, 2, 9}) appendU16(bytes, tab);
    Stream stream(bytes);
    std::unique_ptr<DlgProperties> properties(stream.info().getDlgProps());
    EXPECT_STREQ(properties->getActForm()->getFormular(), "\"ESt 1 A\"");
    EXPECT_STREQ(properties->getActForm()->getAnlage(), "\"Anlage N\"");
    EXPECT_STREQ(properties->getSteuerbuchTopic(), "Steuerbuch");
    EXPECT_EQ(properties->getHelpPage(), 12);
    ASSERT_EQ(properties->getDmVariables().size(), 2u);
    EXPECT_STREQ(properties->getDmVariables()[1]->getExpression(), "a + 1");
    const std::uint16_t* order = properties->getTabOrder();
    ASSERT_NE(order, nullptr);
    // Four values are read: the three entries plus the terminator.
    EXPECT_EQ(std::vector<std::uint16_t>(order, order + 4), (std::vector<std::uint16_t>{4, 2, 9, 0}));
    EXPECT_EQ(stream.info().remaining(), 0u);
    // A default-made form has no form text.
    EXPECT_EQ(ActForm().getFormular(), nullptr);
}

TEST(ControlStream, LayoutAndDistanceProperties) {
    std::string bytes;
    // Words 1 to 11 in a row: the layout part takes the first seven, top margin 1 to flags 7, and
    // the distance part the next four, above 8 to right 11.
    for (std::uint16_t value = 1; value <= 11; ++value) appendU16(bytes, value);
    Stream stream(bytes);
    std::unique_ptr<LGProperties> layout(stream.info().getLGProps());
    std::unique_ptr<DistProperties> distance(stream.info().getDistProps());
    EXPECT_EQ(layout->m_topMargin, 1);
    EXPECT_EQ(layout->m_flags, 7);
    EXPECT_EQ(distance->m_above, 8);
    EXPECT_EQ(distance->m_right, 11);
}

TEST(ControlStream, ValidationOrderKeys) {
    // Sort keys for rules: a lower key comes first, and every kind other than the three named ones
    // shares the last key, 255.
    EXPECT_EQ(ImportInfo::getOrder(VT_ERROR), 0);
    EXPECT_EQ(ImportInfo::getOrder(VT_WARNING), 1);
    EXPECT_EQ(ImportInfo::getOrder(VT_INFORMATION), 2);
    EXPECT_EQ(ImportInfo::getOrder(VT_NONE), 255);
    EXPECT_EQ(ImportInfo::getOrder(VT_ALL), 255);
}

TEST(Precision, DigitsWithTheirDefaults) {
    struct Case {
        std::uint16_t word;
        int before, after, maximum;
        bool bit15;
    };
    const Case cases[] = {
        {0x8000, 8, 2, 0, true},
        {0x2005, 5, 2, 5, false},
        {0x0000, 8, 2, 0, false},
        {0x300C, 12, 3, 12, false},
        {0x7000, 0, 7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const Precision precision(c.word);
        EXPECT_EQ(precision.getPreDecPoint(), c.before);
        EXPECT_EQ(precision.getPostDecPoint(), c.after);
        EXPECT_EQ(precision.getMaxSignNum(), c.maximum);
        EXPECT_EQ(precision.isDateShort(), c.bit15);
        EXPECT_EQ(precision.signedNumAllowed(), c.bit15);
    }
}

TEST(Rect, ReadScaledAndSized) {
    std::string bytes;
    // The stream holds left, top, width and height: right is 10 + 40 = 50 and bottom 20 + 1 = 21.
    for (std::uint16_t value : {10, 20, 40, 1}) appendU16(bytes, value);
    Stream stream(bytes);
    std::unique_ptr<Rect> rect(stream.info().getRect());
    EXPECT_EQ(rect->orgRight(), 50);
    EXPECT_EQ(rect->layoutBottom(), 21);
    rect->scale(7, 13);
    EXPECT_EQ(rect->left(), 17);
    EXPECT_EQ(rect->right(), 87);
    EXPECT_EQ(rect->top(), 32);
    EXPECT_EQ(rect->bottom(), 33) << "one unit high stays one pixel high";
    EXPECT_EQ(rect->orgLeft(), 10) << "the rectangle as read stays";

    // import takes edges, not sizes, so (10, 20, 50, 40) is the same box made 19 units taller.
    Rect taller;
    taller.import(10, 20, 50, 40);
    taller.scale(7, 13);
    EXPECT_EQ(taller.top(), 32);
    EXPECT_EQ(taller.bottom(), 65);

    Rect layout;
    layout.import(3, 5, 9, 9);
    // A negative width is clamped so the right edge never lies left of 3, and a width of 4 gives 3
    // + 4 = 7.
    layout.setOrgXSize(-5);
    EXPECT_EQ(layout.layoutRight(), 3) << "never left of the left edge";
    layout.setOrgXSize(4);
    EXPECT_EQ(layout.layoutRight(), 7);
    layout.setOrgYSize(-100);
    EXPECT_EQ(layout.layoutBottom(), 5);
    Rect left;
    // Here -10 + 4 = -6, which is below 1, so the result is 0.
    left.import(-10, -10, 0, 0);
    left.setOrgXSize(4);
    EXPECT_EQ(left.layoutRight(), 0) << "a sum below 1 gives 0";
    // offset moves only the scaled box: left goes from 3 to 5 while the layout box keeps 3.
    layout.offset(2, 3);
    EXPECT_EQ(layout.left(), 5);
    EXPECT_EQ(layout.layoutLeft(), 3) << "the layout rectangle stays";
}

class FontTest : public ::testing::Test {
protected:
    // The dialog fonts configured in the program's settings.
    FontTest() : m_oldAppDir(cApplicationInfo::theInstance().getAppDir()) {
        // The settings file is written into a temporary application folder and named as the global
        // one, so Font reads these two names. The destructor puts the old folder back so other
        // tests see the real one.
        cApplicationInfo::theInstance().setAppDir(m_app.path());
        // Only the Courier and Times families are given; the default family is left out so its
        // fallback can be checked.
        m_app.write(cszWzqWinIniName, "[Settings]\r\nUserSettings=" + m_app.path() +
                                          "/User\r\n[Fonts]\r\nDialog_Courier-Font=Courier New\r\n"
                                          "Dialog_Times-Font=Times\r\n");
        EXPECT_TRUE(cWzqWinIni::theInstance().setGlobalIniName(cszWzqWinIniName));
    }
    ~FontTest() override { cApplicationInfo::theInstance().setAppDir(m_oldAppDir); }

    // Members are built in declaration order, so the isolated home exists before the temporary
    // folder is made.
    testkit::IsolatedHome m_home;
    testkit::TempDir m_app;
    std::string m_oldAppDir;
};

TEST_F(FontTest, StyleWordGivesFamilySizeStyleAndColour) {
    // Family 3, size index 4, bold, colour 2.
    const Font courier(3 | (4 << 2) | 0x80 | (2 << 9));
    EXPECT_EQ(courier.getFontName(), "Courier New");
    // A family index maps to the settings key the name is looked up by.
    EXPECT_EQ(Font::settingName(3), "Dialog_Courier");
    // Size index 4 gives 10 points; a zero style word gives 0.
    EXPECT_EQ(courier.getFontSizePt(), 10);
    EXPECT_TRUE(courier.isBold());
    EXPECT_FALSE(courier.isItalic());
    EXPECT_FALSE(courier.isUnderlined());
    EXPECT_EQ(courier.getColor(), QColor(255, 0, 0));
    EXPECT_FALSE(courier.isAbsoluteDefault());

    const Font plain;
    EXPECT_EQ(plain.getStyle(), 0);
    EXPECT_EQ(Font::settingName(0), "Dialog_Default");
    EXPECT_EQ(plain.getFontName(), "Arial") << "nothing configured";
    EXPECT_EQ(plain.getFontSizePt(), 0);
    EXPECT_EQ(plain.getColor(), QColor(0, 0, 0));
    EXPECT_TRUE(plain.isAbsoluteDefault());
    // Colour bits lie above bit 8 and are ignored both when checking for the default font and when
    // comparing fonts.
    EXPECT_TRUE(Font(13 << 9).isAbsoluteDefault()) << "the colour does not count";
    EXPECT_EQ(Font(13 << 9).getColor(), QColor(0, 108, 108));
    EXPECT_EQ(Font(0x40 | 0x100).isItalic(), true);
    EXPECT_EQ(Font(0x100).isUnderlined(), true);
    EXPECT_EQ(Font(1).getFontName(), "Times");

    // The family decides first: family 1 beats any size index. Then the size, and bold ranks above
    // italic.
    EXPECT_TRUE(Font(1) > Font(15 << 2));
    EXPECT_TRUE(Font(2 << 2) > Font(1 << 2));
    EXPECT_TRUE(Font(0x80) > Font(0x40));
    EXPECT_FALSE(Font(15 << 9) > Font(0)) << "the colour does not count";
}

}  // namespace
