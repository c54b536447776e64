/*
 * WzqStartParams is checked through the start arguments that ScopedStartArguments puts in place
 * for one test. The tests cover how the parser reads them. An option's value must follow its
 * letter directly. Arguments added later through addCmdLineParams do not replace ones already
 * read. Options are matched by letter in either case, and without arguments every flag is off and
 * every value is empty or its default. Of several files the first is kept, converted to
 * Windows-1252.
 */
#include "app/Main/WzqStartParams.h"

#include "ApplicationTestSupport.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using maintest::ScopedStartArguments;

// Shortcut to the singleton that every test reads its results from.
WzqStartParams& start() { return *WzqStartParams::theInstance(); }

TEST(WzqStartParamsTest, AModeAndAFile) {
    // A value glued to "-m" becomes the mode, and a lone argument without a dash becomes the file
    // name, spaces and all.
    ScopedStartArguments args({"-mvorweg", "/home/x/Fall 2024.stf"});
    EXPECT_EQ(start().getMode(), "vorweg");
    EXPECT_EQ(start().getFilename(), "/home/x/Fall 2024.stf");
    EXPECT_FALSE(start().getForceNewDoc());
    EXPECT_FALSE(start().getOpenLastDoc());
    EXPECT_FALSE(start().getStartIDU());
    EXPECT_FALSE(start().getSetDefaultSettings());
}

// With a space after "-m" the option gets an empty value, and "normal" is read as the file name
// instead.
TEST(WzqStartParamsTest, AnOptionsValueIsWrittenDirectlyAfterIt) {
    ScopedStartArguments args({"-m", "normal"});
    EXPECT_EQ(start().getMode(), "");
    EXPECT_EQ(start().getFilename(), "normal");
}

// The first "-m" wins, so the later "-mfest" is ignored. The later file is still taken because
// none was named earlier, and the empty argument before it does not become the file name.
TEST(WzqStartParamsTest, ArgumentsAddedLaterDoNotOverrideEarlierOnes) {
    ScopedStartArguments args({"-mnormal"});
    maintest::application().addCmdLineParams(QStringList{"-mfest", "", "/tmp/Später.stf"});
    EXPECT_EQ(start().getMode(), "normal");
    EXPECT_EQ(start().getFilename(), w1252("/tmp/Später.stf")) << "a file not named before is taken";
}

TEST(WzqStartParamsTest, EachOptionByItsLetterInEitherCase) {
    // Each value is glued to its switch: "-p" gives the PID, "-t" the transfer file, "-bd" the
    // notice data and "-bs" the notice script. "-importNebenKosten" is followed directly by the
    // file name.
    ScopedStartArguments args({"-N", "-L", "-c", "-d", "-p815", "-tTransfer.xml", "-bdBescheid.xml", "-bsalt.edf",
                               "-importNebenKostenNK.csv"});
    EXPECT_TRUE(start().getForceNewDoc());
    EXPECT_TRUE(start().getOpenLastDoc());
    EXPECT_TRUE(start().getStartIDU());
    EXPECT_TRUE(start().getSetDefaultSettings());
    EXPECT_EQ(start().getPID(), "815");
    EXPECT_EQ(start().getTransferFile(), "Transfer.xml");
    EXPECT_EQ(start().getBescheidDaten(), "Bescheid.xml");
    // A script name given with "-bs" is placed under the "elster\\" folder, so "alt.edf" becomes
    // "elster\\alt.edf".
    EXPECT_EQ(start().getBescheidScript(), "elster\\alt.edf");
    EXPECT_TRUE(start().getImportNebenkostenEnabled());
    EXPECT_EQ(start().getImportNebenkostenFileName(), "NK.csv");
}

// Even with no arguments the notice script has a default, "elster\\bescheid.edf", while every
// other value is empty.
TEST(WzqStartParamsTest, WithoutArgumentsEverythingIsOffOrEmpty) {
    ScopedStartArguments args({});
    EXPECT_EQ(start().getMode(), "");
    EXPECT_EQ(start().getFilename(), "");
    EXPECT_FALSE(start().getForceNewDoc());
    EXPECT_FALSE(start().getOpenLastDoc());
    EXPECT_FALSE(start().getStartIDU());
    EXPECT_FALSE(start().getSetDefaultSettings());
    EXPECT_EQ(start().getPID(), "");
    EXPECT_EQ(start().getTransferFile(), "");
    EXPECT_FALSE(start().getPMVEnabled());
    EXPECT_EQ(start().getBescheidDaten(), "");
    EXPECT_EQ(start().getBescheidScript(), "elster\\bescheid.edf");
    EXPECT_FALSE(start().getImportNebenkostenEnabled());
    EXPECT_EQ(start().getImportNebenkostenFileName(), "");
}

// The second file is dropped. The kept name is compared in Windows-1252, the code page that w1252
// produces.
TEST(WzqStartParamsTest, OfTwoFilesTheFirstWinsInTheInternalCodePage) {
    ScopedStartArguments args({"/tmp/Müller Jürgen.stf", "/tmp/zweiter.stf"});
    EXPECT_EQ(start().getFilename(), w1252("/tmp/Müller Jürgen.stf"));
    // The same path with 'x' in place of each umlaut has the same length, which proves every
    // umlaut takes one byte.
    EXPECT_EQ(start().getFilename().size(), std::string("/tmp/Mxller Jxrgen.stf").size()) << "one byte a character";
}

TEST(WzqStartParamsTest, ThePartnerSwitchIsAValueAndThePartnerEditionStaysOff) {
    // "/PMV" is not read as a switch: it becomes the file name, and PMV stays off. "-nFall" still
    // sets the forced new document.
    ScopedStartArguments args({"/PMV", "-nFall"});
    EXPECT_FALSE(start().getPMVEnabled());
    EXPECT_EQ(start().getFilename(), "/PMV");
    EXPECT_TRUE(start().getForceNewDoc()) << "any switch beginning with \"-n\" counts";
}

}  // namespace
