#pragma once
// The four states of one navigation node: its own (origin) state, the only
// one stored in the tax file; the sum of its counted children (inherited);
// its own counters plus that sum (inherit), which the navigator filters
// read; and what the navigator shows (display). After every change all four
// agree for the node; its ancestors catch up at the next roll-up.
//
// The origin state is kept as four boolean meta values of the node's state
// node in the tax data. "Has data" is never stored: it is recomputed from
// the node's data-exists expression at every refresh.

#include "app/Navigation/TDLNodeState.h"
#include "base/RefCounted.h"

class Node;

// The meta keys of the stored origin state.
constexpr const char* cszMetaIsVisited = "IsVisited";
constexpr const char* cszMetaHasOldData = "HasOldData";
constexpr const char* cszMetaIsMarkedAsReady = "IsMarkedAsReady";
constexpr const char* cszMetaIsMarkedAsUnready = "IsMarkedAsUnready";

class cTDLNodeStateSet : public virtual cRefCounted {
public:
    cTDLNodeStateSet() = default;
    cTDLNodeStateSet(const cTDLNodeStateSet& other) = default;
    cTDLNodeStateSet& operator=(const cTDLNodeStateSet& other) = default;
    ~cTDLNodeStateSet() override = default;

    // Each answers whether the origin state changed.
    virtual bool SetVisited();
    virtual bool SetDataExists(bool exists);
    virtual bool SetOldData();
    virtual bool ResetOldData();
    // Marking confirms taken-over data; unmarking keeps them.
    virtual bool MarkReady();
    virtual bool MarkNotReady();
    virtual bool UnMark();

    const cTDLNodeState& GetOriginState() const { return m_origin; }
    const cTDLNodeInheritState& GetInheritState() const { return m_inherit; }
    const cTDLNodeState& GetDisplayState() const { return m_display; }
    const cTDLNodeInheritState& GetInheritedState() const { return m_inherited; }

    // False, changing nothing, when the state is the one held.
    bool SetOriginState(const cTDLNodeState& state);
    // The children's sum; false when its counters are those held.
    bool SetInheritedState(const cTDLNodeInheritState& childrensSum);
    void UpdateInheritState();
    void UpdateDisplayState();

    // Reads the origin state from the node's meta values (a value that is
    // missing or no boolean reads as false; both ready flags set read as
    // unmarked); a null node resets it. Whether it changed.
    bool ReadOriginState(Node* stateNode);
    // Writes the four meta values and marks the node dirty; false for a
    // null node.
    bool WriteOriginState(Node* stateNode) const;

private:
    template <class Change>
    bool changeOrigin(Change change);

    cTDLNodeState m_origin;
    cTDLNodeInheritState m_inherited;
    cTDLNodeInheritState m_inherit;
    cTDLNodeState m_display;
};
