// Start-up schema load: a generated schema of about 100k nodes with 5k
// reference placeholders that mostly point forward, loaded from a file,
// beside a plain read of the same file's bytes. The counter "passes" is the
// number of placeholder passes the load needed.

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
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kGroups = 1000;
constexpr int kLeavesPerGroup = 95;
constexpr int kPlaceholdersPerGroup = 5;

// Group i holds 95 INT leaves and 5 placeholders naming leaves of group
// i + 1, which is defined later (the last group's point back to group 0).
std::string generateSchema() {
    using testkit::SchemaNode;
    testkit::SchemaBuilder schema;
    for (int g = 0; g < kGroups; ++g) {
        std::vector<SchemaNode> fields;
        for (int l = 0; l < kLeavesPerGroup; ++l) fields.push_back(SchemaNode::integer("F" + std::to_string(l), "1"));
        const std::string next = "/.G" + std::to_string((g + 1) % kGroups) + ".F";
        for (int p = 0; p < kPlaceholdersPerGroup; ++p)
            fields.push_back(SchemaNode::placeholder("P" + std::to_string(p), next + std::to_string(p)));
        schema.root().add(SchemaNode::record("G" + std::to_string(g), fields));
    }
    return schema.bytes();
}

class SchemaFile {
public:
    SchemaFile() : m_path(m_dir.filePath("schema.ddb").toStdString()) {
        const std::string bytes = generateSchema();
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

const SchemaFile& schemaFile() {
    static const SchemaFile file;
    return file;
}

void BM_LoadSchema(benchmark::State& state) {
    const SchemaFile& file = schemaFile();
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
    }
    state.counters["passes"] = passes;
    state.counters["nodes"] = kGroups * (1 + kLeavesPerGroup + kPlaceholdersPerGroup);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadSchema)->Unit(benchmark::kMillisecond);

void BM_ReadSchemaBytes(benchmark::State& state) {
    const SchemaFile& file = schemaFile();
    for (auto _ : state) {
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        benchmark::DoNotOptimize(bytes.str().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadSchemaBytes)->Unit(benchmark::kMillisecond);

}  // namespace
