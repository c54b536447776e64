// A code-lookup library with three bank codes and three postcodes, for the
// tests of the data model's lookups. It exports the same plain C functions
// as the real library; built with CODELOOKUP_STUB_BANK_ONLY it lacks
// getCityName, so a caller can be tested against a library that misses a
// function. Texts are Windows-1252 and live in static data, as in the real
// library: they are valid only while the library is loaded.

#include <algorithm>
#include <iterator>

namespace {

struct BankEntry {
    int code;
    const char* name;
};

// Sorted ascending by code, searched by bisection like the real tables.
const BankEntry kBanks[] = {
    {10010010, "Musterbank Berlin"},
    {37010050, "Beispielbank K\xf6ln"},
    {70010080, "Testbank M\xfcnchen"},
};

#ifndef CODELOOKUP_STUB_BANK_ONLY
struct CityEntry {
    int postcode;
    const char* city;
    int state;
};

const CityEntry kCities[] = {
    {1067, "Dresden", 13},
    {12345, "Musterstadt", 3},
    {80331, "M\xfcnchen", 2},
};
#endif

template <typename Entry, std::size_t N>
const Entry* findByKey(const Entry (&table)[N], int key, int Entry::*field) {
    const Entry* end = table + N;
    const Entry* found =
        std::lower_bound(table, end, key, [field](const Entry& e, int k) { return e.*field < k; });
    return found != end && (*found).*field == key ? found : nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* getBankName(int bankCode) {
    const BankEntry* entry = findByKey(kBanks, bankCode, &BankEntry::code);
    return entry ? entry->name : nullptr;
}

#ifndef CODELOOKUP_STUB_BANK_ONLY
__attribute__((visibility("default"))) const char* getCityName(int postcode, int* state) {
    const CityEntry* entry = findByKey(kCities, postcode, &CityEntry::postcode);
    if (state) *state = entry ? entry->state : 0;
    return entry ? entry->city : nullptr;
}
#endif

}  // extern "C"
