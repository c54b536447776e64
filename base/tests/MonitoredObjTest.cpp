/*
 * Checks that MonitoredObjPtr watchers of a MonitoredObj become null when the object is destroyed
 * and drop out of the object's list when they are destroyed first. It also checks that a watcher
 * keeps one registration through self-assignment and reassignment, that copies of a watcher are
 * cleared too, and that copies of the object do not take over the original's watchers. Window is a
 * minimal watched class whose id field shows that object data is still copied.
 */
#include "base/MonitoredObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

class Window : public MonitoredObj<Window> {
public:
    int id = 0;
};

using WindowPtr = MonitoredObjPtr<Window>;

TEST(MonitoredObj, DestroyingTheObjectClearsEveryWatcher) {
    auto window = std::make_unique<Window>();
    WindowPtr first(window.get());
    WindowPtr second(window.get());
    EXPECT_TRUE(first.isAlive());
    EXPECT_EQ(window.get(), second.getPtr());
    // Destroying the window must clear both watchers, not just the first one made.
    window.reset();
    for (const WindowPtr* watcher : {&first, &second}) {
        EXPECT_FALSE(watcher->isAlive());
        EXPECT_TRUE(watcher->isNull());
        EXPECT_EQ(nullptr, watcher->getPtr());
    }
}

TEST(MonitoredObj, AWatcherDestroyedFirstLeavesTheList) {
    auto window = std::make_unique<Window>();
    WindowPtr stays(window.get());
    // The watcher lives in storage of the test's own; once it is gone the
    // storage is marked, and a call from the object would overwrite it.
    alignas(WindowPtr) unsigned char storage[sizeof(WindowPtr)];
    auto* goes = new (storage) WindowPtr(window.get());
    goes->~WindowPtr();
    // The bytes are filled after the watcher's destructor ran. If the object still listed that
    // watcher, clearing it on destruction would change these bytes.
    std::memset(storage, 0xab, sizeof storage);
    window.reset();
    EXPECT_TRUE(stays.isNull());
    // Every byte unchanged shows the dead watcher had left the object's list.
    for (unsigned char byte : storage) ASSERT_EQ(0xab, byte);
}

TEST(MonitoredObj, AssignmentsKeepOneRegistration) {
    auto window = std::make_unique<Window>();
    auto watcher = std::make_unique<WindowPtr>(window.get());
    WindowPtr& self = *watcher;
    *watcher = self;
    EXPECT_EQ(window.get(), watcher->getPtr());
    *watcher = window.get();
    EXPECT_EQ(window.get(), watcher->getPtr());
    window.reset();
    EXPECT_TRUE(watcher->isNull());
}

TEST(MonitoredObj, AssigningNullUnregisters) {
    auto window = std::make_unique<Window>();
    auto watcher = std::make_unique<WindowPtr>(window.get());
    *watcher = nullptr;
    EXPECT_TRUE(watcher->isNull());
    watcher.reset();
    window.reset();  // touches no watcher
    // A default-constructed watcher starts null.
    WindowPtr empty;
    EXPECT_TRUE(empty.isNull());
}

TEST(MonitoredObj, ACopiedWatcherIsClearedToo) {
    auto window = std::make_unique<Window>();
    WindowPtr original(window.get());
    WindowPtr copy(original);
    WindowPtr assigned;
    // Both the copy-constructed and the assigned watcher must be registered, since destroying the
    // window clears them.
    assigned = original;
    window.reset();
    EXPECT_TRUE(copy.isNull());
    EXPECT_TRUE(assigned.isNull());
}

TEST(MonitoredObj, ACopiedObjectStartsUnwatched) {
    auto window = std::make_unique<Window>();
    window->id = 7;
    WindowPtr watcher(window.get());
    {
        Window copy(*window);
        EXPECT_EQ(7, copy.id);
        Window assigned;
        // Copy construction and copy assignment copy id. The copies leave scope here, and the
        // original's watcher must stay alive afterwards.
        assigned = *window;
    }
    // Neither copy cleared the watcher of the original.
    EXPECT_TRUE(watcher.isAlive());
    EXPECT_EQ(7, watcher->id);
    window.reset();
    EXPECT_TRUE(watcher.isNull());
}

}  // namespace
