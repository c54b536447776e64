/*
 * Sets up the navigation manager tests: a case schema, a binary tree file written under the
 * application directory and named in the mode settings, and a manager built over a recording host.
 * The recording dialog engine and application host hook themselves in when constructed and unhook
 * when destroyed, so as fixture members they cover exactly one test. SetUp loads the default
 * schema and a fresh responder. A test then calls startManager, which writes the tree before
 * building it. TearDown frees the manager, then the responder, and clears the mode entry before
 * the base teardown.
 */
#include "NavManFixture.h"

#include "app/Core/SystemFunctions.h"
#include "app/Core/Mode.h"
#include "app/Navigation/TDLRoot.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/BinaryTdlNode.h"
#include "datamodel/model/DataManager.h"
#include "services/UserInteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Makes this object the dialog engine, so each dialog the manager shows is recorded in `shown`.
RecordingDialogs::RecordingDialogs() { SystemFunctions::theInstance()->setDialogInterface(this); }

// Clears the interface with nullptr instead of restoring an earlier one, so after a test no dialog
// engine is set.
RecordingDialogs::~RecordingDialogs() { SystemFunctions::theInstance()->setDialogInterface(nullptr); }

// A null node is recorded as "-". That is how a test sees the shown dialog closed with nothing new
// opened.
void RecordingDialogs::showDialog(cTDLNode* node, bool) { shown.push_back(node ? node->GetNodeNameID() : "-"); }

// install returns the host that was active before, and the destructor puts it back once the test
// ends.
RecordingAppHost::RecordingAppHost() : m_previous(CommandHost::install(this)) {}

RecordingAppHost::~RecordingAppHost() { CommandHost::install(m_previous); }

namespace {

using testkit::NavigationNode;

// A topic's caption is its quoted name, which is a constant expression. For example, topic(7,
// "Arbeit", "/.T5", 20) gives caption "\"Arbeit\"", the first person's data path "/.T5" and dialog
// 20.
NavigationNode topic(std::uint16_t number, const std::string& name, const std::string& select, std::uint16_t dialog) {
    NavigationNode node;
    node.nodeNumber = number;
    node.nodeName = name;
    node.caption = "\"" + name + "\"";
    node.maleDMNodeName = select;
    node.showDialogID = dialog;
    return node;
}

// Takes the node by value, so the first person's node is left as it was. The copy gets its own
// number, the second person's data path, branch selector 1 and the partner's number `his`.
NavigationNode spouseOf(NavigationNode node, std::uint16_t number, const std::string& select, std::uint16_t his) {
    node.nodeNumber = number;
    node.femaleDMNodeName = select;
    node.branchSelector = 1;
    node.spouseNodeNumber = his;
    return node;
}

}  // namespace

// The Last.TreePosition node exists only with `withLastPosition`, and the start-topic tests
// describe the case without it. /.System holds the spouse display flag, the two tax-check flags
// and the validations table capped at 100 rows.
void NavManFixture::describeSchema(testkit::SchemaBuilder& schema, bool withLastPosition) {
    const auto topicRecord = [](const std::string& name) {
        return N::record(name, {N::string("Notiz"), N::string("Erklaerung"), N::integer("Wert"), N::boolean("Flag")});
    };
    testkit::SchemaTable rows;
    rows.rowTemplate = schema.definition(
        N::record("Zeile", {N::string("Vorname"), N::string("Notiz"), N::string("Erklaerung"), N::integer("Wert")}));
    testkit::SchemaTable history;
    history.rowTemplate = schema.definition(N::record("Eintrag", {N::string("GotoRep")}));
    testkit::SchemaTable validations;
    validations.maxRows = 100;
    validations.rowTemplate = schema.definition(N::record("Validation", {N::string("DialogName")}));
    testkit::SchemaCommands& root = schema.root();
    root.add(N::record(
        "System",
        {N::record("Program", {N::record("Navigation", {N::boolean("ShowSpouse", "~T")}),
                               N::record("Dialogs", {N::record("Search", {N::boolean("NavStateNotReady"),
                                                                          N::boolean("NavStateConvData")})}),
                               N::record("Inspector", {N::table("Validations", validations)})})}));
    for (int i = 1; i <= 8; ++i) root.add(topicRecord("T" + std::to_string(i)));
    root.add(N::record("Person", {N::string("Name"), N::string("Notiz")}));
    root.add(N::table("Kinder", rows));
    std::vector<N> navigator = {N::record("History", {N::table("History", history), N::integer("HistoryPos")})};
    if (withLastPosition) navigator.push_back(N::record("Last", {N::string("TreePosition")}));
    root.add(N::record("Navigator", navigator));
}

testkit::NavigationTreeWriter NavManFixture::treeFile() {
    NavigationNode person = topic(2, "Person", "/.Person", 11);
    person.spouseNodeNumber = 3;
    NavigationNode nur = topic(4, "Nur", "/.T3", 12);
    nur.spouseNodeNumber = 5;
    // Built as number 5 and renumbered to 5 again. spouseOf keeps "/.T3" as the first person's
    // path, adds "/.T4" for the second and links back to Nur [4].
    NavigationNode andere = spouseOf(topic(5, "Andere", "/.T3", 13), 5, "/.T4", 4);
    NavigationNode start = topic(6, "tdlStart", "/.T8", 10);
    start.visibleExpression = "[/.T8.Wert] == 0";
    NavigationNode arbeit = topic(7, "Arbeit", "/.T5", 20);
    arbeit.dataExistsExpression = "[/.T5.Wert] > 0";
    arbeit.children = {topic(8, "Arbeitgeber", "/.T5", 21)};
    NavigationNode gesperrt = topic(9, "Gesperrt", "/.T6", 30);
    NavigationNode unter = topic(10, "Unter", "/.T6", 31);
    unter.availableExpression = "[/.T1.Flag]";
    gesperrt.children = {unter};
    // Kinder shows no dialog (0) and has noSpouse set. Its record template takes the caption from
    // the row's Vorname, has the default caption "Neues Kind", and its children Daten and Mehr
    // select no path.
    NavigationNode kinder = topic(11, "Kinder", "/.Kinder", 0);
    kinder.nodeType = TdbService::BinaryTdlNode::RepeatingNode;
    kinder.noSpouse = true;
    NavigationNode kind = topic(12, "Kind", "", 40);
    kind.nodeType = TdbService::BinaryTdlNode::RepeatingTemplateNode;
    kind.caption = "[Vorname]";
    kind.defaultCaption = "\"Neues Kind\"";
    kind.children = {topic(13, "Daten", "", 41), topic(14, "Mehr", "", 42)};
    kinder.children = {kind};
    NavigationNode versteckt = topic(15, "Versteckt", "/.T7", 50);
    versteckt.visibleExpression = "[/.T7.Flag]";

    NavigationNode root = topic(1, "", "", 0);
    // Person's spouse copy [3] follows Person directly, giving the root ten topics; the
    // alternative-tree test expects that count after reloading this tree. Ohne selects "/.Fehlt",
    // which the schema never describes.
    root.children = {person, spouseOf(person, 3, "/.T2", 2), nur, andere, start, arbeit, gesperrt, kinder,
                     versteckt, topic(16, "Ohne", "/.Fehlt", 60)};
    testkit::NavigationTreeWriter writer;
    writer.topLevel = {root};
    writer.storedTotal = 17;
    return writer;
}

void NavManFixture::SetUp() {
    NavigationFixture::SetUp();
    loadSchema([](testkit::SchemaBuilder& schema) { describeSchema(schema); });
    // A fresh responder per test, so messages() sees only the current test's boxes.
    responder = std::make_unique<testkit::RecordingResponder>();
}

// The manager goes first, while the responder and the hooks it was built against still exist.
// Clearing the mode entry leaves no tree named for a test that never calls installTree.
void NavManFixture::TearDown() {
    manager.reset();
    responder.reset();
    cWzqWinIni::theInstance().WriteString(cszModeSettings, "TDB", "");
    NavigationFixture::TearDown();
}

// The bytes always go to "tdl/normal.tdb", and `modeKey` changes only the name stored in the mode
// settings. A key such as "tdl\\fehlt.tdb" therefore points the manager at a file that was never
// written.
void NavManFixture::installTree(const std::string& modeKey) {
    const std::string bytes = treeFile().bytes();
    const QString path = QString::fromStdString(cApplicationInfo::theInstance().getAppDir() + "tdl/normal.tdb");
    // On failure an ASSERT returns only from this helper, and the calling test carries on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    cWzqWinIni::theInstance().WriteString(cszModeSettings, "TDB", modeKey.c_str());
}

void NavManFixture::startManager() {
    installTree();
    manager = std::make_unique<cNavMan>(&host);
    ASSERT_TRUE(manager->rebuildTree(nullptr)) << (messages().empty() ? "" : messages().back());
}

// Walks the names from the root one child at a time and returns null as soon as a step finds
// nothing. For example, at({"Arbeit", "Arbeitgeber"}) finds node [8] below [7].
cRef<cTDLNode> NavManFixture::at(const std::vector<std::string>& names, int person) const {
    cRef<cTDLNode> node(manager->GetTree()->GetRootNode());
    for (const std::string& name : names) {
        if (node == nullptr) return nullptr;
        node = node->GetChild(name, person);
    }
    return node;
}

// Parses the text into a jump with an empty execute context. "!" separates alternative paths, so
// "/.Arbeit ! /.Gesperrt" holds two.
GotoNavigation::GotoRepresentation NavManFixture::jump(const std::string& text) const {
    return GotoNavigation::GotoRepresentation(text, GotoNavigation::ExecuteContext(nullptr, nullptr));
}

std::vector<std::string> NavManFixture::messages() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& request : responder->requests()) texts.push_back(request.text);
    return texts;
}
