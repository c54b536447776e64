// The table built-ins over a table of 1,000 records, each with an amount,
// a count, a category (20 distinct texts) and a flag. Every call evaluates
// its record texts once per record, reading the text anew each time, as it
// does in the program.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTable.h"

#include "testkit/model/NodeTreeBuilding.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRecords = 1000;

using testkit::addChild;

class RecordTable {
public:
    RecordTable() {
        table = addChild<NodeTable>(root, "T");
        for (int r = 0; r < kRecords; ++r) {
            Node* record = table->append();
            addChild<NodeCurrency>(*record, "Amount")->set(DataType(DMCurrency((r * 37) % 997 + 0.5)), NDX(), 0);
            addChild<NodeInt>(*record, "Count")->set(DataType((r * 13) % 101), NDX(), 0);
            addChild<NodeString>(*record, "Category")->set(DataType("K" + std::to_string(r % 20)), NDX(), 0);
            addChild<NodeBool>(*record, "Flag")->set(DataType(r % 3 == 0), NDX(), 0);
        }
    }

    DMSchemaContext context;
    NodeList root{context};
    NodeTable* table = nullptr;
};

RecordTable& records() {
    static RecordTable instance;
    return instance;
}

void run(benchmark::State& state, const char* text) {
    RecordTable& tree = records();
    DMInterpreter interpreter(&tree.context, nullptr);
    // A text that gives no value would only measure the way out.
    if (!interpreter.interpret(text, &tree.root).valid()) state.SkipWithError("the text gives no value");
    for (auto _ : state) {
        DataType value = interpreter.interpret(text, &tree.root);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

BENCHMARK_CAPTURE(run, tblSum, "tblSum([T], [Amount])");
BENCHMARK_CAPTURE(run, tblCondSum, "tblCondSum([T], [Amount], [Flag])");
BENCHMARK_CAPTURE(run, tblMaxIndex, "tblMaxIndex([T], [Count], [Count] > 10)");
BENCHMARK_CAPTURE(run, tblLastIndex, "tblLastIndex([T], [Count] == 100)");
BENCHMARK_CAPTURE(run, tblGetValList, "tblGetValList([T], [Amount], [Flag])");
BENCHMARK_CAPTURE(run, tblGetSortedList, "tblGetSortedList([T], [Amount])");
BENCHMARK_CAPTURE(run, tblGetGroupCount, "tblGetGroupCount([T], [Category])");
BENCHMARK_CAPTURE(run, tblGetSortedGroupList, "tblGetSortedGroupList([T], [Category])");
BENCHMARK_CAPTURE(run, tblGetGroupSum, "tblGetGroupSum([T], tblGetGroupList([T], [Category]), [Amount])");
