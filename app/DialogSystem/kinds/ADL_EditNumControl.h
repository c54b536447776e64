#pragma once
// A number field ("EN"): whole numbers, decimal numbers and currency
// amounts. Typed text is checked against the number grammar and its digit
// limits, read with "," or "." as separator and "." between thousands,
// amounts in DM are converted to euro, and the value is stored through the
// undo stack.

#include "app/DialogSystem/controls/ADL_BoundControl.h"
#include "datamodel/values/DMCurrency.h"

#include <QString>

#include <cstdint>
#include <string>

class ADL_EditNumControl : public ADL_BoundControl {
public:
    ADL_EditNumControl();
    explicit ADL_EditNumControl(DialogSystem* engine);

    void initCtrl(bool insert) override;
    DataType getControlData() override;
    std::string getDisplayValue() override;
    void loadDmValue() override;
    void saveDmValue() override;
    void loadValueFromDm(int row) override;
    using ADL_BoundControl::saveValueToDm;
    void saveValueToDm(int row, const char* text) override;
    // Checks the grammar and limits, then sets the value and "self".
    bool preValidate(const char* text, int row) override;
    bool validate(int row, eValidationType kinds) override;
    virtual bool getIsInt() const { return m_bIsInt; }

    // The grammar of the typed text.
    static bool isNumberValid(const std::string& text);
    static bool isCurrencyValid(const std::string& text);
    static bool isDMCurreny(const std::string& text);
    // Removes currency markers and blanks.
    static void trimValue(QString& text);
    // Counts the digits before and after the separator of a text without
    // markers and blanks (trimValue); false when other characters follow.
    static bool parseNumber(const std::string& text, bool& negative, int& preDecimals, int& postDecimals);
    // The checks of the grammar and the digit limits; leaves the text
    // without markers and blanks and may set the currency to DM. Sets the
    // pre-validation result on failure.
    bool doParseString(std::string& text, DMCurrency::curr_type& currency);

    std::uint16_t getPreDecPoint() const { return m_wPreDecPoint; }
    std::uint16_t getPostDecPoint() const { return m_wPostDecPoint; }
    bool isSignedNumAllowed() const { return m_bSignedNumAllowed; }

protected:
    std::uint16_t m_wPreDecPoint = 8;
    std::uint16_t m_wPostDecPoint = 2;
    bool m_bSignedNumAllowed = false;
    bool m_bIsInt = false;
    DataType m_emptyValue;
};
