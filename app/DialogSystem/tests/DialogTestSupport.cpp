/*
 * Builds the control, dialog and rule records that the dialog tests write, and runs the fixture
 * that hosts them. The fixture points the application at a temporary folder, writes dialog files
 * and the index there with the test kit's writers, and reads them back through the program's
 * `Adb_Loader`. Schemas are written to that folder as well and loaded through `cDataManagement`,
 * and the fixture commits node changes so that each step starts from a clean tree.
 * `ScriptedNavMan` installs itself as the navigation interface for as long as it lives and records
 * queued jumps instead of navigating.
 */
#include "DialogTestSupport.h"

#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "base/ApplicationInfo.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "testkit/ConvertScriptAssembler.h"

#include <algorithm>

namespace dlgtest {

C control(const std::string& type, std::uint16_t tabId, const std::string& name, const std::string& dataSource) {
    C record;
    record.type = type;
    record.tabId = tabId;
    record.name = name;
    record.dataSource = dataSource;
    // Every record gets the same size, 40 by 8.
    record.width = 40;
    record.height = 8;
    return record;
}

C dialog(std::vector<C> children) {
    // The name "Test" matches the index entry that `load` writes under id 1.
    C record = control("DG", 0, "Test");
    record.children = std::move(children);
    return record;
}

testkit::DialogRule rule(const std::string& type, const std::string& name, const std::string& condition,
                         const std::string& message, const std::string& title) {
    testkit::DialogRule made;
    made.type = type;
    made.name = name;
    made.condition = condition;
    made.message = message;
    made.title = title;
    return made;
}

std::vector<std::string> boxTexts(const testkit::RecordingResponder& boxes) {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& request : boxes.requests()) texts.push_back(request.text);
    return texts;
}

// Keeps the interface that was installed before, and the destructor puts it back. Nested instances
// must therefore be destroyed in the reverse order of their creation.
ScriptedNavMan::ScriptedNavMan() : m_previous(SystemFunctions::theInstance()->getNavigationInterface()) {
    SystemFunctions::theInstance()->setNavigationInterface(this);
}

ScriptedNavMan::~ScriptedNavMan() { SystemFunctions::theInstance()->setNavigationInterface(m_previous); }

// Records the jump's text and reports success without going anywhere.
bool ScriptedNavMan::gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool) {
    queuedJumps.push_back(target.getSourceString());
    return true;
}

// The member initializer saves the old folder before the body replaces it with the temporary one.
// The destructor restores it.
DialogTest::DialogTest() : m_oldAppDir(cApplicationInfo::theInstance().getAppDir()) {
    cApplicationInfo::theInstance().setAppDir(m_app.path());
    // Controls made outside a dialog reach this engine too.
    ADL_Control::m_pDlgMan = &m_engine;
}

DialogTest::~DialogTest() {
    // Drops the engine's dialog node before the application folder is switched back.
    m_engine.setDialogNode(nullptr);
    cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
}

void DialogTest::writeIndex(const testkit::DialogIndexWriter& index) const {
    write(ADBManager::kIndexName, index.bytes());
}

// Every call overwrites the same file and index entry, so only the last dialog loaded this way
// stays on disk.
std::unique_ptr<ADL_DialogControl> DialogTest::load(const C& root, bool debugInfo) {
    testkit::DialogFileWriter file;
    file.debugFlag = debugInfo ? 1 : 0;
    file.setDialog(root);
    write("adl/test.adb", file.bytes());
    writeIndex({{{"Test", 1}}});
    return loadId(1);
}

// Ids follow the vector order, starting at 1. The manager is made only after the index is written
// and is then handed to the engine, which reads through `m_index`.
void DialogTest::writeDialogs(const std::vector<std::pair<std::string, C>>& dialogs, bool debugInfo) {
    testkit::DialogIndexWriter index;
    std::uint16_t id = 0;
    for (const auto& [name, root] : dialogs) {
        testkit::DialogFileWriter file;
        file.debugFlag = debugInfo ? 1 : 0;
        C named = root;
        named.name = name;
        file.setDialog(named);
        std::string lower = name;
        // Only the file name is lowercased: "Haupt" is written to "adl/haupt.adb", while the
        // record and the index keep "Haupt".
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        write("adl/" + lower + ".adb", file.bytes());
        index.entries.push_back({name, ++id});
    }
    writeIndex(index);
    m_index = std::make_unique<ADBManager>();
    m_engine.setDialogIndex(m_index.get());
}

bool DialogTest::show(std::uint16_t id, std::uint16_t rec, eSexState sex, bool newDlg) {
    cDlgParam request(id, rec, std::string(), sex);
    return m_engine.showDialog(request, newDlg);
}

std::unique_ptr<ADL_DialogControl> DialogTest::bind(std::vector<C> children) {
    std::unique_ptr<ADL_DialogControl> root = load(dialog(std::move(children)));
    // A failed load returns null without binding.
    if (root) root->reclyConnectToDM();
    return root;
}

std::unique_ptr<ADL_DialogControl> DialogTest::loadId(std::uint16_t id, std::uint16_t* count, ADBManager* index) {
    std::unique_ptr<ADBManager> fresh;
    // Without an index, a local manager is made; it is freed when this function returns.
    if (!index) {
        fresh = std::make_unique<ADBManager>();
        index = fresh.get();
    }
    Adb_Loader loader(index);
    auto root = std::make_unique<ADL_DialogControl>(&m_engine, m_engine.getGlobalDMIVariable());
    std::uint16_t controls = 0;
    ADL_DialogControl* loaded = loader.getDialog(id, root.get(), controls);
    // The control count is reported even when the load fails.
    if (count) *count = controls;
    // A null result from the loader means failure, and the root built here is discarded.
    if (!loaded) return nullptr;
    return root;
}

// Switches back to the folder saved at construction, so later loads read the program's own files.
void DialogTest::useProgramFolder() const { cApplicationInfo::theInstance().setAppDir(m_oldAppDir); }

void DialogTest::loadSchema(testkit::SchemaBuilder& schema, const std::string& dialogNodePath) {
    const std::string file = m_app.file("test.ddb");
    // An `ASSERT` failure here returns from this function early, before anything is loaded. An
    // empty conversion program is written next to the schema as "adjust.cnb".
    ASSERT_TRUE(schema.write(file));
    ASSERT_TRUE(testkit::convert::program({}).writeFile(m_app.file("adjust.cnb")));
    loadSchemaFile(file, dialogNodePath);
}

void DialogTest::loadSchemaFile(const std::string& file, const std::string& dialogNodePath) {
    cDataManagement::theInstance()->Init(file.c_str());
    cDataManagement::theInstance()->GetDataManager().newFile();
    clean();
    // An empty path leaves the engine without a dialog node.
    m_engine.setDialogNode(dialogNodePath.empty() ? nullptr : node(dialogNodePath));
}

Node* DialogTest::node(const std::string& path) {
    Node* found = cDataManagement::theInstance()->GetNode(NDX(path));
    // Uses `EXPECT` so that the caller gets null and decides whether to stop.
    EXPECT_NE(found, nullptr) << path;
    return found;
}

void DialogTest::set(const std::string& path, const DataType& value) {
    Node* target = node(path);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->set(value, NDX(), 0)) << path;
    // Cleaning right after the set commits the change, so later checks see no dirty nodes.
    clean();
}

void DialogTest::clean() { cDataManagement::theInstance()->makeAllNodesClean(); }

testkit::SchemaBuilder caseSchema() {
    testkit::SchemaBuilder schema;
    testkit::SchemaTable kinder;
    kinder.maxRows = 10;
    // "Kinder" allows up to 10 rows built from the "Kind" record. Its "Alter" gets the extra
    // argument "7", and "Titel" gets the quoted string "Herr".
    kinder.rowTemplate = schema.definition(N::record("Kind", {N::string("Vorname"), N::integer("Alter", "7")}));
    schema.root().add(N::record("Fall", {N::string("Name"), N::integer("Alter"), N::boolean("Verheiratet"),
                                         N::boolean("Grau"), N::string("Titel", "\"Herr\""),
                                         N::table("Kinder", kinder)}));
    return schema;
}

}  // namespace dlgtest
