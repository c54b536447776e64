#pragma once
// Stand-in for the mode choice of the common dialogs: the only valid mode
// of the installation is taken without asking; with several the start
// cannot ask yet, says on standard error how to name one, and gets none.

#include <string>
#include <vector>

class ModusAuswahlDlg {
public:
    ModusAuswahlDlg() = delete;

    // The non-empty ids of "ValidModes" in section "Modes" of the
    // installation configuration, in their order.
    static std::vector<std::string> getValidModes();
    // The chosen mode; empty when none was chosen.
    static std::string getOverrideMode();
};
