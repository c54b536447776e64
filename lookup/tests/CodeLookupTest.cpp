// The built library against the inputs it was generated from: the tests
// read the same files through the generator's readers, so they hold for the
// demo bank codes and for the Bundesbank directory alike.

#include "lookup/CodeLookup.h"

#include "lookup/generator/LookupInput.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace codelookup;

std::vector<BankRow> bankInput() {
    const std::string option = CODELOOKUP_BANK_INPUT_OPTION;
    // Reads the banks with the same reader the generator was given, chosen by the option the build
    // recorded.
    return readFile(CODELOOKUP_BANK_INPUT, option == "--banks-directory" ? readBankDirectory : readBankCsv);
}

std::vector<TaxOfficeRow> taxOfficeInput() {
    return readFile(CODELOOKUP_TAXOFFICE_INPUT, readTaxOfficeCsv);
}

TEST(CodeLookup, TablesHoldTheirInputsSorted) {
    // Duplicate keys are refused during generation, so each input row must yield exactly one
    // record.
    EXPECT_EQ(static_cast<int>(bankInput().size()), g_BlzCount);
    EXPECT_EQ(static_cast<int>(readFile(CODELOOKUP_POSTCODE_INPUT, readPostcodeCsv).size()), g_PlzCount);
    EXPECT_EQ(static_cast<int>(taxOfficeInput().size()), g_FaListeCount);
    // Bank codes and postcodes rise strictly because they are unique; tax office postcodes may
    // repeat, because one postcode can cover several places.
    for (int i = 1; i < g_BlzCount; ++i) ASSERT_LT(g_BlzToName[i - 1].blz, g_BlzToName[i].blz);
    // Packed fields are read by value: a reference to one may be misaligned.
    for (int i = 1; i < g_PlzCount; ++i)
        ASSERT_LT(std::uint32_t{g_PlzToName[i - 1].plz}, std::uint32_t{g_PlzToName[i].plz});
    for (int i = 1; i < g_FaListeCount; ++i) ASSERT_LE(g_FaListe[i - 1].plz, g_FaListe[i].plz);
    for (int i = 0; i < g_PlzCount; ++i) {
        // The readers refuse states outside 1 to 16, so none may appear in the table.
        ASSERT_GE(g_PlzToName[i].bundesland, 1);
        ASSERT_LE(g_PlzToName[i].bundesland, 16);
    }
    // The record has no padding: 4 bytes of postcode, 1 byte of state and a pointer.
    static_assert(sizeof(PlzToName) == sizeof(std::uint32_t) + 1 + sizeof(const char*), "packed");
}

TEST(CodeLookup, BankNames) {
    const std::vector<BankRow> banks = bankInput();
    ASSERT_FALSE(banks.empty());
    BankRow smallest = banks.front();
    // The input is unsorted, so the smallest code is found by scanning.
    for (const BankRow& row : banks)
        if (row.blz < smallest.blz) smallest = row;
    ASSERT_NE(nullptr, getBankName(static_cast<int>(smallest.blz)));
    EXPECT_EQ(smallest.name, getBankName(static_cast<int>(smallest.blz)));
    // Every bank of the input answers with its own name.
    for (const BankRow& row : banks) {
        const char* name = g_LZToNameMgr.getBankName(row.blz);
        ASSERT_NE(nullptr, name) << row.blz;
        ASSERT_EQ(row.name, name);
    }
    // The short name of the demo case's bank, in Windows-1252 in both inputs.
    EXPECT_STREQ(w1252("Ostsächsische Spk Dresden").c_str(), getBankName(85050300));
    // Codes below the smallest, negative codes, the negative of a real code and the extremes of
    // int must all give null.
    for (int unknown : {99999999, static_cast<int>(smallest.blz) - 1, 0, -1, -85050300, INT_MAX, INT_MIN})
        EXPECT_EQ(nullptr, getBankName(unknown)) << unknown;
}

TEST(CodeLookup, CitiesAndStatesByPostcode) {
    // The state starts at -1 so the test can see that a miss writes 0 into it.
    int state = -1;
    EXPECT_STREQ("Dresden", getCityName(1067, &state));
    EXPECT_EQ(13, state);
    EXPECT_STREQ(w1252("München").c_str(), getCityName(80331, &state));
    EXPECT_EQ(2, state);
    EXPECT_STREQ("Dresden", getCityName(1067, nullptr));  // no state asked for
    // Covers the gap just below the first postcode, a six-digit value, zero, a negative value and
    // the extremes of int.
    for (int unknown : {1066, 99999, 100000, 0, -1067, INT_MAX, INT_MIN}) {
        state = -1;
        EXPECT_EQ(nullptr, getCityName(unknown, &state)) << unknown;
        EXPECT_EQ(0, state) << unknown;
        EXPECT_EQ(nullptr, getCityName(unknown, nullptr));
    }
    const PlzToName* record = g_LZToNameMgr.getPlzRecord(1067);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(13, record->bundesland);
}

TEST(CodeLookup, TaxOfficeOfAPostcodeAndTown) {
    // A postcode of several places, and its first place and office towns as
    // the input lists them.
    const std::vector<TaxOfficeRow> offices = taxOfficeInput();
    // Looks for adjacent input rows with the same postcode but different office towns; 0 can mark
    // "none found" because the reader refuses postcode 00000.
    std::uint32_t postcode = 0;
    for (std::size_t i = 1; i < offices.size() && !postcode; ++i)
        if (offices[i].plz == offices[i - 1].plz && offices[i].faOrt != offices[i - 1].faOrt) postcode = offices[i].plz;
    ASSERT_NE(0u, postcode) << "the input has no postcode with places of two offices";
    std::vector<TaxOfficeRow> places;
    for (const TaxOfficeRow& row : offices)
        if (row.plz == postcode) places.push_back(row);

    // A town that matches no record gives the postcode's first record, the first in input order
    // since the sort is stable.
    const FaListMapping* first = g_LZToNameMgr.getFaRecord(postcode, "keine Amtsstadt");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(places.front().ort, first->ort);
    // That record is the first of its run in g_FaListe.
    EXPECT_TRUE(first == g_FaListe || (first - 1)->plz != postcode);
    for (const TaxOfficeRow& place : places) {
        // Each office town of the postcode finds the record with that town and its office number.
        const FaListMapping* byTown = g_LZToNameMgr.getFaRecord(postcode, place.faOrt.c_str());
        ASSERT_NE(nullptr, byTown);
        EXPECT_EQ(place.faOrt, byTown->faOrt);
        EXPECT_EQ(place.faNummer, byTown->faNummer);
    }
    const FaListMapping* hit = g_LZToNameMgr.getFaRecord(postcode, nullptr);
    // Without a town, the answer is the record that binarySearch finds for the postcode.
    EXPECT_EQ(binarySearch(g_FaListe, g_FaListeCount, postcode), hit);
    EXPECT_EQ(nullptr, g_LZToNameMgr.getFaRecord(99999, nullptr));
    EXPECT_EQ(nullptr, g_LZToNameMgr.getFaRecord(99999, "Dresden"));
}

TEST(CodeLookup, BinarySearchAndTheSortCallbacks) {
    // Key 20 appears twice; the test only requires that one of the two is found.
    const BlzToName table[] = {{10, "a"}, {20, "b"}, {20, "c"}, {30, "d"}, {40, "e"}};
    const struct {
        int count;
        unsigned long key;
        const char* expected;  // null: not found
    } cases[] = {
        {5, 10, "a"}, {5, 40, "e"}, {5, 30, "d"}, {5, 5, nullptr}, {5, 45, nullptr}, {5, 25, nullptr},
        {0, 10, nullptr}, {1, 10, "a"}, {1, 20, nullptr},
        // A key beyond 32 bits matches no record.
        {5, 10 + (1ul << 32), nullptr},
    };
    for (const auto& c : cases) {
        const BlzToName* found = binarySearch(table, c.count, c.key);
        if (!c.expected)
            EXPECT_EQ(nullptr, found) << c.key;
        else
            EXPECT_STREQ(c.expected, found ? found->name : "<none>") << c.key;
    }
    const BlzToName* twice = binarySearch(table, 5, 20);
    ASSERT_NE(nullptr, twice);
    EXPECT_EQ(20u, twice->blz);

    BlzToName shuffled[] = {{30, "d"}, {10, "a"}, {20, "b"}};
    // compareBlz has the qsort comparator signature and orders by bank code.
    std::qsort(shuffled, 3, sizeof(BlzToName), LZToNameMgr::compareBlz);
    EXPECT_EQ(10u, shuffled[0].blz);
    EXPECT_EQ(30u, shuffled[2].blz);
    // Only the postcode of the key is filled in; bsearch on the generated table still finds the
    // Dresden record.
    const PlzToName key{1067, 0, nullptr};
    const void* found = std::bsearch(&key, g_PlzToName, static_cast<std::size_t>(g_PlzCount), sizeof(PlzToName),
                                     LZToNameMgr::comparePlz);
    ASSERT_NE(nullptr, found);
    EXPECT_STREQ("Dresden", static_cast<const PlzToName*>(found)->city);
    EXPECT_EQ(0, LZToNameMgr::comparePlz(&key, &key));
}

TEST(CodeLookup, ExportsTheCFunctionsByName) {
    const char* folder = std::getenv("JVX_TEST_BIN_DIR");
    // Falls back to the current directory when JVX_TEST_BIN_DIR is unset.
    const std::string path = std::string(folder ? folder : ".") + "/libCodeLookup.so";
    // RTLD_NOW resolves every symbol at load time, so an unresolved reference fails here;
    // RTLD_LOCAL keeps the library's symbols out of the global scope.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, library) << ::dlerror();
    // Found by their plain names, so both functions have C linkage.
    auto bankName = reinterpret_cast<const char* (*)(int)>(::dlsym(library, "getBankName"));
    auto cityName = reinterpret_cast<const char* (*)(int, int*)>(::dlsym(library, "getCityName"));
    ASSERT_NE(nullptr, bankName);
    ASSERT_NE(nullptr, cityName);
    int state = 0;
    EXPECT_STREQ("Dresden", cityName(1067, &state));
    EXPECT_EQ(13, state);
    // The bank table is exported as well, while the pool kTexts below lies in an anonymous
    // namespace.
    EXPECT_NE(nullptr, ::dlsym(library, "g_BlzToName"));
    // Nothing else leaks out of the library.
    EXPECT_EQ(nullptr, ::dlsym(library, "_ZN12_GLOBAL__N_16kTextsE"));
    ::dlclose(library);
}

}  // namespace
