#pragma once
// The names under which views and exports show a node's visit state and
// ready mark ("Besucht", "Hat Daten", "Fertig", "Kinder unfertig" ...).
// Windows-1252.

#include "app/Navigation/TDLNodeState.h"

#include <string>

// "?" for a value outside the enumeration.
std::string visitStateName(cTDLNodeState::VisitState state);
// "-" for an unmarked node.
std::string readyMarkName(cTDLNodeState::ReadyMark mark);
