// Splitter panes and header sections keep their sizes in the settings;
// defaults fill what is not saved, and damaged counts read no more than the
// panes or defaults there are.

#include "app/Core/Configuration.h"
#include "app/QtExtensions/HeaderSizes.h"
#include "app/QtExtensions/SplitterSizes.h"
#include "testkit/Environment.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Helpers over the shared configuration, with home giving each test its own settings.
class PaneSizesTest : public ::testing::Test {
protected:
    static void write(const char* section, const char* key, int value) {
        ASSERT_TRUE(cConfiguration::theInstance()->Write(section, key, value));
    }
    static int read(const char* section, const char* key) {
        // -99 marks a key that was never written.
        return cConfiguration::theInstance()->GetInt(section, key, -99);
    }
    // The labels are children of the splitter, which owns and deletes them.
    static void threePanes(QSplitter& splitter) {
        for (int i = 0; i < 3; ++i) splitter.addWidget(new QLabel(&splitter));
    }

    testkit::IsolatedHome home;
};

// With no saved Count, the defaults give all three sizes. Under "Teilweise" the saved Count of 2
// limits the list to two entries: Size1 gives 50 for the first pane, and the unsaved Size2 falls
// back to the default 400. Keys count from 1.
TEST_F(PaneSizesTest, SplitterDefaultsFillWhatIsNotSaved) {
    QSplitter splitter;
    threePanes(splitter);
    SplitterSizes sizes(&splitter);
    sizes.setDefaultValues(std::string("300,400,300"));
    ASSERT_TRUE(sizes.readFromIni("NichtsGespeichert"));
    EXPECT_EQ(sizes.currentSizes(), QList<int>({300, 400, 300}));

    write("Teilweise", "Count", 2);
    write("Teilweise", "Size1", 50);
    ASSERT_TRUE(sizes.readFromIni("Teilweise"));
    EXPECT_EQ(sizes.currentSizes(), QList<int>({50, 400}));

    // Without defaults and without a saved Count there is nothing to apply, so reading fails.
    SplitterSizes bare(&splitter);
    EXPECT_FALSE(bare.readFromIni("NichtsGespeichert")) << "neither a count nor defaults";
}

// A negative Count reads the two defaults. A huge Count reads no more than the splitter's three
// panes.
TEST_F(PaneSizesTest, DamagedSplitterCountsReadTheDefaultsOrNoMoreThanThereAre) {
    QSplitter splitter;
    threePanes(splitter);
    SplitterSizes sizes(&splitter);
    sizes.setDefaultValues(QList<int>({10, 20}));
    write("Negativ", "Count", -4);
    ASSERT_TRUE(sizes.readFromIni("Negativ"));
    EXPECT_EQ(sizes.currentSizes(), QList<int>({10, 20}));
    write("Riesig", "Count", 100000);
    ASSERT_TRUE(sizes.readFromIni("Riesig"));
    EXPECT_EQ(sizes.currentSizes().size(), 3) << "no more than the panes";
}

// An empty splitter writes no Count at all, so the read answers -99. The applied defaults 7,8,9
// are written as Count 3 and Size1..Size3.
TEST_F(PaneSizesTest, SplitterWritesItsSizesAndAnEmptyOneNothing) {
    QSplitter empty;
    SplitterSizes none(&empty);
    none.writeToIni("Leer");
    EXPECT_EQ(read("Leer", "Count"), -99);

    QSplitter splitter;
    threePanes(splitter);
    SplitterSizes sizes(&splitter);
    const int defaults[] = {7, 8, 9};
    sizes.setDefaultValues(3, defaults);
    sizes.applyDefaultValues();
    sizes.writeToIni("Drei");
    EXPECT_EQ(read("Drei", "Count"), 3);
    EXPECT_EQ(read("Drei", "Size3"), 9);
}

// Each text is appended to the defaults already set, and every item is read like atoi. "1,,x"
// gives 1, 0, 0, then "4" adds a fourth value. Indices count from 1, and 0 or anything past the
// end gives 0.
TEST_F(PaneSizesTest, DefaultTextsAppendAndReadLikeAtoi) {
    QSplitter splitter;
    SplitterSizes sizes(&splitter);
    sizes.setDefaultValues(std::string("1,,x"));
    sizes.setDefaultValues(std::string("4"));
    EXPECT_EQ(sizes.getDefaultValue(1), 1);
    EXPECT_EQ(sizes.getDefaultValue(2), 0);
    EXPECT_EQ(sizes.getDefaultValue(3), 0);
    EXPECT_EQ(sizes.getDefaultValue(4), 4);
    EXPECT_EQ(sizes.getDefaultValue(0), 0);
    EXPECT_EQ(sizes.getDefaultValue(5), 0);
}

TEST_F(PaneSizesTest, HeaderSectionsWithoutASavedSizeOrDefaultAreTenWide) {
    QTreeWidget tree;
    tree.setColumnCount(5);
    // A minimum section size of 1 keeps the header from raising the 10-wide fallback.
    tree.header()->setMinimumSectionSize(1);
    HeaderSizes sizes(&tree);
    sizes.setDefaultValues(std::string("300,100,100"));
    ASSERT_TRUE(sizes.readFromIni("NichtsGespeichert"));
    EXPECT_EQ(tree.header()->sectionSize(0), 300);
    EXPECT_EQ(tree.header()->sectionSize(2), 100);

    // Count 4 with only Size1 saved: section 0 takes 60, sections 1 and 2 take the defaults, and
    // section 3 has neither a saved size nor a default, so it is 10 wide.
    write("Vier", "Count", 4);
    write("Vier", "Size1", 60);
    ASSERT_TRUE(sizes.readFromIni("Vier"));
    EXPECT_EQ(tree.header()->sectionSize(0), 60);
    EXPECT_EQ(tree.header()->sectionSize(3), 10);

    write("Riesig", "Count", 100000);
    EXPECT_TRUE(sizes.readFromIni("Riesig")) << "reads no more than the five sections";
}

// Unlike an empty splitter, an empty header still writes Count, with the value 0.
TEST_F(PaneSizesTest, AnEmptyHeaderWritesCountZero) {
    QTreeWidget tree;
    tree.setColumnCount(0);
    HeaderSizes(&tree).writeToIni("Leer");
    EXPECT_EQ(read("Leer", "Count"), 0);
}

}  // namespace
