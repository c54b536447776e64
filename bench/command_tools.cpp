// The developers' command tools over 500 commands: the export against the
// same lines written by a plain stream loop, and the filtered command list
// against a tree widget filled by hand with the same rows.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandRegistryUI/CommandCallerDlg.h"
#include "app/CommandHandler/CommandRegistryUI/CommandExportCommands.h"
#include "base/StringFunctions.h"
#include "bench/support/WidgetApplication.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times two pairs over 500 bench commands in the global CommandRegistry. One pair is
// CommandExportCommands::exportTo against a stream loop writing exportLine for each registered
// name. The other is the filtered CommandCallerDlg::fillCommandList against a QTreeWidget filled
// by hand. Every benchmark calls registerCommands first, so they can run in any order, and each
// reports the bytes written or rows listed so the two sides of a pair can be compared.
constexpr int kCommands = 500;

class BenchCommand : public Command {
public:
    explicit BenchCommand(const std::string& name) : Command(name, "Bench") {}
    bool isExecutable() const override { return true; }
    // The description embeds the name, so a description contains "save" exactly when the name
    // does.
    std::string getDescription() const override { return "Beschreibung von " + getName(); }
    bool execute() override { return true; }
};

// Registers the commands once; half of them have "Save" in their names.
void registerCommands() {
    // The static's initializer runs only on the first call, so later calls register nothing again.
    static const bool done = [] {
        for (int i = 0; i < kCommands; ++i)
            CommandRegistry::theInstance()->addCommand(
                new BenchCommand((i % 2 ? "FileSave" : "NavStep") + std::to_string(i)));
        return true;
    }();
    (void)done;
}

void BM_ExportCommands(benchmark::State& state) {
    registerCommands();
    testkit::TempDir folder;
    const std::string path = folder.file("AllCommmands.csv");
    for (auto _ : state) benchmark::DoNotOptimize(CommandExportCommands::exportTo(path));
    state.counters["bytes"] = static_cast<double>(testkit::readFile(path).size());
}
BENCHMARK(BM_ExportCommands)->Unit(benchmark::kMicrosecond);

void BM_ExportCommandsPlainStream(benchmark::State& state) {
    registerCommands();
    testkit::TempDir folder;
    const std::string path = folder.file("plain.csv");
    const CommandRegistry& registry = *CommandRegistry::theInstance();
    for (auto _ : state) {
        // Truncating on each pass leaves the file with one export; the stream closes, and flushes,
        // at the end of each iteration.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& name : registry.getCommandList())
            out << CommandExportCommands::exportLine(*registry.getCommand(name));
    }
    state.counters["bytes"] = static_cast<double>(testkit::readFile(path).size());
}
BENCHMARK(BM_ExportCommandsPlainStream)->Unit(benchmark::kMicrosecond);

void BM_FillCommandListFiltered(benchmark::State& state) {
    bench::widgetApplication();
    registerCommands();
    auto window = std::make_unique<CommandCallerDlg>(nullptr);
    // The dialog must hold children with these object names; findChild looks them up by name.
    window->findChild<QToolButton*>("m_btnFilter")->setChecked(true);
    window->findChild<QLineEdit*>("m_edFilter")->setText("save");
    auto* list = window->findChild<QTreeWidget*>("m_lvCommands");
    for (auto _ : state) window->fillCommandList();
    state.counters["rows"] = list->topLevelItemCount();
}
BENCHMARK(BM_FillCommandListFiltered)->Unit(benchmark::kMicrosecond);

void BM_FillTreeByHand(benchmark::State& state) {
    bench::widgetApplication();
    registerCommands();
    QTreeWidget tree;
    // Text goes only into columns 2 to 4; columns 0 and 1 stay empty.
    tree.setColumnCount(5);
    const CommandRegistry& registry = *CommandRegistry::theInstance();
    for (auto _ : state) {
        tree.clear();
        for (const std::string& name : registry.getCommandList()) {
            const Command* command = registry.getCommand(name);
            // A command is listed when its name or description contains "save" in any letter case,
            // so each of the 250 FileSave commands passes.
            if (!StringFunctions::containsNoCase(command->getName(), "save") &&
                !StringFunctions::containsNoCase(command->getDescription(), "save"))
                continue;
            auto* item = new QTreeWidgetItem(&tree);
            item->setText(2, Encoding::toQString(command->getName()));
            item->setText(3, Encoding::toQString(command->getDescription()));
            item->setText(4, Encoding::toQString(command->getPlugInName()));
        }
        // Columns are sized from last to first before the rows are sorted by the name column.
        for (int column = 4; column >= 0; --column) tree.resizeColumnToContents(column);
        tree.sortByColumn(2, Qt::AscendingOrder);
    }
    state.counters["rows"] = tree.topLevelItemCount();
}
BENCHMARK(BM_FillTreeByHand)->Unit(benchmark::kMicrosecond);

}  // namespace
