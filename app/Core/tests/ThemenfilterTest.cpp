// The topic filter's bridge to "/.System.Program.Dialogs.Filter": reading
// the rows, writing the choice back, and the answers of the navigator.

#include "app/Core/Themenfilter.h"

#include "GatewayFixture.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test builds its content with loadFilter, fills the table with addRows and reads choices
// back with selectedInModel; the tests call loadFilter again between steps to switch to another
// content.
class ThemenfilterTest : public GatewayFixture {
protected:
    // The values of one record for addRows; a null comment leaves the Comment field unset, and the
    // load test expects such a record to read as an empty comment.
    struct Row {
        const char* caption;
        const char* comment;  // null: no value
        bool selected, visible, readOnly;
    };

    // The filter node with "Properties", a "Rows" table and the given
    // further children; `feature` switches "ThemenfilterEnabled".
    void loadFilter(bool withProperties, bool withRows, std::vector<N> more = {}, bool feature = true) {
        testkit::SchemaBuilder schema;
        testkit::SchemaTable rows;
        // The row template gives every record the five fields that addRows writes and the filter
        // reads.
        rows.rowTemplate = schema.definition(N::record(
            "Zeile", {N::string("Caption"), N::string("Comment"), N::boolean("Selected"), N::boolean("Visible"),
                      N::boolean("ReadOnly")}));
        // The given children come first, then Properties, then Rows, so a test can build a filter
        // node with neither of the two.
        std::vector<N> filter = std::move(more);
        if (withProperties)
            filter.push_back(N::record("Properties", {N::string("Caption", "\"Themen\""), N::string("Header")}));
        if (withRows) filter.push_back(N::table("Rows", rows));
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("AppModules", {N::boolean("ThemenfilterEnabled",
                                                                                 feature ? "~T" : "~F")}),
                                             N::record("Dialogs", {N::record("Filter", filter)})})}));
        load(schema);
    }
    void addRows(const std::vector<Row>& rows) {
        // dynamic_cast gives null when the node is missing or is no table; the ASSERT then leaves
        // only this helper, not the calling test.
        auto* table = dynamic_cast<NodeTable*>(gateway().GetNode(NDX(std::string(cszThemenfilterPath) + ".Rows")));
        ASSERT_NE(table, nullptr);
        for (const Row& row : rows) {
            // Each append adds a record at the end; records count from 1, so filter[0] belongs to
            // record 1.
            Node* record = table->append();
            ASSERT_NE(record, nullptr);
            gateway().Set(record, NDX("Caption"), row.caption);
            if (row.comment) gateway().Set(record, NDX("Comment"), row.comment);
            gateway().Set(record, NDX("Selected"), row.selected);
            gateway().Set(record, NDX("Visible"), row.visible);
            gateway().Set(record, NDX("ReadOnly"), row.readOnly);
        }
    }
    // Takes the 1-based record number; EXPECT rather than ASSERT because the helper returns a
    // value, and a failed read fails the test and gives false.
    bool selectedInModel(int record) {
        bool selected = false;
        EXPECT_TRUE(gateway().Get(NDX(std::string(cszThemenfilterPath) + ".Rows." + std::to_string(record) +
                                      ".Selected"),
                                  selected));
        return selected;
    }
};

TEST_F(ThemenfilterTest, LoadsTheRowsInRecordOrder) {
    loadFilter(true, true);
    // The second row has no comment and is read-only, so both defaults and set flags are checked.
    addRows({{"Kinder", "Kindergeld und Freibetraege", true, true, false}, {"Rente", nullptr, false, true, true}});
    Themenfilter filter;
    ASSERT_TRUE(filter.load());
    EXPECT_EQ(filter.caption(), "Themen");
    EXPECT_EQ(filter.header(), "");
    ASSERT_EQ(filter.size(), 2u);
    EXPECT_EQ(filter[0].caption, "Kinder");
    EXPECT_EQ(filter[0].comment, "Kindergeld und Freibetraege");
    EXPECT_TRUE(filter[0].selected);
    EXPECT_TRUE(filter[0].visible);
    EXPECT_FALSE(filter[0].readOnly);
    EXPECT_EQ(filter[1].caption, "Rente");
    EXPECT_EQ(filter[1].comment, "") << "a record without a comment";
    EXPECT_FALSE(filter[1].selected);
    EXPECT_TRUE(filter[1].readOnly);
}

TEST_F(ThemenfilterTest, SelectingAllAndSavingTicksEveryRecord) {
    loadFilter(true, true);
    // The third row is hidden and read-only, yet selectedAll(true) still counts and ticks it: 3
    // rows give 3.
    addRows({{"A", "", false, true, false}, {"B", "", true, true, false}, {"C", "", false, false, true}});
    Themenfilter filter;
    ASSERT_TRUE(filter.load());
    EXPECT_EQ(filter.selectedAll(true), 3);
    ASSERT_TRUE(filter.save());
    for (int record = 1; record <= 3; ++record) EXPECT_TRUE(selectedInModel(record)) << record;

    // Row 1 in memory is record 2; clearing it and saving again must leave record 3 ticked.
    filter[1].selected = false;
    ASSERT_TRUE(filter.save());
    EXPECT_FALSE(selectedInModel(2));
    EXPECT_TRUE(selectedInModel(3));
}

TEST_F(ThemenfilterTest, MissingPartsLoadAndSaveNothing) {
    const struct {
        bool properties, rows;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        loadFilter(c.properties, c.rows);
        if (c.rows) addRows({{"A", "", false, true, false}});
        Themenfilter filter;
        EXPECT_FALSE(filter.load()) << c.properties << c.rows;
        EXPECT_EQ(filter.size(), 0u);
        EXPECT_EQ(filter.caption(), "") << "nothing is read";
        // Without a table save has nowhere to write and must fail.
        if (!c.rows) {
            EXPECT_FALSE(filter.save());
        }
    }
    // Rows in memory but the content lost its table: nothing written.
    loadFilter(true, true);
    addRows({{"A", "", false, true, false}});
    Themenfilter filter;
    ASSERT_TRUE(filter.load());
    filter.selectedAll(true);
    // The content is replaced by one without a table after a good load; the rows in memory are
    // then not written.
    loadFilter(true, false);
    EXPECT_FALSE(filter.save());
}

TEST_F(ThemenfilterTest, AnEmptyTableIsAnEmptyFilter) {
    loadFilter(true, true);
    Themenfilter filter;
    EXPECT_TRUE(filter.load());
    EXPECT_EQ(filter.selectedAll(true), 0);
    EXPECT_TRUE(filter.save());
    // A loaded empty table compares equal to a default-constructed filter: no rows on either side.
    EXPECT_TRUE(filter == Themenfilter());
}

TEST_F(ThemenfilterTest, MoreRowsInMemoryThanRecordsWriteAsFarAsBothGo) {
    loadFilter(true, true);
    addRows({{"A", "", false, true, false}, {"B", "", false, true, false}});
    Themenfilter filter;
    ASSERT_TRUE(filter.load());
    // The table now holds three records but memory two; save writes records 1 and 2 and stops.
    addRows({{"C", "", false, true, false}});
    filter.selectedAll(true);
    ASSERT_TRUE(filter.save());
    EXPECT_TRUE(selectedInModel(2));
    EXPECT_FALSE(selectedInModel(3)) << "a record without a row in memory keeps its value";
}

TEST_F(ThemenfilterTest, EqualityComparesTheChoiceOnly) {
    loadFilter(true, true);
    addRows({{"A", "x", true, true, false}, {"B", "y", false, false, true}});
    Themenfilter one, other;
    ASSERT_TRUE(one.load());
    ASSERT_TRUE(other.load());
    // Caption, comment, visible and readOnly differ after these lines, yet the filters stay equal;
    // only a different selected flag or row count makes them unequal.
    other[0].caption = "anders";
    other[0].comment = "anders";
    other[1].visible = true;
    other[1].readOnly = false;
    EXPECT_TRUE(one == other);
    other[1].selected = true;
    EXPECT_FALSE(one == other);
    EXPECT_FALSE(one == Themenfilter()) << "another number of rows";
}

TEST_F(ThemenfilterTest, WrongKindsReadAsEmptyOrFalse) {
    testkit::SchemaBuilder schema;
    testkit::SchemaTable rows;
    // Every field has the integer kind, so each read expects a string or boolean and finds none;
    // the feature switch is left out.
    rows.rowTemplate = schema.definition(N::record(
        "Zeile", {N::integer("Caption", "4"), N::integer("Comment", "5"), N::integer("Selected", "1")}));
    schema.root().add(N::record(
        "System",
        {N::record("Program", {N::record("Dialogs", {N::record("Filter", {N::record("Properties", {}),
                                                                           N::table("Rows", rows),
                                                                           N::integer("AuswahlGeaendert", "1"),
                                                                           N::integer("ToolTip", "2")})})})}));
    load(schema);
    auto* table = dynamic_cast<NodeTable*>(gateway().GetNode(NDX(std::string(cszThemenfilterPath) + ".Rows")));
    ASSERT_NE(table, nullptr);
    // The appended record keeps the template's integer values.
    ASSERT_NE(table->append(), nullptr);
    Themenfilter filter;
    ASSERT_TRUE(filter.load());
    ASSERT_EQ(filter.size(), 1u);
    EXPECT_EQ(filter[0].caption, "");
    EXPECT_EQ(filter[0].comment, "");
    EXPECT_FALSE(filter[0].selected);
    EXPECT_FALSE(Themenfilter::isFiltered()) << "an INT is no BOOL";
    EXPECT_EQ(Themenfilter::getStatusText(), "Themen-Filter");
    EXPECT_FALSE(Themenfilter::exists()) << "no feature switch";
}

TEST_F(ThemenfilterTest, TheNavigatorsAnswers) {
    // A program without any filter node: none of the answers may need it.
    loadProgram({});
    EXPECT_FALSE(Themenfilter::exists());
    EXPECT_FALSE(Themenfilter::isFiltered());
    EXPECT_EQ(Themenfilter::getStatusText(), "Themen-Filter");

    // A filter node with neither Properties nor Rows still exists while the feature switch is on.
    loadFilter(false, false);
    EXPECT_TRUE(Themenfilter::exists());
    EXPECT_FALSE(Themenfilter::isFiltered()) << "no AuswahlGeaendert";
    EXPECT_EQ(Themenfilter::getStatusText(), "Themen-Filter");

    loadFilter(false, false, {}, false);
    EXPECT_FALSE(Themenfilter::exists()) << "the feature is off";

    // With AuswahlGeaendert true the status text is the ToolTip string instead of the built-in
    // "Themen-Filter".
    loadFilter(false, false, {N::boolean("AuswahlGeaendert", "~T"), N::string("ToolTip", "\"2 Themen ausgeblendet\"")});
    EXPECT_TRUE(Themenfilter::isFiltered());
    EXPECT_EQ(Themenfilter::getStatusText(), "2 Themen ausgeblendet");
}

}  // namespace
