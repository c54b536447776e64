/*
 * Keeps a node's own (origin) state, the sum of its children's counters, and two states derived
 * from these: the inherit counters and the display state. Every change goes through SetOriginState
 * or SetInheritedState. These rebuild both derived states only when something changed and report
 * whether it did. The origin state is read from and written to four boolean meta flags of a
 * data-model node.
 */
#include "app/Navigation/TDLNodeStateSet.h"

#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"

namespace {

bool readFlag(const Node& node, const char* key) {
    // A flag counts as set only when the meta value is a BOOL holding true; a value of any other
    // type reads as false.
    const DataType value = node.getMeta(key);
    return value.getType() == DataType::BOOL && value.getBool();
}

}  // namespace

template <class Change>
bool cTDLNodeStateSet::changeOrigin(Change change) {
    // Works on a copy, so the origin only changes, and the derived states are only rebuilt,
    // through SetOriginState.
    cTDLNodeState state(m_origin);
    change(state);
    return SetOriginState(state);
}

bool cTDLNodeStateSet::SetVisited() {
    return changeOrigin([](cTDLNodeState& state) { state.SetVisited(); });
}

bool cTDLNodeStateSet::SetDataExists(bool exists) {
    return changeOrigin([exists](cTDLNodeState& state) { state.SetDataExists(exists); });
}

bool cTDLNodeStateSet::SetOldData() {
    return changeOrigin([](cTDLNodeState& state) { state.SetOldData(); });
}

bool cTDLNodeStateSet::ResetOldData() {
    return changeOrigin([](cTDLNodeState& state) { state.ResetOldData(); });
}

bool cTDLNodeStateSet::MarkReady() {
    return changeOrigin([](cTDLNodeState& state) {
        state.Set(cTDLNodeState::READY);
        // Marking either way also turns taken-over data into own data (HAS_OLD_DATA to HAS_DATA);
        // UnMark leaves it.
        state.ResetOldData();
    });
}

bool cTDLNodeStateSet::MarkNotReady() {
    return changeOrigin([](cTDLNodeState& state) {
        state.Set(cTDLNodeState::NOT_READY);
        state.ResetOldData();
    });
}

bool cTDLNodeStateSet::UnMark() {
    return changeOrigin([](cTDLNodeState& state) { state.Set(cTDLNodeState::UNMARKED); });
}

bool cTDLNodeStateSet::SetOriginState(const cTDLNodeState& state) {
    if (state == m_origin) return false;
    m_origin = state;
    UpdateInheritState();
    UpdateDisplayState();
    return true;
}

bool cTDLNodeStateSet::SetInheritedState(const cTDLNodeInheritState& childrensSum) {
    if (childrensSum == m_inherited) return false;
    m_inherited = childrensSum;
    UpdateInheritState();
    UpdateDisplayState();
    return true;
}

void cTDLNodeStateSet::UpdateInheritState() {
    m_inherit = m_origin;
    // The node's own state counted in, plus the children's sums.
    m_inherit.addInheritState(m_inherited);
}

// Built from the children's sum and the own state only, not from m_inherit.
void cTDLNodeStateSet::UpdateDisplayState() { m_display = m_inherited.GetDisplayState(m_origin); }

bool cTDLNodeStateSet::ReadOriginState(Node* stateNode) {
    cTDLNodeState state;
    if (stateNode) {
        // Starting from NOT_VISITED, the visited flag gives VISITED; the old-data flag then passes
        // through HAS_DATA to HAS_OLD_DATA.
        if (readFlag(*stateNode, cszMetaIsVisited)) state.SetVisited();
        if (readFlag(*stateNode, cszMetaHasOldData)) {
            state.SetDataExists(true);
            state.SetOldData();
        }
        const bool ready = readFlag(*stateNode, cszMetaIsMarkedAsReady);
        const bool notReady = readFlag(*stateNode, cszMetaIsMarkedAsUnready);
        // With both marks set or neither, the node stays unmarked; a null node stores the cleared
        // state.
        if (ready != notReady) state.Set(ready ? cTDLNodeState::READY : cTDLNodeState::NOT_READY);
    }
    return SetOriginState(state);
}

bool cTDLNodeStateSet::WriteOriginState(Node* stateNode) const {
    if (!stateNode) return false;
    const cTDLNodeState::VisitState visit = m_origin.GetVisitState();
    const cTDLNodeState::ReadyMark mark = m_origin.GetReadyMark();
    // Each flag is true only for its exact value, so a HAS_DATA state writes both visit flags as
    // false.
    stateNode->setMeta(cszMetaIsVisited, DataType(visit == cTDLNodeState::VISITED));
    stateNode->setMeta(cszMetaHasOldData, DataType(visit == cTDLNodeState::HAS_OLD_DATA));
    stateNode->setMeta(cszMetaIsMarkedAsReady, DataType(mark == cTDLNodeState::READY));
    stateNode->setMeta(cszMetaIsMarkedAsUnready, DataType(mark == cTDLNodeState::NOT_READY));
    stateNode->setDirty();
    return true;
}
