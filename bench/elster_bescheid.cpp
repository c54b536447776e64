// The read-back of an assessment: a stream of three blocks (running
// numbers 1 to 3) of 1,000 data records each, over 100 descriptions of
// every kind the assessment carries (texts, amounts, numbers, flags and a
// list served by a text repeat). Measured once through an ELSTER script
// (READ-RECORDS, loaded afresh for every run because later runs keep the
// first values) and once as the stream reader storing into tables alone.

#include "datamodel/interpreter/elster/DMElsterManager.h"
#include "datamodel/interpreter/elster/ElsterBescheidObject.h"
#include "datamodel/interpreter/elster/ElsterBescheidReader.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMSchemaContext.h"

// The script assembler and the stream writer live in the test-support
// library, which links the test framework; their sources are compiled into
// this program instead.
#include "testkit/AssessmentStreamWriter.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/ElsterScriptAssembler.h"
#include "testkit/ScriptAssembler.h"
#include "testkit/StringBlock.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 3;
constexpr int kRecordsPerBlock = 1000;
constexpr int kDescriptions = 100;
constexpr std::uint16_t kListRepeat = 10;

std::string number(int value) {
    std::string text = std::to_string(value);
    return std::string(7 - text.size(), '0') + text;
}

// Descriptions 0..99 under the numbers 0000100, 0000101, ...; the last one
// is a list that also serves the following numbers.
std::vector<testkit::elster::BescheidDescription> descriptions() {
    static const std::uint8_t kinds[] = {4, 7, 2, 6, 3};
    std::vector<testkit::elster::BescheidDescription> result;
    for (int i = 0; i < kDescriptions - 1; ++i)
        result.push_back({number(100 + i), "feld" + std::to_string(i), kinds[i % 5], 2, 0});
    result.push_back({number(100 + kDescriptions - 1), "liste", 8, 0, kListRepeat});
    return result;
}

std::string valueFor(std::uint8_t kind, int i) {
    switch (kind) {
        case 4: return "Bescheidtext " + std::to_string(i);
        case 6: return std::to_string(i % 2);
        case 8: return "000" + std::to_string(100 + i % 900) + "Hinweis";
        default: return std::to_string(100000 + i);
    }
}

std::string assessmentStream() {
    const auto table = descriptions();
    testkit::AssessmentStreamWriter writer;
    for (int block = 1; block <= kBlocks; ++block) {
        std::vector<testkit::AssessmentStreamWriter::Record> records;
        for (int i = 0; i < kRecordsPerBlock; ++i) {
            // Every description once per 100 records, the list numbers more.
            const int position = i % (kDescriptions + kListRepeat - 1);
            const auto& d = table[static_cast<std::size_t>(std::min(position, kDescriptions - 1))];
            records.push_back({number(100 + position), valueFor(d.kind, i), "Zusatz"});
        }
        writer.block(block, records);
    }
    return writer.str();
}

void BM_ReadBackScript(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/bescheid.edb";
    testkit::elster::assembler({testkit::elster::bescheidDB(descriptions()), testkit::elster::readRecords()})
        .writeFile(path);
    const std::string stream = assessmentStream();
    DMSchemaContext context;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<DMElsterManager>();
        const bool loaded = manager->read(path);
        std::istringstream in(stream);
        std::ostringstream out;
        state.ResumeTiming();
        if (!loaded || !manager->execute(in, out, context, true)) {
            state.SkipWithError(manager->m_errorMsg.c_str());
            return;
        }
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBlocks * kRecordsPerBlock);
}

void BM_ReadStreamIntoTables(benchmark::State& state) {
    // The descriptions in their stored form, looked up by number as the
    // description table does.
    testkit::StringBlock strings;
    std::string stored;
    for (const auto& d : descriptions()) {
        std::string bytes = d.number;
        bytes.resize(ElsterBescheidObject::kNumberSize, '\0');
        testkit::appendU16(bytes, strings.add(d.name));
        testkit::appendU8(bytes, d.kind);
        testkit::appendU8(bytes, d.precision);
        testkit::appendU16(bytes, d.textRepeat);
        stored += bytes;
    }
    std::istringstream stringsIn(strings.bytes());
    ElsterBescheidObject::sm_strings.read(stringsIn);
    std::map<long, ElsterBescheidObject> table;
    std::istringstream storedIn(stored);
    for (int i = 0; i < kDescriptions; ++i) {
        ElsterBescheidObject object;
        object.read(storedIn);
        const long key = ElsterBescheidObject::leadingInteger(object.elsterNumber());
        for (long k = key; k < key + std::max<long>(1, object.textRepeat()); ++k) table[k] = object;
    }
    const std::string stream = assessmentStream();

    for (auto _ : state) {
        DMIVariable tables[kBlocks];
        std::istringstream in(stream);
        std::string error;
        const int result = ElsterBescheidReader::readStream(
            in,
            [&](std::uint16_t lfdNum, const ElsterBescheidRecord& record) {
                const auto found = table.find(ElsterBescheidObject::leadingInteger(record.elsterNumber));
                return found == table.end() || found->second.storeValue(tables[lfdNum - 1], record.value, error);
            },
            [&](const std::string& message) { error = message; });
        if (result != 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(tables[0].countLocal());
    }
    ElsterBescheidObject::sm_strings.clear();
    state.SetItemsProcessed(state.iterations() * kBlocks * kRecordsPerBlock);
}

}  // namespace

BENCHMARK(BM_ReadBackScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStreamIntoTables)->Unit(benchmark::kMillisecond);
