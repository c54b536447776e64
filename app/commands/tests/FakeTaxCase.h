#pragma once
// A tax case for the commands' tests: installs itself for its lifetime,
// answers from its fields and records every step in order.

#include "app/Core/TaxCaseAccess.h"

#include <string>
#include <vector>

namespace commandtest {

class FakeTaxCase : public TaxCaseAccess {
public:
    FakeTaxCase() : m_previous(TaxCaseAccess::setInstance(this)) {}
    ~FakeTaxCase() override { TaxCaseAccess::setInstance(m_previous); }
    FakeTaxCase(const FakeTaxCase&) = delete;
    // A copy would restore the previous instance a second time.
    FakeTaxCase& operator=(const FakeTaxCase&) = delete;

    bool hasCase() const override { return present; }
    bool isModified() const override { return modified; }
    // Only prepareForClose answers with mayClose; the other actions answer with succeeds.
    bool prepareForClose() override { return note("prepareForClose", mayClose); }
    bool newCase() override { return note("newCase", succeeds); }
    bool openCase(const std::string& file, bool remember) override {
        return note("openCase " + file + (remember ? " remember" : ""), succeeds);
    }
    bool openChosenCase() override { return note("openChosenCase", succeeds); }
    bool convertCase(const std::string& script, const std::string& file) override {
        return note("convertCase " + script + " " + file, succeeds);
    }
    // Records the current fileName, so tests see under which name the case was saved.
    bool save() override { return note("save " + fileName, succeeds); }
    bool saveAs() override { return note("saveAs", succeeds); }
    bool saveAsCopy(const std::string& file) override { return note("saveAsCopy " + file, succeeds); }
    std::string getFileName() const override { return fileName; }
    void setFileName(const std::string& name) override {
        fileName = name;
        // Name changes are recorded as steps too, so a restored name shows up in the sequence.
        steps.push_back("setFileName " + name);
    }
    // A password counts as active whenever it is non-empty.
    bool isPasswordActive() const override { return !password.empty(); }
    void setPassword(const std::string& text) override {
        password = text;
        steps.push_back("setPassword " + text);
    }
    std::vector<std::string> recentFiles() const override { return recent; }
    bool isPartnerEdition() const override { return partnerEdition; }
    void closeMainWindow() override { steps.push_back("closeMainWindow"); }

    bool present = true;
    bool modified = false;
    bool mayClose = true;
    bool succeeds = true;
    bool partnerEdition = false;
    std::string fileName;
    std::string password;
    std::vector<std::string> recent;
    std::vector<std::string> steps;

private:
    bool note(const std::string& step, bool answer) {
        steps.push_back(step);
        return answer;
    }

    TaxCaseAccess* m_previous;
};

}  // namespace commandtest
