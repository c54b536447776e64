#pragma once
// How many topics of the guided reading path in a branch the user has read
// (visit state VISITED) and how many are still unread (NOT_VISITED), over
// the visible and available part of the branch. A node counts as a topic
// for "read" by its own or its spouse's topic name, for "unread" by its own
// name only, so the two counts need not add up.

#include "app/Navigation/TDLNodeVisitor.h"

#include <cstdint>

// Every kind of node is counted alike, by Visit(cTDLNode*).
class cRedThreadTopicCounter : public cTDLNodeVisitorAnyKind {
protected:
    // Walks the visible and available branch; 0 for null.
    int count(cTDLNode* node);

    std::int32_t m_count = 0;
};

class TDLNodeVisitorGetRedThreadReadTopicCount : public cRedThreadTopicCounter {
public:
    // The count is not reset: a second call adds to the first.
    int operator()(cTDLNode* node) { return count(node); }
    void Visit(cTDLNode* node) override;
    using cRedThreadTopicCounter::Visit;
};

class TDLNodeVisitorGetRedThreadUnreadTopicCount : public cRedThreadTopicCounter {
public:
    // Counts afresh at every call.
    int operator()(cTDLNode* node);
    void Visit(cTDLNode* node) override;
    using cRedThreadTopicCounter::Visit;
};
