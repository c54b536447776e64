// Start-up schema load: generated schemas of about 101k, 404k and 1.6M
// nodes, a twentieth of them reference placeholders that mostly point
// forward, loaded from a file, beside a plain read of the same file's
// bytes; and the release of the loaded tree on its own. The counter
// "passes" is the number of placeholder passes the load needed; the load
// and the release are timed apart, so that each shows how it grows.

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/Node.h"

// The schema builder lives in the test-support library, which links the
// test framework; its two sources are compiled into this program instead.
#include "testkit/SchemaBuilder.h"
#include "testkit/StringBlock.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kLeavesPerGroup = 95;
constexpr int kPlaceholdersPerGroup = 5;

// Group i holds 95 INT leaves and 5 placeholders naming leaves of group
// i + 1, which is defined later (the last group's point back to group 0).
std::string generateSchema(int groups) {
    using testkit::SchemaNode;
    testkit::SchemaBuilder schema;
    for (int g = 0; g < groups; ++g) {
        std::vector<SchemaNode> fields;
        for (int l = 0; l < kLeavesPerGroup; ++l) fields.push_back(SchemaNode::integer("F" + std::to_string(l), "1"));
        const std::string next = "/.G" + std::to_string((g + 1) % groups) + ".F";
        for (int p = 0; p < kPlaceholdersPerGroup; ++p)
            fields.push_back(SchemaNode::placeholder("P" + std::to_string(p), next + std::to_string(p)));
        schema.root().add(SchemaNode::record("G" + std::to_string(g), fields));
    }
    return schema.bytes();
}

class SchemaFile {
public:
    explicit SchemaFile(int groups) : m_path(m_dir.filePath("schema.ddb").toStdString()) {
        const std::string bytes = generateSchema(groups);
        std::ofstream(m_path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        m_size = bytes.size();
    }
    const std::string& path() const { return m_path; }
    std::size_t size() const { return m_size; }

private:
    QTemporaryDir m_dir;
    std::string m_path;
    std::size_t m_size = 0;
};

// One file per number of groups, written on first use.
const SchemaFile& schemaFile(int groups) {
    static std::map<int, std::unique_ptr<SchemaFile>> files;
    std::unique_ptr<SchemaFile>& file = files[groups];
    if (!file) file = std::make_unique<SchemaFile>(groups);
    return *file;
}

int nodesOf(int groups) { return groups * (1 + kLeavesPerGroup + kPlaceholdersPerGroup); }

void BM_LoadSchema(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    const SchemaFile& file = schemaFile(groups);
    DMSchemaContext context;
    int passes = 0;
    for (auto _ : state) {
        DMTreeLoader loader(context);
        std::unique_ptr<Node> root(loader.loadFromSchemaFile(file.path()));
        if (!root) {
            state.SkipWithError("the generated schema did not load");
            break;
        }
        passes = loader.referencePasses();
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["passes"] = passes;
    state.counters["nodes"] = nodesOf(groups);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadSchema)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The release of a loaded tree: the long lists let go of their elements.
void BM_ReleaseSchema(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    const SchemaFile& file = schemaFile(groups);
    DMSchemaContext context;
    for (auto _ : state) {
        state.PauseTiming();
        DMTreeLoader loader(context);
        std::unique_ptr<Node> root(loader.loadFromSchemaFile(file.path()));
        state.ResumeTiming();
        if (!root) {
            state.SkipWithError("the generated schema did not load");
            break;
        }
        root.reset();
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = nodesOf(groups);
}
BENCHMARK(BM_ReleaseSchema)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_ReadSchemaBytes(benchmark::State& state) {
    const SchemaFile& file = schemaFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        benchmark::DoNotOptimize(bytes.str().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadSchemaBytes)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
