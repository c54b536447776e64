#pragma once
// Bank names for German bank codes, cities and federal states for
// postcodes. The tables live in the code-lookup library, which the data
// model does not link: it is opened by file name for a lookup and closed
// right after, so the tables take memory only while a question is answered.
// The last bank answer and the last postcode answer are kept, so asking the
// same code again (or for the city and then the state of one postcode) does
// not open the library again.
//
// The library lies where the program's shared libraries lie: beside the
// executable in the build tree ("bin"), or in the "lib" folder beside the
// executable's folder in an installed tree. Tests name a folder of their
// own to stand for the executable's with setApplicationFolder.
//
// One object serves the whole process; it takes no lock (lookups come from
// the thread that evaluates expressions).

#include <string>
#include <vector>

class CodeLookups {
public:
    using BankNameFunction = const char* (*)(int bankCode);
    using CityNameFunction = const char* (*)(int postcode, int* state);

    static constexpr const char* kLibraryFileName = "libCodeLookup.so";

    static CodeLookups& theInstance();

    // The bank's name; empty for 0, for a code the library does not know
    // and when the library or its function is missing.
    std::string getBankName(int bankCode);
    // The city; empty for 0 and whenever there is no answer.
    std::string getCityName(int postcode);
    // The federal state, 1 to 16 in alphabetical order of the German names;
    // 0 for 0 and whenever there is no answer.
    int getBundesLand(int postcode);
    // Looks the postcode up and keeps its city and state.
    void updateCachedPlzValues(int postcode);

    // Opens the library and resolves its functions; true when it opened.
    bool loadDLL();
    void unloadDLL();

    // The places searched for the library, first match wins: the
    // application folder itself, then its sibling "lib" folder.
    static std::vector<std::string> libraryCandidates(const std::string& applicationFolder);
    // Searches the places of this folder instead of those of the
    // executable's folder (empty: back to those) and forgets the kept
    // answers.
    void setApplicationFolder(const std::string& folder);
    // How often the library was asked to open since the process started.
    int loadCount() const { return m_loadCount; }

private:
    CodeLookups() = default;

    int m_bankCode = 0;
    std::string m_bankName;
    BankNameFunction m_pGetBankName = nullptr;
    int m_plz = 0;
    int m_bundesLand = 0;
    std::string m_cityName;
    CityNameFunction m_pGetCityName = nullptr;

    std::string m_applicationFolder;
    int m_loadCount = 0;
};
