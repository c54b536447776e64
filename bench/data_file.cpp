// Opening and saving a tax case: a generated schema of about 20k nodes with
// 5k values set and 50 tables of 100 rows, saved with a password and opened
// again (the adjust script beside the schema is empty), beside the floor:
// reading the same file's bytes and deciphering its block with libcrypto in
// this process, checked against the block the data model deciphers.
//
// The last benchmark reports the ratios open/floor and save/floor from the
// mean times of the runs before it (goals: open within 30x, save within
// 10x), and how the open grows with a case of 16 times the records and
// tables (the exponent of that growth, 1 for linear). A save ends with the
// steps that make it last (the temporary file synced, the backup linked,
// the rename, the folder synced); their own cost, measured on the same bytes
// without building them, is reported beside it, and what the save costs
// beyond them.

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/DMCrypt.h"
#include "services/SafeSave.h"

// The builders live in the test-support library, which links the test
// framework; their sources are compiled into this program instead.
#include "testkit/ContentHeaderWriter.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/ScriptAssembler.h"
#include "testkit/StringBlock.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <openssl/evp.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// 50 records of 100 leaves, every leaf with a value (5k values), and 50
// tables of 100 rows of 3 nodes: about 20k nodes.
constexpr int kGroups = 50;
constexpr int kLeavesPerGroup = 100;
constexpr int kTables = 50;
constexpr int kRows = 100;
const char* const kPassword = "geheim";

std::string generateSchema(int scale) {
    using N = testkit::SchemaNode;
    testkit::SchemaBuilder schema;
    schema.setContentVersion(2012, 1);
    for (int g = 0; g < kGroups * scale; ++g) {
        std::vector<N> fields;
        for (int l = 0; l < kLeavesPerGroup; ++l) {
            const std::string name = "F" + std::to_string(l);
            fields.push_back(l % 3 == 0 ? N::integer(name) : l % 3 == 1 ? N::string(name) : N::currency(name));
        }
        schema.root().add(N::record("G" + std::to_string(g), fields));
    }
    testkit::SchemaTable table;
    table.rowTemplate = schema.definition(N::record("Zeile", {N::string("Name"), N::currency("Betrag")}));
    for (int t = 0; t < kTables * scale; ++t) schema.root().add(N::table("T" + std::to_string(t), table));
    return schema.bytes();
}

DataType valueFor(int leaf, int group) {
    switch (leaf % 3) {
        case 0:
            return DataType(group * 1000 + leaf);
        case 1:
            return DataType("Text " + std::to_string(group) + "." + std::to_string(leaf));
        default:
            return DataType(DMCurrency(group + leaf / 100.0));
    }
}

// The installation's format settings lie beside the program, which a
// benchmark is not; without them the cipher has no vector. Speed does not
// depend on its value, so a run-time random one stands in.
void ensureFormatSettings() {
    if (DMCryptRijndael::initVector().empty()) {
        std::string hex;
        for (char c : CrossPlatformApi::getUUID())
            if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
        DMCryptRijndael::setInitVector(hex.substr(0, 32));
    }
}

// The schema, the adjust script and a saved case in a temporary folder, and
// a context holding the case; `scale` times the records and tables.
class Case {
public:
    explicit Case(int scale = 1) {
        ensureFormatSettings();
        const std::string folder = m_dir.path().toStdString();
        const std::string schema = generateSchema(scale);
        std::ofstream(folder + "/schema.ddb", std::ios::binary) << schema;
        testkit::convert::program({}).writeFile(folder + "/adjust.cnb");
        m_caseName = DMFileName(folder + "/Fall.xyz");
        m_context.m_commonSettingsDir = DMFileName(folder + "/");
        m_context.m_userSettingsDir = DMFileName(folder + "/");
        m_ok = m_context.readSchema(DMFileName(folder + "/schema.ddb"));
        if (!m_ok) return;
        m_context.getDataFile().newFile();
        Node* root = m_context.m_root;
        for (int g = 0; g < kGroups * scale; ++g)
            for (int l = 0; l < kLeavesPerGroup; ++l) {
                const std::string path = "/.G" + std::to_string(g) + ".F" + std::to_string(l);
                if (Node* leaf = root->getNode(NDX(path))) leaf->set(valueFor(l, g), NDX(), 0);
            }
        for (int t = 0; t < kTables * scale; ++t) {
            auto* table = dynamic_cast<NodeTable*>(root->getNode(NDX("/.T" + std::to_string(t))));
            if (!table) continue;
            for (int r = 1; r <= kRows; ++r) {
                Node* row = table->append();
                if (!row) break;
                row->set(DataType("Zeile " + std::to_string(r)), NDX("Name"), 0);
                row->set(DataType(DMCurrency(r * 1.5)), NDX("Betrag"), 0);
            }
        }
        m_context.getDataFile().setPassword(kPassword);
        m_ok = m_context.getDataFile().write(m_caseName);
        m_nodes = m_context.nodeCount();
    }

    bool ok() const { return m_ok; }
    DMSchemaContext& context() { return m_context; }
    DataFile& file() { return m_context.getDataFile(); }
    const DMFileName& caseName() const { return m_caseName; }
    std::string folder() const { return m_dir.path().toStdString(); }
    // The case's nodes, before an open adds the import tree of the adjust
    // script.
    int nodes() const { return m_nodes; }

private:
    QTemporaryDir m_dir;
    DMSchemaContext m_context;
    DMFileName m_caseName;
    bool m_ok = false;
    int m_nodes = 0;
};

Case& theCase() {
    static Case instance;
    return instance;
}

// Mean seconds per iteration of each measured operation, for the ratios.
double g_open = 0, g_save = 0, g_floor = 0, g_durability = 0;

double meanSeconds(const benchmark::State& state, std::chrono::steady_clock::duration total) {
    return state.iterations() ? std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations())
                              : 0;
}

// Opens the case once per run; the mean seconds of an open (0 when the case
// could not be made).
double meanOpenSeconds(benchmark::State& state, Case& c) {
    if (!c.ok()) {
        state.SkipWithError("the generated case was not saved");
        return 0;
    }
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.file().setPassword(kPassword);
        if (!c.file().read(c.caseName())) state.SkipWithError("the case did not open");
        total += std::chrono::steady_clock::now() - start;
    }
    state.counters["nodes"] = c.nodes();
    return meanSeconds(state, total);
}

void BM_OpenCase(benchmark::State& state) { g_open = meanOpenSeconds(state, theCase()); }
BENCHMARK(BM_OpenCase)->Unit(benchmark::kMillisecond);

void BM_SaveCase(benchmark::State& state) {
    Case& c = theCase();
    if (!c.ok()) {
        state.SkipWithError("the generated case was not saved");
        return;
    }
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!c.file().write(c.caseName())) state.SkipWithError("the case was not saved");
        total += std::chrono::steady_clock::now() - start;
    }
    g_save = meanSeconds(state, total);
}
BENCHMARK(BM_SaveCase)->Unit(benchmark::kMillisecond);

// The durable steps of a save alone: the saved file's bytes written through
// the same safe save, with a backup, beside the case.
void BM_SaveDurability(benchmark::State& state) {
    Case& c = theCase();
    if (!c.ok()) {
        state.SkipWithError("the generated case was not saved");
        return;
    }
    std::ifstream in(c.caseName().compose(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    const std::string path = c.folder() + "/Kopie.xyz";
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SafeSave save(path, "_Temp");
        if (!save.write(bytes) || !save.commit("_Backup")) state.SkipWithError("the bytes were not saved");
        total += std::chrono::steady_clock::now() - start;
    }
    g_durability = meanSeconds(state, total);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDurability)->Unit(benchmark::kMillisecond);

// The floor: the file's bytes read and its enciphered block deciphered by
// libcrypto with the key the password gives (its bytes, padded with zero
// bytes) and the installation's vector.
void BM_ReadAndDecryptFloor(benchmark::State& state) {
    Case& c = theCase();
    if (!c.ok()) {
        state.SkipWithError("the generated case was not saved");
        return;
    }
    const std::string path = c.caseName().compose();
    unsigned char key[16] = {};
    std::memcpy(key, kPassword, std::strlen(kPassword));
    unsigned char vector[16];
    const std::string vectorText = DMCryptRijndael::initVector();
    for (int i = 0; i < 16; ++i) vector[i] = static_cast<unsigned char>(std::stoi(vectorText.substr(2 * i, 2), nullptr, 16));
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::chrono::steady_clock::duration total{};
    std::string bytes;
    std::size_t block = 0, cryptedSize = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        bytes = content.str();
        block = bytes.find("RCBC");
        std::uint32_t crypted = 0;
        if (block != std::string::npos && block + 12 <= bytes.size()) std::memcpy(&crypted, &bytes[block + 8], 4);
        cryptedSize = crypted;
        if (block == std::string::npos || crypted % 16 != 0 || block + 12 + cryptedSize > bytes.size()) {
            state.SkipWithError("no enciphered block");
            break;
        }
        auto* data = reinterpret_cast<unsigned char*>(&bytes[block + 12]);
        int written = 0;
        if (EVP_DecryptInit_ex(cipher.get(), EVP_aes_128_cbc(), nullptr, key, vector) != 1 ||
            EVP_CIPHER_CTX_set_padding(cipher.get(), 0) != 1 ||
            EVP_DecryptUpdate(cipher.get(), data, &written, data, static_cast<int>(cryptedSize)) != 1) {
            state.SkipWithError("libcrypto failed");
            break;
        }
        total += std::chrono::steady_clock::now() - start;
    }
    // The last run's plain block must be the one the data model reads.
    if (cryptedSize != 0) {
        std::ifstream in(path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(block));
        DMCryptRijndael crypt(kPassword, DMCrypt::Key128, false);
        if (!crypt.readEncrypted(in) || crypt.decode() != 0 ||
            std::memcmp(crypt.getBuffer(), bytes.data() + block + 12, crypt.getBufferSize()) != 0)
            state.SkipWithError("libcrypto deciphered another block than the data model");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    g_floor = meanSeconds(state, total);
}
BENCHMARK(BM_ReadAndDecryptFloor)->Unit(benchmark::kMillisecond);

// The same open at 1 and 16 times the records and tables. The larger case
// is made only when its turn comes; the smaller one is the case above.
constexpr int kGrowth = 16;
double g_openAtScale1 = 0, g_openAtGrowth = 0;

Case& caseAtScale(int scale) {
    if (scale == 1) return theCase();
    static Case grown(kGrowth);
    return grown;
}

void BM_OpenCaseGrowth(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    (scale == 1 ? g_openAtScale1 : g_openAtGrowth) = meanOpenSeconds(state, caseAtScale(scale));
}
BENCHMARK(BM_OpenCaseGrowth)->Arg(1)->Arg(kGrowth)->Unit(benchmark::kMillisecond);

void BM_Ratios(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_floor);
    if (g_floor <= 0) {
        state.SkipWithError("no floor measured");
        return;
    }
    state.counters["open_over_floor"] = g_open / g_floor;
    state.counters["save_over_floor"] = g_save / g_floor;
    state.counters["save_durability_over_floor"] = g_durability / g_floor;
    state.counters["save_beyond_durability_over_floor"] = (g_save - g_durability) / g_floor;
    if (g_openAtScale1 > 0 && g_openAtGrowth > 0)
        state.counters["open_growth_exponent"] = std::log(g_openAtGrowth / g_openAtScale1) / std::log(double(kGrowth));
}
BENCHMARK(BM_Ratios)->Iterations(1);

}  // namespace
