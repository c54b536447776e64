// A long script reports its progress through a progress box at every step,
// and each value update lets pending events run once so the box repaints
// and its Cancel button can be pressed. 10^5 value updates of a script
// progress box must stay within 1.5 times QProgressDialog::setValue
// followed by the same event processing. Both sides move a bar of the same
// length through the same values and check that it ends full.

#include "app/Main/ScriptDialogs/DMProgressBoxDialog.h"
#include "app/Main/ScriptDialogs/DMProgressBoxImpl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace {

constexpr int kUpdates = 100000;
const char* const kCaption = "Berechnung";

void application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_progress_box";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// A registry of the benchmark's own.
class Boxes : public DMProgressBoxImpl {};

// A window that shows is made active, as the desktop does with a new
// modal box.
void activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

void ScriptProgressBox(benchmark::State& state) {
    application();
    Boxes boxes;
    boxes.open(kCaption, "Die Daten werden übernommen ...", kUpdates, true, true);
    DMProgressBoxDialog* box = boxes.box(kCaption);
    activate(box);
    for (auto _ : state) {
        box->progressBar()->setValue(0);
        for (int i = 1; i <= kUpdates; ++i)
            if (!boxes.update(kCaption, static_cast<double>(i))) state.SkipWithError("the box was cancelled");
    }
    if (box->progressBar()->value() != kUpdates) state.SkipWithError("the bar did not end full");
    state.SetItemsProcessed(state.iterations() * kUpdates);
    boxes.close(kCaption);
}

void QtProgressDialog(benchmark::State& state) {
    application();
    // Not modal: a modal one runs the events inside setValue already.
    QProgressDialog dialog("Die Daten werden übernommen ...", "Abbrechen", 0, kUpdates);
    // Like the script box, it stays open and full at the end.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(0);
    dialog.show();
    activate(&dialog);
    for (auto _ : state) {
        dialog.setValue(0);
        for (int i = 1; i <= kUpdates; ++i) {
            dialog.setValue(i);
            QCoreApplication::processEvents();
            if (dialog.wasCanceled()) state.SkipWithError("the dialog was cancelled");
        }
    }
    if (dialog.value() != kUpdates) state.SkipWithError("the bar did not end full");
    state.SetItemsProcessed(state.iterations() * kUpdates);
}

}  // namespace

BENCHMARK(ScriptProgressBox)->Unit(benchmark::kMillisecond);
BENCHMARK(QtProgressDialog)->Unit(benchmark::kMillisecond);
