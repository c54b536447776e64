/*
 * Dialog names are mapped to 16-bit ids. Digit-only names are parsed directly, and every other
 * name goes through the lookup that setLookup installs.
 */
#include "app/Navigation/DialogNameIdMap.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

// The installed lookup is a function-local static, empty until setLookup fills it.
DialogNameIdMap::Lookup& installedLookup() {
    static DialogNameIdMap::Lookup lookup;
    return lookup;
}

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// For example, "70000" is all digits and gives 70000 & 0xFFFF = 4464. An empty name is not all
// digits and goes to the lookup.
std::uint16_t DialogNameIdMap::getDialogId(const std::string& name) {
    // Ids are 16-bit; a longer digit string keeps its low bits like any id.
    if (allDigits(name)) return static_cast<std::uint16_t>(std::strtoul(name.c_str(), nullptr, 10) & 0xFFFF);
    const Lookup& lookup = installedLookup();
    // The lookup's result is masked to 16 bits like a parsed id.
    return lookup ? static_cast<std::uint16_t>(lookup(name) & 0xFFFF) : 0;
}

void DialogNameIdMap::setLookup(Lookup lookup) { installedLookup() = std::move(lookup); }
