// Navigation events to their observers: the fan-out's order and its
// robustness while observers come and go, and the transaction state that
// holds intermediate active nodes back.

#include "FixedNodes.h"
#include "RecordingObserver.h"
#include "app/Navigation/NavigationObserverTransactionStateImpl.h"
#include "app/Navigation/NavigationObservers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class FanOutTest : public ::testing::Test {
protected:
    // An observer that writes its label into the shared log.
    cRef<RecordingObserver> observer(std::uint32_t priority, const std::string& label) {
        cRef<RecordingObserver> o(new RecordingObserver(priority, label));
        o->onEvent = [this, label](const std::string&) { log.push_back(label); };
        return o;
    }

    cRef<cNavigationObservers> fanOut{new cNavigationObservers};
    Names log;
};

// Lower priorities are told first, equal priorities in registration order, and the largest 32-bit
// value last. An observer built without a priority gets 50.
TEST_F(FanOutTest, LowerPrioritiesFirstEqualOnesInRegistrationOrder) {
    fanOut->Register(cRef<cNavigationObserver>(observer(90, "90")));
    fanOut->Register(cRef<cNavigationObserver>(observer(50, "50a")));
    fanOut->Register(cRef<cNavigationObserver>(observer(4294967295u, "max")));
    fanOut->Register(cRef<cNavigationObserver>(observer(70, "70")));
    fanOut->Register(cRef<cNavigationObserver>(observer(50, "50b")));
    fanOut->NodeChanged(nullptr, nullptr, false);
    EXPECT_EQ(log, (Names{"50a", "50b", "70", "90", "max"}));
    EXPECT_EQ(cRef<RecordingObserver>(new RecordingObserver)->GetPriority(), 50u);
}

TEST_F(FanOutTest, ObserversComeAndGoDuringADelivery) {
    cRef<RecordingObserver> first = observer(50, "1");
    cRef<RecordingObserver> second = observer(50, "2");
    cRef<RecordingObserver> third = observer(50, "3");
    for (const auto& o : {first, second, third}) fanOut->Register(cRef<cNavigationObserver>(o));
    // The first observer unregisters itself while being told. The two after it still hear this
    // event, and the next event no longer reaches the first.
    first->onEvent = [&](const std::string&) {
        log.push_back("1");
        fanOut->Unregister(cRef<cNavigationObserver>(first));
    };
    fanOut->NodeChanged(nullptr, nullptr, false);
    EXPECT_EQ(log, (Names{"1", "2", "3"}));
    log.clear();
    fanOut->DataChanged(nullptr);
    EXPECT_EQ(log, (Names{"2", "3"}));

    // Taking away the next in line: it is not told.
    log.clear();
    // Removing the observer after the current one during a delivery keeps it from hearing that
    // same event, leaving one registered.
    second->onEvent = [&](const std::string&) {
        log.push_back("2");
        fanOut->Unregister(cRef<cNavigationObserver>(third));
    };
    fanOut->DataChanged(nullptr);
    EXPECT_EQ(log, (Names{"2"}));
    EXPECT_EQ(fanOut->size(), 1u);

    // One registered during a delivery, behind the one told, hears it.
    log.clear();
    cRef<RecordingObserver> late = observer(60, "late");
    // The size check registers "late" only once. With priority 60, it sits behind the second
    // observer and hears the event that added it.
    second->onEvent = [&](const std::string&) {
        log.push_back("2");
        if (fanOut->size() == 1) fanOut->Register(cRef<cNavigationObserver>(late));
    };
    fanOut->StateChanged(nullptr);
    EXPECT_EQ(log, (Names{"2", "late"}));
}

// Registering the same observer twice delivers each event to it twice, and one Unregister removes
// one entry. Unregistering an observer never registered changes nothing. ShutDown tells every
// observer, empties the fan-out, and later events reach no one.
TEST_F(FanOutTest, DoubleRegistrationsShutDownAndStrangers) {
    cRef<RecordingObserver> twice = observer(50, "twice");
    fanOut->Register(cRef<cNavigationObserver>(twice));
    fanOut->Register(cRef<cNavigationObserver>(twice));
    fanOut->Added(nullptr);
    EXPECT_EQ(log, (Names{"twice", "twice"}));
    fanOut->Unregister(cRef<cNavigationObserver>(twice));
    fanOut->Unregister(cRef<cNavigationObserver>(observer(50, "stranger")));
    log.clear();
    fanOut->Added(nullptr);
    EXPECT_EQ(log, (Names{"twice"}));

    cRef<RecordingObserver> other = observer(70, "other");
    fanOut->Register(cRef<cNavigationObserver>(other));
    fanOut->ShutDown();
    EXPECT_EQ(twice->events.back(), "ShutDown");
    EXPECT_EQ(other->events, (Names{"ShutDown"}));
    EXPECT_EQ(fanOut->size(), 0u);
    log.clear();
    fanOut->DataChanged(nullptr);
    EXPECT_TRUE(log.empty());
}

// ---- transactions ---------------------------------------------------------------------

class TransactionStateTest : public ::testing::Test {
protected:
    // The transaction state wraps the recording observer, which sees only what the transaction
    // state passes on.
    void SetUp() override {
        a = nodes.node("A");
        b = nodes.node("B");
        z = nodes.node("Z");
        inner = new RecordingObserver;
        state = new cNavigationObserverTransactionStateImpl(cRef<cNavigationObserver>(inner));
    }

    FixedTree nodes;
    FixedNode* a = nullptr;
    FixedNode* b = nullptr;
    FixedNode* z = nullptr;
    cRef<RecordingObserver> inner;
    cRef<cNavigationObserverTransactionStateImpl> state;
};

// Nested brackets send a single Start and End, at the outermost level. Inside them, node changes
// are held, and StateChanged and Added are not passed on. At the outer end only the last active
// node Z comes out, as a change with no source and flag 0.
TEST_F(TransactionStateTest, OnlyTheLastActiveNodeComesOutAtTheOuterEnd) {
    state->StartTransaction();
    state->StartTransaction();
    state->NodeChanged(a, b, true);
    state->NodeChanged(b, z, true);
    state->StateChanged(a);
    state->Added(b);
    state->EndTransaction();
    EXPECT_EQ(inner->events, (Names{"Start"}));
    state->EndTransaction();
    EXPECT_EQ(inner->events, (Names{"Start", "NodeChanged - > Z 0", "End"}));
    EXPECT_EQ(state->GetTransactionCount(), 0);
}

// Before each case, Z is made visible again and becomes the held node. If Z is removed, hidden
// before a DataChanged, or the tree is cleared, it is forgotten and no change comes out at the
// end. A DataChanged on a still visible Z passes on and Z still comes out. A change to no node
// leaves nothing held.
TEST_F(TransactionStateTest, AHeldNodeThatGoesOrHidesIsForgotten) {
    struct Case {
        const char* what;
        std::function<void()> between;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"removed", [&] { state->Removing(z); }, {"Start", "Removing Z", "End"}},
        {"hidden", [&] { hide(z); state->DataChanged(z); }, {"Start", "DataChanged Z", "End"}},
        {"still shown", [&] { state->DataChanged(z); }, {"Start", "DataChanged Z", "NodeChanged - > Z 0", "End"}},
        {"cleared", [&] { state->Clearing(nodes.tree.GetPtr()); }, {"Start", "Clearing", "End"}},
        {"to no node", [&] { state->NodeChanged(z, nullptr, false); }, {"Start", "End"}},
    };
    for (const Case& c : cases) {
        z->visible = true;
        inner->events.clear();
        state->StartTransaction();
        state->NodeChanged(a, z, false);
        c.between();
        state->EndTransaction();
        EXPECT_EQ(inner->events, c.expected) << c.what;
    }
}

// Outside a bracket every event is passed on at once with its source, target and flag unchanged.
TEST_F(TransactionStateTest, OutsideTransactionsEverythingPassesUnchanged) {
    state->NodeChanged(a, b, true);
    state->StateChanged(a);
    state->Added(b);
    state->ShutDown();
    EXPECT_EQ(inner->events, (Names{"NodeChanged A > B 1", "StateChanged A", "Added B", "ShutDown"}));
}

TEST_F(TransactionStateTest, AnUnbalancedEndIsAProgrammingError) {
    // In debug builds an End without a Start fails an assertion that names the counter. The count
    // stays at 0 either way.
    EXPECT_DEBUG_DEATH(state->EndTransaction(), "m_transactionCounter");
    EXPECT_EQ(state->GetTransactionCount(), 0);
    // The next bracket still works.
    state->StartTransaction();
    state->NodeChanged(a, b, false);
    state->EndTransaction();
    EXPECT_EQ(inner->events, (Names{"Start", "NodeChanged - > B 0", "End"}));
}

// The second constructor argument receives events during a transaction, including the change
// itself. The first observer then gets only Start and End, and no held change at the end.
TEST_F(TransactionStateTest, ASeparateTransactionImplementation) {
    cRef<RecordingObserver> during(new RecordingObserver);
    cRef<cNavigationObserverTransactionStateImpl> two(
        new cNavigationObserverTransactionStateImpl(cRef<cNavigationObserver>(inner), cRef<cNavigationObserver>(during)));
    two->StartTransaction();
    two->NodeChanged(a, b, true);
    two->EndTransaction();
    EXPECT_EQ(inner->events, (Names{"Start", "End"}));
    EXPECT_EQ(during->events, (Names{"Start", "NodeChanged A > B 1", "End"}));
}

}  // namespace
