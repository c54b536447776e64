#pragma once
// Dialog names to dialog ids, as menus and help links name dialogs. The
// dialog index belongs to the dialog engine, which sits above the
// navigation; the program installs the engine's lookup at start-up. A name
// of digits only is the id itself; an unknown name, or no lookup, gives 0.

#include <cstdint>
#include <functional>
#include <string>

class DialogNameIdMap {
public:
    using Lookup = std::function<unsigned(const std::string& name)>;

    static std::uint16_t getDialogId(const std::string& name);
    // An empty lookup removes the installed one.
    static void setLookup(Lookup lookup);
};
