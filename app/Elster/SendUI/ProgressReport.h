#pragma once
// One progress report of the filing plug-in: the command, ten texts (only
// the first is shown) and the value and maximum.

#include "filing/common/ElsterClientInterface.h"

#include <array>
#include <string>

struct ProgressReport {
    eProgressCommand command = ProgressClose;
    std::array<std::string, 10> texts;
    short value = 0;
    short maximum = 0;
};
