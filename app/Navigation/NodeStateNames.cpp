/*
 * Maps node visit states and ready marks to display names through fixed tables indexed by the
 * enumeration value.
 */
#include "app/Navigation/NodeStateNames.h"

#include "services/Encoding.h"

#include <array>

std::string visitStateName(cTDLNodeState::VisitState state) {
    static const std::array<std::string, 7> names = {
        "Nicht besucht", w1252("Hat übern. Daten"), w1252("Kinder haben übern. Daten"), "Besucht",
        "Kinder besucht", "Hat Daten", "Kinder haben Daten"};
    // Table order must match the enumeration; any value at or past the table size gives "?".
    return state < names.size() ? names[state] : "?";
}

std::string readyMarkName(cTDLNodeState::ReadyMark mark) {
    static const std::array<std::string, 5> names = {"-", "Unfertig", "Kinder unfertig", "Fertig", "Kinder fertig"};
    return mark < names.size() ? names[mark] : "?";
}
