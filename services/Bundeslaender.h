#pragma once
// The 16 German federal states: one bit each, with their names and codes.
// Texts are Windows-1252.

#include <map>
#include <string>
#include <utility>

namespace BaseServices {

// A set of states as a bit mask: 0 no state, 0xFFFF all of them.
typedef unsigned int BundesLand;
// 1 to 16 one state; -1 unknown; 0 all.
typedef int BundesLandId;

}  // namespace BaseServices

class Bundeslaender {
public:
    // Name first, code second.
    typedef std::pair<std::string, std::string> NameAndAbreviation;

    Bundeslaender();

    // Name (`longName`) or code of a map key; "Fehler" for anything else,
    // such as a mask of several states.
    const std::string& getName(BaseServices::BundesLand state, bool longName) const;
    // The key of the first row (in key order) with exactly that name, or 0.
    BaseServices::BundesLand getBundesLand(const std::string& name) const;

    // -1 gives 0, 1 to 16 give their bit, every other id gives 0xFFFF.
    static BaseServices::BundesLand mapBundesLandId2BundeLand(BaseServices::BundesLandId id);
    // The 16 single-state bits, 0x0001 to 0x8000.
    static const BaseServices::BundesLand* getBundesLandConstants();

    static const int kCount = 16;

private:
    std::map<BaseServices::BundesLand, NameAndAbreviation> m_map;
};
