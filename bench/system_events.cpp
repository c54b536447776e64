// The application event bus beside one Qt signal for the same job: 10^5
// events, each told to 50 observers. The bus walks its observers in
// priority order and calls a virtual operation on each; the Qt side emits a
// signal connected directly to one slot of each of 50 receivers.
//
// Each side counts what its observers were told and fails unless every
// observer heard every event.

#include "app/Core/SystemEvents.h"

#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kObservers = 50;
constexpr int kEvents = 100000;

class CountingObserver : public SystemEventObserver {
public:
    CountingObserver(int priority, long& told) : SystemEventObserver(priority), m_told(told) {}
    void notifyModalDialogShown(const void*) override { ++m_told; }

private:
    long& m_told;
};

void BM_Broadcast_SystemEvents(benchmark::State& state) {
    long told = 0;
    SystemEvents bus;
    std::vector<std::unique_ptr<CountingObserver>> observers;
    // Spread over the priorities the program uses, registered out of order.
    const int priorities[] = {50, 10, 70, 1, 80, 90, 50};
    for (int i = 0; i < kObservers; ++i) {
        observers.push_back(std::make_unique<CountingObserver>(priorities[i % 7], told));
        bus.registerObserver(observers.back().get());
    }
    for (auto _ : state)
        for (int event = 0; event < kEvents; ++event) bus.onModalDialogShown(&bus);
    if (told != static_cast<long>(state.iterations()) * kEvents * kObservers) state.SkipWithError("an observer missed an event");
    state.SetItemsProcessed(state.iterations() * kEvents);
}

class Sender : public QObject {
    Q_OBJECT
signals:
    void modalDialogShown(const void* dialog);
};

class Receiver : public QObject {
public:
    explicit Receiver(long& told) : m_told(told) {}
    void onModalDialogShown(const void*) { ++m_told; }

private:
    long& m_told;
};

void BM_Broadcast_QtSignal(benchmark::State& state) {
    long told = 0;
    Sender sender;
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < kObservers; ++i) {
        receivers.push_back(std::make_unique<Receiver>(told));
        QObject::connect(&sender, &Sender::modalDialogShown, receivers.back().get(), &Receiver::onModalDialogShown,
                         Qt::DirectConnection);
    }
    for (auto _ : state)
        for (int event = 0; event < kEvents; ++event) emit sender.modalDialogShown(&sender);
    if (told != static_cast<long>(state.iterations()) * kEvents * kObservers) state.SkipWithError("a slot missed an event");
    state.SetItemsProcessed(state.iterations() * kEvents);
}

}  // namespace

BENCHMARK(BM_Broadcast_SystemEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Broadcast_QtSignal)->Unit(benchmark::kMillisecond);

#include "system_events.moc"
