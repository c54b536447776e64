#pragma once
// The eight navigator filters the user chooses from in the navigator and
// the search bars: per filter a display text, a picture name and one shared
// condition. The state filters test the node's display state for exactly
// one value, so a topic that only shows what lies below it (a CHILD_ state)
// meets none of them.

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeCondition.h"

struct cTDLNodeStateType {
    enum Type { ORIGIN = 0, DISPLAY = 1 };
};

template <cTDLNodeStateType::Type Which>
const cTDLNodeState& stateOf(const cTDLNode& node) {
    return Which == cTDLNodeStateType::DISPLAY ? node.GetDisplayState() : node.GetOriginState();
}

template <cTDLNodeStateType::Type Which, cTDLNodeState::ReadyMark Mark>
class cTDLNodeConditionHasReadyMark : public virtual cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override {
        return node != nullptr && stateOf<Which>(*node).GetReadyMark() == Mark;
    }
};

template <cTDLNodeStateType::Type Which, cTDLNodeState::VisitState Visit>
class cTDLNodeConditionHasVisitState : public virtual cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override {
        return node != nullptr && stateOf<Which>(*node).GetVisitState() == Visit;
    }
};

class cTDLNodeSearchConditions {
public:
    enum SearchCondition : int {
        ALL = 0,
        MARKED_NOT_READY = 1,
        MARKED_READY = 2,
        NOT_VISITED = 3,
        VISITED = 4,
        HAS_DATA = 5,
        HAS_OLD_DATA = 6,
        NOTE_EXPLAIN = 7
    };

    cTDLNodeSearchConditions() = delete;

    // Any value outside 1 to 7 is the filter of all dialogs. Texts are
    // Windows-1252.
    static const char* getDisplayName(SearchCondition condition);
    static const char* getPixmapName(SearchCondition condition);
    // The filter's one condition object, the same for every call.
    static cRef<cTDLNodeCondition> getCondition(SearchCondition condition);
};
