// The demo navigation trees, as data. The main tree starts with the guide
// page "tdlStart"; "Allgemeine Angaben" holds the person and the spouse (a
// pair of topics linked by their node numbers, the spouse shown while the
// case is married) and the children as a group over "/.Kinder", each
// record opening the dialog "Kind" with two dialogs of its own; then the
// income with a topic for each person, the special expenses, the provision
// for each person, the extraordinary burdens (a guide page for the couple
// as one) and the closing topics. Topics count as holding data by their
// data-exists expressions; "Notiz" holds a topic's note. The mode's
// alternative tree is a small one beside the program.

#include "testkit/democontent/DemoNavigation.h"

#include "datamodel/model/BinaryTdlNode.h"
#include "services/Encoding.h"
#include "testkit/NavigationTreeWriter.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/democontent/DemoContentNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using testkit::NavigationNode;
using N = testkit::SchemaNode;

// A caption as the tree's expressions read it: a string literal.
std::string quoted(const std::string& utf8) { return "\"" + w1252(utf8) + "\""; }

NavigationNode topic(std::uint16_t number, const std::string& name, const std::string& caption,
                     const std::string& dataNode, std::uint16_t dialog) {
    NavigationNode node;
    node.nodeNumber = number;
    node.nodeName = name;
    node.caption = quoted(caption);
    node.maleDMNodeName = dataNode;
    node.showDialogID = dialog;
    return node;
}

// A topic of the second person, linked with the first person's by number.
NavigationNode spouseTopic(NavigationNode his, std::uint16_t number, const std::string& dataNode) {
    const std::uint16_t hisNumber = his.nodeNumber;
    his.nodeNumber = number;
    his.femaleDMNodeName = dataNode;
    his.branchSelector = 1;
    his.spouseNodeNumber = hisNumber;
    his.redThreadSpouseTopicName = his.redThreadTopicName;
    his.redThreadTopicName.clear();
    return his;
}

// A topic for each person: the first person's with the link to the second.
std::pair<NavigationNode, NavigationNode> couple(NavigationNode his, std::uint16_t herNumber,
                                                 const std::string& herData) {
    his.spouseNodeNumber = herNumber;
    return {his, spouseTopic(his, herNumber, herData)};
}

// Node numbers; the file's node count lies above the last.
enum : std::uint16_t { kRoot = 1, kStart, kAllgemein, kPerson, kEhegatte, kKinder, kKind, kKindAngaben,
                       kKindAusbildung, kArbeit, kArbeitnehmer, kArbeitnehmerin, kKapital, kVermietung, kSonder,
                       kSpenden, kKirchensteuer, kVorsorge, kVersicherung, kVersicherungEhegatte, kBelastungen,
                       kKrankheit, kPflege, kBehinderung, kAbschluss, kPruefung, kAbgabe, kBescheid, kNodeCount };

NavigationNode startTopic() {
    NavigationNode start = topic(kStart, democontent::kStartTopicName, "Willkommen", "/.Allgemein", 0);
    start.helpTopicName = "Start";
    start.redThreadTopicName = "Start";
    return start;
}

NavigationNode allgemeineAngaben() {
    NavigationNode allgemein =
        topic(kAllgemein, "Allgemein", "Allgemeine Angaben", "/.Allgemein", democontent::kDialogAllgemein);
    allgemein.dataExistsExpression = "[/.Allgemein.Vorname] != \"\"";
    allgemein.redThreadTopicName = "Allgemein";

    NavigationNode person = topic(kPerson, "Person", "Steuerpflichtige Person", "/.Person", 0);
    person.helpTopicName = "Person";
    person.dataExistsExpression = "[/.Person.Name] != \"\"";
    person.redThreadTopicName = "Person";
    NavigationNode ehegatte = spouseTopic(person, kEhegatte, "/.Ehegatte");
    person.spouseNodeNumber = kEhegatte;
    ehegatte.caption = quoted("Ehegatte");
    ehegatte.helpTopicName = "Ehegatte";
    ehegatte.dataExistsExpression = "[/.Ehegatte.Name] != \"\"";

    NavigationNode kinder = topic(kKinder, "Kinder", "Kinder", "/.Kinder", 0);
    kinder.nodeType = TdbService::BinaryTdlNode::RepeatingNode;
    kinder.noSpouse = true;
    kinder.helpTopicName = "Kinder";
    NavigationNode kind = topic(kKind, "Kind", "", "", democontent::kDialogKind);
    kind.nodeType = TdbService::BinaryTdlNode::RepeatingTemplateNode;
    kind.caption = quoted("Kind: ") + " + [Vorname]";
    kind.defaultCaption = quoted("Neues Kind");
    kind.dataExistsExpression = "[Vorname] != \"\"";
    // Each record shows two dialogs of its own.
    kind.children = {topic(kKindAngaben, "Angaben", "Angaben zum Kind", "", democontent::kDialogKind),
                     topic(kKindAusbildung, "Ausbildung", "Ausbildung", "", democontent::kDialogKind)};
    kinder.children = {kind};

    allgemein.children = {person, ehegatte, kinder};
    return allgemein;
}

NavigationNode einkuenfte() {
    NavigationNode arbeit = topic(kArbeit, "Einkuenfte", "Einkünfte", "/.Arbeit", democontent::kDialogArbeit);
    arbeit.dataExistsExpression = "[/.Arbeit.SummeBrutto] > 0";
    arbeit.redThreadTopicName = "Einkuenfte";
    NavigationNode arbeitnehmer =
        topic(kArbeitnehmer, "Arbeitnehmer", "Nichtselbständige Arbeit", "/.Arbeit", democontent::kDialogArbeit);
    auto [his, hers] = couple(arbeitnehmer, kArbeitnehmerin, "/.Arbeit");
    NavigationNode kapital = topic(kKapital, "Kapital", "Kapitalerträge", "/.Arbeit", 0);
    kapital.noSpouse = true;
    arbeit.children = {his, hers, kapital, topic(kVermietung, "Vermietung", "Vermietung", "/.Arbeit", 0)};
    return arbeit;
}

NavigationNode sonderausgaben() {
    NavigationNode sonder = topic(kSonder, "Sonderausgaben", "Sonderausgaben", "/.Sonderausgaben",
                                  democontent::kDialogSonderausgaben);
    sonder.dataExistsExpression = "[/.Sonderausgaben.Spenden] > 0 | [/.Sonderausgaben.Kirchensteuer] > 0";
    sonder.children = {
        topic(kSpenden, "Spenden", "Spenden", "/.Sonderausgaben", democontent::kDialogSonderausgaben),
        topic(kKirchensteuer, "Kirchensteuer", "Kirchensteuer", "/.Sonderausgaben", democontent::kDialogSonderausgaben)};
    return sonder;
}

NavigationNode vorsorge() {
    NavigationNode vorsorge = topic(kVorsorge, "Vorsorge", "Vorsorgeaufwand", "/.Person", 0);
    NavigationNode versicherung = topic(kVersicherung, "Versicherungen", "Versicherungen", "/.Person", 0);
    versicherung.redThreadTopicName = "Vorsorge";
    auto [his, hers] = couple(versicherung, kVersicherungEhegatte, "/.Ehegatte");
    vorsorge.children = {his, hers};
    return vorsorge;
}

NavigationNode belastungen() {
    NavigationNode belastungen =
        topic(kBelastungen, "Belastungen", "Außergewöhnliche Belastungen", "/.Belastungen", 0);
    belastungen.noSpouse = true;
    belastungen.helpTopicName = "Belastungen";
    belastungen.explainText = "Erklaerung";
    NavigationNode krankheit = topic(kKrankheit, "Krankheit", "Krankheitskosten", "/.Belastungen", 0);
    krankheit.helpTopicName = "Krankheitskosten";
    krankheit.dataExistsExpression = "[/.Belastungen.Krankheitskosten] > 0";
    belastungen.children = {krankheit, topic(kPflege, "Pflege", "Pflegekosten", "/.Belastungen", 0),
                            topic(kBehinderung, "Behinderung", "Behinderung", "/.Belastungen", 0)};
    return belastungen;
}

NavigationNode abschluss() {
    NavigationNode abschluss = topic(kAbschluss, "Abschluss", "Abschluss", "/.Allgemein", 0);
    NavigationNode bescheid = topic(kBescheid, "Bescheid", "Bescheid", "/.Allgemein", 0);
    bescheid.noSpouse = true;
    abschluss.children = {topic(kPruefung, "Pruefung", "Prüfung", "/.Allgemein", 0),
                          topic(kAbgabe, "Abgabe", "Abgabe", "/.Allgemein", 0), bescheid};
    return abschluss;
}

testkit::NavigationTreeWriter demoTree() {
    NavigationNode root = topic(kRoot, "", "Steuerfall", "", 0);
    root.children = {startTopic(), allgemeineAngaben(), einkuenfte(), sonderausgaben(), vorsorge(), belastungen(),
                     abschluss()};
    testkit::NavigationTreeWriter tree;
    tree.topLevel = {root};
    tree.storedTotal = kNodeCount;
    return tree;
}

// The alternative tree of the mode: the start and the general details.
testkit::NavigationTreeWriter alternativeTree() {
    NavigationNode root = topic(1, "", "Steuerfall", "", 0);
    NavigationNode start = startTopic();
    start.nodeNumber = 2;
    NavigationNode allgemein =
        topic(3, "Allgemein", "Allgemeine Angaben", "/.Allgemein", democontent::kDialogAllgemein);
    root.children = {start, allgemein};
    testkit::NavigationTreeWriter tree;
    tree.topLevel = {root};
    tree.storedTotal = 4;
    return tree;
}

bool writeTree(const std::string& path, const testkit::NavigationTreeWriter& tree) {
    const QString name = QString::fromLocal8Bit(path.c_str());
    if (!QDir().mkpath(QFileInfo(name).path())) return false;
    const std::string bytes = tree.bytes();
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

namespace democontent {

void describeNavigationData(testkit::SchemaBuilder& schema) {
    testkit::SchemaTable history;
    history.rowTemplate = schema.definition(N::record("Eintrag", {N::string("GotoRep")}));
    schema.root()
        .add(N::record("Ehegatte", {N::string("Name"), N::string("Notiz")}))
        .add(N::record("Belastungen", {N::currency("Krankheitskosten"), N::string("Notiz"), N::string("Erklaerung")}))
        .add(N::record("Navigator", {N::record("History", {N::table("History", history), N::integer("HistoryPos")}),
                                     N::record("Last", {N::string("TreePosition")}),
                                     // The navigator the case reopens with.
                                     N::integer("NavType"),
                                     // Where the assessment check's assistant leads back to.
                                     N::string("BescheidPrueferPfad", "\"/.Abschluss.Bescheid\"")}));
}

bool writeNavigationTree(const std::string& folder) { return writeTree(folder + "/" + kNavigationTreeFile, demoTree()); }

bool writeAlternativeNavigationTree(const std::string& programFolder) {
    return writeTree(programFolder + "/" + kAlternativeNavigationTreeFile, alternativeTree());
}

}  // namespace democontent
