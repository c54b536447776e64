#pragma once
// What the navigation tells its observers: every tree event, the change of
// the active node and the end of the navigation. Each observer has a
// priority; fan-outs tell lower numbers first and equal numbers in the order
// of registration.

#include "app/Navigation/TDLNodeObserver.h"

#include <cstdint>

class cNavigationObserver : public virtual cTDLNodeObserver {
public:
    static constexpr std::uint32_t kDefaultPriority = 50;

    ~cNavigationObserver() override = default;

    // The active node changed from `previous` to `current` (either may be
    // null). The flag is passed on from the caller of the step: true only
    // when the navigation goes to a record it has just added to a group.
    virtual void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) = 0;
    virtual void ShutDown() = 0;

    std::uint32_t GetPriority() const { return m_priority; }

protected:
    // Set by a subclass in its constructor; later changes do not move an
    // observer that is already registered.
    std::uint32_t m_priority = kDefaultPriority;
};

// Ignores every event; observers that need a few of them derive from it.
class cNavigationObserverNoOp : public virtual cNavigationObserver {
public:
    void DataChanged(cTDLNode*) override {}
    void StateChanged(cTDLNode*) override {}
    void Removing(cTDLNode*) override {}
    void Added(cTDLNode*) override {}
    void Clearing(cTDLTree*) override {}
    void StartTransaction() override {}
    void EndTransaction() override {}
    void NodeChanged(cTDLNode*, cTDLNode*, bool) override {}
    void ShutDown() override {}
};
