#pragma once
// A schema with the system nodes a tax file maintains, quick-view items, a
// record of every value kind and a table, written with an adjust script
// into a folder whose name has an umlaut; a schema context loaded from it.

#include "datamodel/host/DMPasswordInterface.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/host/DMUIManager.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace datafiletest {

// Answers password prompts from a list, then declines; records the prompts.
class ScriptedPassword : public DMPasswordInterface {
public:
    explicit ScriptedPassword(std::deque<std::string> answers = {}) : m_answers(std::move(answers)) {
        DMUIManager::sm_passwordInterface = this;
    }
    ~ScriptedPassword() override { DMUIManager::sm_passwordInterface = nullptr; }
    bool askForPassword(const std::string& prompt) override {
        m_prompts.push_back(prompt);
        if (m_answers.empty()) return false;
        m_current = m_answers.front();
        m_answers.pop_front();
        return true;
    }
    std::string getPassword() const override { return m_current; }
    const std::vector<std::string>& prompts() const { return m_prompts; }

private:
    std::deque<std::string> m_answers;
    std::vector<std::string> m_prompts;
    std::string m_current;
};

// Runs the check where file permissions hold: directly for an ordinary
// user; for root (whom permissions do not stop) in a child process that
// has given up root first. True when the check gave true.
template <class Check>
bool runUnprivileged(Check check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The adjust script counts its runs in "/.Daten.Angepasst".
inline testkit::ScriptAssembler countingAdjustScript() {
    return testkit::convert::program({testkit::script::assign("[/.Daten.Angepasst] = [/.Daten.Angepasst] + 1")});
}

inline testkit::SchemaBuilder taxSchema(std::uint16_t major, std::uint16_t minor) {
    using N = testkit::SchemaNode;
    testkit::SchemaBuilder schema;
    schema.setContentVersion(major, minor);
    testkit::SchemaTable kinder;
    kinder.rowTemplate = schema.definition(N::record("Kind", {N::string("Vorname"), N::integer("Alter")}));
    schema.root()
        .add(N::record("System", {N::record("File", {N::string("Name"), N::string("Drive"), N::string("Path"),
                                                      N::string("Ext"), N::string("BaseName"),
                                                      N::boolean("IsBackup"), N::boolean("Restored")})}))
        .add(N::record("QuickViewInfo", {N::record("Public", {N::string("Person")}),
                                         N::record("Protected", {N::string("Kennung")}),
                                         N::string("Kommentar")}))
        .add(N::record("Daten", {N::character("Zeichen"), N::integer("Zahl"), N::real("Kommazahl"),
                                 N::string("Text"), N::date("Datum"), N::boolean("Ja"), N::currency("Betrag"),
                                 N::container("Liste"), N::integer("Angepasst")}))
        .add(N::table("Kinder", kinder));
    return schema;
}

class DataFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = m_dir.path() + "/" + "F\xC3\xA4lle";
        m_internalFolder = m_dir.path() + "/" + w1252("Fälle");
        std::filesystem::create_directories(m_folder);
        ASSERT_TRUE(taxSchema(2012, 1).write(m_folder + "/schema.ddb"));
        ASSERT_TRUE(countingAdjustScript().writeFile(m_folder + "/adjust.cnb"));
        m_context = makeContext("schema.ddb");
    }

    void TearDown() override { DMUIManager::sm_passwordInterface = nullptr; }

    // A context on a schema file in the case folder, its settings folders
    // inside the temporary folder.
    std::unique_ptr<DMSchemaContext> makeContext(const std::string& schemaName) {
        auto context = std::make_unique<DMSchemaContext>();
        context->m_commonSettingsDir = DMFileName(m_internalFolder + "/");
        context->m_userSettingsDir = DMFileName(m_internalFolder + "/");
        EXPECT_TRUE(context->readSchema(DMFileName(m_internalFolder + "/" + schemaName)));
        context->getDataFile().newFile();
        return context;
    }

    DataFile& file() { return m_context->getDataFile(); }
    Node* node(const std::string& path) { return m_context->m_root->getNode(NDX(path)); }
    DataType value(const std::string& path) {
        Node* found = node(path);
        return found ? found->get() : DataType();
    }
    bool set(const std::string& path, const DataType& value) {
        Node* found = node(path);
        return found && found->set(value, NDX(), 0);
    }
    // The name as the program holds it (Windows-1252) and the path on disk.
    DMFileName caseName(const std::string& name = "Fall.xyz") const { return DMFileName(m_internalFolder + "/" + name); }
    std::string onDisk(const std::string& name = "Fall.xyz") const { return m_folder + "/" + name; }
    bool existsOnDisk(const std::string& name) const { return std::filesystem::exists(onDisk(name)); }

    testkit::TempDir m_dir;
    std::string m_folder;
    std::string m_internalFolder;
    std::unique_ptr<DMSchemaContext> m_context;
};

}  // namespace datafiletest
