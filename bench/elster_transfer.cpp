// Transfer records of a return with 5,000 entries: amounts, counts, texts
// and dates checked, formatted and written in the XML form and in the
// fixed-width record form.

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/elster/ElsterTransferObject.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/values/DataType.h"
#include "services/DMDate.h"

#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 5000;
constexpr std::uint16_t kTaxYear = 2009;

// Writes the value little-endian, low byte first: 2009 (0x07D9) becomes the bytes 0xD9 then 0x07.
void appendU16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

// Builds the description from bytes laid out as ElsterTransferObject::read consumes them: the
// number padded with NUL bytes to kNumberSize (or cut to it), one record-type byte, the maximum
// length as a 16-bit value, then six zero 16-bit fields.
ElsterTransferObject description(const std::string& number, std::uint8_t recordType, std::uint16_t maxLength) {
    std::string bytes = number;
    bytes.resize(ElsterTransferObject::kNumberSize, '\0');
    bytes.push_back(static_cast<char>(recordType));
    appendU16(bytes, maxLength);
    for (int i = 0; i < 6; ++i) appendU16(bytes, 0);  // max index, texts, line, number
    std::istringstream in(bytes);
    ElsterTransferObject object;
    object.read(in);
    return object;
}

// The object pointer points into the objects array of runTransfer, so every Entry is valid only
// while that array lives.
struct Entry {
    const ElsterTransferObject* object;
    DataType value;
    std::uint16_t index;
};

// The two 16-bit settings, 50 and the tax year, reach the schema before any entry is built or any
// date is written.
void runTransfer(benchmark::State& state, bool asXml) {
    DMSchemaContext schema;
    std::string settings;
    appendU16(settings, 50);
    appendU16(settings, kTaxYear);
    std::istringstream settingsIn(settings);
    schema.readDateSettings(settingsIn);

    const std::array<ElsterTransferObject, 5> objects = {
        description("0200201", 6, 0),    // amount, two decimals
        description("0200202", 7, 0),    // count, not negative
        description("0100301", 4, 25),   // name, at most 25 characters
        description("0100401", 3, 0),    // date
        description("0100501", 25, 0),   // tax number
    };
    std::vector<Entry> entries;
    entries.reserve(kEntries);
    // Entries cycle through the five descriptions by i % 5, giving each 1,000 entries, while the
    // index runs 1 to 9; for example i = 12 gives the name with index 4.
    for (int i = 0; i < kEntries; ++i) {
        const auto index = static_cast<std::uint16_t>(1 + i % 9);
        switch (i % 5) {
        case 0: entries.push_back({&objects[0], DataType(1234.567 + i), index}); break;
        case 1: entries.push_back({&objects[1], DataType(i), index}); break;
        case 2: entries.push_back({&objects[2], DataType(" M\xFCller & S\xF6hne "), index}); break;
        // Days stay within 1 to 28, so every month yields a valid date; i = 3 gives 4 April of the
        // tax year.
        case 3: entries.push_back({&objects[3], DataType(DMDate(1 + i % 28, 1 + i % 12, kTaxYear)), index}); break;
        default: entries.push_back({&objects[4], DataType("9198012345678"), index}); break;
        }
    }

    std::istringstream in;
    std::ostringstream out;
    DMScriptContext context(in, out, schema, nullptr, nullptr);
    for (auto _ : state) {
        // Emptying the stream each round keeps the measured size to a single pass over the 5,000
        // entries.
        out.str("");
        bool ok = true;
        // The &= goes on writing after a failure, so every entry is written each round and the
        // error is checked once per pass.
        for (const Entry& e : entries) ok &= e.object->writeElsterRecord(context, e.value, e.index, 1, false, 0, asXml);
        if (!ok) {
            state.SkipWithError(context.scriptErrorMsg().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_ElsterTransferXml(benchmark::State& state) { runTransfer(state, true); }
void BM_ElsterTransferRecords(benchmark::State& state) { runTransfer(state, false); }

BENCHMARK(BM_ElsterTransferXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElsterTransferRecords)->Unit(benchmark::kMillisecond);

}  // namespace
