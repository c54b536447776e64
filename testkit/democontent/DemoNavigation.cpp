// The demo navigation tree, as data. "Allgemeine Angaben" holds the person
// and the spouse (a pair of topics linked by their node numbers, the
// spouse shown while the case is married) and the children as a group
// over "/.Kinder", each record opening the dialog "Kind"; then the
// employment income with the employer dialog, the special expenses, and
// the extraordinary burdens, a guide page for the couple as one. Topics
// count as holding data by their data-exists expressions; "Notiz" holds a
// topic's note.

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

// Node numbers; the file's node count lies above the last.
enum : std::uint16_t { kRoot = 1, kAllgemein, kPerson, kEhegatte, kKinder, kKind, kArbeit, kSonder, kBelastungen,
                       kKrankheit, kNodeCount };

NavigationNode allgemeineAngaben() {
    NavigationNode allgemein =
        topic(kAllgemein, "Allgemein", "Allgemeine Angaben", "/.Allgemein", democontent::kDialogAllgemein);
    allgemein.dataExistsExpression = "[/.Allgemein.Vorname] != \"\"";

    NavigationNode person = topic(kPerson, "Person", "Steuerpflichtige Person", "/.Person", 0);
    person.spouseNodeNumber = kEhegatte;
    person.helpTopicName = "Person";
    person.dataExistsExpression = "[/.Person.Name] != \"\"";
    person.redThreadTopicName = "Person";

    NavigationNode ehegatte = topic(kEhegatte, "Person", "Ehegatte", "/.Person", 0);
    ehegatte.femaleDMNodeName = "/.Ehegatte";
    ehegatte.branchSelector = 1;
    ehegatte.spouseNodeNumber = kPerson;
    ehegatte.helpTopicName = "Ehegatte";
    ehegatte.dataExistsExpression = "[/.Ehegatte.Name] != \"\"";
    ehegatte.redThreadSpouseTopicName = "Person";

    NavigationNode kinder = topic(kKinder, "Kinder", "Kinder", "/.Kinder", 0);
    kinder.nodeType = TdbService::BinaryTdlNode::RepeatingNode;
    kinder.noSpouse = true;
    kinder.helpTopicName = "Kinder";
    NavigationNode kind = topic(kKind, "Kind", "", "", democontent::kDialogKind);
    kind.nodeType = TdbService::BinaryTdlNode::RepeatingTemplateNode;
    kind.caption = quoted("Kind: ") + " + [Vorname]";
    kind.defaultCaption = quoted("Neues Kind");
    kind.dataExistsExpression = "[Vorname] != \"\"";
    kinder.children = {kind};

    allgemein.children = {person, ehegatte, kinder};
    return allgemein;
}

testkit::NavigationTreeWriter demoTree() {
    NavigationNode arbeit =
        topic(kArbeit, "Einkuenfte", "Einkünfte", "/.Arbeit", democontent::kDialogArbeit);
    arbeit.dataExistsExpression = "[/.Arbeit.SummeBrutto] > 0";

    NavigationNode sonder = topic(kSonder, "Sonderausgaben", "Sonderausgaben", "/.Sonderausgaben",
                                  democontent::kDialogSonderausgaben);
    sonder.dataExistsExpression = "[/.Sonderausgaben.Spenden] > 0 | [/.Sonderausgaben.Kirchensteuer] > 0";

    NavigationNode belastungen =
        topic(kBelastungen, "Belastungen", "Außergewöhnliche Belastungen", "/.Belastungen", 0);
    belastungen.noSpouse = true;
    belastungen.helpTopicName = "Belastungen";
    belastungen.explainText = "Erklaerung";
    NavigationNode krankheit = topic(kKrankheit, "Krankheit", "Krankheitskosten", "/.Belastungen", 0);
    krankheit.helpTopicName = "Krankheitskosten";
    krankheit.dataExistsExpression = "[/.Belastungen.Krankheitskosten] > 0";
    belastungen.children = {krankheit};

    NavigationNode root = topic(kRoot, "", "Steuerfall", "", 0);
    root.children = {allgemeineAngaben(), arbeit, sonder, belastungen};

    testkit::NavigationTreeWriter tree;
    tree.topLevel = {root};
    tree.storedTotal = kNodeCount;
    return tree;
}

}  // namespace

namespace democontent {

void describeNavigationData(testkit::SchemaBuilder& schema) {
    testkit::SchemaTable history;
    history.rowTemplate = schema.definition(N::record("Eintrag", {N::string("GotoRep")}));
    schema.root()
        .add(N::record("Ehegatte", {N::string("Name"), N::string("Notiz")}))
        .add(N::record("Belastungen", {N::currency("Krankheitskosten"), N::string("Notiz"), N::string("Erklaerung")}))
        .add(N::record("Navigator", {N::record("History", {N::table("History", history), N::integer("HistoryPos")})}));
}

bool writeNavigationTree(const std::string& folder) {
    const QString path = QString::fromLocal8Bit((folder + "/" + kNavigationTreeFile).c_str());
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    const std::string bytes = demoTree().bytes();
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace democontent
