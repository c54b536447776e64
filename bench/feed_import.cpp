// The bank-statement import of a 100,000-line CSV export (8 columns, ";",
// a quoted purpose, German amounts, dd.mm.yyyy dates). Side by side: the
// library's simulation (the preview of every column, converted), its real
// import into the import branch of the data model, and as the floor the
// same file read with std::getline, QString::split(';') and the amount by
// QLocale(QLocale::German).toDouble. Goals: the simulation within 3 times
// the floor, the real import within 15 times, read as rows per second.
//
// Each side reads the file once before it is timed, so that no side pays
// for the first touch of the memory it then reuses.
//
// A table of the data model holds fewer than 30,000 rows, so the real
// import reads the same lines as four files of 25,000 into a fresh import
// branch each. Every side checks its row count and its sum of amounts
// against the file's; a difference is reported as an error.

#include "testkit/democontent/ImportBranch.h"

#include "import/ImportDefs.h"
#include "import/ImportExternData.h"
#include "import/ImportInputParams.h"
#include "import/ImportIntoDMHelper.h"
#include "import/ImportRecordSet.h"

#include "datamodel/model/Node.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kParts = 4;
constexpr int kAmountColumn = 7;

struct Export {
    std::vector<std::string> lines;
    long long cents = 0;
};

// The lines with their CR LF, and the sum of their amounts in cents.
const Export& bankExport() {
    static const Export made = [] {
        Export e;
        for (int i = 0; i < kRows; ++i) {
            const int day = i % 28 + 1, month = i / 28 % 12 + 1;
            const long long cents = (i % 2 ? -1 : 1) * (static_cast<long long>(i) * 7919 % 500000 + 1);
            char amount[32];
            std::snprintf(amount, sizeof amount, "%s%lld,%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                          std::llabs(cents) % 100);
            std::string german = amount;
            // Thousands get their point.
            const std::size_t comma = german.find(',');
            const std::size_t first = german[0] == '-' ? 1 : 0;
            if (comma - first > 3) german.insert(comma - 3, ".");
            char date[16];
            std::snprintf(date, sizeof date, "%02d.%02d.2025", day, month);
            e.lines.push_back(std::string(date) + ";" + date + ";Empfaenger " + std::to_string(i % 977) +
                              ";Lastschrift;\"Verwendungszweck " + std::to_string(i) + " Rechnung\";Kategorie " +
                              std::to_string(i % 40) + ";DE" + std::to_string(10000000 + i) + ";" + german + "\r\n");
            e.cents += cents;
        }
        return e;
    }();
    return made;
}

// The export as files: all lines in one, or the lines of one part.
std::string writeExport(const democontent::ImportBranch& branch, const std::string& name, int part, int parts) {
    const Export& e = bankExport();
    std::string bytes;
    const std::size_t from = e.lines.size() * part / parts, to = e.lines.size() * (part + 1) / parts;
    for (std::size_t i = from; i < to; ++i) bytes += e.lines[i];
    return branch.file(name, bytes);
}

ColumnAssignment bookingColumns() {
    ColumnAssignment columns;
    const std::pair<int, Import::E_ColumnIndex> pairs[] = {
        {0, Import::eDatum},     {2, Import::eEmpfaenger}, {3, Import::eBuchungstext}, {4, Import::eVerwendungszweck},
        {5, Import::eKategorie}, {6, Import::eUnterkategorie}, {7, Import::eBetrag}};
    columns.count = 0;
    for (const auto& [input, target] : pairs) columns.pairs[columns.count++] = {input, target};
    return columns;
}

int import(ImportExternData& facade, Node* target, const std::string& path, bool simulate) {
    ImportInputParams params;
    params.fileName = path.c_str();
    params.targetNode = target;
    params.infoText = "Benchmark";
    params.simulate = simulate;
    ColumnAssignment columns = bookingColumns();
    return facade.importFile(params, ';', &columns);
}

void check(benchmark::State& state, long long rows, long long cents) {
    if (rows != kRows) state.SkipWithError("not every row was read");
    if (cents != bankExport().cents) state.SkipWithError("the amounts do not add up");
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * kRows);
}

long long toCents(double amount) { return std::llround(amount * 100); }

void BM_PlainParse(benchmark::State& state) {
    democontent::ImportBranch branch;
    const std::string path = writeExport(branch, "konto.csv", 0, 1);
    const QLocale german(QLocale::German);
    long long rows = 0, cents = 0;
    const auto parse = [&] {
        rows = cents = 0;
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const QStringList fields = QString::fromLatin1(line.data(), static_cast<int>(line.size())).split(';');
            if (fields.size() <= kAmountColumn) continue;
            bool ok = false;
            const double amount = german.toDouble(fields[kAmountColumn].trimmed(), &ok);
            if (!ok) continue;
            ++rows;
            cents += toCents(amount);
        }
    };
    parse();
    for (auto _ : state) parse();
    check(state, rows, cents);
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

void BM_Simulation(benchmark::State& state) {
    democontent::ImportBranch branch;
    const std::string path = writeExport(branch, "konto.csv", 0, 1);
    ImportExternData facade;
    import(facade, branch.root(), path, true);
    for (auto _ : state) {
        if (import(facade, branch.root(), path, true) != 2) state.SkipWithError("the simulation failed");
    }
    // The preview shows each amount as the data model does.
    const ImportRecordSet& preview = *facade.getLastSimulatedImport();
    long long cents = 0;
    for (int row = 0; row < preview.getRowCount(); ++row)
        cents += toCents(ImportIntoDMHelper::scanCurrency(preview.getString(row, kAmountColumn).c_str()));
    check(state, preview.getRowCount(), cents);
}
BENCHMARK(BM_Simulation)->Unit(benchmark::kMillisecond);

void BM_RealImport(benchmark::State& state) {
    democontent::ImportBranch branch;
    std::vector<std::string> parts;
    for (int part = 0; part < kParts; ++part)
        parts.push_back(writeExport(branch, "teil" + std::to_string(part) + ".csv", part, kParts));
    ImportExternData facade;
    import(facade, branch.root(), parts[0], false);
    long long rows = 0, cents = 0;
    for (auto _ : state) {
        rows = cents = 0;
        for (const std::string& path : parts) {
            state.PauseTiming();
            branch.manager().newFile();
            state.ResumeTiming();
            if (import(facade, branch.root(), path, false) != 1) state.SkipWithError("the import failed");
            state.PauseTiming();
            const int written = branch.rows("DataSets");
            for (int row = 1; row <= written; ++row)
                cents += toCents(branch.value("DataSets." + std::to_string(row) + ".Betrag").getCurrency());
            rows += written;
            state.ResumeTiming();
        }
    }
    check(state, rows, cents);
}
BENCHMARK(BM_RealImport)->Unit(benchmark::kMillisecond);

}  // namespace
