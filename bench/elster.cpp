// The transfer records of a return with 5,000 entries: one ELSTER script
// whose TRANSFER statement writes 5,000 values through a table of 50
// descriptions (texts and amounts), in the XML and in the record form.
// Loading the script is measured apart from running it.

#include "datamodel/interpreter/elster/DMElsterManager.h"
#include "datamodel/model/DMSchemaContext.h"

// The script assembler lives in the test-support library, which links the
// test framework; its sources are compiled into this program instead.
#include "testkit/ContentHeaderWriter.h"
#include "testkit/ElsterScriptAssembler.h"
#include "testkit/ScriptAssembler.h"
#include "testkit/StringBlock.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 5000;
constexpr int kDescriptions = 50;

std::string number(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// Even descriptions take texts, odd ones amounts with two decimals.
std::string writeScript(const QTemporaryDir& dir) {
    namespace el = testkit::elster;
    std::vector<el::TransferDescription> descriptions;
    for (int i = 0; i < kDescriptions; ++i)
        descriptions.push_back({"01" + number(i, 5), static_cast<std::uint8_t>(i % 2 ? 6 : 4), 0, 0,
                                "Feld" + std::to_string(i), "Anlage", "Zeile", static_cast<std::uint16_t>(i), 0});
    std::vector<el::TransferEntry> entries;
    for (int i = 0; i < kEntries; ++i) {
        const int description = i % kDescriptions;
        const std::string value = description % 2 ? std::to_string(i) + ".25" : "\"Wert & Text " + std::to_string(i) + "\"";
        entries.push_back({value, static_cast<std::uint16_t>(description), false, 0});
    }
    const std::string path = dir.path().toStdString() + "/transfer.edb";
    el::assembler({el::transferDB(descriptions), el::transfer(entries)}).writeFile(path);
    return path;
}

void runTransfer(benchmark::State& state, bool asXml) {
    QTemporaryDir dir;
    const std::string path = writeScript(dir);
    DMSchemaContext context;
    DMElsterManager manager;
    if (!manager.read(path)) {
        state.SkipWithError(manager.m_errorMsg.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out;
        if (!manager.execute(in, out, context, asXml)) {
            state.SkipWithError(manager.m_errorMsg.c_str());
            return;
        }
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TransferXml(benchmark::State& state) { runTransfer(state, true); }
void BM_TransferRecords(benchmark::State& state) { runTransfer(state, false); }

void BM_LoadTransferScript(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = writeScript(dir);
    for (auto _ : state) {
        DMElsterManager manager;
        benchmark::DoNotOptimize(manager.read(path));
    }
}

}  // namespace

BENCHMARK(BM_TransferXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTransferScript)->Unit(benchmark::kMillisecond);
