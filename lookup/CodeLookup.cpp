/*
 * Answers the library's lookups by bisection over the generated constant tables: a bank name by
 * bank code, a postcode record, and a tax-office record chosen by postcode and office town. The
 * exported C functions refuse codes of zero or below before turning them into unsigned keys, and
 * both go through the one global manager.
 */
#include "lookup/CodeLookup.h"

#include <cstring>

CODELOOKUP_EXPORT LZToNameMgr g_LZToNameMgr;

namespace {

// The leading 32-bit key is copied out instead of read through a cast, because PlzToName is packed
// and its key may sit at an unaligned address; comparing rather than subtracting keeps large keys
// from overflowing the int result.
int compareKeys(const void* a, const void* b) {
    std::uint32_t left;
    std::uint32_t right;
    std::memcpy(&left, a, sizeof left);
    std::memcpy(&right, b, sizeof right);
    return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace

LZToNameMgr::~LZToNameMgr() = default;

const char* LZToNameMgr::getBankName(unsigned long blz) const {
    const BlzToName* record = binarySearch(g_BlzToName, g_BlzCount, blz);
    return record ? record->name : nullptr;
}

const PlzToName* LZToNameMgr::getPlzRecord(unsigned long plz) const {
    return binarySearch(g_PlzToName, g_PlzCount, plz);
}

// The search may land on any record of a postcode, so it walks back to the first record of that
// run, then scans forward for the office town. For records of one postcode at indexes 4 to 6 and a
// hit at 5, the scan starts at 4 and stops before the first record of another postcode.
const FaListMapping* LZToNameMgr::getFaRecord(unsigned long plz, const char* faOrt) const {
    const FaListMapping* hit = binarySearch(g_FaListe, g_FaListeCount, plz);
    if (!hit || !faOrt) return hit;
    const FaListMapping* first = hit;
    while (first > g_FaListe && (first - 1)->plz == hit->plz) --first;
    const FaListMapping* const end = g_FaListe + g_FaListeCount;
    for (const FaListMapping* record = first; record < end && record->plz == hit->plz; ++record)
        if (std::strcmp(record->faOrt, faOrt) == 0) return record;
    return first;
}

int LZToNameMgr::compareBlz(const void* a, const void* b) {
    return compareKeys(a, b);
}

int LZToNameMgr::comparePlz(const void* a, const void* b) {
    return compareKeys(a, b);
}

extern "C" {

CODELOOKUP_EXPORT const char* getBankName(int blz) {
    // A negative code would turn into a huge key; no bank has it anyway.
    return blz > 0 ? g_LZToNameMgr.getBankName(static_cast<unsigned long>(blz)) : nullptr;
}

CODELOOKUP_EXPORT const char* getCityName(int plz, int* bundesland) {
    const PlzToName* record = plz > 0 ? g_LZToNameMgr.getPlzRecord(static_cast<unsigned long>(plz)) : nullptr;
    // The state is written even for a code of zero or below, as 0, so the caller never reads a
    // stale value.
    if (bundesland) *bundesland = record ? record->bundesland : 0;
    return record ? record->city : nullptr;
}

}  // extern "C"
