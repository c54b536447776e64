#pragma once
// libCodeLookup: bank names by German bank code, cities and federal states
// by postcode, and the tax office of a postcode and place, answered from
// three constant tables sorted by their first field and searched by
// bisection. The tables are generated at build time from the inputs in
// lookup/data (and the Bundesbank directory when installed).
//
// The data model opens the library by file name and calls the two C
// functions getBankName and getCityName. Texts are Windows-1252 and live in
// the library's constant data: callers copy them before the library is
// closed and never write through or free them. Every function is reentrant.

#include <cstdint>

#define CODELOOKUP_EXPORT __attribute__((visibility("default")))

// A bank code (eight digits, as a number) and the bank's short name.
struct BlzToName {
    std::uint32_t blz;
    const char* name;

    bool operator==(unsigned long key) const { return blz == key; }
    bool operator<(unsigned long key) const { return blz < key; }
};

// A postcode (five digits as a number: 01067 is 1067), the federal state
// (1 to 16 in the alphabetical order of the German names) and the city.
// Packed: the fields follow each other without gaps.
#pragma pack(push, 1)
struct PlzToName {
    std::uint32_t plz;
    std::uint8_t bundesland;
    const char* city;

    bool operator==(unsigned long key) const { return plz == key; }
    bool operator<(unsigned long key) const { return plz < key; }
};
#pragma pack(pop)

// One place within a postcode and its tax office; a postcode has one record
// per place, consecutive, in the order of the input.
struct FaListMapping {
    std::uint32_t plz;
    const char* ort;
    std::uint32_t faNummer;
    const char* faName;
    const char* faStrasse;
    const char* faOrt;

    bool operator==(unsigned long key) const { return plz == key; }
    bool operator<(unsigned long key) const { return plz < key; }
};

// A record with the key, or null. With several records of one key any of
// them may come back.
template <typename Record>
const Record* binarySearch(const Record* records, int count, unsigned long key) {
    int lo = 0;
    int hi = count - 1;
    while (hi >= lo) {
        // lo + hi is never negative here, so the shift is the division.
        const int mid = (lo + hi) >> 1;
        if (records[mid] == key) return records + mid;
        // lo = mid + 1 when the record lies below the key, else hi = mid - 1,
        // chosen by a mask instead of a branch: which half a key lies in is
        // what a processor cannot predict.
        const int below = -static_cast<int>(records[mid] < key);
        lo = ((mid + 1) & below) | (lo & ~below);
        hi = (hi & below) | ((mid - 1) & ~below);
    }
    return nullptr;
}

class CODELOOKUP_EXPORT LZToNameMgr {
public:
    LZToNameMgr() = default;
    virtual ~LZToNameMgr();

    const char* getBankName(unsigned long blz) const;
    const PlzToName* getPlzRecord(unsigned long plz) const;
    // The record of the postcode whose office town is `faOrt` (compared
    // byte for byte), else the postcode's first record; with a null town
    // the record the search hit. Null for an unknown postcode.
    const FaListMapping* getFaRecord(unsigned long plz, const char* faOrt) const;

    // -1, 0 or 1 by the leading 32-bit keys: the callback form of qsort
    // and bsearch.
    static int compareBlz(const void* a, const void* b);
    static int comparePlz(const void* a, const void* b);
};

CODELOOKUP_EXPORT extern LZToNameMgr g_LZToNameMgr;

CODELOOKUP_EXPORT extern const BlzToName g_BlzToName[];
CODELOOKUP_EXPORT extern const int g_BlzCount;
CODELOOKUP_EXPORT extern const PlzToName g_PlzToName[];
CODELOOKUP_EXPORT extern const int g_PlzCount;
CODELOOKUP_EXPORT extern const FaListMapping g_FaListe[];
CODELOOKUP_EXPORT extern const int g_FaListeCount;

extern "C" {
// The bank's short name, or null for a code that is not in the table (also
// 0 and negative codes).
CODELOOKUP_EXPORT const char* getBankName(int blz);
// The city, or null; `bundesland` (when not null) gets the state number,
// 0 for a postcode that is not in the table.
CODELOOKUP_EXPORT const char* getCityName(int plz, int* bundesland);
}
