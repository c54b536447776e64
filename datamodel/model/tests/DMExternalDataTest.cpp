// External data files: their names per schema and version, values that
// survive a new load, writes that happen only for changes, and files that
// another program changed meanwhile.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "services/DMFileEnvironment.h"
#include "services/Encoding.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaNode;
using testkit::SchemaValue;

// Node option sets for the four kinds of external node. External alone goes to the schema's common
// file. OPT_EXT_USER moves a node to the user folder, OPT_EXT_GLOBAL to the Global file, and
// OPT_EXT_NAMED_FILE to the file named by the EXTERNAL_FILE constant.
constexpr std::uint16_t kCommon = Node::OPT_EXTERNAL;
constexpr std::uint16_t kUser = Node::OPT_EXTERNAL | Node::OPT_EXT_USER;
constexpr std::uint16_t kGlobal = Node::OPT_EXTERNAL | Node::OPT_EXT_GLOBAL;
constexpr std::uint16_t kNamed = Node::OPT_EXTERNAL | Node::OPT_EXT_NAMED_FILE | Node::OPT_EXT_USER;

// The settings folders lie below a temporary folder, in folders whose names
// hold umlauts, and are reached through directory symbols as the program
// sets them.
class ExternalDataTest : public ::testing::Test {
protected:
    ExternalDataTest() {
        // The folders are created by their raw byte names, while the symbols hold the w1252
        // spellings. Files written through the symbols must land in these folders.
        std::filesystem::create_directories(dir.path() + "/Gemeinsam \xC3\x84");
        std::filesystem::create_directories(dir.path() + "/Benutzer \xC3\xB6");
        symbols()["JVXT_COMMON"] = dir.path() + "/" + w1252("Gemeinsam Ä");
        symbols()["JVXT_USER"] = dir.path() + "/" + w1252("Benutzer ö");
    }
    // The symbol table belongs to the global file environment, so these entries are erased again
    // for later tests.
    ~ExternalDataTest() override {
        symbols().erase("JVXT_COMMON");
        symbols().erase("JVXT_USER");
        DMInterpreter::cleanUp();
    }
    // The directory symbols that the settings folders are defined with.
    static DMFileEnvironment::SymbolTable& symbols() { return DMFileName::getGlobalFileEnvironment().m_symbols; }

    // A schema "Schema" of data version 12.3 with one external node of each
    // kind of file, loaded into a new context.
    std::unique_ptr<DMSchemaContext> load(const std::string& externalFile = "Extern") {
        // The content version 12.3 and the schema's name Schema make up the external file names.
        // The EXTERNAL_FILE constant is defined only for a non-empty name.
        SchemaBuilder schema;
        schema.setContentVersion(12, 3);
        if (!externalFile.empty()) schema.constant("EXTERNAL_FILE", SchemaValue::String(externalFile));
        schema.root()
            .add(SchemaNode::integer("Common").withOptions(kCommon))
            .add(SchemaNode::integer("User").withOptions(kUser))
            .add(SchemaNode::integer("Global").withOptions(kGlobal))
            .add(SchemaNode::string("Named").withOptions(kNamed))
            .add(SchemaNode::integer("Plain"));
        // Written as schema.ddb but read as Schema.ddb, so the reader must fold the case. The
        // names it derives keep the capitalised form given to readSchema.
        dir.write("schema.ddb", schema.bytes());
        auto context = std::make_unique<DMSchemaContext>();
        // The settings folders are given through the directory symbols, which are resolved when a
        // file name is composed.
        context->m_commonSettingsDir = DMFileName("<JVXT_COMMON>/");
        context->m_userSettingsDir = DMFileName("<JVXT_USER>/");
        EXPECT_TRUE(context->readSchema(DMFileName(dir.path() + "/Schema.ddb")));
        return context;
    }
    static Node* node(DMSchemaContext& context, const char* name) {
        // Nodes are addressed as children of the root by a path of the form /.Name.
        return context.m_root->getNode(NDX(std::string("/.") + name));
    }
    std::string commonFile(const std::string& name) const { return dir.path() + "/Gemeinsam \xC3\x84/" + name; }
    std::string userFile(const std::string& name) const { return dir.path() + "/Benutzer \xC3\xB6/" + name; }
    // The file's modification time set well into the past, as a change by
    // another program within the same second could not be told apart.
    static void backdate(const std::string& utf8Path) {
        struct utimbuf times {};
        // Any time far from the present differs from the one the store noted when it last wrote.
        times.actime = times.modtime = 1000000000;
        ASSERT_EQ(::utime(utf8Path.c_str(), &times), 0);
    }

    testkit::TempDir dir;
};

TEST_F(ExternalDataTest, FilesAreNamedAfterSchemaVersionAndConstant) {
    auto context = load();
    const std::string common = dir.path() + "/" + w1252("Gemeinsam Ä") + "/";
    const std::string user = dir.path() + "/" + w1252("Benutzer ö") + "/";
    const struct {
        bool global, user, named;
        std::string expected;
    } cases[] = {
        {false, false, false, common + "Schema.12.3.dmc"}, {false, true, false, user + "Schema.User.12.3.dmc"},
        {true, false, false, common + "Global.12.dmc"},    {true, true, false, user + "Global.User.12.dmc"},
        {false, false, true, common + "Extern.12.dmc"},    {true, true, true, user + "Extern.User.12.dmc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Per-schema files carry the full 12.3, while Global and named files carry only the major
        // version 12. User files add .User, and a named file uses the constant in place of the
        // schema or Global name.
        EXPECT_EQ(context->getExternalDataFileName(c.global, c.user, c.named).compose(), c.expected);
        const DMExternalDataBuffer* buffer = context->getExternalDataBuffer(c.global, c.user, c.named);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->fileName().compose(), c.expected);
    }
}

TEST_F(ExternalDataTest, TheSchemasFileNameStaysInTheSettingsFolder) {
    const struct {
        const char* constant;
        const char* expected;  // empty: no named file
    } cases[] = {{"../../etc/Extern", "Extern.12.dmc"}, {"..", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.constant);
        auto context = load(c.constant);
        const DMFileName name = context->getExternalDataFileName(false, false, true);
        // A path in the constant is cut to its last part and kept in the common folder. The names
        // .. or empty give no named file.
        if (*c.expected) {
            EXPECT_EQ(name.m_fileName + "." + name.m_extension, c.expected);
            EXPECT_EQ(name.m_directory, context->m_commonSettingsDir.m_directory);
        } else {
            EXPECT_EQ(context->getExternalDataBuffer(false, false, true), nullptr);
            // With no named file, setting a named value still reports success.
            EXPECT_TRUE(context->setExternalData(false, false, true, NDX("/.Named"), DataType("x"), DMIVariable()));
        }
    }
}

TEST_F(ExternalDataTest, ValuesAreWrittenToTheirFilesAndComeBackWithTheNextLoad) {
    {
        auto context = load();
        EXPECT_TRUE(node(*context, "Common")->set(DataType(5), NDX(), 0));
        EXPECT_TRUE(node(*context, "User")->set(DataType(6), NDX(), 0));
        EXPECT_TRUE(node(*context, "Global")->set(DataType(7), NDX(), 0));
        EXPECT_TRUE(node(*context, "Named")->set(DataType(w1252("Größe")), NDX(), 0));
        EXPECT_TRUE(node(*context, "Plain")->set(DataType(8), NDX(), 0));
    }
    // Each set has already written its file, so the next load reads the values back.
    EXPECT_TRUE(std::filesystem::exists(commonFile("Schema.12.3.dmc")));
    EXPECT_TRUE(std::filesystem::exists(userFile("Schema.User.12.3.dmc")));
    EXPECT_TRUE(std::filesystem::exists(commonFile("Global.12.dmc")));
    EXPECT_TRUE(std::filesystem::exists(userFile("Extern.User.12.dmc")));

    auto context = load();
    EXPECT_EQ(node(*context, "Common")->get().getInt(), 5);
    EXPECT_EQ(node(*context, "User")->get().getInt(), 6);
    EXPECT_EQ(node(*context, "Global")->get().getInt(), 7);
    EXPECT_EQ(node(*context, "Named")->get().getString(), w1252("Größe"));
    // The node without external options starts again at its default after a new load.
    EXPECT_EQ(node(*context, "Plain")->get().getInt(), 0) << "no external value";
    EXPECT_TRUE(context->getExternalData(false, false, false, NDX("/.Common")) == DataType(5));
}

TEST_F(ExternalDataTest, AnEqualValueWritesNothing) {
    auto context = load();
    Node* common = node(*context, "Common");
    ASSERT_TRUE(common->set(DataType(5), NDX(), 0));
    const std::string file = commonFile("Schema.12.3.dmc");
    // The set above wrote the file. Removing it shows whether the next call writes again.
    ASSERT_TRUE(std::filesystem::remove(file));
    EXPECT_TRUE(context->setExternalData(false, false, false, NDX("/.Common"), DataType(5), DMIVariable()));
    EXPECT_FALSE(std::filesystem::exists(file)) << "the same value again";
    // A changed value rewrites the file, recreating it as a whole.
    EXPECT_TRUE(context->setExternalData(false, false, false, NDX("/.Common"), DataType(9), DMIVariable()));
    EXPECT_TRUE(std::filesystem::exists(file)) << "a change writes the whole file";
}

TEST_F(ExternalDataTest, AFileChangedByAnotherWriterIsNotOverwritten) {
    auto context = load();
    ASSERT_TRUE(node(*context, "User")->set(DataType(1), NDX(), 0));
    const std::string file = userFile("Schema.User.12.3.dmc");
    // Another writer replaces the file, and backdating makes its time differ from the one the
    // store noted.
    dir.write("Benutzer \xC3\xB6/Schema.User.12.3.dmc", "another program's content");
    backdate(file);

    // The set is refused and the other content survives, but the new value is kept in memory.
    EXPECT_FALSE(context->setExternalData(false, true, false, NDX("/.User"), DataType(2), DMIVariable()));
    EXPECT_EQ(testkit::readFile(file), "another program's content");
    EXPECT_TRUE(context->getExternalData(false, true, false, NDX("/.User")) == DataType(2))
        << "the change stays in memory";
    // Once refused, the store stays refused even when the time matches again.
    EXPECT_FALSE(context->getExternalDataBuffer(false, true, false)->checkWritable());
    // Even a further change is refused, and the file stays as the other writer left it.
    EXPECT_FALSE(context->setExternalData(false, true, false, NDX("/.User"), DataType(3), DMIVariable()));
    EXPECT_EQ(testkit::readFile(file), "another program's content");
}

TEST_F(ExternalDataTest, AnUnreadableFileLeavesTheStoreEmptyAndUnwritable) {
    // The content starts like a data file but cannot be read, so the store holds no values and is
    // marked unwritable.
    dir.write("Gemeinsam \xC3\x84/Global.12.dmc", "DMNVC but not really");
    auto context = load();
    DMExternalDataBuffer* global = context->getExternalDataBuffer(true, false, false);
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->isUnwritable());
    EXPECT_EQ(global->values().count(), 0);
    // Whatever set reports, the unreadable file must not be replaced.
    EXPECT_FALSE(node(*context, "Global")->set(DataType(4), NDX(), 0) &&
                 testkit::readFile(commonFile("Global.12.dmc")) != "DMNVC but not really");
    EXPECT_EQ(testkit::readFile(commonFile("Global.12.dmc")), "DMNVC but not really");

    // A missing file is no obstacle.
    DMExternalDataBuffer fresh(DMFileName(dir.path() + "/new.dmc"));
    // A store counts as writable only after a read. Reading a missing file succeeds, and the first
    // setValue then creates the file.
    EXPECT_FALSE(fresh.checkWritable()) << "not read yet";
    EXPECT_TRUE(fresh.read());
    EXPECT_TRUE(fresh.checkWritable());
    EXPECT_TRUE(fresh.setValue(NDX("/.Common"), DataType(1), DMIVariable()));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/new.dmc"));
}

}  // namespace
