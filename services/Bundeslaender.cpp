/*
 * Maps each state bit, plus 0 and 0xFFFF, to a Windows-1252 name and code in one map filled by the
 * constructor. Static helpers convert ids to bits and hand out the bit table.
 */
#include "services/Bundeslaender.h"

#include "services/Encoding.h"

using BaseServices::BundesLand;

namespace {

const BundesLand bundesLandConst[Bundeslaender::kCount] = {
    0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080,
    0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000, 0x8000};

}  // namespace

Bundeslaender::Bundeslaender() {
    static const struct {
        BundesLand bit;
        const char* name;  // UTF-8 source text
        const char* code;
    } rows[] = {
        {0x0001, "Baden-Württemberg", "BW"},
        {0x0002, "Bayern", "BY"},
        {0x0004, "Berlin", "BE"},
        {0x0008, "Brandenburg", "BB"},
        {0x0010, "Bremen", "HB"},
        {0x0020, "Hamburg", "HH"},
        {0x0040, "Hessen", "HE"},
        {0x0080, "Mecklenburg-Vorpommern", "MV"},
        {0x0100, "Niedersachsen", "NI"},
        {0x0200, "Nordrhein-Westfalen", "NW"},
        {0x0400, "Rheinland-Pfalz", "RP"},
        {0x0800, "Saarland", "SL"},
        {0x1000, "Sachsen", "SN"},
        {0x2000, "Sachsen-Anhalt", "ST"},
        {0x4000, "Schleswig-Holstein", "SH"},
        {0x8000, "Thüringen", "TH"},
        {0, "Unbekanntes Bundesland", "XX"},
        {0xFFFF, "Unbekanntes Bundesland", "Alle"},
    };
    // Names are converted from UTF-8 to Windows-1252 once here, so every lookup compares
    // Windows-1252 text.
    for (const auto& row : rows) m_map[row.bit] = NameAndAbreviation(w1252(row.name), row.code);
}

const std::string& Bundeslaender::getName(BundesLand state, bool longName) const {
    static const std::string error("Fehler");
    const auto it = m_map.find(state);
    if (it == m_map.end()) return error;
    return longName ? it->second.first : it->second.second;
}

BundesLand Bundeslaender::getBundesLand(const std::string& name) const {
    for (const auto& row : m_map)
        if (row.second.first == name) return row.first;
    return 0;
}

BundesLand Bundeslaender::mapBundesLandId2BundeLand(BaseServices::BundesLandId id) {
    if (id == -1) return 0;
    // Id 3 gives 1 << 2 = 0x0004 (Berlin), and id 16 gives 0x8000.
    if (id >= 1 && id <= kCount) return BundesLand(1) << (id - 1);
    // Id 0 and any id outside -1 to 16 give 0xFFFF, the mask of all states.
    return 0xFFFF;
}

// Points to a static array of 16 entries that lives for the whole run.
const BundesLand* Bundeslaender::getBundesLandConstants() { return bundesLandConst; }
