// The checker's rebuild. Listing the 100 messages of a shown dialog (20 of
// them with a jump link), once as after a commit and once as on a resize,
// stays within 2 times filling a plain QTreeWidget with the same 100 lines
// and 20 rich-text labels with a link as item widgets. The checker gives
// every detail line a label (80 more without a link). Each side reports
// its lines, labels and links; a side with fewer lines or links than asked
// is an error.

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "bench/support/DialogFolder.h"
#include "bench/support/WidgetApplication.h"
#include "datamodel/model/DataManager.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <benchmark/benchmark.h>

#include <QLabel>
#include <QTreeWidget>

#include <cstdlib>
#include <string>

namespace {

using testkit::DialogControl;
using N = testkit::SchemaNode;

constexpr int kMessages = 100;
constexpr int kLinked = 20;

std::string message(int i) { return "Meldung Nummer " + std::to_string(i) + ": bitte die Angabe pruefen."; }

// One dialog: a group with a field and 100 rules that all hold; every
// fifth points to the field.
class Installation : public bench::DialogFolder {
public:
    Installation() {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("Fall", {N::string("Name")}));
        const std::string schemaFile = file("checker.ddb");
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();

        DialogControl field;
        field.type = "ET";
        field.tabId = 2;
        field.name = "Name";
        field.dataSource = "Name";
        DialogControl group;
        group.type = "GR";
        group.tabId = 1;
        group.name = "Gruppe";
        group.children = {field};
        group.rules = std::vector<testkit::DialogRule>();
        for (int i = 0; i < kMessages; ++i) {
            testkit::DialogRule rule;
            rule.type = i % 2 ? "VW" : "VI";
            rule.name = "Regel" + std::to_string(i);
            rule.condition = "~T";
            rule.message = "\"" + message(i) + "\"";
            rule.title = "\"Erklaerung " + std::to_string(i) + "\"";
            if (i % (kMessages / kLinked) == 0) rule.jumps.push_back({"\"Zum Namen\"", "->Name"});
            group.rules->push_back(rule);
        }
        DialogControl root = bench::dialogRoot("Pruefung");
        root.children = {group};
        writeDialog("pruefung", root);
        writeIndex({{{"Pruefung", 1}}});
    }
};

Installation& installation() {
    bench::widgetApplication();
    static Installation installed;
    return installed;
}

// The engine shows the dialog; the checker lists it.
struct ShownDialog {
    ShownDialog() : checker(nullptr, "Dialog Validierungen") {
        engine.setDialogIndex(&installation().index());
        engine.setDialogNode(cDataManagement::theInstance()->GetNode(NDX("/.Fall")));
        cDlgParam request(1, 0, std::string(), SXT_HUSBAND);
        if (!engine.showDialog(request, true)) std::abort();
        checker.resize(400, 600);
        checker.show();
        checker.setControls(engine.getLoadedRoot());
    }
    ~ShownDialog() {
        checker.setControls(nullptr);
        engine.shutDownActiveDlg();
        engine.setDialogNode(nullptr);
    }
    // The application and the folder come first.
    bool installed = (installation(), true);
    DialogSystem engine;
    ValidationPreview checker;
};

// The lines, the labels of the detail lines and the labels with a link.
void report(benchmark::State& state, const QTreeWidget& tree) {
    int labels = 0;
    int links = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        for (int c = 0; c < tree.topLevelItem(i)->childCount(); ++c)
            if (auto* label = qobject_cast<QLabel*>(tree.itemWidget(tree.topLevelItem(i)->child(c), 0))) {
                ++labels;
                if (label->text().contains(QLatin1String("HyperlinkID="))) ++links;
            }
    if (tree.topLevelItemCount() != kMessages || links != kLinked) state.SkipWithError("not every message was listed");
    state.counters["lines"] = tree.topLevelItemCount();
    state.counters["labels"] = labels;
    state.counters["links"] = links;
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_CheckerAfterACommit(benchmark::State& state) {
    ShownDialog shown;
    for (auto _ : state) shown.checker.updateList(false, false);
    report(state, shown.checker);
}
BENCHMARK(BM_CheckerAfterACommit)->Unit(benchmark::kMillisecond);

void BM_CheckerOnAResize(benchmark::State& state) {
    ShownDialog shown;
    int width = 400;
    for (auto _ : state) {
        width = width == 400 ? 401 : 400;
        shown.checker.resize(width, 600);
    }
    report(state, shown.checker);
}
BENCHMARK(BM_CheckerOnAResize)->Unit(benchmark::kMillisecond);

void BM_PlainTreeWithLabels(benchmark::State& state) {
    installation();
    QTreeWidget tree;
    tree.resize(400, 600);
    tree.show();
    for (auto _ : state) {
        tree.clear();
        for (int i = 0; i < kMessages; ++i) {
            auto* line = new QTreeWidgetItem(&tree, QStringList(QString::fromLatin1(message(i).c_str())));
            auto* detail = new QTreeWidgetItem(line, QStringList(QStringLiteral("Erklaerung %1").arg(i)));
            if (i % (kMessages / kLinked) == 0) {
                auto* label = new QLabel(&tree);
                label->setTextFormat(Qt::RichText);
                label->setWordWrap(true);
                label->setText(QStringLiteral("Erklaerung %1<p align=\"left\"><a href=\"HyperlinkID=Regel%1,0\">"
                                              "<font color=\"#000099\">Zum Namen</font></a></p>")
                                   .arg(i));
                tree.setItemWidget(detail, 0, label);
            }
        }
    }
    report(state, tree);
}
BENCHMARK(BM_PlainTreeWithLabels)->Unit(benchmark::kMillisecond);

}  // namespace
