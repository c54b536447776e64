// The code lookups: the library is opened for each new question and closed
// before the answer is returned, the texts it hands out (which point into
// its static tables) being copied first.

#include "datamodel/interpreter/builtins/DMInterpreterLookups.h"

#include "services/CrossPlatformApi.h"

#include <dlfcn.h>

namespace {

// The open library; null while it is not loaded.
void* g_codeLookupLibrary = nullptr;

// A missing name gives null, which the callers test before any call.
template <typename Function>
Function resolve(void* library, const char* name) {
    return reinterpret_cast<Function>(::dlsym(library, name));
}

}  // namespace

CodeLookups& CodeLookups::theInstance() {
    static CodeLookups instance;
    return instance;
}

std::vector<std::string> CodeLookups::libraryCandidates(const std::string& applicationFolder) {
    return {applicationFolder + "/" + kLibraryFileName, applicationFolder + "/../lib/" + kLibraryFileName};
}

void CodeLookups::setApplicationFolder(const std::string& folder) {
    m_applicationFolder = folder;
    m_bankCode = 0;
    m_bankName.clear();
    m_plz = 0;
    m_bundesLand = 0;
    m_cityName.clear();
}

bool CodeLookups::loadDLL() {
    ++m_loadCount;
    unloadDLL();
    const std::string applicationFolder =
        m_applicationFolder.empty() ? CrossPlatformApi::getApplicationfolder() : m_applicationFolder;
    for (const std::string& candidate : libraryCandidates(applicationFolder)) {
        g_codeLookupLibrary = ::dlopen(CrossPlatformApi::fileSystemEncoding(candidate).c_str(), RTLD_LAZY);
        if (g_codeLookupLibrary) break;
    }
    if (!g_codeLookupLibrary) return false;
    m_pGetBankName = resolve<BankNameFunction>(g_codeLookupLibrary, "getBankName");
    m_pGetCityName = resolve<CityNameFunction>(g_codeLookupLibrary, "getCityName");
    return true;
}

void CodeLookups::unloadDLL() {
    if (g_codeLookupLibrary) ::dlclose(g_codeLookupLibrary);
    g_codeLookupLibrary = nullptr;
    // Addresses into a closed library must never be called.
    m_pGetBankName = nullptr;
    m_pGetCityName = nullptr;
}

std::string CodeLookups::getBankName(int bankCode) {
    if (bankCode == 0) return std::string();
    if (bankCode == m_bankCode) return m_bankName;
    // Without the library or its function there is no answer to keep; the
    // next question tries again.
    if (!loadDLL() || !m_pGetBankName) {
        unloadDLL();
        return std::string();
    }
    const char* name = m_pGetBankName(bankCode);
    m_bankName = name ? name : "";
    m_bankCode = bankCode;
    unloadDLL();
    return m_bankName;
}

void CodeLookups::updateCachedPlzValues(int postcode) {
    m_plz = 0;
    m_bundesLand = 0;
    m_cityName.clear();
    if (!loadDLL() || !m_pGetCityName) {
        unloadDLL();
        return;
    }
    int state = 0;
    const char* city = m_pGetCityName(postcode, &state);
    m_cityName = city ? city : "";
    m_bundesLand = state;
    m_plz = postcode;
    unloadDLL();
}

std::string CodeLookups::getCityName(int postcode) {
    if (postcode == 0) return std::string();
    if (postcode != m_plz) updateCachedPlzValues(postcode);
    return m_plz == postcode ? m_cityName : std::string();
}

int CodeLookups::getBundesLand(int postcode) {
    if (postcode == 0) return 0;
    if (postcode != m_plz) updateCachedPlzValues(postcode);
    return m_plz == postcode ? m_bundesLand : 0;
}
