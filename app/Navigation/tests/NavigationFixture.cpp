/*
 * Binds the program's settings to a throwaway installation and builds navigation trees over a test
 * schema. SetUp points the application folder at a temporary directory, writes a global ini and a
 * mode ini there and selects the "normal" mode. It then clears the navigator filter and loads the
 * default schema. loadSchema writes the schema and an empty conversion program, reinitialises data
 * management from them and makes a fresh cTDLTree; the node builders turn Topic descriptions into
 * cTDLNodeData through data(). TearDown releases the tree, clears the filter and restores the
 * saved application folder.
 */
#include "NavigationFixture.h"

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TreeWalks.h"
#include "app/options/OptionsConst.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DataType.h"
#include "testkit/ConvertScriptAssembler.h"

namespace {

// The user's folder lies inside the installation, so writes stay there.
constexpr const char* kGlobalIni =
    "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Home/\r\n"
    "[Modus]\r\nnormal=normal.ini\r\n[Modes]\r\nValidModes=normal\r\n";

}  // namespace

void NavigationFixture::SetUp() {
    // The folder is saved so TearDown can restore it; it must be set before the ini files below
    // are written and named.
    m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
    cApplicationInfo::theInstance().setAppDir(m_install.path());
    m_install.write("JVXKonf.ini", kGlobalIni);
    m_install.write("normal.ini", "[Other]\r\nx=1\r\n");
    cWzqWinIni& settings = cWzqWinIni::theInstance();
    // The mode is cleared before the global ini is named. Afterwards it is set to "normal", the
    // only mode kGlobalIni lists under ValidModes.
    settings.setModus("");
    ASSERT_TRUE(settings.setGlobalIniName("JVXKonf.ini"));
    settings.setModus("normal");
    // Every test starts with navigator filter 0 in the configuration, and TearDown writes 0 again.
    setFilter(0);
    loadSchema([](testkit::SchemaBuilder& schema) { describeDefault(schema); });
}

void NavigationFixture::TearDown() {
    tree = nullptr;
    setFilter(0);
    cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
}

void NavigationFixture::describeDefault(testkit::SchemaBuilder& schema, bool withShowSpouse) {
    // Each topic record has the fields note, explanation, value and flag; T1 to T8 are built from
    // it below.
    const auto topic = [](const std::string& name) {
        return N::record(name, {N::string("Notiz"), N::string("Erklaerung"), N::integer("Wert"), N::boolean("Flag")});
    };
    testkit::SchemaTable rows;
    rows.rowTemplate = schema.definition(
        N::record("Zeile", {N::string("Vorname"), N::string("Notiz"), N::string("Erklaerung"), N::integer("Wert")}));
    // Cars: at least one, at most three.
    testkit::SchemaTable limited = rows;
    limited.minRows = 1;
    limited.maxRows = 3;
    testkit::SchemaTable history;
    history.rowTemplate = schema.definition(N::record("Eintrag", {N::string("GotoRep")}));

    std::vector<N> program;
    // The "Navigation" record gets only the ShowSpouse switch, with value "~T". When
    // withShowSpouse is false, "Program" is left empty.
    if (withShowSpouse) program.push_back(N::record("Navigation", {N::boolean("ShowSpouse", "~T")}));
    testkit::SchemaCommands& root = schema.root();
    root.add(N::record("System", {N::record("Program", program)}));
    for (int i = 1; i <= 8; ++i) root.add(topic("T" + std::to_string(i)));
    root.add(N::record("Person", {N::string("Name"), N::boolean("Verheiratet"), N::string("Notiz")}));
    root.add(N::table("Kinder", rows));
    root.add(N::table("Autos", limited));
    root.add(N::record("Navigator", {N::record("History", {N::table("History", history), N::integer("HistoryPos")})}));
}

void NavigationFixture::loadSchema(const std::function<void(testkit::SchemaBuilder&)>& describe) {
    // The current tree is released before data management is reinitialised; a new tree is built on
    // the new schema afterwards.
    tree = nullptr;
    testkit::SchemaBuilder schema;
    describe(schema);
    const std::string file = m_install.file("navigation.ddb");
    ASSERT_TRUE(schema.write(file));
    // An empty conversion program is written as adjust.cnb next to the schema file.
    ASSERT_TRUE(testkit::convert::program({}).writeFile(m_install.file("adjust.cnb")));
    cDataManagement::theInstance()->Init(file.c_str());
    tree = new cTDLTree;
}

cTDLNodeData NavigationFixture::data(const Topic& topic) const {
    // When no name id is set, the select path is used instead. The two empty strings are passed
    // fixed for every topic.
    return cTDLNodeData(tree->GetInterpreter(), topic.select, topic.statePath, topic.explainPath, topic.captionText,
                        topic.available, topic.dataExists, topic.visible, topic.nodeNo, topic.spouseNo,
                        topic.dialogId, "", "", topic.sex, topic.noSpouseFlag,
                        topic.nameId.empty() ? topic.select : topic.nameId, topic.redThreadTopic,
                        topic.redThreadSpouseTopic);
}

cRef<cTDLNode> NavigationFixture::add(cRef<cTDLNode> parent, const Topic& topic) {
    cRef<cTDLNode> node(new cTDLNode(data(topic), tree.GetPtr()));
    parent->AddChild(node);
    return node;
}

cRef<cTDLNode> NavigationFixture::addGuide(cRef<cTDLNode> parent, const Topic& topic) {
    cRef<cTDLNode> node(new cTDLNodeGuide(data(topic), tree.GetPtr()));
    parent->AddChild(node);
    return node;
}

cRef<cTDLNodeMulti> NavigationFixture::addGroup(cRef<cTDLNode> parent, const Topic& group,
                                                const Topic& record, const std::vector<Topic>& recordChildren) {
    cRef<cTDLNodeMulti> multi(new cTDLNodeMulti(data(group), tree.GetPtr()));
    parent->AddChild(cRef<cTDLNode>(multi));
    // The prototype and its children carry no tree. The group receives only the placeholder, built
    // from the record's data, which holds the prototype; record nodes appear later, for example
    // after refreshTree.
    cRef<cTDLNodeMultiChild> prototype(new cTDLNodeMultiChild(data(record), nullptr));
    for (const Topic& child : recordChildren)
        prototype->AddChild(cRef<cTDLNode>(new cTDLNode(data(child), nullptr)));
    Topic placeholder = record;
    multi->AddChild(cRef<cTDLNode>(new cTDLNodeMultiVirtual(data(placeholder), tree.GetPtr(), prototype)));
    return multi;
}

void NavigationFixture::refreshTree() {
    cRef<cTDLNode> top = root();
    // Order matters here: UpdateTree runs over the whole tree first, then Refresh, and the states
    // are rolled up only at the end.
    CallAndRecurse(top, True, UpdateTree);
    CallAndRecurse(top, True, Refresh);
    RollUpStates(top.GetPtr());
}

cRef<cTDLNode> NavigationFixture::root() const { return tree->GetRootNode(); }

void NavigationFixture::set(const std::string& path, const DataType& value) {
    Node* top = cDataManagement::theInstance()->GetRoot();
    ASSERT_NE(top, nullptr);
    // The value is written at index 0 of the path; a failure reports the path.
    ASSERT_TRUE(top->set(value, NDX(path), 0)) << path;
}

Node* NavigationFixture::dmNode(const std::string& path) const {
    return cDataManagement::theInstance()->GetNode(NDX(path));
}

void NavigationFixture::addRows(const std::string& table, unsigned int count) {
    // The cast yields null when the path is not a record table, and the assertion then names the
    // table.
    auto* rows = dynamic_cast<NodeTable*>(dmNode(table));
    ASSERT_NE(rows, nullptr) << table;
    for (unsigned int i = 0; i < count; ++i) ASSERT_NE(rows->append(), nullptr);
}

void NavigationFixture::setFilter(int filter) {
    cConfiguration::theInstance()->Write(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, filter);
}
