/*
 * Gives the developer tools a readable name for a node's numeric visit state and ready mark, each
 * looked up in a fixed table and returned as "?" when out of range.
 */
#include "app/WindowLayout/NavParams.h"

#include "services/Encoding.h"

std::string debugVisitStateName(int visitState) {
    static const std::string names[] = {"start",         w1252("über. daten"), w1252("grau über. daten"),
                                        "besucht",       "grau besucht",       "daten",
                                        "grau daten"};
    // Seven names cover 0 to 6; negative values and 7 or above both fall back to "?".
    return visitState >= 0 && visitState < 7 ? names[visitState] : "?";
}

std::string debugReadyMarkName(int readyMark) {
    static const std::string names[] = {"unmarkiert", "unfertig", "grau unfertig", "fertig", "grau fertig"};
    return readyMark >= 0 && readyMark < 5 ? names[readyMark] : "?";
}
