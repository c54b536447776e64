// The typed readers below the fixed roots of "/.System.Program": defaults
// for missing children and other kinds, and the missing root.

#include "app/Core/DMInfo.h"

#include "GatewayFixture.h"
#include "base/WzqException.h"
#include "datamodel/values/DMException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Nothing is added to the gateway fixture, and each test loads its own program records.
class DMInfoTest : public GatewayFixture {};

TEST_F(DMInfoTest, MissingChildrenGiveTheDefaults) {
    // All three roots exist but hold no children.
    loadProgram({N::record("Modus", {}), N::record("Allgemein", {}), N::record("OnlineInfo", {})});
    cDMMode mode;
    EXPECT_EQ(mode.GetStartAssiIndex(), 0);
    EXPECT_FALSE(mode.GetShowStartAssi());
    // Of the mode switches, only ScannbarEnabled defaults to true, and the general reader's euro
    // toggle does too.
    EXPECT_TRUE(mode.getScannbarEnabled());
    EXPECT_FALSE(mode.GetShowStartTipsTricks());
    EXPECT_FALSE(mode.GetShowTipsTricks());
    EXPECT_FALSE(mode.GetAssiErmaessModus());
    EXPECT_FALSE(mode.GetAssiVorwegModus());
    EXPECT_EQ(mode.GetContentFiles(), "");
    EXPECT_EQ(mode.GetActiveContentFiles(), "");
    EXPECT_EQ(mode.GetContentSection(), "");
    EXPECT_TRUE(cDMAllg().GetShowEuroToggle());

    cDMOnline online;
    EXPECT_EQ(online.GetSparGrenze(), "");
    // The tooltip texts do not default to empty: a missing child yields a text that names the full
    // expression which is not a STRING.
    EXPECT_EQ(online.GetStabaTooltipText(), "Expr. >>/.System.Program.OnlineInfo.ResultTooltip<< is not a STRING");
    EXPECT_EQ(online.GetStabaTooltipWaitText(), "Expr. >>/.System.Program.OnlineInfo.ResultWaiting<< is not a STRING");
}

TEST_F(DMInfoTest, ValuesOfTheirKindAreReadAndOtherKindsGiveTheDefaults) {
    loadProgram({N::record("Modus", {N::integer("ShowStartAssi", "1"), N::boolean("ScannbarEnabled", "~F"),
                                     N::boolean("ShowTipsTricks", "~T"), N::integer("StartAssiIndex", "3"),
                                     N::string("ContentFiles", "\"a.dat;b.dat\""), N::integer("ContentSection", "4")}),
                 N::record("Allgemein", {N::integer("DisplayAltCurrency", "0")}),
                 N::record("OnlineInfo", {N::string("SparGrenze", "\"500\""), N::integer("SparGrenzeTicker", "7"),
                                          N::string("ResultTooltip", "\"Erstattung\"")})});
    cDMMode mode;
    // A child of another kind reads as if it were missing, so the INT 1 gives false here.
    EXPECT_FALSE(mode.GetShowStartAssi()) << "an INT 1 is no BOOL";
    EXPECT_FALSE(mode.getScannbarEnabled());
    EXPECT_TRUE(mode.GetShowTipsTricks());
    EXPECT_EQ(mode.GetStartAssiIndex(), 3);
    EXPECT_EQ(mode.GetContentFiles(), "a.dat;b.dat");
    // ContentSection is an INT, so the string reader gives empty.
    EXPECT_EQ(mode.GetContentSection(), "");
    EXPECT_EQ(mode.GetStartAssiIndex(), 3) << "a reader answers again";
    // DisplayAltCurrency is an INT, so the toggle keeps its default of true.
    EXPECT_TRUE(cDMAllg().GetShowEuroToggle()) << "an INT is no BOOL";

    cDMOnline online;
    EXPECT_EQ(online.GetSparGrenze(), "500");
    // SparGrenzeTicker is an INT, so it reads empty even though SparGrenze beside it is read.
    EXPECT_EQ(online.GetSparGrenzeTicker(), "");
    EXPECT_EQ(online.GetStabaTooltipText(), "Erstattung");
}

TEST_F(DMInfoTest, WithoutItsRootEveryGetterNamesItsChild) {
    // Only Modus exists, so the roots of OnlineInfo, Allgemein and ConvertInfo are all missing.
    loadProgram({N::record("Modus", {})});
    cDMOnline online;
    const struct {
        const char* child;
        std::function<void()> get;
    } getters[] = {{"SparGrenze", [&] { online.GetSparGrenze(); }},
                   {"SparGrenzeTicker", [&] { online.GetSparGrenzeTicker(); }},
                   {"SparGrenzeTooltip", [&] { online.GetSparGrenzeTooltipText(); }},
                   {"SparGrenzeTickerTooltip", [&] { online.GetSparGrenzeTickerTooltipText(); }},
                   {"SparGrenzeWaiting", [&] { online.GetSparGrenzeTooltipWaitText(); }},
                   {"ResultTooltip", [&] { online.GetStabaTooltipText(); }},
                   {"ResultWaiting", [&] { online.GetStabaTooltipWaitText(); }},
                   {"DisplayAltCurrency", [] { cDMAllg().GetShowEuroToggle(); }},
                   {"Messages", [] { cDMConvert().GetListCount(); }}};
    for (const auto& getter : getters) {
        SCOPED_TRACE(getter.child);
        try {
            getter.get();
            // This line is reached only if the getter returned normally.
            ADD_FAILURE() << "no exception";
        } catch (const xWzqMessageExc& e) {
            // The message names the child that was asked for, not the missing root.
            EXPECT_EQ(std::string(e.what()), std::string("DM-Knoten ") + getter.child + " nicht gefunden");
        }
    }
}

TEST_F(DMInfoTest, AReaderWithoutRootLooksAgainOnTheNextRequest) {
    loadProgram({});
    cDMInfo info("/.System.Program.Modus");
    // Before any request the key name is ".", and a failed request still records its key.
    EXPECT_EQ(info.GetKeyName(), ".");
    EXPECT_EQ(info.GetNodeName(), "/.System.Program.Modus");
    EXPECT_THROW(info.GetDataType("StartAssiIndex"), xWzqMessageExc);
    EXPECT_EQ(info.GetKeyName(), "StartAssiIndex");

    loadProgram({N::record("Modus", {N::integer("StartAssiIndex", "2")})});
    // The same reader finds a root loaded after it was built, and a missing child gives an INVALID
    // value instead of an exception.
    EXPECT_EQ(info.GetDataType("StartAssiIndex"), DataType(2));
    EXPECT_EQ(info.GetDataType("Gibtsnicht").getType(), DataType::INVALID);
    EXPECT_NE(info.GetNode(), nullptr);
}

TEST_F(DMInfoTest, TheMessageCountNeedsAContainer) {
    loadProgram({N::record("ConvertInfo", {N::container("Messages", "makeList(\"a\", \"b\", \"c\")")})});
    // A list made from three entries counts 3.
    EXPECT_EQ(cDMConvert().GetListCount(), 3);

    const struct {
        const char* what;
        std::vector<N> children;
        const char* kindText;
    } cases[] = {{"missing", {}, "INVALID"}, {"a text", {N::string("Messages", "\"x\"")}, "STRING"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadProgram({N::record("ConvertInfo", c.children)});
        try {
            cDMConvert().GetListCount();
            ADD_FAILURE() << "no exception";
        } catch (const DMException& e) {
            // rfind at position 0 checks only that the message begins with the kind text, so
            // whatever follows is free.
            EXPECT_EQ(e.message().rfind(std::string("Aktueller Typ ist kein CONTAINER sondern ") + c.kindText, 0), 0u)
                << e.message();
        }
    }
}

}  // namespace
