// The inactive link to a client-management platform: its fixed answers,
// the transfer text and the personal-data take-over.

#include "app/Core/PMVTaxClient.h"

#include "GatewayFixture.h"
#include "testkit/RecordingResponder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Map = PMVTaxClient::TransferMap;

// Builds a fresh map from one text, for the cases that do not test merging.
Map transferMap(const std::string& text) {
    Map values;
    PMVTaxClient::createTransferMap(text, values);
    return values;
}

TEST(PMVTaxClientTest, TransferTextsGiveTheirKeysAndValues) {
    // The cases fix the parsing rules. Lines split at a newline. Empty lines and lines without "="
    // are skipped. The first "=" separates the key from the value. Spaces and inner carriage
    // returns are kept, but carriage returns that end a line are dropped. A repeated key takes its
    // last value, and an empty key is allowed.
    const struct {
        std::string text;
        Map expected;
    } cases[] = {
        {"a=1\r\nb=2=3\nc\n\na=4\n", {{"a", "4"}, {"b", "2=3"}}},
        {"a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"", {}},
        {"\n\n\r\n", {}},
        {"x=\r\r\r", {{"x", ""}}},
        {" k = v \n=leer\n", {{" k ", " v "}, {"", "leer"}}},
        {"a\rb=c\n", {{"a\rb", "c"}}},
        {"ohne\r=\nx", {{"ohne\r", ""}}},
        {std::string("\0=\xff\n\x80\x01=\0", 8), {{std::string("\0", 1), "\xff"}, {"\x80\x01", std::string("\0", 1)}}},
    };
    // The last case is built with an explicit length of 8 so its embedded NUL bytes survive. Keys
    // and values are byte strings and keep NUL and high bytes unchanged.
    for (const auto& c : cases) EXPECT_EQ(transferMap(c.text), c.expected) << c.text;

    // A key already in the map is overwritten, and keys absent from the text keep their values.
    Map values{{"alt", "1"}, {"a", "0"}};
    PMVTaxClient::createTransferMap("a=2", values);
    EXPECT_EQ(values, (Map{{"alt", "1"}, {"a", "2"}})) << "the map is filled, not replaced";
}

TEST(PMVTaxClientTest, TheLinkIsInactive) {
    // theInstance returns the same object each time. Queries answer false, 0 or an empty text,
    // fileOpen refuses, and the other actions return true.
    PMVTaxClient& link = *PMVTaxClient::theInstance();
    EXPECT_EQ(&link, PMVTaxClient::theInstance());
    EXPECT_EQ(link.getPriority(), 80);
    EXPECT_FALSE(link.isPMVEnabled());
    EXPECT_FALSE(link.getCurrentlyAttached());
    EXPECT_FALSE(link.isOtherInstanceRunning());
    EXPECT_FALSE(link.fileOpen("fall.stf"));
    EXPECT_TRUE(link.open() && link.openDLL() && link.fileNew() && link.askNewOpenConvert());
    EXPECT_TRUE(link.addFileOpenCommands("a", "b") && link.addFileConvertCommands("a", "b"));
    EXPECT_TRUE(link.taxDataClosed("") && link.taxProgramExit() && link.taxProgramSave() && link.importEKSData());
    EXPECT_TRUE(link.importPersonalData() && link.exportPersonalData(true) && link.exportEKSData(false));
    EXPECT_TRUE(link.writePMVNode(true));
    Map values{{"a", "1"}};
    std::string message = "Frage";
    bool changed = false;
    // These take a null node and still succeed, leaving the map, the message and the flag exactly
    // as they were passed in.
    EXPECT_TRUE(link.readTransferNodes(nullptr, values) && link.writeTransferNodes(nullptr, values));
    EXPECT_TRUE(link.transferNodesChanged(nullptr, values, message, changed));
    EXPECT_EQ(message, "Frage");
    EXPECT_FALSE(changed);
    EXPECT_EQ(values, (Map{{"a", "1"}}));
    EXPECT_EQ(link.getDebugValue("x"), 0);
    for (const std::string& text :
         {link.getPersonalData(true), link.getPmvTaxFileName(false), link.getPmvTaxFileExt(true),
          link.getPmvDataPath("x"), link.getDisplayValue("a", "b"), link.createTransferBuffer(values)})
        EXPECT_EQ(text, "");
}

class PMVTakeOverTest : public GatewayFixture {
protected:
    // Reads the person's name through the gateway; it comes back without the quotes it was loaded
    // with.
    std::string name() {
        std::string value;
        gateway().Get(NDX("/.Person.Name"), value);
        return value;
    }
    testkit::RecordingResponder responder;
};

TEST_F(PMVTakeOverTest, WithoutTheImportNodeTheCaseStaysUntouched) {
    // Only an Export node exists under PMV, so importPersonalData returns false.
    loadNodes({N::record("System", {N::record("PMV", {N::record("Export", {N::record("PersonalData", {})})})}),
               N::record("Person", {N::string("Name", "\"Meier\"")})});
    EXPECT_FALSE(PMVTaxClient::theInstance()->importPersonalData("Name=Schulz\n"));
    EXPECT_EQ(name(), "Meier");
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(PMVTakeOverTest, WithTheImportNodeTheTakeOverRunsWithoutAQuestion) {
    // With an Import node the take-over succeeds whether or not an Export node is also present. An
    // empty transfer text succeeds too.
    for (const bool withExport : {false, true}) {
        std::vector<N> pmv = {N::record("Import", {N::record("PersonalData", {})})};
        if (withExport) pmv.push_back(N::record("Export", {N::record("PersonalData", {})}));
        loadNodes({N::record("System", {N::record("PMV", pmv)}), N::record("Person", {N::string("Name")})});
        EXPECT_TRUE(PMVTaxClient::theInstance()->importPersonalData("Name=Schulz\n")) << withExport;
        EXPECT_TRUE(PMVTaxClient::theInstance()->importPersonalData("")) << withExport;
    }
    EXPECT_TRUE(responder.requests().empty()) << "the platform side never reports a difference";
}

}  // namespace
