/*
 * Each condition reads one property of the node. The state tests compare only the origin state,
 * never the display or inherited state, so a node whose data lies only in its children fails
 * HasData.
 */
#include "app/Navigation/TDLNodeConditions.h"

namespace {

// Dereferences without a check, so the caller must not pass an empty reference.
bool visitIs(const cRef<cTDLNode>& node, cTDLNodeState::VisitState state) {
    return node->GetOriginState().GetVisitState() == state;
}

bool markIs(const cRef<cTDLNode>& node, cTDLNodeState::ReadyMark mark) {
    return node->GetOriginState().GetReadyMark() == mark;
}

}  // namespace

bool cTDLNodeConditionHasData::operator()(cRef<cTDLNode> node) { return visitIs(node, cTDLNodeState::HAS_DATA); }
bool cTDLNodeConditionHasOldData::operator()(cRef<cTDLNode> node) {
    return visitIs(node, cTDLNodeState::HAS_OLD_DATA);
}
bool cTDLNodeConditionNotVisited::operator()(cRef<cTDLNode> node) {
    return visitIs(node, cTDLNodeState::NOT_VISITED);
}
bool cTDLNodeConditionVisited::operator()(cRef<cTDLNode> node) { return visitIs(node, cTDLNodeState::VISITED); }
bool cTDLNodeConditionMarkedReady::operator()(cRef<cTDLNode> node) { return markIs(node, cTDLNodeState::READY); }
bool cTDLNodeConditionMarkedNotReady::operator()(cRef<cTDLNode> node) {
    return markIs(node, cTDLNodeState::NOT_READY);
}
// Note and explanation are read afresh, giving 0 to 2. The branch count is not consulted, so a
// node whose notes lie only below fails.
bool cTDLNodeConditionHasNoteExplain::operator()(cRef<cTDLNode> node) { return node->getNoteExplainCount() > 0; }
bool cTDLNodeConditionIsVisible::operator()(cRef<cTDLNode> node) { return node->IsVisible(); }
bool cTDLNodeConditionIsAvailable::operator()(cRef<cTDLNode> node) { return node->IsAvailable(); }
bool cTDLNodeConditionIsDialog::operator()(cRef<cTDLNode> node) {
    return node != nullptr && node->GetDialogId() == m_dialogId;
}
// An empty topic name means none; any non-empty text passes.
bool TDLNodeConditionHasRedThreadTopicName::operator()(cRef<cTDLNode> node) {
    return !node->GetRedThreadTopicName().empty();
}
bool TDLNodeConditionHasRedThreadSpouseTopicName::operator()(cRef<cTDLNode> node) {
    return !node->GetRedThreadSpouseTopicName().empty();
}
