// The schema context: loading schemas over the previous tree, years and
// dates from the date settings and configuration nodes.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaNode;

// Year of a default-constructed DMDate; the tests expect this year whenever no default year is
// set.
std::uint16_t thisYear() { return static_cast<std::uint16_t>(DMDate().Year()); }

class SchemaContextTest : public ::testing::Test {
protected:
    // cleanUp runs before the members are destroyed, so the context still exists when it is
    // called.
    ~SchemaContextTest() override { DMInterpreter::cleanUp(); }

    // Writes the schema below the folder (created when missing) as
    // "schema.ddb" and returns the name the program would hold for it.
    std::string writeSchema(SchemaBuilder& schema, const std::string& folderUtf8 = "Schemas") {
        // The file is written under the UTF-8 folder name with a lower-case file name. The
        // returned name uses the folder converted with w1252 and a mixed-case file name, so
        // readSchema has to match them by lower-casing only the file name.
        dir.write(folderUtf8 + "/schema.ddb", schema.bytes());
        return dir.path() + "/" + w1252(folderUtf8) + "/Schema.DDB";
    }
    // A schema with the configuration nodes of the default year.
    static void addConfiguration(SchemaBuilder& schema) {
        // Adds System.Config with the two integer leaves that getDefaultYear reads once a schema
        // is loaded.
        schema.root().add(SchemaNode::record(
            "System", {SchemaNode::record("Config", {SchemaNode::integer("DefaultYear"),
                                                      SchemaNode::integer("DefaultYearStartMonth")})}));
    }
    void setConfig(const char* name, int value) {
        // Absolute path under the root. A missing node or a refused value records a fatal failure
        // and returns from this helper only.
        Node* node = context.m_root->getNode(NDX(std::string("/.System.Config.") + name));
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->set(DataType(value), NDX(), 0));
    }

    testkit::TempDir dir;
    DMSchemaContext context;
};

// Before any schema the root is an empty list with index 1, and the versions, string resources and
// external buffers are all empty.
TEST_F(SchemaContextTest, ANewContextHoldsAnEmptySchema) {
    ASSERT_NE(context.m_root, nullptr);
    EXPECT_EQ(context.m_root->getType(), Node::KIND_LIST);
    EXPECT_EQ(context.m_root->count(), 0);
    EXPECT_EQ(context.m_root->getIndex(), 1);
    EXPECT_EQ(context.getSchemaFormatVersion(), 0u);
    EXPECT_EQ(context.getMajorDataVersion(), 0);
    EXPECT_EQ(context.getResString(1), nullptr) << "no string resources before a schema";
    for (int index = 0; index < DMSchemaContext::kExternalBuffers; ++index)
        EXPECT_EQ(context.m_externalData[index], nullptr);
    EXPECT_FALSE(context.cleanDirtyNodes());
}

TEST_F(SchemaContextTest, ReadSchemaOpensTheNameInLowerCaseInTheFolderAsGiven) {
    SchemaBuilder schema;
    schema.setContentVersion(12, 3);
    schema.root().add(SchemaNode::string("Name"));
    const std::string name = writeSchema(schema, "Ordner \xC3\x84");
    // The folder name contains Ä, and the file is found although the given name is Schema.DDB.
    ASSERT_TRUE(context.readSchema(DMFileName(name)));
    EXPECT_EQ(context.getSchemaName().m_fileName, "Schema") << "the name keeps its case";
    EXPECT_EQ(context.getSchemaFormatVersion(), 280u);
    EXPECT_EQ(context.getMajorDataVersion(), 12);
    EXPECT_EQ(context.getMinorDataVersion(), 3);
    EXPECT_EQ(context.m_root->getIndex(), 1);
    EXPECT_NE(context.m_root->getNode(NDX("/.Name")), nullptr);

    // The folder is not lower-cased.
    const std::string lowerFolder = dir.path() + "/ordner " + w1252("Ä") + "/schema.ddb";
    // With the folder lower-cased the file is not found, since only the file name is lower-cased.
    EXPECT_FALSE(context.readSchema(DMFileName(lowerFolder)));
}

TEST_F(SchemaContextTest, AFailedLoadKeepsTheTreeFunctionsAndVersions) {
    SchemaBuilder schema;
    schema.setContentVersion(7, 1);
    schema.root().add(SchemaNode::integer("Wert"));
    testkit::SchemaFunction function;
    function.name = "f";
    // A function whose code is a single zero byte is enough for the schema to register it under f.
    function.code = {0};
    schema.function(function);
    ASSERT_TRUE(context.readSchema(DMFileName(writeSchema(schema))));
    Node* root = context.m_root;
    const auto* loadedFunction = context.getFunctionContainer().find("f");
    ASSERT_NE(loadedFunction, nullptr);

    const std::string bytes = schema.bytes();
    // The second failing file is the same schema cut three bytes short.
    dir.write("cut/schema.ddb", bytes.substr(0, bytes.size() - 3));
    const std::string failing[] = {
        dir.path() + "/missing/schema.ddb",
        dir.path() + "/cut/schema.ddb",
    };
    // Each failed load leaves the previous tree object, the data version, the schema folder and
    // the very same function object in place.
    for (const std::string& name : failing) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(context.readSchema(DMFileName(name)));
        EXPECT_EQ(context.m_root, root);
        EXPECT_EQ(context.getMajorDataVersion(), 7);
        EXPECT_EQ(context.getSchemaName().m_directory, DMFileName(writeSchema(schema)).m_directory);
        EXPECT_EQ(context.getFunctionContainer().find("f"), loadedFunction)
            << "the previous tree's modules point at its functions";
        EXPECT_NE(root->getNode(NDX("/.Wert")), nullptr);
    }

    // A successful load replaces the tree; newSchema empties it again.
    SchemaBuilder other;
    other.root().add(SchemaNode::string("Anders"));
    ASSERT_TRUE(context.readSchema(DMFileName(writeSchema(other, "other"))));
    EXPECT_NE(context.m_root->getNode(NDX("/.Anders")), nullptr);
    // A successful load replaces the functions as well, so f is gone.
    EXPECT_EQ(context.getFunctionContainer().find("f"), nullptr);
    EXPECT_TRUE(context.newSchema());
    EXPECT_EQ(context.m_root->count(), 0);
    EXPECT_EQ(context.getMajorDataVersion(), 0);
}

TEST_F(SchemaContextTest, YearsTakeTheirCenturyFromTheWindow) {
    // With window start 30, two-digit years below 30 fall in the 2000s and 30 to 99 in the 1900s,
    // so 29 gives 2029 and 30 gives 1930; years of 100 and above are kept as they are.
    context.m_centuryWindowStart = 30;
    const std::uint16_t cases[][2] = {{29, 2029}, {30, 1930}, {0, 2000}, {99, 1999}, {100, 100}, {2012, 2012}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(context.getYearWithCentury(c[0]), c[1]);
    }
}

TEST_F(SchemaContextTest, DefaultYearFollowsTheConfigurationNodes) {
    // Without configuration nodes the default year comes from m_defaultYear, and 0 there means the
    // current year.
    context.m_defaultYear = 2019;
    EXPECT_EQ(context.getDefaultYear(3), 2019) << "the date settings without configuration nodes";
    context.m_defaultYear = 0;
    EXPECT_EQ(context.getDefaultYear(3), thisYear());

    SchemaBuilder schema;
    schema.dateSettings(30, 2001);
    addConfiguration(schema);
    ASSERT_TRUE(context.readSchema(DMFileName(writeSchema(schema))));
    ASSERT_NE(context.getDefaultYearNode(), nullptr);
    ASSERT_NE(context.getDefaultYearStartMonthNode(), nullptr);
    setConfig("DefaultYear", 2012);
    setConfig("DefaultYearStartMonth", 7);
    // With start month 7 and default year 2012, months before 7 give the following year 2013,
    // months 7 to 12 give 2012, and month 0 gives 2012.
    const std::uint16_t cases[][2] = {{3, 2013}, {6, 2013}, {7, 2012}, {12, 2012}, {0, 2012}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(context.getDefaultYear(c[0]), c[1]);
    }
    // A zero year takes the default year for the month, 2013 here. The year 29 goes through the
    // century window from the date settings and becomes 2029, and 1999 is kept.
    EXPECT_EQ(context.getConfiguredDate(1, 3, 0), DMDate(1, 3, 2013).Hash());
    EXPECT_EQ(context.getConfiguredDate(1, 3, 29), DMDate(1, 3, 2029).Hash());
    EXPECT_EQ(context.getConfiguredDate(1, 3, 1999), DMDate(1, 3, 1999).Hash());

    // A default year of 0, and likewise a start month of 0, falls back to the current year.
    setConfig("DefaultYear", 0);
    EXPECT_EQ(context.getDefaultYear(7), thisYear());
    setConfig("DefaultYearStartMonth", 0);
    EXPECT_EQ(context.getDefaultYear(1), thisYear()) << "no start month";

    // newSchema drops the configuration node that the loaded schema provided.
    context.newSchema();
    EXPECT_EQ(context.getDefaultYearNode(), nullptr);
}

TEST_F(SchemaContextTest, DateSettingsNeedBothWords) {
    // The block holds two 16-bit words, low byte first: the century window start 30, then the
    // default year 2012.
    std::istringstream whole(std::string("\x1E\x00\xDC\x07", 4));
    ASSERT_TRUE(context.readDateSettings(whole));
    EXPECT_EQ(context.getCenturyWindowStart(), 30);
    EXPECT_EQ(context.getDefaultYear(1), 2012);
    // This block stops inside its second word, so it is refused.
    std::istringstream cut(std::string("\x32\x00\xDD", 3));
    EXPECT_FALSE(context.readDateSettings(cut));
    EXPECT_EQ(context.getCenturyWindowStart(), 30) << "a cut block changes nothing";
}

}  // namespace
