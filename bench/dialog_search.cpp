// The search in dialogs and the list of texts typed earlier.
//
// A word is searched in the dialogs of 1,000 navigation nodes that share
// 100 dialog files of 41 controls each; the word stands only in each
// dialog's last field, so every field is looked at. Beside it the same
// dialogs are loaded and bound as a reading load does, without searching
// (goal: the search within 1.3 times that). Both sides count the dialogs
// they read; the search must find the word in every one.
//
// 10,000 texts, every tenth typed a second time, enter the engine's
// auto-completion list beside a QSet of the same texts (goal: within three
// times; the list keeps the order they were typed in). Both sides must
// end with the same 9,091 distinct texts.

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "bench/support/DialogFolder.h"
#include "datamodel/model/DataManager.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <QSet>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testkit::DialogControl;

constexpr int kDialogs = 100;
constexpr int kNodes = 1000;
constexpr std::uint16_t kFields = 40;
constexpr std::uint16_t kTarget = kFields + 1;
constexpr int kTexts = 10000;

class SearchTopic : public cTDLNode {
public:
    SearchTopic(unsigned int dialogId, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", "", "", "", "", 0, 0, dialogId, "", "", 0,
                                false, "Thema", "", ""),
                   tree) {}
    bool IsVisible() const override { return true; }
    bool IsAvailable() const override { return true; }
};

DialogControl text(std::uint16_t tab, const std::string& caption) {
    DialogControl made;
    made.type = "ST";
    made.tabId = tab;
    made.name = "T" + std::to_string(tab);
    made.caption = "\"" + caption + "\"";
    made.width = 200;
    made.height = 11;
    return made;
}

class Installation : public bench::DialogFolder {
public:
    Installation() {
        testkit::SchemaBuilder schema;
        schema.root().add(testkit::SchemaNode::record("Fall", {testkit::SchemaNode::string("Name")}));
        const std::string schemaFile = file("search.ddb");
        if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(schemaFile.c_str());
        cDataManagement::theInstance()->GetDataManager().newFile();

        testkit::DialogIndexWriter index;
        for (int d = 0; d < kDialogs; ++d) {
            DialogControl root = bench::dialogRoot("Dialog" + std::to_string(d));
            for (std::uint16_t tab = 1; tab <= kFields; ++tab)
                root.children.push_back(text(tab, "Feld " + std::to_string(tab) + " der Einkuenfte"));
            root.children.push_back(text(kTarget, "Kapitalertraege aus dem Ausland"));
            writeDialog("dialog" + std::to_string(d), root);
            index.entries.push_back({root.name, static_cast<std::uint16_t>(d + 1)});
        }
        writeIndex(index);
        for (int n = 0; n < kNodes; ++n) {
            cRef<cTDLNode> node(new SearchTopic(static_cast<unsigned>(n % kDialogs + 1), tree.GetPtr()));
            tree->GetRootNode()->AddChild(node);
            nodes.push_back(node.GetPtr());
        }
    }

    cRef<cTDLTree> tree{new cTDLTree};
    // Held by the tree.
    std::vector<cTDLNode*> nodes;
};

Installation& installation() {
    static Installation installed;
    return installed;
}

void BM_SearchInDialogsOf1000Nodes(benchmark::State& state) {
    Installation& installed = installation();
    DialogSystem engine;
    engine.setDialogIndex(&installed.index());
    int found = 0;
    for (auto _ : state)
        for (cTDLNode* node : installed.nodes) found += engine.searchInDialog(node, "AUSLAND") == kTarget ? 1 : 0;
    if (found != kNodes * state.iterations()) state.SkipWithError("the word was not found in every dialog");
    state.SetItemsProcessed(found);
}
BENCHMARK(BM_SearchInDialogsOf1000Nodes)->Unit(benchmark::kMillisecond);

void BM_LoadTheSameDialogs(benchmark::State& state) {
    Installation& installed = installation();
    DialogSystem engine;
    Adb_Loader loader(&installed.index());
    int loaded = 0;
    for (auto _ : state)
        for (cTDLNode* node : installed.nodes) {
            ADL_DialogControl root(&engine, engine.getGlobalDMIVariable());
            std::uint16_t count = 0;
            if (!loader.getDialog(static_cast<std::uint16_t>(node->GetDialogId()), &root, count)) continue;
            engine.initCtrlTable(count);
            root.defineDmVariables();
            root.initCtrl(false);
            root.reclyConnectToDM();
            benchmark::DoNotOptimize(root.getChilds());
            ++loaded;
        }
    if (loaded != kNodes * state.iterations()) state.SkipWithError("a dialog did not load");
    state.SetItemsProcessed(loaded);
}
BENCHMARK(BM_LoadTheSameDialogs)->Unit(benchmark::kMillisecond);

std::vector<std::string> typedTexts() {
    std::vector<std::string> texts;
    texts.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i) texts.push_back("Eintrag " + std::to_string(i % 11 == 10 ? i - 1 : i));
    return texts;
}

void BM_AutoCompletionInserts(benchmark::State& state) {
    installation();
    const std::vector<std::string> texts = typedTexts();
    DialogSystem engine;
    std::size_t kept = 0;
    for (auto _ : state) {
        engine.clearAutoCompletionList();
        for (const std::string& each : texts) engine.insertAutoCompletionText(each);
        kept = engine.getAutoCompletionList().size();
    }
    if (kept != 9091 || engine.getAutoCompletionList().front() != texts.front())
        state.SkipWithError("the list does not hold each text once in typing order");
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_AutoCompletionInserts)->Unit(benchmark::kMillisecond);

void BM_QSetInserts(benchmark::State& state) {
    const std::vector<std::string> texts = typedTexts();
    int kept = 0;
    for (auto _ : state) {
        QSet<QString> set;
        for (const std::string& each : texts) set.insert(QString::fromLatin1(each.c_str()));
        kept = set.size();
    }
    if (kept != 9091) state.SkipWithError("the set does not hold each text once");
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_QSetInserts)->Unit(benchmark::kMillisecond);

}  // namespace
