/*
 * Provides the fallback access for when no application access is installed, and the process-wide
 * slot that theInstance reads and setInstance swaps. Callers therefore always get a usable
 * reference.
 */
#include "app/Core/TaxCaseAccess.h"

namespace {

// Before the application registers its commands, and after: no case.
class NoTaxCase : public TaxCaseAccess {
public:
    bool hasCase() const override { return false; }
    bool isModified() const override { return false; }
    // True, so closing the program is never held up when there is no case to save.
    bool prepareForClose() override { return true; }
    bool newCase() override { return false; }
    bool openCase(const std::string&, bool) override { return false; }
    bool openChosenCase() override { return false; }
    bool convertCase(const std::string&, const std::string&) override { return false; }
    bool save() override { return false; }
    bool saveAs() override { return false; }
    bool saveAsCopy(const std::string&) override { return false; }
    std::string getFileName() const override { return std::string(); }
    void setFileName(const std::string&) override {}
    bool isPasswordActive() const override { return false; }
    void setPassword(const std::string&) override {}
    std::vector<std::string> recentFiles() const override { return {}; }
    bool isPartnerEdition() const override { return false; }
    void closeMainWindow() override {}
};

// Not owned: the application has to reset it with setInstance(nullptr) before its access is
// destroyed, or theInstance would hand out a dangling reference.
TaxCaseAccess* installedAccess = nullptr;

}  // namespace

TaxCaseAccess& TaxCaseAccess::theInstance() {
    static NoTaxCase none;
    return installedAccess ? *installedAccess : none;
}

TaxCaseAccess* TaxCaseAccess::setInstance(TaxCaseAccess* access) {
    TaxCaseAccess* previous = installedAccess;
    installedAccess = access;
    return previous;
}
