// Filling a table of 1,000 rows from a compiled script. "Fill" runs a
// TABLE statement whose body assigns each row's cell from the running
// index; "InsertAndClear" adds the 1,000 rows with one TABEDIT and deletes
// them again with another. The rows are records of one INT field built from
// the table's row definition, as in a schema. Beside each, the same work in
// Lua 5.4 over a Lua table of 1,000 records.

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFileHeader.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeTable.h"

// The script assembler lives in the test-support library, which links the
// test framework; its sources are compiled into this program instead.
#include "testkit/ContentHeaderWriter.h"
#include "testkit/ScriptAssembler.h"
#include "testkit/ScriptAssemblerStatements.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/StringBlock.h"

#include "bench/support/BenchScriptFactory.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kRows = 1000;

// A loaded script over a tree with the table "Tab".
class TableScript {
public:
    TableScript(const testkit::ScriptElement& rootBlock, int filledRows) : m_filled(filledRows) {
        testkit::ScriptAssembler assembler;
        assembler.magic = bench::kScriptMagic;
        assembler.root = rootBlock;
        const std::string path = m_dir.path().toStdString() + "/bench.bnc";
        if (!assembler.writeFile(path)) return;
        m_fileContext.reset(new DMScriptFileContext(path, m_factory));
        if (m_fileContext->read()) m_root.reset(m_fileContext->create(nullptr));

        using N = testkit::SchemaNode;
        testkit::SchemaBuilder schema;
        testkit::SchemaTable rows;
        rows.rowTemplate = schema.definition(N::record("Zeile", {N::integer("V")}));
        schema.root().add(N::table("Tab", rows));
        const std::string schemaPath = m_dir.path().toStdString() + "/schema.ddb";
        const std::string bytes = schema.bytes();
        std::ofstream(schemaPath, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        DMTreeLoader loader(m_schema);
        m_tree.reset(loader.loadFromSchemaFile(schemaPath));
        if (!m_tree) return;
        m_schema.m_root = m_tree.get();
        m_table = dynamic_cast<NodeTable*>(m_tree->getNode(NDX("Tab")));
        for (int r = 0; m_table && r < filledRows; ++r) m_table->append();
    }

    bool ready() const { return m_root != nullptr && m_table != nullptr && m_table->count() == m_filled; }
    // One run; true when it succeeded.
    bool run() {
        DMScriptContext context(m_in, m_out, m_schema, m_fileContext.get(), nullptr);
        return m_root->execute(context) == 0 && !context.stop();
    }
    NodeTable& table() { return *m_table; }
    std::string errors() const { return m_fileContext ? m_fileContext->errorMsg() : "no file"; }

private:
    QTemporaryDir m_dir;
    bench::BenchScriptFactory m_factory;
    DMSchemaContext m_schema;
    std::unique_ptr<Node> m_tree;
    NodeTable* m_table = nullptr;
    int m_filled = 0;
    std::istringstream m_in;
    std::ostringstream m_out;
    std::unique_ptr<DMScriptFileContext> m_fileContext;
    std::unique_ptr<DMScriptElement> m_root;
};

namespace sc = testkit::script;

void BM_ScriptTableFill(benchmark::State& state) {
    TableScript script(sc::block({sc::table("Tab", "", "i", "", sc::block({sc::assign("[V] = i * 3 + 1")}))}), kRows);
    if (!script.ready()) {
        state.SkipWithError(script.errors().c_str());
        return;
    }
    for (auto _ : state) {
        if (!script.run()) {
            state.SkipWithError(script.errors().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ScriptTableFill);

void BM_ScriptTableInsertAndClear(benchmark::State& state) {
    TableScript script(sc::block({sc::tabEditInsert("Tab", std::to_string(kRows), ""), sc::tabEditDeleteWhere("Tab", "~T")}),
                       0);
    if (!script.ready()) {
        state.SkipWithError(script.errors().c_str());
        return;
    }
    for (auto _ : state) {
        if (!script.run() || script.table().count() != 0) {
            state.SkipWithError(script.errors().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ScriptTableInsertAndClear);

// A Lua state with the records and the compiled chunk to run.
class LuaChunk {
public:
    explicit LuaChunk(const char* code) : m_state(luaL_newstate()) {
        luaL_openlibs(m_state);
        luaL_dostring(m_state, "t = {} for i = 1, 1000 do t[i] = {V = 0} end");
        m_ok = luaL_loadstring(m_state, code) == LUA_OK;
        if (m_ok) m_chunk = luaL_ref(m_state, LUA_REGISTRYINDEX);
    }
    ~LuaChunk() { lua_close(m_state); }
    LuaChunk(const LuaChunk&) = delete;
    LuaChunk& operator=(const LuaChunk&) = delete;

    bool ok() const { return m_ok; }
    bool run() {
        lua_rawgeti(m_state, LUA_REGISTRYINDEX, m_chunk);
        return lua_pcall(m_state, 0, 0, 0) == LUA_OK;
    }

private:
    lua_State* m_state;
    int m_chunk = LUA_NOREF;
    bool m_ok = false;
};

void runLua(benchmark::State& state, const char* code) {
    LuaChunk chunk(code);
    if (!chunk.ok()) {
        state.SkipWithError("Lua chunk does not compile");
        return;
    }
    for (auto _ : state) {
        if (!chunk.run()) {
            state.SkipWithError("Lua chunk failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LuaTableFill(benchmark::State& state) { runLua(state, "for i = 1, #t do t[i].V = i * 3 + 1 end"); }
BENCHMARK(BM_LuaTableFill);

void BM_LuaTableInsertAndClear(benchmark::State& state) {
    runLua(state, "local r = {} for i = 1, 1000 do r[#r + 1] = {V = 0} end for i = #r, 1, -1 do r[i] = nil end");
}
BENCHMARK(BM_LuaTableInsertAndClear);

}  // namespace
