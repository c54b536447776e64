/*
 * Tests SystemEvents, a bus that forwards each event to registered SystemEventObserver objects.
 * Lower priority numbers are told first, and registration order breaks ties. The Recorder observer
 * writes every call into a shared log and can run a hook after noting it, so tests can change
 * registrations during a walk, raise nested events or throw. The bus also remembers ready modules
 * so a late observer learns them when it registers. It lets any observer veto a close question,
 * and it fixes an observer's place at registration time.
 */
#include "app/Core/SystemEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes "<name>:<event>" for every event; answers the questions as told
// and can act while it is told.
class Recorder : public SystemEventObserver {
public:
    // When no priority is given the observer uses kDefaultPriority. The tests show that 10 is told
    // before that default.
    Recorder(const std::string& name, Log& log, int priority = kDefaultPriority)
        : SystemEventObserver(priority), m_name(name), m_log(log) {}

    void notifyModuleReady(int id) override { note("ready" + std::to_string(id)); }
    void notifyModuleEnding(int id) override { note("ending" + std::to_string(id)); }
    bool canCloseFile(TaxDocument*) override {
        note("canCloseFile");
        // allowClose answers both close questions, so one flag makes a recorder agree or veto.
        return allowClose;
    }
    void notifyCloseFile(TaxDocument*) override { note("closeFile"); }
    void notifyBeginLoadFile(TaxDocument*) override { note("beginLoad"); }
    void notifyNewFileSuccess(TaxDocument*) override { note("new"); }
    void notifyLoadFileSuccess(TaxDocument*) override { note("loaded"); }
    void notifyLoadFileFail(TaxDocument*) override { note("loadFail"); }
    void notifyBeginSaveFile(TaxDocument*) override { note("beginSave"); }
    void notifySaveFileSuccess(TaxDocument*) override { note("saved"); }
    void notifySaveFileFail(TaxDocument*) override { note("saveFail"); }
    bool canCloseApp() override {
        note("canCloseApp");
        return allowClose;
    }
    void notifyCloseApp() override { note("closeApp"); }
    void notifyModalDialogShown(const void*) override { note("shown"); }
    void notifyModalDialogHidden(const void*) override { note("hidden"); }

    bool allowClose = true;
    // Runs after the event is noted.
    std::function<void()> onEvent;

private:
    // The entry is logged before the hook runs, so anything the hook causes appears after this
    // observer's own entry.
    void note(const std::string& event) {
        m_log.push_back(m_name + ":" + event);
        if (onEvent) onEvent();
    }

    std::string m_name;
    Log& m_log;
};

// A and B share the default priority and C has 10, so every event reaches C first, then A and B in
// registration order. Both questions return true because every recorder allows closing.
TEST(SystemEventsTest, EveryEventTellsLowerPriorityNumbersFirstThenRegistrationOrder) {
    SystemEvents bus;
    Log log;
    Recorder a("A", log), b("B", log), c("C", log, 10);
    bus.registerObserver(&a);
    bus.registerObserver(&b);
    bus.registerObserver(&c);

    const struct {
        const char* event;
        std::function<void()> raise;
    } events[] = {
        {"ready2", [&] { bus.onModuleReady(2); }},
        {"ending2", [&] { bus.onModuleEnding(2); }},
        {"canCloseFile", [&] { EXPECT_TRUE(bus.canCloseFile(nullptr)); }},
        {"closeFile", [&] { bus.onCloseFile(nullptr); }},
        {"beginLoad", [&] { bus.onBeginLoadFile(nullptr); }},
        {"new", [&] { bus.onNewFileSuccess(nullptr); }},
        {"loaded", [&] { bus.onLoadFileSuccess(nullptr); }},
        {"loadFail", [&] { bus.onLoadFileFail(nullptr); }},
        {"beginSave", [&] { bus.onBeginSaveFile(nullptr); }},
        {"saved", [&] { bus.onSaveFileSuccess(nullptr); }},
        {"saveFail", [&] { bus.onSaveFileFail(nullptr); }},
        {"canCloseApp", [&] { EXPECT_TRUE(bus.canCloseApp()); }},
        {"closeApp", [&] { bus.onCloseApp(); }},
        {"shown", [&] { bus.onModalDialogShown(&log); }},
        {"hidden", [&] { bus.onModalDialogHidden(&log); }},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.event);
        log.clear();
        e.raise();
        const std::string event = e.event;
        EXPECT_EQ(log, (Log{"C:" + event, "A:" + event, "B:" + event}));
    }
}

TEST(SystemEventsTest, AVetoEndsTheQuestionAndNoObserverMeansYes) {
    SystemEvents bus;
    // With no observers there is nobody to veto, so both questions answer yes.
    EXPECT_TRUE(bus.canCloseFile(nullptr));
    EXPECT_TRUE(bus.canCloseApp());

    Log log;
    Recorder first("first", log, 10), vetoing("vetoing", log), last("last", log, 90);
    vetoing.allowClose = false;
    // They are registered in reverse, so the order must come from priority. "last" is never asked
    // because the veto stops the walk.
    bus.registerObserver(&last);
    bus.registerObserver(&vetoing);
    bus.registerObserver(&first);

    EXPECT_FALSE(bus.canCloseApp());
    EXPECT_FALSE(bus.canCloseFile(nullptr));
    EXPECT_EQ(log, (Log{"first:canCloseApp", "vetoing:canCloseApp", "first:canCloseFile", "vetoing:canCloseFile"}));
}

// Registering replays the remembered ready modules to the new observer alone, in the order they
// became ready. The cleared log shows "early" hears nothing again.
TEST(SystemEventsTest, ALateObserverAloneLearnsTheReadyModulesInOrder) {
    SystemEvents bus;
    Log log;
    Recorder early("early", log);
    bus.registerObserver(&early);
    bus.onModuleReady(2);
    bus.onModuleReady(4);
    log.clear();

    Recorder late("late", log);
    bus.registerObserver(&late);
    EXPECT_EQ(log, (Log{"late:ready2", "late:ready4"}));
}

// Module 3 was reported ready twice, yet one ending removes it completely, leaving only 1 to
// replay.
TEST(SystemEventsTest, AnEndingModuleLeavesTheReadyListHoweverOftenItWasReady) {
    SystemEvents bus;
    bus.onModuleReady(3);
    bus.onModuleReady(1);
    bus.onModuleReady(3);
    bus.onModuleEnding(3);
    EXPECT_EQ(bus.getReadyModules(), std::vector<int>{1});

    Log log;
    Recorder late("late", log);
    bus.registerObserver(&late);
    EXPECT_EQ(log, Log{"late:ready1"});
}

// Registration does not deduplicate: each registration is a separate entry that is told
// separately. Each unregistration removes one entry, and extra unregistrations do nothing.
TEST(SystemEventsTest, TwoRegistrationsTellTwiceAndOneUnregistrationLeavesOne) {
    SystemEvents bus;
    Log log;
    Recorder twice("twice", log);
    bus.registerObserver(&twice);
    bus.registerObserver(&twice);
    bus.onCloseApp();
    EXPECT_EQ(log, (Log{"twice:closeApp", "twice:closeApp"}));

    log.clear();
    bus.unregisterObserver(&twice);
    bus.onCloseApp();
    EXPECT_EQ(log, Log{"twice:closeApp"});

    log.clear();
    bus.unregisterObserver(&twice);
    bus.unregisterObserver(&twice);
    bus.onCloseApp();
    EXPECT_TRUE(log.empty());
}

// A null registration is dropped, and unregistering an observer that was never registered has no
// effect.
TEST(SystemEventsTest, NullAndUnknownObserversAreIgnored) {
    SystemEvents bus;
    Log log;
    Recorder known("known", log), stranger("stranger", log);
    bus.registerObserver(nullptr);
    bus.registerObserver(&known);
    bus.unregisterObserver(nullptr);
    bus.unregisterObserver(&stranger);
    bus.onCloseApp();
    EXPECT_EQ(log, Log{"known:closeApp"});
}

// The order is told (10), remover (default), removed (90). While being told, remover unregisters
// told, which was already notified, and removed, which was not yet notified, so removed is
// skipped.
TEST(SystemEventsTest, AnObserverUnregisteredDuringAWalkIsSkippedIfNotYetTold) {
    SystemEvents bus;
    Log log;
    Recorder told("told", log, 10), remover("remover", log), removed("removed", log, 90);
    remover.onEvent = [&] {
        bus.unregisterObserver(&told);
        bus.unregisterObserver(&removed);
    };
    bus.registerObserver(&removed);
    bus.registerObserver(&remover);
    bus.registerObserver(&told);

    bus.onCloseFile(nullptr);
    EXPECT_EQ(log, (Log{"told:closeFile", "remover:closeFile"}));
}

// leaving removes itself from inside its own call. That call still runs to the end, next is still
// told in the same walk, and the second walk tells only next.
TEST(SystemEventsTest, AnObserverUnregisteringItselfFinishesAndIsGoneAfterTheWalk) {
    SystemEvents bus;
    Log log;
    Recorder leaving("leaving", log), next("next", log);
    leaving.onEvent = [&] {
        bus.unregisterObserver(&leaving);
        log.push_back("leaving:finished");
    };
    bus.registerObserver(&leaving);
    bus.registerObserver(&next);

    bus.onCloseApp();
    EXPECT_EQ(log, (Log{"leaving:closeApp", "leaving:finished", "next:closeApp"}));
    log.clear();
    bus.onCloseApp();
    EXPECT_EQ(log, Log{"next:closeApp"});
}

// host registers ahead (70) and behind (10) while it is being told. ahead sorts after host, so it
// is still told in this walk. behind sorts before host, whose place is already passed, so it is
// not told. The exchange makes the hook run only once.
TEST(SystemEventsTest, AnObserverRegisteredDuringAWalkIsToldWhenItsPlaceIsStillAhead) {
    SystemEvents bus;
    Log log;
    Recorder host("host", log), ahead("ahead", log, 70), behind("behind", log, 10);
    bool registered = false;
    host.onEvent = [&] {
        if (std::exchange(registered, true)) return;
        bus.registerObserver(&ahead);
        bus.registerObserver(&behind);
    };
    bus.registerObserver(&host);

    bus.onSaveFileSuccess(nullptr);
    EXPECT_EQ(log, (Log{"host:saved", "ahead:saved"}));
}

// outer removes victim and then raises a nested event. victim is absent from the nested walk, and
// after that walk returns the outer walk still skips victim.
TEST(SystemEventsTest, ANestedEventKeepsTheOuterWalkAndItsRemovals) {
    SystemEvents bus;
    Log log;
    Recorder outer("outer", log), victim("victim", log, 60);
    bool raised = false;
    outer.onEvent = [&] {
        if (std::exchange(raised, true)) return;
        bus.unregisterObserver(&victim);
        bus.onModalDialogShown(nullptr);
    };
    bus.registerObserver(&outer);
    bus.registerObserver(&victim);

    bus.onCloseApp();
    EXPECT_EQ(log, (Log{"outer:closeApp", "outer:shown"}));
}

// On the first walk, thrower removes removed and throws. The exception leaves the bus, and after
// is not told.
TEST(SystemEventsTest, AThrowingObserverEndsTheWalkAndLaterWalksStillWork) {
    SystemEvents bus;
    Log log;
    Recorder thrower("thrower", log), removed("removed", log, 60), after("after", log, 70);
    bool thrown = false;
    thrower.onEvent = [&] {
        if (std::exchange(thrown, true)) return;
        bus.unregisterObserver(&removed);
        throw std::runtime_error("observer failed");
    };
    bus.registerObserver(&thrower);
    bus.registerObserver(&removed);
    bus.registerObserver(&after);

    EXPECT_THROW(bus.onCloseFile(nullptr), std::runtime_error);
    EXPECT_EQ(log, Log{"thrower:closeFile"});

    // The removal made during the failed walk holds, and a registration
    // made now is told once, not also through a stale entry.
    log.clear();
    bus.registerObserver(&removed);
    bus.onCloseFile(nullptr);
    // removed was registered again with priority 60, so it now sorts between thrower and after.
    EXPECT_EQ(log, (Log{"thrower:closeFile", "removed:closeFile", "after:closeFile"}));
}

// setPriority after registration changes the stored value but not the place. slow stays ahead of
// other (60) although it now holds 70.
TEST(SystemEventsTest, APriorityChangedAfterRegistrationDoesNotMoveTheObserver) {
    class Slow : public Recorder {
    public:
        using Recorder::Recorder;
        void becomeLate() { setPriority(70); }
    };
    SystemEvents bus;
    Log log;
    Slow slow("slow", log);
    Recorder other("other", log, 60);
    bus.registerObserver(&slow);
    bus.registerObserver(&other);
    slow.becomeLate();
    bus.onCloseApp();
    EXPECT_EQ(log, (Log{"slow:closeApp", "other:closeApp"}));
    EXPECT_EQ(slow.getPriority(), 70);
}

}  // namespace
