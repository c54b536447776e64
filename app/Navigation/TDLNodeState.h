#pragma once
// The progress state of one topic of the navigation tree: whether the user
// visited it, whether it holds data (perhaps taken over from an earlier
// year and not yet looked at) and whether the user marked it finished
// ("ready") or not finished. The CHILD_ values tell, on display only, what
// lies below a topic; a node's own (origin) state never holds them.
//
// cTDLNodeInheritState adds seven counters: per stored category, how many
// nodes of a branch are in it. Summing the children's counters rolls the
// states up the tree without walking branches again.

#include <cstdint>

class cTDLNodeState {
public:
    enum VisitState : std::uint32_t {
        NOT_VISITED = 0,
        HAS_OLD_DATA = 1,
        CHILD_HAS_OLD_DATA = 2,
        VISITED = 3,
        CHILD_VISITED = 4,
        HAS_DATA = 5,
        CHILD_HAS_DATA = 6
    };
    enum ReadyMark : std::uint32_t { UNMARKED = 0, NOT_READY = 1, CHILD_NOT_READY = 2, READY = 3, CHILD_READY = 4 };

    cTDLNodeState() = default;
    // Out-of-range values are cleared to NOT_VISITED and UNMARKED.
    explicit cTDLNodeState(VisitState visitState, ReadyMark readyMark = UNMARKED);
    cTDLNodeState(const cTDLNodeState& other) = default;
    virtual ~cTDLNodeState() = default;

    virtual cTDLNodeState& operator=(const cTDLNodeState& other);
    // The transitions of the visit state; the ready mark stays.
    virtual void SetOldData();
    virtual void ResetOldData();
    virtual void SetVisited();
    virtual void SetDataExists(bool exists);
    virtual bool operator==(const cTDLNodeState& other) const;
    bool operator!=(const cTDLNodeState& other) const { return !(*this == other); }

    VisitState GetVisitState() const { return m_visitState; }
    ReadyMark GetReadyMark() const { return m_readyMark; }
    void Set(VisitState visitState);
    void Set(ReadyMark readyMark);
    void Set(VisitState visitState, ReadyMark readyMark);
    void CheckValues();

    // Visit state times 256 plus the ready mark.
    long ToInt() const;
    void FromInt(long value);

private:
    VisitState m_visitState = NOT_VISITED;
    ReadyMark m_readyMark = UNMARKED;
};

class cTDLNodeInheritState : public cTDLNodeState {
public:
    cTDLNodeInheritState() = default;
    // The state with every counter at 0.
    explicit cTDLNodeInheritState(const cTDLNodeState& state);
    cTDLNodeInheritState(const cTDLNodeInheritState& other) = default;

    // Takes the state and makes its counters one-hot: one for the visit
    // state and at most one for the mark (CHILD_ values count nowhere).
    cTDLNodeInheritState& operator=(const cTDLNodeState& state) override;
    virtual cTDLNodeInheritState& operator=(const cTDLNodeInheritState& other);
    // Compares the counters only.
    virtual bool operator==(const cTDLNodeInheritState& other) const;
    bool operator!=(const cTDLNodeInheritState& other) const { return !(*this == other); }
    using cTDLNodeState::operator==;

    void addInheritState(const cTDLNodeInheritState& other);
    // What a node with the own state shows when this object is the sum of
    // its children.
    cTDLNodeState GetDisplayState(const cTDLNodeState& ownState) const;

    std::int32_t GetNotVisitedCount() const { return m_notVisited; }
    std::int32_t GetVisitedCount() const { return m_visited; }
    std::int32_t GetOldDataCount() const { return m_oldData; }
    std::int32_t GetDataCount() const { return m_data; }
    std::int32_t GetUnmarkedCount() const { return m_unmarked; }
    std::int32_t GetReadyCount() const { return m_ready; }
    std::int32_t GetNotReadyCount() const { return m_notReady; }

private:
    std::int32_t m_notVisited = 0;
    std::int32_t m_visited = 0;
    std::int32_t m_oldData = 0;
    std::int32_t m_data = 0;
    std::int32_t m_unmarked = 0;
    std::int32_t m_ready = 0;
    std::int32_t m_notReady = 0;
};
