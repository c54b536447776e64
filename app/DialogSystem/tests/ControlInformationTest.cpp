// The description of one control the dialog spy shows: its type, its
// settings and flags, and a description too long for the spy's buffer.

#include "DialogTestSupport.h"

#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/NodeInfo.h"
#include "services/Encoding.h"

#include <cstring>

namespace {

using namespace dlgtest;

// Fixture that loads a dialog holding a single control and reads back the text the control writes
// into a NodeInfo. m_root keeps that dialog alive until the next load or the end of the test.
class ControlInformationTest : public DialogTest {
protected:
    // The description of the first child of a dialog holding only it.
    std::string describe(const C& made) {
        m_root = load(dialog({made}));
        // ASSERT macros cannot be used in a function returning std::string, so a load failure is
        // recorded with ADD_FAILURE and an empty text is returned; every shows check on it then
        // fails.
        if (!m_root || m_root->children().empty()) {
            ADD_FAILURE() << "the dialog did not load";
            return std::string();
        }
        NodeInfo info;
        m_root->children()[0]->updateNodeInfo(&info);
        // The reported size must be the text length plus the terminating zero, no larger buffer
        // and no missing byte.
        EXPECT_EQ(std::strlen(info.getDescription()) + 1, info.getSize()) << "exactly the text and its zero";
        return info.getDescription();
    }
    static bool shows(const std::string& text, const std::string& wanted) {
        return text.find(wanted) != std::string::npos;
    }

    std::unique_ptr<ADL_DialogControl> m_root;
};

// An EN field with STYLE_CURRENCY reports itself as CU and drops the "[05]CurrenyField" flag line.
// A plain EN field, and an ET field even with the currency style, keep their own type and the
// line.
TEST_F(ControlInformationTest, ACurrencyFieldShowsItsOwnTypeAndNoCurrencyFlagLine) {
    struct Case {
        const char* type;
        std::uint32_t style;
        const char* typeLine;
        bool currencyLine;
    };
    const Case cases[] = {
        {"EN", ADL_Control::STYLE_CURRENCY, "Controltype: CU \r\n", false},
        {"EN", 0, "Controltype: EN \r\n", true},
        {"ET", ADL_Control::STYLE_CURRENCY, "Controltype: ET \r\n", true},
    };
    for (const Case& c : cases) {
        C field = control(c.type, 7, "Betrag", "Name");
        field.style = c.style;
        const std::string text = describe(field);
        EXPECT_TRUE(shows(text, c.typeLine)) << c.type << "\n" << text;
        EXPECT_EQ(shows(text, "[05]CurrenyField   : "), c.currencyLine) << c.type << " " << c.style;
        EXPECT_TRUE(shows(text, "ControlName: Betrag \r\nVisible ?  : Yes\r\n")) << text;
        EXPECT_TRUE(shows(text, "Tab-Id     :    7\r\n"));
        // No widget exists in these tests, so the position line reports that instead of
        // coordinates.
        EXPECT_TRUE(shows(text, "Ctrl Pos   : kein Widget erzeugt\r\n"));
        EXPECT_TRUE(shows(text, "Data Source: Name\r\n"));
    }
}

TEST_F(ControlInformationTest, SettingsAndFlagsAreListedInTheirOwnFormats) {
    C field = control("EN", 3, "Zahl", "Name");
    // 0x8000 | (2 << 12) | 9 is 0xA009: the high bit allows negative numbers, 2 in the bits from
    // 12 up gives the decimals, and 9 in the low bits the places before the point, printed as
    // "9.2".
    field.precision = static_cast<std::uint16_t>(0x8000 | (2 << 12) | 9);
    field.tooltip = "Hilfe";
    field.style = ADL_Control::STYLE_READONLY;
    field.rules = std::vector<testkit::DialogRule>{rule("VE", "Pflicht")};
    const std::string text = describe(field);
    EXPECT_TRUE(shows(text, " Precision  : 9.2  Negative Numbers allowed\r\n")) << text;
    EXPECT_TRUE(shows(text, " Filter     : Not set\r\n Validation : Hat Validierungen (siehe weiter unten)\r\n"));
    EXPECT_TRUE(shows(text, " Dest Id    : Not set\r\n Goto-Repr. : Not set\r\n Tooltip    : Hilfe\r\n"));
    EXPECT_TRUE(shows(text, " ActionList : Not set\r\n LG-Props   : Not set\r\n Distances  : Not set\r\n"));
    // A line of 49 dashes separates the settings from the flag list, and bit 0, set here by
    // STYLE_READONLY, is listed first as IsReadonly.
    EXPECT_TRUE(shows(text, std::string(49, '-') + "\r\nProperty Flags:\r\n[00]IsReadonly     : True\r\n"));
    EXPECT_TRUE(shows(text, "[10]IsFrame Rille  : False\r\n[11:12]GetVertAlign: 0\r\n"));
    // The one VE rule leads to a validation block after the flags, with 46 dashes and the rule
    // numbered [ 1].
    EXPECT_TRUE(shows(text, "==[ Dialog Validierungen ]== \r\n" + std::string(46, '-') + "\r\n   Vali Nr : [ 1]\r\n"));
    EXPECT_TRUE(shows(text, "     Name           : Pflicht\r\n"));
}

TEST_F(ControlInformationTest, TheClassNameIsDemangled) {
    const std::string text = describe(control("ET", 1, "Text", "Name"));
    // rfind(..., 0) == 0 tests that the text starts with the prefix, so the demangled class name
    // opens the description.
    EXPECT_EQ(text.rfind("Klassenname: ADL_", 0), 0u) << text;
    EXPECT_TRUE(shows(text.substr(0, text.find("\r\n")), "Control")) << text;
}

TEST_F(ControlInformationTest, ADescriptionTooLongForTheSpyIsCutAndWarnsOncePerRun) {
    C field = control("ET", 1, "Lang", "Name");
    // 70000 characters of tooltip alone exceed the spy's buffer.
    field.tooltip = std::string(70000, 'x');
    const std::string first = describe(field);
    EXPECT_EQ(first.size(), 65534u) << "the buffer holds 65535 bytes with the terminating zero";
    EXPECT_EQ(first.rfind("Klassenname: ", 0), 0u);
    // Exactly one message box is requested for the cut.
    ASSERT_EQ(m_boxes.requests().size(), 1u);
    EXPECT_NE(m_boxes.requests()[0].text.find(
                  w1252("Puffer für Meldungen des DialogSpy wird zu klein in ADL_Control!\nPuffer sollte haben: ")),
              std::string::npos)
        << m_boxes.requests()[0].text;
    EXPECT_EQ(m_boxes.requests()[0].buttons.size(), 2u) << "OK and cancel";

    // A second description of the same field is cut the same way but requests no further box.
    EXPECT_EQ(describe(field).size(), 65534u);
    EXPECT_EQ(m_boxes.requests().size(), 1u) << "the warning comes once a run";
}

TEST_F(ControlInformationTest, TheDialogRootAddsTheStateBehindTheDialog) {
    m_root = load(dialog({control("ET", 1, "Text", "Name")}));
    ASSERT_TRUE(m_root);
    NodeInfo info;
    m_root->updateNodeInfo(&info);
    const std::string text = info.getDescription();
    // The dialog root describes itself as DG and appends its undo and redo stacks, its DMI
    // variables and its dialog parameters.
    EXPECT_TRUE(shows(text, "Controltype: DG \r\n")) << text;
    EXPECT_TRUE(shows(text, "==[ Undo-Stack   ]==\r\n")) << text;
    EXPECT_TRUE(shows(text, "==[ Redo-Stack   ]==\r\n"));
    EXPECT_TRUE(shows(text, "==[ DMIVariablen ]==\r\n"));
    EXPECT_TRUE(shows(text, "==[ Dialog Parameter ]==\r\nDialog-ID     :"));
    EXPECT_TRUE(shows(text, "Sender        :"));
    // Walks every LF in the text and requires a CR right before it.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << "every line ends in CR LF, at " << at;
}

TEST_F(ControlInformationTest, AShownDialogRootGivesThePlaceOfTheWindowsClientAndItsRequest) {
    // Here the dialog is stored under a name and shown in a client window rather than bound
    // directly, so the root gets a widget and a request.
    writeDialogs({{"Erste", dialog({control("ET", 1, "Text", "Name")})}});
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema, "/.Fall");
    m_engine.createClientWindow();
    // The arguments 1 and 2 come back below as the dialog id and the record number, and SXT_WIFE
    // comes back as Sex "Wife".
    ASSERT_TRUE(show(1, 2, SXT_WIFE));
    ADL_Control* root = m_engine.getLoadedRoot();
    ASSERT_NE(root, nullptr);
    NodeInfo info;
    root->updateNodeInfo(&info);
    const std::string text = info.getDescription();
    EXPECT_FALSE(shows(text, "Ctrl Pos   : kein Widget erzeugt")) << text;
    EXPECT_TRUE(shows(text, "Dialog-ID     :  1\r\n")) << text;
    EXPECT_TRUE(shows(text, "Record-Num    :  2\r\nSex           :Wife\r\n")) << text;
    // Closes the shown dialog before the fixture is torn down.
    m_engine.shutDownActiveDlg();
}

}  // namespace
