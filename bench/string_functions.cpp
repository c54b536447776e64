// The string built-ins over a text of 1 MB: case change, search, spacing
// out, fitting to a width, copying and replacement by pattern (few matches,
// a match every few bytes, and a replacement that grows the text). Each
// iteration evaluates one call through the interpreter, the text coming
// from a variable as in a script.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMIVariable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kTextSize = std::size_t(1) << 20;

// Words of mixed case with digits and a line feed now and then, like a
// long note field.
std::string makeText() {
    static const char* const words[] = {"Steuer", "erklaerung", "Anlage", "KAP", "2021", "Betrag", "Summe", "x7"};
    std::string text;
    text.reserve(kTextSize);
    for (std::size_t i = 0; text.size() < kTextSize; ++i) {
        text += words[(i * 5 + i / 3) % 8];
        text += i % 16 == 15 ? '\n' : ' ';
    }
    text.resize(kTextSize);
    return text;
}

void evaluate(benchmark::State& state, const char* expression) {
    DMIVariable variables;
    variables.defineValue("text", DataType(makeText()));
    DMInterpreter interpreter(&variables);
    std::size_t produced = 0;
    for (auto _ : state) {
        const DataType value = interpreter.interpret(expression, nullptr);
        if (value.getType() != DataType::STRING && value.getType() != DataType::INT) {
            state.SkipWithError("the call gave no value");
            break;
        }
        produced += value.getType() == DataType::STRING ? value.getString().size() : 1;
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextSize));
    state.counters["bytesOut"] = benchmark::Counter(static_cast<double>(produced), benchmark::Counter::kAvgIterations);
    DMInterpreter::cleanUp();
}

void BM_strUpper(benchmark::State& state) { evaluate(state, "strUpper(text)"); }
void BM_strLength(benchmark::State& state) { evaluate(state, "strLength(text)"); }
void BM_strPosAbsent(benchmark::State& state) { evaluate(state, "strPos(text, \"Einkommen\")"); }
void BM_strFillBlanks(benchmark::State& state) { evaluate(state, "strFillBlanks(text)"); }
void BM_strBoxPad(benchmark::State& state) { evaluate(state, "strBox(text, 2097152)"); }
void BM_strCopyMiddle(benchmark::State& state) { evaluate(state, "strCopy(text, 1000, 500000)"); }
void BM_strInsertMiddle(benchmark::State& state) { evaluate(state, "strInsert(text, \"Zusatz\", 524288)"); }
void BM_toXmlString(benchmark::State& state) { evaluate(state, "toXmlString(text)"); }
void BM_strReplaceRare(benchmark::State& state) { evaluate(state, "strReplace(text, \"KAP\n\", \"KAP \")"); }
void BM_strReplaceDense(benchmark::State& state) { evaluate(state, "strReplace(text, \" \", \"_\")"); }
void BM_strReplaceGrowing(benchmark::State& state) { evaluate(state, "strReplace(text, \"[0-9]+\", \"<Zahl>\")"); }
void BM_strReplaceLineEnds(benchmark::State& state) { evaluate(state, "strReplace(text, \"$\", \";\")"); }

}  // namespace

BENCHMARK(BM_strUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strPosAbsent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strFillBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strBoxPad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strCopyMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strInsertMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_toXmlString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strReplaceRare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strReplaceDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strReplaceGrowing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strReplaceLineEnds)->Unit(benchmark::kMillisecond);
