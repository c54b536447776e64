// Evaluating the formulas of the tax content: 1,000 formulas of the usual
// kinds (sums over paths, comparisons, logical conditions, string joins,
// amounts times rates) against a tree of 5,000 leaves, each pass evaluating
// every formula once.
//
// For scale, the same formulas run in Lua 5.4 over the same values. Lua
// compiles each formula once, the interpreter reads its text on every
// evaluation, as it does in the program.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeNameTable.h"

#include "testkit/model/NodeTreeBuilding.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// 50 forms of 25 leaves in each of 4 kinds make 50 * 100 = 5000 leaves; 1000 formulas cycle over
// the forms, 20 per form.
constexpr int kForms = 50;
constexpr int kLeavesPerKind = 25;  // 4 kinds: 100 leaves per form, 5,000 in all
constexpr int kFormulas = 1000;

using testkit::addChild;
using testkit::nameId;

// Amounts range from 0.25 to 499.25; for form 1 and leaf 2, (37 + 22) % 500 + 0.25 = 59.25.
double amountOf(int form, int i) { return (form * 37 + i * 11) % 500 + 0.25; }
// Numbers range from 0 to 39; form 1, leaf 2 gives (7 + 6) % 40 = 13.
int numberOf(int form, int i) { return (form * 7 + i * 3) % 40; }
bool flagOf(int form, int i) { return (form + i) % 3 == 0; }
// Texts run from T0 to T16, so the comparison with "T3" in the last formula shape holds for some
// leaves.
std::string textOf(int form, int i) { return "T" + std::to_string((form + i) % 17); }

// One formula in both languages.
struct Formula {
    std::string script;
    std::string lua;
};

std::vector<Formula> makeFormulas() {
    std::vector<Formula> formulas;
    for (int n = 0; n < kFormulas; ++n) {
        const std::string f = "F" + std::to_string(n % kForms);
        // a, b and c each fall in 1..25; for n = 3 they are 4, 22 and 15.
        const int a = n % kLeavesPerKind + 1, b = (n * 7) % kLeavesPerKind + 1, c = (n * 13) % kLeavesPerKind + 1;
        // For form F3 and leaf C4, s gives [F3.C4] and l gives v.F3.C4.
        auto s = [&](const char* kind, int i) { return "[" + f + "." + kind + std::to_string(i) + "]"; };
        auto l = [&](const char* kind, int i) { return "v." + f + "." + kind + std::to_string(i); };
        // n % 6 chooses one of six shapes, so each shape gets about a sixth of the 1000 formulas.
        switch (n % 6) {
        case 0:
            // a % 5 + 1 picks one of the first five amounts of the form.
            formulas.push_back({s("C", a) + " + " + s("C", b) + " + " + s("C", c) + " - " + s("C", a % 5 + 1),
                                l("C", a) + " + " + l("C", b) + " + " + l("C", c) + " - " + l("C", a % 5 + 1)});
            break;
        case 1:
            formulas.push_back({s("I", a) + " > 20 & " + s("B", b), l("I", a) + " > 20 and " + l("B", b)});
            break;
        case 2:
            // The interpreter writes the currency literal with a trailing c; the Lua form uses the
            // plain number.
            formulas.push_back({s("B", a) + " | " + s("I", b) + " >= 18 & " + s("C", c) + " > 100.00c",
                                "(" + l("B", a) + " or " + l("I", b) + " >= 18) and " + l("C", c) + " > 100.00"});
            break;
        case 3:
            // Joins two texts with a comma; the interpreter uses + where Lua uses ..
            formulas.push_back({s("S", a) + " + \", \" + " + s("S", b), l("S", a) + " .. \", \" .. " + l("S", b)});
            break;
        case 4:
            formulas.push_back({"(" + s("C", a) + " + " + s("C", b) + ") * 0.42", "(" + l("C", a) + " + " + l("C", b) + ") * 0.42"});
            break;
        default:
            formulas.push_back({s("S", a) + " == \"T3\" | " + s("I", c) + " != 7",
                                l("S", a) + " == \"T3\" or " + l("I", c) + " ~= 7"});
            break;
        }
    }
    return formulas;
}

// Builds the interpreter's tree from the same value helpers the Lua table uses, so both sides read
// equal values.
struct TaxTree {
    // context is declared before root, so it is built before root's constructor receives it.
    TaxTree() : root(new NodeList(context)) {
        for (int form = 0; form < kForms; ++form) {
            NodeList* list = addChild<NodeList>(*root, "F" + std::to_string(form));
            for (int i = 1; i <= kLeavesPerKind; ++i) {
                const std::string n = std::to_string(i);
                addChild<NodeCurrency>(*list, "C" + n)->set(DataType(DMCurrency(amountOf(form, i))), NDX(), 0);
                addChild<NodeInt>(*list, "I" + n)->set(DataType(numberOf(form, i)), NDX(), 0);
                addChild<NodeBool>(*list, "B" + n)->set(DataType(flagOf(form, i)), NDX(), 0);
                addChild<NodeString>(*list, "S" + n)->set(DataType(textOf(form, i)), NDX(), 0);
            }
        }
        // Marks the whole tree clean once all 5000 values are set.
        root->setClean();
    }
    DMSchemaContext context;
    std::unique_ptr<NodeList> root;
};

void BM_InterpretFormulas(benchmark::State& state) {
    TaxTree tree;
    const std::vector<Formula> formulas = makeFormulas();
    DMInterpreter interpreter(&tree.context, nullptr);
    DataType value;
    int valid = 0;
    for (auto _ : state) {
        for (const Formula& f : formulas) {
            interpreter.interpret(value, f.script.c_str(), tree.root.get());
            // valid adds up across all runs; the benchmark fails only if no formula gave a value
            // at all.
            valid += value.valid();
        }
    }
    benchmark::DoNotOptimize(valid);
    if (valid == 0) state.SkipWithError("no formula gave a value");
    state.SetItemsProcessed(state.iterations() * kFormulas);
}
BENCHMARK(BM_InterpretFormulas)->Unit(benchmark::kMillisecond);

void BM_LuaFormulas(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Builds one Lua chunk that assigns v = {F0 = {C1 = ..., ...}, ...}; the trailing commas are
    // legal in Lua table constructors.
    std::string values = "v = {";
    for (int form = 0; form < kForms; ++form) {
        values += "F" + std::to_string(form) + " = {";
        for (int i = 1; i <= kLeavesPerKind; ++i) {
            const std::string n = std::to_string(i);
            values += "C" + n + " = " + std::to_string(amountOf(form, i)) + ", I" + n + " = " +
                      std::to_string(numberOf(form, i)) + ", B" + n + " = " + (flagOf(form, i) ? "true" : "false") +
                      ", S" + n + " = \"" + textOf(form, i) + "\", ";
        }
        values += "}, ";
    }
    values += "}";
    std::vector<int> chunks;
    // Running the chunk defines the global v that every formula reads.
    bool ok = luaL_loadstring(L, values.c_str()) == LUA_OK && lua_pcall(L, 0, 0, 0) == LUA_OK;
    for (const Formula& f : makeFormulas()) {
        // Each formula is compiled once as "return expr"; after the first failure ok stays false
        // and no further formula is compiled.
        ok = ok && luaL_loadstring(L, ("return " + f.lua).c_str()) == LUA_OK;
        // luaL_ref pops the compiled chunk and keeps it in the registry under the returned key.
        if (ok) chunks.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    if (!ok) {
        lua_close(L);
        state.SkipWithError("a formula does not compile in Lua");
        return;
    }
    for (auto _ : state) {
        for (int chunk : chunks) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
            lua_pcall(L, 0, 1, 0);
            // Drops the result, or the error message if the call failed, so the stack stays empty
            // between calls.
            lua_settop(L, 0);
        }
    }
    lua_close(L);
    state.SetItemsProcessed(state.iterations() * kFormulas);
}
BENCHMARK(BM_LuaFormulas)->Unit(benchmark::kMillisecond);

}  // namespace
