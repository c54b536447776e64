#pragma once
// The application's tax case as the file commands reach it: every step
// makes a short-lived TaxDocOperations for the current document (no parent
// window: the main window parents its questions) and makes the document a
// step produces current, deleting the previous one, which the operations
// already closed.

#include "app/Core/TaxCaseAccess.h"

class ApplicationTaxCase : public TaxCaseAccess {
public:
    bool hasCase() const override;
    bool isModified() const override;
    bool prepareForClose() override;
    bool newCase() override;
    bool openCase(const std::string& fileName, bool rememberFolder) override;
    bool openChosenCase() override;
    bool convertCase(const std::string& scriptName, const std::string& fileName) override;
    bool save() override;
    bool saveAs() override;
    bool saveAsCopy(const std::string& fileName) override;
    std::string getFileName() const override;
    void setFileName(const std::string& fileName) override;
    bool isPasswordActive() const override;
    void setPassword(const std::string& password) override;
    std::vector<std::string> recentFiles() const override;
    bool isPartnerEdition() const override;
    void closeMainWindow() override;
};
