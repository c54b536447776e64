// Switching the main window between "Layout_NavRight" and "Layout_NavLeft",
// 50 switches a run, with the input-dialog frame (hosting the dialog
// engine's view) and the navigator frame over 1,000 topics:
// - through the layout manager (hide saves the pane sizes, show builds the
//   named splitters and restores them);
// - beside re-parenting the same two frames into a hand-built QSplitter
//   tree whose sizes an ini QSettings saves and restores (goal: within 2
//   times).
// Both sides end each switch with the navigator on the side asked for and
// let the window repaint; "host_paints_per_switch" reports how often the
// window's host widget painted per switch (goal: once) and
// "window_repaints_per_switch" how often the dialog frame's title, which
// no pane covers, painted.

#include "app/Core/MainWidget.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/Transaction.h"
#include "bench/support/BenchTopic.h"
#include "app/WindowLayout/FrameTitle.h"
#include "app/WindowLayout/LayoutStrategyManager.h"
#include "app/WindowLayout/MainWindowLayouts.h"
#include "app/WindowLayout/NavigationFrame.h"
#include "app/WindowLayout/TaxFrame.h"
#include "app/WindowLayout/WidgetManager.h"
#include "bench/support/WidgetApplication.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QSplitter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSwitches = 50;
constexpr int kTopics = 10;
constexpr int kDialogs = 99;
constexpr int kSettleMs = 15;

using Topic = bench::BenchTopic;

// Counts the host's paint events and those of the dialog frame's title
// bar, which every repaint of the window reaches (the host is painted only
// where its panes leave it uncovered).
class PaintCounter : public QObject {
public:
    PaintCounter(QObject* host, QObject* title) : m_host(host), m_title(title) {
        host->installEventFilter(this);
        title->installEventFilter(this);
    }
    int paints = 0;
    int passes = 0;
    void reset() { paints = passes = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (watched == m_host) ++paints;
        if (watched == m_title) ++passes;
        return false;
    }

private:
    QObject* m_host;
    QObject* m_title;
};

// A window with its host, the navigation over 1,000 topics, the dialog
// engine and the two frames registered; settings in a home of their own.
struct Screen {
    Screen() {
        window.resize(1200, 800);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        host = new QWidget(&window);
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(0, 0, 0, 0);
        column->addWidget(host);
        MainWidget::set(&window);
        {
            cTransaction<cTDLTree*> transaction(navigation.GetTree().GetPtr(), true);
            cTDLNode* root = navigation.GetTree()->GetRootNode().GetPtr();
            for (int t = 0; t < kTopics; ++t) {
                auto* topic = new Topic("Thema " + std::to_string(t), navigation.GetTree().GetPtr());
                root->AddChild(cRef<cTDLNode>(topic));
                for (int d = 0; d < kDialogs; ++d)
                    topic->AddChild(cRef<cTDLNode>(new Topic("Dialog " + std::to_string(d), navigation.GetTree().GetPtr())));
            }
        }
        WidgetManager& frames = *WidgetManager::theInstance();
        dialogFrame = new TaxFrame(frames.getStoreWidget(), &engine);
        navigatorFrame = new NavigationFrame(frames.getStoreWidget(), &navigation);
        frames.addWidget("TaxFrame", dialogFrame, true);
        frames.addWidget("NavFrame", navigatorFrame, true);
        window.show();
        counter = std::make_unique<PaintCounter>(host, dialogFrame->getFrameTitle());
        QCoreApplication::processEvents();
    }
    ~Screen() {
        counter.reset();
        WidgetManager::theInstance()->deleteAll();
        MainWidget::set(nullptr);
    }

    // Lets the window paint what the switch changed.
    static void repaint() { QCoreApplication::processEvents(); }
    // Untimed: the platform may deliver a repaint a few milliseconds later;
    // it is counted for the switch that asked for it.
    static void settle(benchmark::State& state) {
        state.PauseTiming();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kSettleMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kSettleMs);
        state.ResumeTiming();
    }

    // Widgets need the application first.
    struct Application {
        Application() { bench::widgetApplication(); }
    } application;
    testkit::IsolatedHome home;
    QWidget window;
    QWidget* host = nullptr;
    cNavMan navigation;
    DialogSystem engine;
    TaxFrame* dialogFrame = nullptr;
    NavigationFrame* navigatorFrame = nullptr;
    std::unique_ptr<PaintCounter> counter;
};

void report(benchmark::State& state, const PaintCounter& counter, int switches) {
    state.counters["host_paints_per_switch"] = static_cast<double>(counter.paints) / switches;
    state.counters["window_repaints_per_switch"] = static_cast<double>(counter.passes) / switches;
}

void BM_LayoutManagerSwitches(benchmark::State& state) {
    Screen screen;
    LayoutStrategyManager layouts;
    layouts.addLayoutStrategy("Layout_NavRight", new LayoutStrategyNavRight(screen.host));
    layouts.addLayoutStrategy("Layout_NavLeft", new LayoutStrategyNavLeft(screen.host));
    layouts.activateLayoutStrategy("Layout_NavRight");
    Screen::repaint();
    bool right = true;
    int switches = 0;
    screen.counter->reset();
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) {
            right = !right;
            layouts.activateLayoutStrategy(right ? "Layout_NavRight" : "Layout_NavLeft");
            Screen::repaint();
            Screen::settle(state);
            const auto* main = qobject_cast<QSplitter*>(screen.navigatorFrame->parentWidget());
            if (!main || main->indexOf(screen.navigatorFrame) != (right ? 2 : 0))
                state.SkipWithError("the navigator is not where the layout puts it");
            ++switches;
        }
    }
    report(state, *screen.counter, switches);
    layouts.closeCurrentLayoutStrategy();
    layouts.deleteAllStrategies();
}
BENCHMARK(BM_LayoutManagerSwitches)->Unit(benchmark::kMillisecond);

// The same two frames in a splitter tree built by hand: search pane above,
// then dialog, information column and navigator side by side.
void BM_HandBuiltSplitterSwitches(benchmark::State& state) {
    Screen screen;
    testkit::TempDir folder;
    QSettings sizes(QString::fromStdString(folder.file("sizes.ini")), QSettings::IniFormat);
    WidgetManager& frames = *WidgetManager::theInstance();
    QWidget* container = nullptr;
    QSplitter* main = nullptr;
    const auto build = [&](bool right) {
        container = new QWidget(screen.host);
        screen.host->layout()->addWidget(container);
        auto* row = new QHBoxLayout(container);
        row->setContentsMargins(0, 0, 0, 0);
        auto* global = new QSplitter(Qt::Vertical, container);
        row->addWidget(global);
        main = new QSplitter(Qt::Horizontal, global);
        global->addWidget(main);
        const QString section = right ? QStringLiteral("Right") : QStringLiteral("Left");
        auto* info = new QSplitter(Qt::Vertical);
        if (!right) main->addWidget(screen.navigatorFrame);
        main->addWidget(screen.dialogFrame);
        main->addWidget(info);
        if (right) main->addWidget(screen.navigatorFrame);
        screen.dialogFrame->show();
        screen.navigatorFrame->show();
        const QList<QVariant> saved = sizes.value(section + "/Sizes").toList();
        QList<int> restored;
        for (const QVariant& size : saved) restored << size.toInt();
        main->setSizes(restored.isEmpty() ? QList<int>{300, 400, 300} : restored);
        container->show();
    };
    const auto tearDown = [&](bool right) {
        QList<QVariant> saved;
        for (int size : main->sizes()) saved << size;
        sizes.setValue((right ? QStringLiteral("Right") : QStringLiteral("Left")) + "/Sizes", saved);
        frames.unuseWidget(screen.dialogFrame);
        frames.unuseWidget(screen.navigatorFrame);
        delete container;
    };
    bool right = true;
    build(right);
    Screen::repaint();
    int switches = 0;
    screen.counter->reset();
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) {
            tearDown(right);
            right = !right;
            build(right);
            Screen::repaint();
            Screen::settle(state);
            if (main->indexOf(screen.navigatorFrame) != (right ? 2 : 0))
                state.SkipWithError("the navigator is not where the tree puts it");
            ++switches;
        }
    }
    sizes.sync();
    report(state, *screen.counter, switches);
    tearDown(right);
}
BENCHMARK(BM_HandBuiltSplitterSwitches)->Unit(benchmark::kMillisecond);

}  // namespace
