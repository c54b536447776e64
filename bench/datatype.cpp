// Values: ten million arithmetic operations, comparisons and copies of the
// tagged value, for scalars and for shared containers. For scale, the same
// integer and floating-point loops run in Lua 5.4, a small dynamically typed
// interpreter whose values are tagged too.

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <string>

namespace {

// Each BM_ function builds its DataType operands outside the inner loop, runs kOperations steps
// per pass, and reports kOperations items per pass, except the copy-then-write case, which reports
// time alone. The three container cases share one thousand-element list built by bigList. The Lua
// peers go through runLua, which compiles a script once and then calls it on each pass with
// kOperations as its argument.
constexpr int kOperations = 10000000;

void BM_IntArithmetic(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the pass, so every pass starts from zero. The sum ends at 3 × 10,000,000
        // = 30,000,000, well within int range.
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
        // 2,500,000 rounds of four operations make the 10,000,000 items reported below.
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
        // 5,000,000 rounds of two operations, again 10,000,000 items.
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
        // Adding the two results into an int that goes to DoNotOptimize keeps the compiler from
        // dropping the comparisons.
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
    // Appending with += yields 1000 string elements, "0" through "999".
    DataType list{DMContainerType(new DMContainerList())};
    for (int i = 0; i < 1000; ++i) list += DataType(std::to_string(i));
    return list;
}

// Copies share the representation: the size of the container does not
// matter.
void BM_ContainerCopies(benchmark::State& state) {
    // Built once, before timing, so only the copies are measured.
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
        // The handle is taken once per pass, outside the timed inner loop.
        DMContainerType& handle = list.getContainerRef();
        // Indices run from 1 to 1000: for example, i = 999 writes slot 1000 and i = 1000 wraps to
        // slot 1. Every slot is overwritten with an integer.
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
        // A fresh copy on every pass, so each pass pays for exactly one clone on the write that
        // follows.
        DataType copy(source);
        copy.getContainerRef().getRef(1) = 0;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ContainerCopyThenWrite)->Unit(benchmark::kMicrosecond);

// The Lua peers: the loops above as Lua code, compiled once, run per pass.
void runLua(benchmark::State& state, const char* code) {
    // One interpreter per benchmark, not per pass; its setup lies outside the timed loop.
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    // A compile error leaves its message on the stack top. The message is reported and the state
    // closed before any pass runs.
    if (luaL_loadstring(lua, code) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    // luaL_ref pops the compiled chunk into the registry. Each pass pushes it back, because
    // lua_pcall consumes the function and its argument.
    const int chunk = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, chunk);
        // The script receives this value as "...", which "local n = ..." reads.
        lua_pushinteger(lua, kOperations);
        if (lua_pcall(lua, 1, 1, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
        benchmark::DoNotOptimize(lua_tonumber(lua, -1));
        // Popping the single result keeps the stack at the same depth from pass to pass.
        lua_pop(lua, 1);
    }
    // Reached after a failed call too, since the loop only breaks.
    lua_close(lua);
    state.SetItemsProcessed(state.iterations() * kOperations);
}

void BM_LuaIntArithmetic(benchmark::State& state) {
    runLua(state, "local n = ... local sum = 0 for i = 1, n do sum = sum + 3 end return sum");
}
BENCHMARK(BM_LuaIntArithmetic)->Unit(benchmark::kMillisecond);

void BM_LuaDoubleArithmetic(benchmark::State& state) {
    runLua(state,
           "local n = ... local v, add, f, d = 1.0, 0.25, 1.0000001, 1.0000002 "
           "for i = 1, n // 4 do v = v + add v = v * f v = v / d v = v - add end return v");
}
BENCHMARK(BM_LuaDoubleArithmetic)->Unit(benchmark::kMillisecond);

}  // namespace
