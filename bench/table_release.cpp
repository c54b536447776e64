// Releasing and refilling a table of 1k, 4k and 16k rows: both must take
// time in proportion to the rows (the time for 16k rows about 16 times the
// time for 1k). The rows are built from a schema's row template, as a tax
// file's rows are; releasing them is what a new case or the loading of
// another one does (the table back to its minimum), and what closing does
// (the tree deleted).

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeTable.h"
#include "testkit/SchemaBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace {

using testkit::SchemaNode;

// A schema with one table whose rows are records of four fields.
std::unique_ptr<Node> loadTableSchema(DMSchemaContext& context) {
    testkit::SchemaBuilder schema;
    testkit::SchemaTable rows;
    rows.rowTemplate = schema.definition(SchemaNode::record(
        "Buchung", {SchemaNode::date("Datum"), SchemaNode::string("Text"), SchemaNode::currency("Betrag"),
                    SchemaNode::integer("Konto")}));
    schema.root().add(SchemaNode::table("Buchungen", rows));
    std::istringstream in(schema.bytes());
    return std::unique_ptr<Node>(DMTreeLoader(context).loadFromStream(in));
}

NodeTable* bookings(Node& root) { return dynamic_cast<NodeTable*>(root.getNode(NDX("Buchungen"))); }

bool fill(NodeTable& table, int rows) {
    for (int i = 0; i < rows; ++i)
        if (!table.append()) return false;
    return true;
}

// One round: the table is filled with n rows and released to none.
void BM_TableRefillAndRelease(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DMSchemaContext context;
    const std::unique_ptr<Node> root = loadTableSchema(context);
    NodeTable* table = root ? bookings(*root) : nullptr;
    if (!table) {
        state.SkipWithError("schema not loaded");
        return;
    }
    for (auto _ : state) {
        if (!fill(*table, n) || table->count() != n) {
            state.SkipWithError("table not filled");
            return;
        }
        table->setDefault();
        if (table->count() != 0) {
            state.SkipWithError("table not released");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_TableRefillAndRelease)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The release alone, as closing a case does it: the tree with its table of
// n rows is deleted. Building it is not timed.
void BM_TableDelete(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    DMSchemaContext context;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Node> root = loadTableSchema(context);
        NodeTable* table = root ? bookings(*root) : nullptr;
        if (!table || !fill(*table, n)) {
            state.SkipWithError("table not filled");
            return;
        }
        state.ResumeTiming();
        root.reset();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_TableDelete)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
