// Values: ten million arithmetic operations, comparisons and copies of the
// tagged value, for scalars and for shared containers.

#include "datamodel/model/DMContainerRep.h"
#include "datamodel/model/DataType.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kOperations = 10000000;

void BM_IntArithmetic(benchmark::State& state) {
    for (auto _ : state) {
        DataType sum(0);
        const DataType step(3);
        for (int i = 0; i < kOperations; ++i) sum += step;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_IntArithmetic)->Unit(benchmark::kMillisecond);

// The mix a tax computation does: add, multiply, divide, round.
void BM_DoubleArithmetic(benchmark::State& state) {
    for (auto _ : state) {
        DataType value(1.0);
        const DataType add(0.25), factor(1.0000001), divisor(1.0000002);
        for (int i = 0; i < kOperations / 4; ++i) {
            value += add;
            value *= factor;
            value /= divisor;
            value -= add;
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_DoubleArithmetic)->Unit(benchmark::kMillisecond);

void BM_CurrencyArithmetic(benchmark::State& state) {
    for (auto _ : state) {
        DataType total{DMCurrency(0.0)};
        const DataType amount{DMCurrency(12.34)};
        const DataType rate(1.0000001);
        for (int i = 0; i < kOperations / 2; ++i) {
            total += amount;
            total *= rate;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_CurrencyArithmetic)->Unit(benchmark::kMillisecond);

void BM_Comparisons(benchmark::State& state) {
    const DataType a(1.5), b(2);
    for (auto _ : state) {
        int less = 0;
        for (int i = 0; i < kOperations; ++i) less += (a < b) + (a == b);
        benchmark::DoNotOptimize(less);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_Comparisons)->Unit(benchmark::kMillisecond);

void BM_ScalarCopies(benchmark::State& state) {
    const DataType source(2.5);
    for (auto _ : state) {
        for (int i = 0; i < kOperations; ++i) {
            DataType copy(source);
            benchmark::DoNotOptimize(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_ScalarCopies)->Unit(benchmark::kMillisecond);

void BM_StringCopies(benchmark::State& state) {
    const DataType source("Werbungskosten");
    for (auto _ : state) {
        for (int i = 0; i < kOperations; ++i) {
            DataType copy(source);
            benchmark::DoNotOptimize(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_StringCopies)->Unit(benchmark::kMillisecond);

DataType bigList() {
    DataType list{DMContainerType(new DMContainerList())};
    for (int i = 0; i < 1000; ++i) list += DataType(std::to_string(i));
    return list;
}

// Copies share the representation: the size of the container does not
// matter.
void BM_ContainerCopies(benchmark::State& state) {
    const DataType source = bigList();
    for (auto _ : state) {
        for (int i = 0; i < kOperations; ++i) {
            DataType copy(source);
            benchmark::DoNotOptimize(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_ContainerCopies)->Unit(benchmark::kMillisecond);

// Writing through a handle that owns its representation alone does not copy.
void BM_ContainerWritesUnshared(benchmark::State& state) {
    DataType list = bigList();
    for (auto _ : state) {
        DMContainerType& handle = list.getContainerRef();
        for (int i = 0; i < kOperations; ++i) handle.getRef(static_cast<unsigned>(i % 1000) + 1) = i;
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_ContainerWritesUnshared)->Unit(benchmark::kMillisecond);

// The first write after a copy clones once per copy.
void BM_ContainerCopyThenWrite(benchmark::State& state) {
    const DataType source = bigList();
    for (auto _ : state) {
        DataType copy(source);
        copy.getContainerRef().getRef(1) = 0;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ContainerCopyThenWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
