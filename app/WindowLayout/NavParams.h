#pragma once
// The parameter record the developer tools show for the navigator's current
// node: every field a text, in the order the tools list them.

#include <string>

struct NavParams {
    std::string caption;
    std::string state;
    std::string available;
    std::string visible;
    std::string hasData;
    std::string dialogId;
    std::string sex;
    std::string noSpouse;
    std::string reserved;
    std::string visitState;
    std::string readyMark;
    std::string selectNode;
};

// The names the developer tools give the visit states 0-6 and ready marks
// 0-4 ("start", "über. daten" ...; "unmarkiert" ...), Windows-1252; "?"
// outside them.
std::string debugVisitStateName(int visitState);
std::string debugReadyMarkName(int readyMark);
