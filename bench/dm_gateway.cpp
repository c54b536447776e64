// The gateway beside the data model it wraps. Typed reads through
// cDataManagement must stay close to the data manager's own look-up and
// value (goal: at most 1.2 times), and the tag replacement of a message
// close to reading the three values and replacing the tags by hand (goal:
// at most 1.5 times). Each side adds up what it read, and a run whose sum
// or text differs from the other side's is reported as an error.

#include "app/Core/DataManagement.h"
#include "app/Core/DmTagReplacer.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using N = testkit::SchemaNode;

constexpr int kPaths = 10;

// Ten values of four kinds below "/.System.Program.AppConfig", beside
// other records so that look-ups pass siblings.
class Content {
public:
    Content() {
        testkit::SchemaBuilder schema;
        schema.root()
            .add(N::record("Person", {N::string("Name", "\"Erika\""), N::integer("Alter", "44")}))
            .add(N::record(
                "System", {N::record("File", {N::string("Name"), N::boolean("IsBackup")}),
                           N::record("Program",
                                     {N::record("Modus", {N::boolean("ShowTipsTricks", "~T")}),
                                      N::record("AppConfig",
                                                {N::string("ProgramName", "\"Steuer-Demo 2026\""),
                                                 N::string("FileName", "\"Steuerfall\""),
                                                 N::string("Hersteller", "\"Demo-Verlag\""), N::integer("Jahr", "2026"),
                                                 N::integer("Version", "3"), N::integer("Stand", "17"),
                                                 N::real("Faktor", "1.5"), N::real("Quote", "0.25"),
                                                 N::boolean("Vollversion", "~T"), N::boolean("Netzwerk", "~F")})})}));
        const std::string file = m_folder.file("gateway.ddb");
        if (!schema.write(file) || !testkit::convert::program({}).writeFile(m_folder.file("adjust.cnb"))) std::abort();
        cDataManagement::theInstance()->Init(file.c_str());
    }

private:
    testkit::TempDir m_folder;
};

void loadContent() { static Content content; }

// What one round over the ten paths reads: INT values, DOUBLE values
// times four, STRING lengths and one per true BOOL.
struct Paths {
    static constexpr const char* base = "/.System.Program.AppConfig.";
    static constexpr std::array<const char*, kPaths> names = {"ProgramName", "Jahr",    "Faktor", "FileName",
                                                              "Version",     "Quote",   "Stand",  "Vollversion",
                                                              "Hersteller",  "Netzwerk"};
    std::array<NDX, kPaths> paths;
    Paths() {
        for (int i = 0; i < kPaths; ++i) paths[i] = NDX(std::string(base) + names[i]);
    }
    static constexpr long long roundSum = 16 + 2026 + 6 + 10 + 3 + 1 + 17 + 1 + 11 + 0;
};

void checkSum(benchmark::State& state, long long sum) {
    const long long rounds = static_cast<long long>(state.iterations()) / kPaths;
    if (sum != rounds * Paths::roundSum) state.SkipWithError("the values read are not the content's");
    state.SetItemsProcessed(state.iterations());
}

// Index i of a round has the kind the gateway's typed Get asks for.
long long gatewayRead(cDataManagement& gateway, const NDX& path, int i) {
    switch (i) {
        case 1:
        case 4:
        case 6: {
            int value = 0;
            gateway.Get(path, value);
            return value;
        }
        case 2:
        case 5: {
            double value = 0.0;
            gateway.Get(path, value);
            return static_cast<long long>(value * 4.0);
        }
        case 7:
        case 9: {
            bool value = false;
            gateway.Get(path, value);
            return value ? 1 : 0;
        }
        default: {
            std::string value;
            gateway.Get(path, value);
            return static_cast<long long>(value.size());
        }
    }
}

// The same through the data manager: look the node up, take its value,
// check the kind.
long long managerRead(DataManager& manager, const NDX& path, int i) {
    Node* node = manager.getNode(path);
    if (!node) return 0;
    const DataType value = node->get();
    switch (i) {
        case 1:
        case 4:
        case 6: return value.getType() == DataType::INT ? value.getInt() : 0;
        case 2:
        case 5: return value.getType() == DataType::DOUBLE ? static_cast<long long>(value.getDouble() * 4.0) : 0;
        case 7:
        case 9: return value.getType() == DataType::BOOL && value.getBool() ? 1 : 0;
        default: return value.getType() == DataType::STRING ? static_cast<long long>(value.getString().size()) : 0;
    }
}

// One read per iteration, round and round the ten paths.
template <class Read>
void readTenPaths(benchmark::State& state, Read read) {
    loadContent();
    const Paths paths;
    long long sum = 0;
    int i = 0;
    for (auto _ : state) {
        sum += read(paths.paths[i], i);
        i = i + 1 == kPaths ? 0 : i + 1;
    }
    checkSum(state, sum);
}

void BM_GatewayTypedGet(benchmark::State& state) {
    cDataManagement& gateway = *cDataManagement::theInstance();
    readTenPaths(state, [&](const NDX& path, int i) { return gatewayRead(gateway, path, i); });
}
BENCHMARK(BM_GatewayTypedGet)->Iterations(1000000);

void BM_DataManagerGetNodeAndGet(benchmark::State& state) {
    DataManager& manager = cDataManagement::theInstance()->GetDataManager();
    readTenPaths(state, [&](const NDX& path, int i) { return managerRead(manager, path, i); });
}
BENCHMARK(BM_DataManagerGetNodeAndGet)->Iterations(1000000);

// A message of 200 bytes with three tags, as a program text carries them.
const std::string& message() {
    static const std::string text = [] {
        std::string built =
            "Willkommen bei [[ProgramName]]. Ihr [[FileName]] wurde zuletzt mit dieser Version "
            "bearbeitet; bitte pruefen Sie alle Angaben, bevor Sie die Erklaerung absenden. "
            "Herausgegeben von [[Hersteller]].";
        built.resize(200, ' ');  // the text above is a little shorter
        return built;
    }();
    return text;
}

const std::string& expectedMessage() {
    static const std::string text = [] {
        std::string built = message();
        for (const auto& [tag, value] : {std::pair<std::string, std::string>{"[[ProgramName]]", "Steuer-Demo 2026"},
                                         {"[[FileName]]", "Steuerfall"},
                                         {"[[Hersteller]]", "Demo-Verlag"}})
            built.replace(built.find(tag), tag.size(), value);
        return built;
    }();
    return text;
}

void checkMessage(benchmark::State& state, const std::string& result) {
    if (message().size() != 200 || result != expectedMessage()) state.SkipWithError("the texts differ");
    state.SetItemsProcessed(state.iterations());
}

void BM_TagReplacerProcessString(benchmark::State& state) {
    loadContent();
    const DmTagReplacer& replacer = *AppNameTagReplacer::theInstance();
    std::string result;
    for (auto _ : state) {
        result = replacer.processString(message());
        benchmark::DoNotOptimize(result.data());
    }
    checkMessage(state, result);
}
BENCHMARK(BM_TagReplacerProcessString)->Iterations(100000);

// The floor: the three tags known in advance, their paths built once, the
// values read through the gateway and put in place.
void BM_ThreeGatewayReadsAndReplace(benchmark::State& state) {
    loadContent();
    cDataManagement& gateway = *cDataManagement::theInstance();
    Node* base = gateway.GetNode(NDX("/.System.Program.AppConfig"));
    const std::array<std::pair<std::string, NDX>, 3> tags = {
        std::pair<std::string, NDX>{"[[ProgramName]]", NDX("ProgramName")},
        {"[[FileName]]", NDX("FileName")},
        {"[[Hersteller]]", NDX("Hersteller")}};
    std::string result;
    for (auto _ : state) {
        result = message();
        for (const auto& [tag, path] : tags) {
            std::string value;
            gateway.Get(base, path, value);
            result.replace(result.find(tag), tag.size(), value);
        }
        benchmark::DoNotOptimize(result.data());
    }
    checkMessage(state, result);
}
BENCHMARK(BM_ThreeGatewayReadsAndReplace)->Iterations(100000);

}  // namespace
