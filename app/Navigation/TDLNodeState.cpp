/*
 * Runs the visit-state transitions as lookups in tables indexed by the current visit state. Every
 * setter is followed by a range check, so those lookups stay inside the tables. A state is packed
 * into one integer and back. The inherit state turns one state into counters, sums them over
 * children, and derives what a topic shows from its own state and its children's sums.
 */
#include "app/Navigation/TDLNodeState.h"

namespace {

using VS = cTDLNodeState::VisitState;

// The visit state after the transition, indexed by the current one.
constexpr VS kAfterVisit[] = {cTDLNodeState::VISITED,  cTDLNodeState::HAS_OLD_DATA, cTDLNodeState::VISITED,
                              cTDLNodeState::VISITED,  cTDLNodeState::VISITED,      cTDLNodeState::HAS_DATA,
                              cTDLNodeState::VISITED};
// When data go away, the own data states (HAS_OLD_DATA, HAS_DATA) fall back to VISITED; every
// other state, the CHILD_ values included, stays as it is.
constexpr VS kAfterDataGone[] = {cTDLNodeState::NOT_VISITED,   cTDLNodeState::VISITED,
                                 cTDLNodeState::CHILD_HAS_OLD_DATA, cTDLNodeState::VISITED,
                                 cTDLNodeState::CHILD_VISITED, cTDLNodeState::VISITED,
                                 cTDLNodeState::CHILD_HAS_DATA};
// Taken-over data stay taken over; everything else holds data now.
constexpr VS kAfterDataFound[] = {cTDLNodeState::HAS_DATA, cTDLNodeState::HAS_OLD_DATA, cTDLNodeState::HAS_DATA,
                                  cTDLNodeState::HAS_DATA, cTDLNodeState::HAS_DATA,     cTDLNodeState::HAS_DATA,
                                  cTDLNodeState::HAS_DATA};

// The highest enum values, 6 and 4, that CheckValues lets stand.
constexpr std::uint32_t kMaxVisitState = cTDLNodeState::CHILD_HAS_DATA;
constexpr std::uint32_t kMaxReadyMark = cTDLNodeState::CHILD_READY;

}  // namespace

cTDLNodeState::cTDLNodeState(VisitState visitState, ReadyMark readyMark)
    : m_visitState(visitState), m_readyMark(readyMark) {
    CheckValues();
}

cTDLNodeState& cTDLNodeState::operator=(const cTDLNodeState& other) {
    m_visitState = other.m_visitState;
    m_readyMark = other.m_readyMark;
    return *this;
}

void cTDLNodeState::SetOldData() {
    // Only HAS_DATA turns into taken-over data and every other state is unchanged; ResetOldData
    // below is its exact reverse.
    if (m_visitState == HAS_DATA) m_visitState = HAS_OLD_DATA;
}

void cTDLNodeState::ResetOldData() {
    if (m_visitState == HAS_OLD_DATA) m_visitState = HAS_DATA;
}

// A visit keeps the own data states HAS_OLD_DATA and HAS_DATA and makes every other state VISITED,
// e.g. CHILD_HAS_DATA becomes VISITED.
void cTDLNodeState::SetVisited() { m_visitState = kAfterVisit[m_visitState]; }

void cTDLNodeState::SetDataExists(bool exists) {
    m_visitState = exists ? kAfterDataFound[m_visitState] : kAfterDataGone[m_visitState];
}

bool cTDLNodeState::operator==(const cTDLNodeState& other) const {
    return m_visitState == other.m_visitState && m_readyMark == other.m_readyMark;
}

void cTDLNodeState::Set(VisitState visitState) {
    m_visitState = visitState;
    CheckValues();
}

void cTDLNodeState::Set(ReadyMark readyMark) {
    m_readyMark = readyMark;
    CheckValues();
}

void cTDLNodeState::Set(VisitState visitState, ReadyMark readyMark) {
    m_visitState = visitState;
    m_readyMark = readyMark;
    CheckValues();
}

void cTDLNodeState::CheckValues() {
    // Every table above is indexed by the visit state, so nothing out of
    // range may stay.
    if (m_visitState > kMaxVisitState) m_visitState = NOT_VISITED;
    if (m_readyMark > kMaxReadyMark) m_readyMark = UNMARKED;
}

// HAS_DATA (5) with READY (3) gives 5 << 8 | 3 = 1283.
long cTDLNodeState::ToInt() const { return static_cast<long>(m_visitState) << 8 | static_cast<long>(m_readyMark); }

void cTDLNodeState::FromInt(long value) {
    // Reads only the low 16 bits: 1283 gives back 5 and 3, while a visit byte of 9 is cleared to
    // NOT_VISITED by CheckValues.
    m_visitState = static_cast<VisitState>((value >> 8) & 0xFF);
    m_readyMark = static_cast<ReadyMark>(value & 0xFF);
    CheckValues();
}

// ---- inherit state ----------------------------------------------------------

cTDLNodeInheritState::cTDLNodeInheritState(const cTDLNodeState& state) : cTDLNodeState(state) {}

cTDLNodeInheritState& cTDLNodeInheritState::operator=(const cTDLNodeState& state) {
    cTDLNodeState::operator=(state);
    // All counters restart at zero before the one-hot bits are set, so nothing from an earlier
    // assignment survives; VISITED with READY leaves m_visited and m_ready at 1 and every other
    // counter at 0.
    m_notVisited = m_visited = m_oldData = m_data = 0;
    m_unmarked = m_ready = m_notReady = 0;
    switch (GetVisitState()) {
    case NOT_VISITED: m_notVisited = 1; break;
    case HAS_OLD_DATA: m_oldData = 1; break;
    case VISITED: m_visited = 1; break;
    case HAS_DATA: m_data = 1; break;
    default: break;
    }
    switch (GetReadyMark()) {
    case UNMARKED: m_unmarked = 1; break;
    case NOT_READY: m_notReady = 1; break;
    case READY: m_ready = 1; break;
    default: break;
    }
    return *this;
}

cTDLNodeInheritState& cTDLNodeInheritState::operator=(const cTDLNodeInheritState& other) {
    cTDLNodeState::operator=(other);
    m_notVisited = other.m_notVisited;
    m_visited = other.m_visited;
    m_oldData = other.m_oldData;
    m_data = other.m_data;
    m_unmarked = other.m_unmarked;
    m_ready = other.m_ready;
    m_notReady = other.m_notReady;
    return *this;
}

bool cTDLNodeInheritState::operator==(const cTDLNodeInheritState& other) const {
    return m_notVisited == other.m_notVisited && m_visited == other.m_visited && m_oldData == other.m_oldData &&
           m_data == other.m_data && m_unmarked == other.m_unmarked && m_ready == other.m_ready &&
           m_notReady == other.m_notReady;
}

void cTDLNodeInheritState::addInheritState(const cTDLNodeInheritState& other) {
    // Plain sums, so the counters become the totals over every state added.
    m_notVisited += other.m_notVisited;
    m_visited += other.m_visited;
    m_oldData += other.m_oldData;
    m_data += other.m_data;
    m_unmarked += other.m_unmarked;
    m_ready += other.m_ready;
    m_notReady += other.m_notReady;
}

cTDLNodeState cTDLNodeInheritState::GetDisplayState(const cTDLNodeState& ownState) const {
    const VisitState own = ownState.GetVisitState();
    VisitState visit = NOT_VISITED;
    // Precedence runs from old data below, to the own data states, to data below, to the own
    // visit, to visits below; the not-visited count plays no part. Own VISITED with m_data 2 shows
    // CHILD_HAS_DATA, and own HAS_DATA with m_oldData 1 shows CHILD_HAS_OLD_DATA.
    if (m_oldData > 0)
        visit = CHILD_HAS_OLD_DATA;
    else if (own == HAS_OLD_DATA || own == HAS_DATA)
        visit = own;
    else if (m_data > 0)
        visit = CHILD_HAS_DATA;
    else if (own == VISITED)
        visit = VISITED;
    else if (m_visited > 0)
        visit = CHILD_VISITED;

    ReadyMark mark = ownState.GetReadyMark();
    // An own mark always wins; only an unmarked topic shows its children's marks, and any
    // NOT_READY below beats READY below.
    if (mark == UNMARKED) {
        if (m_notReady > 0)
            mark = CHILD_NOT_READY;
        else if (m_ready > 0)
            mark = CHILD_READY;
    }
    return cTDLNodeState(visit, mark);
}
