/*
 * Maps each navigator filter value to its row of one static table that holds the display text,
 * picture name and condition object.
 */
#include "app/Navigation/TDLNodeSearchConditions.h"

#include "app/Navigation/TDLNodeConditions.h"
#include "services/Encoding.h"

#include <string>

namespace {

// Every state filter below tests the node's display state, not its own stored state.
constexpr auto kDisplay = cTDLNodeStateType::DISPLAY;

struct Filter {
    std::string displayName;
    const char* pixmapName;
    cRef<cTDLNodeCondition> condition;
};

// Made once, in the order of the filters, and kept for the run.
const Filter* filters() {
    // Rows are in enum order, so row N serves value N; the condition objects live as long as the
    // table.
    static const Filter table[] = {
        {"alle Dialoge", "filter-alle", new cTDLNodeConditionAlwaysTrue},
        {"unfertig markiert", "ReadyMarkUnfertig",
         new cTDLNodeConditionHasReadyMark<kDisplay, cTDLNodeState::NOT_READY>},
        {"fertig markiert", "ReadyMarkFertig", new cTDLNodeConditionHasReadyMark<kDisplay, cTDLNodeState::READY>},
        {"noch nicht besucht", "NavStateNichtBesucht",
         new cTDLNodeConditionHasVisitState<kDisplay, cTDLNodeState::NOT_VISITED>},
        {"bereits besucht", "filter-besucht", new cTDLNodeConditionHasVisitState<kDisplay, cTDLNodeState::VISITED>},
        {"Daten erfasst", "NavStateHatDaten", new cTDLNodeConditionHasVisitState<kDisplay, cTDLNodeState::HAS_DATA>},
        {w1252("übernommene Daten"), "NavStateHatUebernommeneDaten",
         new cTDLNodeConditionHasVisitState<kDisplay, cTDLNodeState::HAS_OLD_DATA>},
        {w1252("Notiz/Erläuterung"), "NoteMarkErfasst", new cTDLNodeConditionHasNoteExplain},
    };
    return table;
}

const Filter& filter(cTDLNodeSearchConditions::SearchCondition condition) {
    // Values 1 to 7 pick their own row, while ALL and anything out of range fall to row 0:
    // NOT_VISITED (3) gives "noch nicht besucht" and 9 gives "alle Dialoge".
    const int row = condition >= cTDLNodeSearchConditions::MARKED_NOT_READY &&
                            condition <= cTDLNodeSearchConditions::NOTE_EXPLAIN
                        ? static_cast<int>(condition)
                        : 0;
    return filters()[row];
}

}  // namespace

const char* cTDLNodeSearchConditions::getDisplayName(SearchCondition condition) {
    // The text belongs to the static table, so the pointer stays valid for the run.
    return filter(condition).displayName.c_str();
}

const char* cTDLNodeSearchConditions::getPixmapName(SearchCondition condition) {
    return filter(condition).pixmapName;
}

cRef<cTDLNodeCondition> cTDLNodeSearchConditions::getCondition(SearchCondition condition) {
    return filter(condition).condition;
}
