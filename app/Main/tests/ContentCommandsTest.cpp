/*
 * Tests registerContentCommands, which walks the children of a registry node and clones an already
 * registered command for each child that carries a string BaseCommand and a string Param. The
 * fixture registers the built-in table first, builds entries under a Composite node and records
 * message boxes through a RecordingResponder. Tests can thus check which names were cloned, which
 * entries were skipped without a message and which failures were shown as critical boxes.
 */
#include "app/Main/ContentCommands.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Main/BuiltInCommands.h"
#include "app/CommandHandler/CommandStandIn.h"
#include "datamodel/model/NodeData.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"
#include "testkit/model/NodeTestTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nodetest::Composite;

// The content's registry node, built entry by entry.
class ContentCommandsTest : public testing::Test {
protected:
    // registryNode is built from context, which is declared before it; members are initialised in
    // declaration order.
    ContentCommandsTest() : registryNode(context) { registerBuiltInCommands(registry, true); }

    // Adds a child Composite named after the command and returns it, so tests can attach
    // BaseCommand and Param.
    Composite& entry(const std::string& name) { return *registryNode.add<Composite>(name); }
    static void setString(Composite& entry, const std::string& child, const std::string& value) {
        entry.add<NodeString>(child)->set(DataType(value), NDX(), 0);
    }
    static void setInt(Composite& entry, const std::string& child, int value) {
        entry.add<NodeInt>(child)->set(DataType(value), NDX(), 0);
    }
    // An entry cloning the base with a text parameter.
    void cloneEntry(const std::string& name, const std::string& base, const std::string& parameter = "x") {
        Composite& e = entry(name);
        setString(e, "BaseCommand", base);
        setString(e, "Param", parameter);
    }
    // Texts of every message box requested so far, in request order.
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : responder.requests()) texts.push_back(request.text);
        return texts;
    }

    DMSchemaContext context;
    Composite registryNode;
    CommandRegistry registry;
    testkit::RecordingResponder responder;
};

// Entries are handled in child order. The second entry can clone OpenHomepage only because the
// first entry registered it just before.
TEST_F(ContentCommandsTest, EachEntryClonesItsBaseInChildOrder) {
    cloneEntry("OpenHomepage", "OpenUrl", "https://www.example.org");
    cloneEntry("OpenHomepageAgain", "OpenHomepage");
    registerContentCommands(registry, &registryNode);

    const Command* first = registry.getCommand("OpenHomepage");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getBaseCommandName(), "OpenUrl");
    EXPECT_EQ(first->getParameterValues(), DataType("https://www.example.org").asScriptString(2));
    const Command* second = registry.getCommand("OpenHomepageAgain");
    ASSERT_NE(second, nullptr) << "a clone of an earlier entry's clone is found";
    EXPECT_EQ(second->getBaseCommandName(), "OpenHomepage");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ContentCommandsTest, IncompleteEntriesAndTakenNamesAreSkippedQuietly) {
    // The built-in FileSave is kept to show that a same-named entry does not replace it.
    const Command* builtIn = registry.getCommand("FileSave");
    // Six flawed entries: a taken name, no BaseCommand, no Param, an integer BaseCommand, an empty
    // BaseCommand, and no children at all.
    cloneEntry("FileSave", "OpenUrl");
    setString(entry("NoBase"), "Param", "x");
    setString(entry("NoParam"), "BaseCommand", "OpenUrl");
    Composite& wrongKind = entry("WrongKind");
    setInt(wrongKind, "BaseCommand", 7);
    setString(wrongKind, "Param", "x");
    Composite& emptyBase = entry("EmptyBase");
    setString(emptyBase, "BaseCommand", "");
    setString(emptyBase, "Param", "x");
    entry("Nothing");

    // An unchanged command count shows that none of the six was registered under any name, and no
    // box may appear.
    const std::size_t before = registry.getCommandList().size();
    registerContentCommands(registry, &registryNode);
    EXPECT_EQ(registry.getCommand("FileSave"), builtIn) << "the built-in command stays";
    EXPECT_EQ(registry.getCommandList().size(), before);
    EXPECT_TRUE(warnings().empty());
}

// NichtDa names no registered command and cloning NOOP fails. Each failure yields one critical
// box, and the entry after them is still registered.
TEST_F(ContentCommandsTest, AMissingBaseAndARefusedCloneAreReportedAndTheLoopGoesOn) {
    cloneEntry("Orphan", "NichtDa");
    cloneEntry("Refused", "NOOP");
    cloneEntry("Afterwards", "OpenUrl");
    registerContentCommands(registry, &registryNode);

    // The boxes come in entry order. The second holds a line break before the sentence naming the
    // entry.
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "#ERROR in JVX_Application::initCommands(): BaseCommand 'NichtDa' nicht vorhanden!",
                              "#ERROR in JVX_Application::initCommands(): Fehler beim Clonen!\nCommand Refused "
                              "konnte nicht angelegt werden",
                          }));
    for (const MessageBoxRequest& request : responder.requests()) EXPECT_TRUE(request.critical) << "a warning";
    EXPECT_EQ(registry.getCommand("Orphan"), nullptr);
    EXPECT_EQ(registry.getCommand("Refused"), nullptr);
    EXPECT_NE(registry.getCommand("Afterwards"), nullptr);
}

// A null registry node is accepted and leaves the registry as it was.
TEST_F(ContentCommandsTest, WithoutARegistryNodeNothingHappens) {
    const std::size_t before = registry.getCommandList().size();
    registerContentCommands(registry, nullptr);
    EXPECT_EQ(registry.getCommandList().size(), before);
}

}  // namespace
