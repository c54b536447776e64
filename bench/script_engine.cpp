// A compiled script's FOR loop of 100,000 assignments to a block variable,
// beside the same loop in Lua 5.4 (over a global, which like the script's
// variable is looked up by name).

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFileHeader.h"
#include "datamodel/model/DMSchemaContext.h"

// The script assembler lives in the test-support library, which links the
// test framework; its sources are compiled into this program instead.
#include "testkit/ContentHeaderWriter.h"
#include "testkit/ScriptAssembler.h"
#include "testkit/StringBlock.h"

#include "bench/support/BenchScriptFactory.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <QTemporaryDir>

#include <memory>
#include <sstream>
#include <string>

namespace {

// Both loops run to this bound, and it is also the item count per benchmark iteration, so items
// per second means assignments per second: for example, 3 iterations report 300,000 items.
constexpr int kIterations = 100000;

namespace sc = testkit::script;

void BM_ScriptForLoop(benchmark::State& state) {
    testkit::ScriptAssembler assembler;
    assembler.magic = bench::kScriptMagic;
    // The script defines INT x as 0, then runs a FOR over i from 1 to kIterations whose body is "x
    // = x + 1".
    assembler.root = sc::block({sc::define(sc::K_INT, "x", "0"),
                                sc::forRange(sc::K_INT, "i", "1", std::to_string(kIterations),
                                             sc::assign("x = x + 1"))});
    // The temporary directory, and with it the script file, lasts until the function returns.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/loop.bnc";
    bench::BenchScriptFactory factory;
    if (!assembler.writeFile(path)) {
        state.SkipWithError("script file not written");
        return;
    }
    DMScriptFileContext fileContext(path, factory);
    std::unique_ptr<DMScriptElement> root;
    // create runs only after a successful read, so a null root covers both a failed read and a
    // failed create.
    if (fileContext.read()) root.reset(fileContext.create(nullptr));
    if (!root) {
        state.SkipWithError(fileContext.errorMsg().c_str());
        return;
    }
    DMSchemaContext schema;
    std::istringstream in;
    std::ostringstream out;
    for (auto _ : state) {
        // Each run gets a fresh script context over the same streams and schema, and its
        // construction is timed too.
        DMScriptContext context(in, out, schema, &fileContext, nullptr);
        // A non-zero result or a stop request counts as a failed run.
        if (root->execute(context) != 0 || context.stop()) {
            state.SkipWithError(fileContext.errorMsg().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kIterations);
}
BENCHMARK(BM_ScriptForLoop)->Unit(benchmark::kMillisecond);

void BM_LuaForLoop(benchmark::State& state) {
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    const std::string code = "x = 0 for i = 1, " + std::to_string(kIterations) + " do x = x + 1 end";
    if (luaL_loadstring(lua, code.c_str()) != LUA_OK) {
        state.SkipWithError("Lua chunk does not compile");
        lua_close(lua);
        return;
    }
    // luaL_ref pops the compiled chunk into the registry. lua_pcall pops the function it calls, so
    // each iteration pushes the chunk again with lua_rawgeti.
    const int chunk = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, chunk);
        if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
            state.SkipWithError("Lua chunk failed");
            // break rather than return, so that lua_close below still frees the state.
            break;
        }
    }
    lua_close(lua);
    state.SetItemsProcessed(state.iterations() * kIterations);
}
BENCHMARK(BM_LuaForLoop)->Unit(benchmark::kMillisecond);

}  // namespace
