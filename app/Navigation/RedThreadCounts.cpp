/*
 * Both counters walk the branch through count(), which hands the visitor to
 * VisitAndRecurseVisibleAvailable and returns the shared member total. Only the unread counter
 * zeroes that total before walking.
 */
#include "app/Navigation/RedThreadCounts.h"

#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDLNode.h"

int cRedThreadTopicCounter::count(cTDLNode* node) {
    if (!node) return 0;
    VisitAndRecurseVisibleAvailable(node, *this);
    return m_count;
}

void TDLNodeVisitorGetRedThreadReadTopicCount::Visit(cTDLNode* node) {
    if (!node) return;
    const bool topic = !node->GetRedThreadTopicName().empty() || !node->GetRedThreadSpouseTopicName().empty();
    // A node that has only a spouse topic name still counts as read here, though the unread count
    // would skip it.
    if (topic && node->GetOriginState().GetVisitState() == cTDLNodeState::VISITED) ++m_count;
}

int TDLNodeVisitorGetRedThreadUnreadTopicCount::operator()(cTDLNode* node) {
    m_count = 0;
    return count(node);
}

void TDLNodeVisitorGetRedThreadUnreadTopicCount::Visit(cTDLNode* node) {
    if (!node) return;
    if (!node->GetRedThreadTopicName().empty() && node->GetOriginState().GetVisitState() == cTDLNodeState::NOT_VISITED)
        ++m_count;
}
