#include "app/Navigation/RedThreadCounts.h"

#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"

void cRedThreadTopicCounter::Visit(cTDLRoot* node) { Visit(static_cast<cTDLNode*>(node)); }
void cRedThreadTopicCounter::Visit(cTDLNodeGuide* node) { Visit(static_cast<cTDLNode*>(node)); }
void cRedThreadTopicCounter::Visit(cTDLNodeMulti* node) { Visit(static_cast<cTDLNode*>(node)); }
void cRedThreadTopicCounter::Visit(cTDLNodeMultiChild* node) { Visit(static_cast<cTDLNode*>(node)); }
void cRedThreadTopicCounter::Visit(cTDLNodeMultiVirtual* node) { Visit(static_cast<cTDLNode*>(node)); }

int cRedThreadTopicCounter::count(cTDLNode* node) {
    if (!node) return 0;
    VisitAndRecurseVisibleAvailable(node, *this);
    return m_count;
}

void TDLNodeVisitorGetRedThreadReadTopicCount::Visit(cTDLNode* node) {
    if (!node) return;
    const bool topic = !node->GetRedThreadTopicName().empty() || !node->GetRedThreadSpouseTopicName().empty();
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
